/*
 * Declares the genotyping steps, to be called in the order compute_cpcq, do_analyze_pko,
 * do_samples_analyze, and the limits they apply.
 */
#pragma once
// PKO calibration and the genotyping of the research samples.

#include "messages/status_sink.h"
#include "model/run_model.h"
#include "model/stage_result.h"

namespace kt {

inline constexpr int PKO_CPCQ_O_THRESHOLD = 30;
inline constexpr double EGFR_CPCQ_O_THRESHOLD = 33.5;
// A spread equal to its limit still passes, here and for the other targets.
inline constexpr double PKO_O_SPREAD_LIMIT = 1.0;
inline constexpr double PKO_TARGET_SPREAD_LIMIT = 2.0;
inline constexpr double SAMPLE_DCQ_LOWER_LIMIT = -1.0;

void compute_cpcq(RunModel& model);
StageResult do_analyze_pko(RunModel& model, const WarningSink& warn);
void do_samples_analyze(RunModel& model, const WarningSink& warn);

}  // namespace kt
