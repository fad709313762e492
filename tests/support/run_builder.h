#pragma once
// Builds small in-memory runs for stage tests.

#include <QString>

#include "run_model.h"

namespace kt::test {

// Stores a well as the reader would: FAM entry (target, fam_cq), VIC entry (IPC, vic_cq);
// adds the sample to all_samples_set and the target to fam_targets_set.
void add_well(RunModel& model, const QString& id, const QString& sample, const QString& target,
              double fam_cq, double vic_cq = 25.0);

// The QC grid and result grid as load consolidation leaves them for the wells in d_res
// (no unnamed wells): "Н/О" where a control or sample has a well of a target, "—" elsewhere.
void build_grids_as_loaded(RunModel& model);

}  // namespace kt::test
