/*
 * Two stages that drop wells which cannot be judged, one for missing measurements and one for a
 * failed internal control. Both work on the shared RunModel: they gather what failed, send a
 * warning for each partial failure, and finish by handing a removal predicate to
 * remove_wells_then_verdict. A failure of a control on target O is different, as it returns an
 * error at once and leaves the wells as they are. The first stage reads the PKO cells of the QC
 * table, so these must be filled before it runs.
 */
#include "analysis/completeness_checks.h"

#include <map>

#include "analysis/stage_helpers.h"
#include "codes/result_codes.h"
#include "model/name_lists.h"
#include "model/target_catalogue.h"

namespace kt {

namespace {

// Labels of the targets, in canonical order, each in double quotes.
QString quoted_targets(const QStringList& targets) {
    return quoted_list(report_labels_in_etalon_order(targets));
}

// A std::set iterates in sorted order, so the list is sorted by plain string comparison and free
// of duplicates, not in catalogue order.
QStringList to_list(const std::set<QString>& set) {
    return QStringList(set.cbegin(), set.cend());
}

// The IPC passes on a VIC Cq above 0 and up to the threshold; a well without a VIC entry
// has no Cq at all and fails.
bool ipc_failed(const WellRecord& well) {
    if (!well.VIC) {
        return true;
    }
    // The upper bound is inclusive: with the threshold of 30, a Cq of 30 passes, while 30.1 and 0
    // both fail.
    return well.VIC->cq <= 0 || well.VIC->cq > VIC_IPC_CQ_THRESHOLD;
}

}  // namespace

StageResult check_loaded_data(RunModel& model, const WarningSink& warn) {
    build_sample_target_cqs_dict(model);

    // A missing cell counts as not loaded.
    const CellRow pko_row = model.qc_tagert_result_dict.value(SAMPLE_PKO);
    const auto pko_not_loaded = [&](const QString& target) {
        return pko_row.value(target, QC_NOT_LOADED) == QC_NOT_LOADED;
    };

    // Research targets whose PKO cell says not loaded. They cost only their own wells, whereas the
    // same gap for target O, tested further down, ends the stage.
    TargetSet pure_by_qc_fam_target_set;
    for (const QString& target : research_targets_loaded(model)) {
        if (pko_not_loaded(target)) {
            pure_by_qc_fam_target_set.insert(target);
        }
    }
    if (!pure_by_qc_fam_target_set.empty()) {
        StageResult warning{NO_NTC_PKO_FOR_EGFR_TARGET_LOADED_ERROR};
        warning.targets =
            unquoted_list(report_labels_in_etalon_order(to_list(pure_by_qc_fam_target_set)));
        warning.samples = quoted_list({SAMPLE_PKO});
        warning.sample_names = {SAMPLE_PKO};
        warning.target_keys = to_list(pure_by_qc_fam_target_set);
        warn(warning);
    }
    // Comes after the warning above, so a run that lacks the PKO for O and for other targets
    // reports both. The return leaves good_samples_list untouched.
    if (pko_not_loaded(TARGET_O)) {
        return {NO_PKO_FOR_TARGET_O_ERROR};
    }

    QStringList no_O_sample_list;
    QStringList no_EGFR_sample_list;
    // The stage fills this list from nothing, so a second run on the same model does not add
    // samples twice.
    model.good_samples_list.clear();
    for (const QString& sample : model.all_samples_set) {
        if (is_control_sample(sample)) {
            continue;
        }
        // A sample without an entry lacks both kinds of target and goes into both lists. One that
        // has other targets but no O is listed for O only. Once O is known to be present, a size
        // above 1 proves a further target: {O, KRAS ex2} is good, {O} alone is not.
        const auto entry = model.sample_target_cqs_dict.constFind(sample);
        if (entry == model.sample_target_cqs_dict.cend()) {
            no_O_sample_list.append(sample);
            no_EGFR_sample_list.append(sample);
        } else if (!entry->contains(TARGET_O)) {
            no_O_sample_list.append(sample);
        } else if (entry->size() > 1) {
            model.good_samples_list.append(sample);
        } else {
            no_EGFR_sample_list.append(sample);
        }
    }
    if (!no_O_sample_list.isEmpty()) {
        StageResult warning{NO_O_FOR_SAMPLE_FOUND};
        warning.samples = quoted_list(no_O_sample_list);
        warning.sample_names = no_O_sample_list;
        warn(warning);
    }
    if (!no_EGFR_sample_list.isEmpty()) {
        StageResult warning{NO_EGFR_FOR_SAMPLE_FOUND};
        warning.samples = quoted_list(no_EGFR_sample_list);
        warning.sample_names = no_EGFR_sample_list;
        warn(warning);
    }

    // Control wells can go only through their target, because the sample test skips them. A well
    // without a FAM entry can go only through its sample. The lambda reads the local set and the
    // list filled above by reference, so neither may change before the call.
    return remove_wells_then_verdict(model, [&](const WellRecord& well) {
        const bool no_pko_target = well.FAM && pure_by_qc_fam_target_set.contains(well.FAM->target);
        const bool dropped_sample =
            !is_control_sample(well.SAMPLE) && !model.good_samples_list.contains(well.SAMPLE);
        return no_pko_target || dropped_sample;
    });
}

StageResult check_wells_ipc(RunModel& model, const WarningSink& warn) {
    build_good_sample_list(model);

    // Failing samples by target. Every loaded FAM target gets an entry, empty at first, so in the
    // warning loop below a missing key means that the target was not loaded.
    std::map<QString, SampleSet> pure_egfr_by_ipc_for_sample_dict;
    for (const QString& target : model.fam_targets_set) {
        pure_egfr_by_ipc_for_sample_dict[target];
    }
    // The first set is the union of the other two and decides which wells are removed; the
    // separate ones let the warnings name the control that failed.
    TargetSet pure_targets_by_ipc_for_qc_set;
    TargetSet pure_targets_by_ipc_for_NTC_qc_set;
    TargetSet pure_targets_by_ipc_for_PKO_qc_set;

    // This pass only collects, and warnings wait until it is over. If a control fails on O, the
    // return inside therefore leaves no warnings from this stage behind.
    for (const auto& [id, well] : model.d_res) {
        if (!well.FAM || !ipc_failed(well)) {
            continue;
        }
        const QString& target = well.FAM->target;
        if (!is_control_sample(well.SAMPLE)) {
            pure_egfr_by_ipc_for_sample_dict[target].insert(well.SAMPLE);
        } else if (target == TARGET_O) {
            StageResult result{PURE_O_BY_IPC_ERROR};
            result.target_keys = QStringList{TARGET_O} + research_targets_loaded(model);
            result.targets = quoted_targets(result.target_keys);
            result.samples = quoted_list({well.SAMPLE});
            result.sample_names = {well.SAMPLE};
            return result;
        } else {
            pure_targets_by_ipc_for_qc_set.insert(target);
            (well.SAMPLE == SAMPLE_NTC ? pure_targets_by_ipc_for_NTC_qc_set
                                       : pure_targets_by_ipc_for_PKO_qc_set)
                .insert(target);
        }
    }

    // The sets are passed by pointer because a braced list would copy them. NTC is reported before
    // PKO, each with all its failed targets in one warning.
    for (const auto& [control, failed] :
         {std::pair{SAMPLE_NTC, &pure_targets_by_ipc_for_NTC_qc_set},
          std::pair{SAMPLE_PKO, &pure_targets_by_ipc_for_PKO_qc_set}}) {
        if (!failed->empty()) {
            StageResult warning{PURE_EGFR_BY_IPC_ERROR};
            warning.target_keys = to_list(*failed);
            warning.targets = quoted_targets(warning.target_keys);
            warning.sample = quoted_list({control});
            warning.sample_names = {control};
            warn(warning);
        }
    }

    // A reference into a std::map stays valid when other keys are inserted, so it can be used
    // through both loops below.
    const SampleSet& failed_on_o = pure_egfr_by_ipc_for_sample_dict[TARGET_O];
    for (const QString& sample : failed_on_o) {
        StageResult warning{PURE_SAMPLE_TARGET_PAIR_BY_IPC};
        warning.samples = quoted_list({sample});
        warning.sample_names = {sample};
        warning.target_keys = model.sample_target_cqs_dict.value(sample).keys();
        warning.targets = quoted_targets(warning.target_keys);
        warn(warning);
    }
    // Follows the fixed order of the catalogue and leaves out samples already reported for O. If
    // S3 fails on O and KRAS ex2, and S4 on KRAS ex2 only, S3 gets its own warning above and the
    // one for KRAS ex2 names S4 alone.
    for (const QString& target : research_targets_ordered_list) {
        const auto failing = pure_egfr_by_ipc_for_sample_dict.find(target);
        if (failing == pure_egfr_by_ipc_for_sample_dict.end()) {
            continue;
        }
        QStringList samples;
        for (const QString& sample : failing->second) {
            if (!failed_on_o.contains(sample)) {
                samples.append(sample);
            }
        }
        if (!samples.isEmpty()) {
            StageResult warning{PURE_SAMPLE_TARGET_PAIR_BY_IPC};
            warning.targets = quoted_targets({target});
            warning.target_keys = {target};
            warning.samples = quoted_list(samples);
            warning.sample_names = samples;
            warn(warning);
        }
    }

    // A target that failed in either control goes for every sample. Otherwise the decision is per
    // pair of sample and target, not per well: if one of two KRAS ex2 replicates of S5 has a VIC
    // Cq of 31, both are removed. Wells without a FAM entry stay.
    return remove_wells_then_verdict(model, [&](const WellRecord& well) {
        if (!well.FAM) {
            return false;
        }
        const QString& target = well.FAM->target;
        return pure_targets_by_ipc_for_qc_set.contains(target) ||
               pure_egfr_by_ipc_for_sample_dict[target].contains(well.SAMPLE);
    });
}

}  // namespace kt
