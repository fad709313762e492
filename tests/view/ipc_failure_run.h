#pragma once
// The run of tests/data/ui/ipc_failure_abi7500.txt, loaded. PKO: A1, B1 on O, C1, D1 on KRAS
// ex2; NTC: E1 on O, F1 on KRAS ex2; S1: G1, H1 on O, A2, B2 on KRAS ex2, called "M"; S2: C2, D2
// on O, E2, F2 on KRAS ex2. C2 has no IPC Cq: the internal control check takes S2's wells out of
// the analysis and says so in the samples pane, and S2 reads "Н/О".

#include "analysis/pipeline.h"
#include "support/test_support.h"

namespace kt::test {

struct IpcFailureRun {
    RunModel model;
    StatusPanes panes;
    IpcFailureRun() {
        load_file(model, panes, fixture_path(QStringLiteral("ui/ipc_failure_abi7500.txt")));
    }
};

}  // namespace kt::test
