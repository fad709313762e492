/*
 * Turns replicate Cq values into genotypes in three steps that run in a fixed order. The
 * replicates of each sample and target are averaged first, then the PKO averages give each target
 * its dCq cut-off and remove targets that fail their limits, and last the single replicates of the
 * research samples are compared with those cut-offs. The steps hand data on through the RunModel
 * alone: the mean dictionaries, pko_target_dmo_dict and good_targets_list. The sample step uses
 * whatever targets and cut-offs the PKO step left, so it belongs after a PKO step that returned
 * SUCCESS.
 */
#include "analysis/genotyping.h"

#include <algorithm>
#include <numeric>
#include <optional>

#include "analysis/stage_helpers.h"
#include "codes/result_codes.h"
#include "model/code_point_order.h"
#include "model/name_lists.h"
#include "model/target_catalogue.h"

namespace kt {

namespace {

// Sum in replicate order divided by the count; 255 (no Cq) is averaged in like any value.
double mean_of(const QList<double>& cqs) {
    // The list must hold at least one value: an empty one gives 0.0 / 0.0, which is NaN and
    // compares false with every limit.
    return std::accumulate(cqs.cbegin(), cqs.cend(), 0.0) / static_cast<double>(cqs.size());
}

// Largest minus smallest value; 0 for a single value (or none).
double spread_of(const QList<double>& cqs) {
    if (cqs.isEmpty()) {
        return 0.0;
    }
    const auto [lowest, highest] = std::minmax_element(cqs.cbegin(), cqs.cend());
    return *highest - *lowest;
}

// A failure of the PKO's target O names every research target loaded.
StageResult pko_o_failure(const RunModel& model, int code) {
    StageResult result{code};
    result.target_keys = research_targets_loaded(model);
    result.targets = quoted_list(report_labels_in_etalon_order(result.target_keys));
    return result;
}

// Walks the replicates of one research target: every replicate must agree on mutation
// or reference, and none may lie below the lower dCq limit.
QString genotype(const QList<double>& cqs, double o_mean, double pko_dcq) {
    std::optional<QString> decision;
    for (const double cq : cqs) {
        const double dcq = cq - o_mean;
        // With o_mean 25.0 and pko_dcq 6.0, a Cq of 30.0 gives dCq 5.0 and QC_MUT, 32.0 gives 7.0
        // and QC_REF, and the two together give QC_FAILURE. A Cq of 23.5 gives -1.5 and fails the
        // target whatever the other replicates say. A dCq of exactly -1.0 is still accepted.
        if (dcq < SAMPLE_DCQ_LOWER_LIMIT) {
            return QC_FAILURE;
        }
        const QString& says = dcq <= pko_dcq ? QC_MUT : QC_REF;
        if (decision && *decision != says) {
            return QC_FAILURE;
        }
        decision = says;
    }
    // No replicates means no decision, which counts as a failure.
    return decision.value_or(QC_FAILURE);
}

}  // namespace

void compute_cpcq(RunModel& model) {
    // The means below are taken from the dictionary built here, so it has to be rebuilt first.
    build_sample_target_cqs_dict(model);
    for (auto sample = model.sample_target_cqs_dict.cbegin();
         sample != model.sample_target_cqs_dict.cend(); ++sample) {
        for (auto target = sample->cbegin(); target != sample->cend(); ++target) {
            const double mean = mean_of(target.value());
            if (target.key() == TARGET_O) {
                model.sample_o_cpcq_dict[sample.key()] = mean;
            }
            // Target O of the PKO is stored here too; do_analyze_pko subtracts it from the others.
            if (sample.key() == SAMPLE_PKO) {
                model.pko_target_cpcq_dict[target.key()] = mean;
            }
        }
    }
}

StageResult do_analyze_pko(RunModel& model, const WarningSink& warn) {
    const auto pko_o = model.pko_target_cpcq_dict.constFind(TARGET_O);
    if (pko_o == model.pko_target_cpcq_dict.cend()) {
        // Cannot happen after the control checks have passed; nothing can be calibrated.
        model.good_targets_list.clear();
        return {QC_COMMON_ERROR};
    }
    const double pko_o_mean = *pko_o;
    if (pko_o_mean > PKO_CPCQ_O_THRESHOLD) {
        return pko_o_failure(model, CPCQ_O_PKO_GT_THRESHOLD_ERROR);
    }

    // Target O gets 0 here. A PKO mean of 31.0 for a target with 25.0 for O stores 6.0, the
    // cut-off genotype later receives as pko_dcq.
    for (auto it = model.pko_target_cpcq_dict.cbegin(); it != model.pko_target_cpcq_dict.cend();
         ++it) {
        model.pko_target_dmo_dict[it.key()] = it.value() - pko_o_mean;
    }

    CellRow& pko_cells = model.qc_tagert_result_dict[SAMPLE_PKO];
    QStringList failed;
    const auto pko_dict = model.sample_target_cqs_dict.value(SAMPLE_PKO);
    if (spread_of(pko_dict.value(TARGET_O)) > PKO_O_SPREAD_LIMIT) {
        model.good_targets_list.clear();
        return pko_o_failure(model, DCQ_O_PKO_GT_1_ERROR);
    }
    for (auto it = pko_dict.cbegin(); it != pko_dict.cend(); ++it) {
        if (it.key() == TARGET_O || spread_of(it.value()) <= PKO_TARGET_SPREAD_LIMIT) {
            continue;
        }
        // The cell is marked as failed in any case, but a target enters the warning only if it was
        // still in the good list.
        if (model.good_targets_list.removeAll(it.key()) > 0) {
            failed.append(it.key());
            model.poor_targets_set.insert(it.key());
        }
        pko_cells[it.key()] = QC_FAILURE;
    }

    for (auto it = model.pko_target_dmo_dict.cbegin(); it != model.pko_target_dmo_dict.cend();
         ++it) {
        const QString& target = it.key();
        // Targets that failed on spread are already out of the good list; skipping them keeps
        // their QC_FAILURE from being overwritten with QC_DONE.
        if (target == TARGET_O || !model.good_targets_list.contains(target)) {
            continue;
        }
        const auto range = targets_dmo_etalon_range(target);
        const double dcq = it.value();
        // Both ends of the range are allowed values, and a target for which no range is known
        // passes.
        if (range && (dcq < range->min || dcq > range->max)) {
            model.good_targets_list.removeAll(target);
            failed.append(target);
            model.poor_targets_set.insert(target);
            pko_cells[target] = QC_FAILURE;
        } else {
            pko_cells[target] = QC_DONE;
        }
    }

    if (!failed.isEmpty()) {
        StageResult warning{BAD_PKO_TARGETS_LIST};
        warning.targets = quoted_list(report_labels_in_etalon_order(failed));
        warning.target_keys = failed;
        warn(warning);
    }
    if (model.good_targets_list.size() < 2) {
        return {QC_COMMON_ERROR};
    }
    return {SUCCESS};
}

void do_samples_analyze(RunModel& model, const WarningSink& warn) {
    QStringList set_aside;
    for (const QString& sample : model.good_samples_list) {
        if (qc_etalon_samples_list.contains(sample.toUpper())) {
            continue;
        }
        const auto o_mean = model.sample_o_cpcq_dict.constFind(sample);
        if (o_mean == model.sample_o_cpcq_dict.cend()) {
            continue;
        }
        // A mean of exactly 33.5 is still genotyped. One replicate without a Cq is enough to set a
        // sample aside: 25 and 255 average to 140.
        if (*o_mean > EGFR_CPCQ_O_THRESHOLD) {
            set_aside.append(sample);
            continue;
        }
        const auto replicates = model.sample_target_cqs_dict.value(sample);
        for (const QString& target : model.good_targets_list) {
            if (target == TARGET_O || !replicates.contains(target)) {
                continue;
            }
            model.sample_target_result_dict[sample][target] = genotype(
                replicates.value(target), *o_mean, model.pko_target_dmo_dict.value(target));
        }
    }
    if (!set_aside.isEmpty()) {
        sort_by_code_point(set_aside);
        StageResult warning{PURE_SAMPLE_RESULT_BY_CPCQ_O};
        warning.samples = quoted_list(set_aside);
        warning.sample_names = set_aside;
        warn(warning);
    }
}

}  // namespace kt
