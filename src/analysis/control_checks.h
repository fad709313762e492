#pragma once
// The replicate check of the PKO and the NTC/PKO verdict on every target.

#include "messages/status_sink.h"
#include "model/run_model.h"
#include "model/stage_result.h"

namespace kt {

inline constexpr int NTC_CQ_THRESHOLD = 45;

StageResult check_replays(RunModel& model, StatusPanes& panes);
StageResult check_ntc_pko(RunModel& model, StatusPanes& panes);

}  // namespace kt
