/*
 * Builds the table of research results: columns from the run's FAM targets, rows from its sample
 * names, cells by looking each pair up in the result grid. Columns and cells are filled from the
 * same target list, so cell c of a row belongs to column c, and readers may index both alike.
 */
#include "results/result_table.h"

#include "model/code_point_order.h"
#include "model/target_catalogue.h"

namespace kt {

QStringList result_targets(const RunModel& model) {
    QStringList targets = get_targets_in_etalon_order(model.fam_targets_set);
    targets.removeAll(TARGET_O);
    return targets;
}

QStringList result_samples(const RunModel& model) {
    QStringList samples;
    for (const QString& name : model.all_samples_set) {
        if (!is_control_sample(name)) {
            samples.append(name);
        }
    }
    sort_by_code_point(samples);
    return samples;
}

ResultTable result_table(const RunModel& model) {
    ResultTable table;
    const QStringList targets = result_targets(model);
    for (const QString& key : targets) {
        table.columns.append({key, targets_names_for_report(key)});
    }
    const QStringList samples = result_samples(model);
    table.rows.reserve(samples.size());
    for (const QString& sample : samples) {
        const auto grid_row = model.sample_target_result_dict.constFind(sample);
        ResultRow row{sample, {}};
        row.cells.reserve(targets.size());
        for (const QString& key : targets) {
            // A sample without a grid row and a target missing from an existing row both read
            // QC_NOT_LOADED, so no row is shorter than the column list.
            row.cells.append(grid_row == model.sample_target_result_dict.cend()
                                 ? QC_NOT_LOADED
                                 : grid_row->value(key, QC_NOT_LOADED));
        }
        table.rows.append(std::move(row));
    }
    return table;
}

}  // namespace kt
