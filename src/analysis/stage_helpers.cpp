/*
 * Filters the loaded targets and closes a stage on the RunModel by deleting wells and judging what
 * is left.
 */
#include "analysis/stage_helpers.h"

#include "codes/result_codes.h"
#include "model/target_catalogue.h"

namespace kt {

QStringList research_targets_loaded(const RunModel& model) {
    QStringList targets;
    for (const QString& target : model.fam_targets_set) {
        if (target != TARGET_O && !model.target_with_epmty_sample_set.contains(target)) {
            targets.append(target);
        }
    }
    return targets;
}

StageResult closing_verdict(const RunModel& model) {
    // Target O and at least one other target among the wells left.
    bool has_o = false;
    bool has_other = false;
    for (const auto& [id, well] : model.d_res) {
        if (well.FAM) {
            (well.FAM->target == TARGET_O ? has_o : has_other) = true;
            // Stops at the well that completes the pair; wells without FAM count for neither side.
            if (has_o && has_other) {
                return {SUCCESS};
            }
        }
    }
    return {QC_COMMON_ERROR};
}

StageResult remove_wells_then_verdict(RunModel& model,
                                      const std::function<bool(const WellRecord&)>& drop) {
    // The removal comes first so that the sample list and the verdict are both based on the wells
    // left.
    model.d_res.remove_if(drop);
    build_good_sample_list(model);
    return closing_verdict(model);
}

}  // namespace kt
