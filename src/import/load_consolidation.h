#pragma once
// The tail of a read: channel check, wells without sample name, the QC grid and the
// result grid, too few targets, missing NTC, missing PKO.

#include <set>

#include "messages/status_sink.h"
#include "model/run_model.h"
#include "model/stage_result.h"

namespace kt {

// pure_wells_set: ids, as written, of stored rows whose sample cell was empty.
StageResult consolidate_load(RunModel& model, const WarningSink& warn,
                             const std::set<QString>& pure_wells_set);

}  // namespace kt
