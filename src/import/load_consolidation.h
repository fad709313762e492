#pragma once
// The tail of a read: channel check, wells without sample name, the QC grid and the
// result grid, too few targets, missing NTC, missing PKO.

#include <set>

#include "run_model.h"
#include "stage_result.h"
#include "status_sink.h"

namespace kt {

// pure_wells_set: ids, as written, of stored rows whose sample cell was empty.
StageResult consolidate_load(RunModel& model, StatusPanes& panes,
                             const std::set<QString>& pure_wells_set);

}  // namespace kt
