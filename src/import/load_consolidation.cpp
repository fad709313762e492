/*
 * Turns the well records of a finished read into the two result grids and decides whether the run
 * can go on. A first pass over the wells stops on a missing channel and gathers the targets that
 * have an unnamed well. A second pass removes those targets' remaining wells and marks the grids
 * for the rest, so it depends on the first having seen every well. The checks that follow read the
 * grids and target sets, send their warnings, and end in either a stop or success.
 */
#include "import/load_consolidation.h"

#include "codes/result_codes.h"
#include "model/name_lists.h"
#include "model/target_catalogue.h"

using namespace Qt::StringLiterals;

namespace kt {

namespace {

// Fewer than two targets, or no target O: the `values` of code 115.
QString too_few_targets_text(const TargetSet& real_fam_targets) {
    // The caller comes here with fewer than two targets or without O, so O being present already
    // means too few. For example, {O} gives the region alone, {A} gives O and the region joined,
    // and {A, B} gives only O.
    const bool has_o = real_fam_targets.contains(TARGET_O);
    const bool too_few = real_fam_targets.size() < 2;
    // "по анализируемому участку ДНК"
    const QString region =
        u"\u043F\u043E \u0430\u043D\u0430\u043B\u0438\u0437\u0438\u0440\u0443\u0435\u043C\u043E"
        u"\u043C\u0443 \u0443\u0447\u0430\u0441\u0442\u043A\u0443 \u0414\u041D\u041A"_s;
    if (has_o) {
        return region;
    }
    const QString quoted_o = u'"' + TARGET_O + u'"';
    // " и/или " between the quoted O and the region
    return too_few ? quoted_o + u" \u0438/\u0438\u043B\u0438 "_s + region : quoted_o;
}

CellRow row_of(const QStringList& keys, const QString& code) {
    CellRow row;
    for (const QString& key : keys) {
        row.insert(key, code);
    }
    return row;
}

}  // namespace

StageResult consolidate_load(RunModel& model, const WarningSink& warn,
                             const std::set<QString>& pure_wells_set) {
    for (const QString& id : model.d_res.keys()) {
        const WellRecord* well = model.d_res.find(id);
        // This test precedes the removal below, so an unnamed well that lacks a channel still
        // stops the load. Wells that pass have both entries, which lets the second pass read FAM
        // unchecked.
        if (!well->FAM || !well->VIC) {
            return StageResult{.error = NO_CHANNEL_FOUND_ERROR, .value = id};
        }
        // One unnamed well condemns its target everywhere: if A1 is unnamed and A2 is named with
        // the same target, A1 goes here and A2 in the second pass.
        if (pure_wells_set.contains(id)) {
            model.target_with_epmty_sample_set.insert(well->FAM->target);
            model.d_res.remove(id);
        }
    }

    const CellRow blank_qc_row = row_of(qc_table_columns_ordered_list, QC_NOT_LOADED);
    model.qc_tagert_result_dict.clear();
    for (const QString& control : QC_LIST) {
        model.qc_tagert_result_dict.insert(control, blank_qc_row);
    }

    const CellRow blank_result_row = row_of(
        QStringList(model.fam_targets_set.begin(), model.fam_targets_set.end()), QC_NOT_LOADED);
    TargetSet real_fam_targets;
    for (const QString& id : model.d_res.keys()) {
        const WellRecord* well = model.d_res.find(id);
        const QString& target = well->FAM->target;
        if (model.target_with_epmty_sample_set.contains(target)) {
            model.d_res.remove(id);
            continue;
        }
        auto row = model.sample_target_result_dict.find(well->SAMPLE);
        if (row == model.sample_target_result_dict.end()) {
            row = model.sample_target_result_dict.insert(well->SAMPLE, blank_result_row);
        }
        // At this stage the failure code only shows that a well was loaded; cells without one keep
        // QC_NOT_LOADED, which the NTC check below relies on.
        row->insert(target, QC_FAILURE);
        real_fam_targets.insert(target);
        if (is_control_sample(well->SAMPLE)) {
            model.qc_tagert_result_dict[well->SAMPLE].insert(target, QC_FAILURE);
        }
    }

    const TargetSet& dropped = model.target_with_epmty_sample_set;
    if (!dropped.empty()) {
        const QStringList dropped_keys(dropped.begin(), dropped.end());
        warn(StageResult{.error = SAMPLE_NAME_EMPTY_ERROR,
                         .targets = quoted_list(report_labels_in_etalon_order(dropped_keys)),
                         .target_keys = dropped_keys});
        if (dropped.contains(TARGET_O) || real_fam_targets.size() < 2) {
            return StageResult{.error = QC_COMMON_ERROR, .values = QString()};
        }
    }

    // A flag rather than a return, so that both too few targets and a missing PKO are reported
    // before the stop.
    bool critical_error_occured = false;
    if (real_fam_targets.size() < 2 || !real_fam_targets.contains(TARGET_O)) {
        warn(StageResult{.error = TOO_FEW_TARGETS_LOADED_ERROR,
                         .values = too_few_targets_text(real_fam_targets)});
        critical_error_occured = true;
    }

    // One target without an NTC well is enough for the warning, which is given once and does not
    // stop the load.
    const CellRow& ntc_row = model.qc_tagert_result_dict[SAMPLE_NTC];
    for (const QString& target : real_fam_targets) {
        if (ntc_row.value(target) == QC_NOT_LOADED) {
            model.NO_NTC_OCCURRED = true;
            warn(StageResult{.error = NO_NTC_FOUND_ERROR});
            break;
        }
    }

    if (!model.all_samples_set.contains(SAMPLE_PKO)) {
        warn(StageResult{.error = NO_NTC_PKO_FOUND_ERROR,
                         .value = QString(),
                         .samples = u'"' + SAMPLE_PKO + u'"',
                         .sample_names = {SAMPLE_PKO}});
        critical_error_occured = true;
    }

    if (critical_error_occured) {
        return StageResult{.error = QC_COMMON_ERROR, .values = QString()};
    }
    model.poor_targets_set.insert(dropped.begin(), dropped.end());
    return StageResult{.error = SUCCESS};
}

}  // namespace kt
