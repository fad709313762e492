#pragma once
// The first two analysis stages: completeness of the run, and the internal positive
// control of every well.

#include "messages/status_sink.h"
#include "model/run_model.h"
#include "model/stage_result.h"

namespace kt {

inline constexpr int VIC_IPC_CQ_THRESHOLD = 30;

StageResult check_loaded_data(RunModel& model, const WarningSink& warn);
StageResult check_wells_ipc(RunModel& model, const WarningSink& warn);

}  // namespace kt
