/*
 * Judges the run by its two controls. One stage merely warns when a PKO target has too few
 * replicates and always succeeds; the other sorts the FAM targets into good and poor, writes the
 * PKO and NTC cells of the QC table, and keeps only wells of good targets. Each rebuilds the Cq
 * lookup before reading it, as wells may have been removed since it was last built.
 */
#include "analysis/control_checks.h"

#include <algorithm>

#include "analysis/stage_helpers.h"
#include "codes/result_codes.h"
#include "model/name_lists.h"
#include "model/target_catalogue.h"

namespace kt {

namespace {

// The NTC amplified a target when any of its Cq values is at or below the threshold;
// the no-Cq value 255 never is.
bool ntc_amplified(const QList<double>& ntc_cqs) {
    // An empty list gives false, so an NTC that was not measured for a target does not count as
    // amplified.
    return std::any_of(ntc_cqs.cbegin(), ntc_cqs.cend(),
                       [](double cq) { return cq <= NTC_CQ_THRESHOLD; });
}

}  // namespace

StageResult check_replays(RunModel& model, const WarningSink& warn) {
    build_sample_target_cqs_dict(model);
    for (const auto& [id, well] : model.d_res) {
        if (!well.FAM || well.SAMPLE.toUpper() != SAMPLE_PKO) {
            continue;
        }
        const auto replicates =
            model.sample_target_cqs_dict.value(well.SAMPLE).value(well.FAM->target).size();
        // One Cq value for a pair of sample and target sets the flag, two clear the bar. The flag
        // is never reset here, so one already set on entry also leads to the warning, which is
        // sent once however many targets are affected.
        if (replicates < 2) {
            model.NO_REPETITIONS_PKO_OCCURRED = true;
        }
    }
    if (model.NO_REPETITIONS_PKO_OCCURRED) {
        warn(StageResult{NO_REPETITION_FOR_QC});
    }
    return {SUCCESS};
}

StageResult check_ntc_pko(RunModel& model, const WarningSink& warn) {
    build_sample_target_cqs_dict(model);
    // Either entry is empty when the control has no well left.
    const auto pko = model.sample_target_cqs_dict.value(SAMPLE_PKO);
    const auto ntc = model.sample_target_cqs_dict.value(SAMPLE_NTC);

    QStringList pure_ntc_list;
    CellRow& pko_cells = model.qc_tagert_result_dict[SAMPLE_PKO];
    CellRow& ntc_cells = model.qc_tagert_result_dict[SAMPLE_NTC];
    for (const QString& target : model.fam_targets_set) {
        // Such a target gets no cell here and joins neither the good nor the poor list.
        if (model.target_with_epmty_sample_set.contains(target)) {
            continue;
        }
        const bool pko_present = pko.contains(target);
        pko_cells[target] = pko_present ? QC_DONE : QC_NOT_LOADED;

        const QList<double> ntc_cqs = ntc.value(target);
        // Amplification in the NTC outweighs a present PKO: the target is poor, and the `continue`
        // keeps it out of the good list. Its PKO cell has been written by then and still shows
        // whether the PKO was loaded.
        if (ntc_amplified(ntc_cqs)) {
            model.poor_targets_set.insert(target);
            pure_ntc_list.append(target);
            ntc_cells[target] = QC_FAILURE;
            continue;
        }
        if (pko_present) {
            model.good_targets_list.append(target);
        } else {
            model.poor_targets_set.insert(target);
        }
        // A missing NTC is recorded in the cell but does not spoil the target: with a PKO present
        // and no NTC value, it stays good while its NTC cell reads not loaded.
        ntc_cells[target] = ntc_cqs.isEmpty() ? QC_NOT_LOADED : QC_DONE;
    }

    // Tested after the loop, so both control rows are complete even when the run is rejected. No
    // wells are removed on this path.
    if (pure_ntc_list.contains(TARGET_O)) {
        StageResult result{PURE_O_BY_NTC_ERROR};
        result.target_keys = research_targets_loaded(model);
        result.targets = quoted_list(report_labels_in_etalon_order(result.target_keys));
        return result;
    }
    if (!pure_ntc_list.isEmpty()) {
        StageResult warning{PURE_EGFR_BY_NTC_ERROR};
        warning.targets = quoted_list(report_labels_in_etalon_order(pure_ntc_list));
        warning.target_keys = pure_ntc_list;
        warn(warning);
    }

    // Keeps wells by membership in the good list, so targets skipped in the loop lose their wells
    // along with the poor ones, and so do wells without a FAM entry.
    return remove_wells_then_verdict(model, [&model](const WellRecord& well) {
        return !well.FAM || !model.good_targets_list.contains(well.FAM->target);
    });
}

}  // namespace kt
