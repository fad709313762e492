#pragma once
// The tail of a read: channel check, wells without sample name, the QC grid and the
// result grid, too few targets, missing NTC, missing PKO.

#include <functional>
#include <set>

#include "messages/status_sink.h"
#include "model/run_model.h"
#include "model/stage_result.h"

namespace kt {

// Receives the warnings that a read gives on its way, in the order given.
using WarningSink = std::function<void(const StageResult&)>;

// pure_wells_set: ids, as written, of stored rows whose sample cell was empty.
// Warnings go to the status panes through output_error_message.
StageResult consolidate_load(RunModel& model, StatusPanes& panes,
                             const std::set<QString>& pure_wells_set);

// The same, handing each warning to `warn` instead.
StageResult consolidate_load(RunModel& model, const WarningSink& warn,
                             const std::set<QString>& pure_wells_set);

}  // namespace kt
