#pragma once
// The replicate check of the PKO and the NTC/PKO verdict on every target.

#include "messages/status_sink.h"
#include "model/run_model.h"
#include "model/stage_result.h"

namespace kt {

inline constexpr int NTC_CQ_THRESHOLD = 45;

StageResult check_replays(RunModel& model, const WarningSink& warn);
StageResult check_ntc_pko(RunModel& model, const WarningSink& warn);

}  // namespace kt
