#pragma once
// What the analysis stages share: the research targets loaded so far, and the close of a
// stage (remove wells, then the verdict on the wells left).

#include <QStringList>
#include <functional>

#include "model/run_model.h"
#include "model/stage_result.h"

namespace kt {

// Every loaded FAM target other than O that was not dropped for an unnamed well, in the
// order of fam_targets_set.
QStringList research_targets_loaded(const RunModel& model);

// Passes when the FAM targets of the wells left include target O and another target.
StageResult closing_verdict(const RunModel& model);

// The close of a stage: removes every well for which `drop` holds, rebuilds the list of
// good samples, then gives the closing verdict.
StageResult remove_wells_then_verdict(RunModel& model,
                                      const std::function<bool(const WellRecord&)>& drop);

}  // namespace kt
