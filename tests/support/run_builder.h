#pragma once
// Builds small in-memory runs for stage tests.

#include <QList>
#include <QString>
#include <vector>

#include "messages/status_sink.h"
#include "model/run_model.h"
#include "model/stage_result.h"

namespace kt::test {

// Stores a well as the reader would: FAM entry (target, fam_cq), VIC entry (IPC, vic_cq);
// adds the sample to all_samples_set and the target to fam_targets_set.
void add_well(RunModel& model, const QString& id, const QString& sample, const QString& target,
              double fam_cq, double vic_cq = 25.0);

struct WellSpec {
    QString sample;
    QString target;
    double cq;
};
// Adds the wells in order under the ids W1, W2, ... (continuing after the wells present).
void add_wells(RunModel& model, const std::vector<WellSpec>& wells);

// The panes as the status sink leaves them for exactly these results, in order.
StatusPanes panes_after(const QList<StageResult>& results);

// The QC grid and result grid as load consolidation leaves them for the wells in d_res
// (no unnamed wells): "Н/О" where a control or sample has a well of a target, "—" elsewhere.
void build_grids_as_loaded(RunModel& model);

}  // namespace kt::test
