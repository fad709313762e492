/*
 * Fills a RunModel by hand, so stage tests can start without reading an export. Wells go in first,
 * along with the sample and target sets; the grids are derived from these, so they must be built
 * last and rebuilt after more wells are added. Status panes depend on the given results alone.
 */
#include "support/run_builder.h"

#include "model/target_catalogue.h"

namespace kt::test {

void add_well(RunModel& model, const QString& id, const QString& sample, const QString& target,
              double fam_cq, double vic_cq) {
    WellRecord& well = model.d_res.insert_if_absent(id, sample);
    well.FAM = ChannelEntry{target, fam_cq};
    well.VIC = ChannelEntry{TARGET_IPC, vic_cq};
    model.all_samples_set.insert(sample);
    model.fam_targets_set.insert(target);
}

void add_wells(RunModel& model, const std::vector<WellSpec>& wells) {
    for (const WellSpec& well : wells) {
        // The size is read afresh for each well because add_well grows d_res: with two wells
        // present, the next ids are W3, W4.
        const QString id = QStringLiteral("W%1").arg(model.d_res.size() + 1);
        add_well(model, id, well.sample, well.target, well.cq);
    }
}

StatusPanes panes_after(const QList<StageResult>& results) {
    StatusPanes panes;
    for (const StageResult& result : results) {
        output_error_message(panes, result);
    }
    return panes;
}

void build_grids_as_loaded(RunModel& model) {
    model.qc_tagert_result_dict.clear();
    for (const QString& control : QC_LIST) {
        for (const QString& key : qc_table_columns_ordered_list) {
            model.qc_tagert_result_dict[control][key] = QC_NOT_LOADED;
        }
    }
    model.sample_target_result_dict.clear();
    for (const auto& [id, well] : model.d_res) {
        CellRow& row = model.sample_target_result_dict[well.SAMPLE];
        // Only a sample's first well finds the row empty; refilling it for a later well would wipe
        // the marks already set.
        if (row.isEmpty()) {
            for (const QString& key : model.fam_targets_set) {
                row[key] = QC_NOT_LOADED;
            }
        }
        // Every well needs its FAM entry here; its Cq plays no part in the mark.
        row[well.FAM->target] = QC_FAILURE;
        if (is_control_sample(well.SAMPLE)) {
            model.qc_tagert_result_dict[well.SAMPLE][well.FAM->target] = QC_FAILURE;
        }
    }
}

}  // namespace kt::test
