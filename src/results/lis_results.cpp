/*
 * Joins the result table to the run's Cq values as one nested list: samples, their calls, each
 * call's replicates. lis_results takes rows, columns and cell codes from result_table, groups the
 * wells once with replicate_wells, and has add_values fill in the numbers of the calls that have a
 * coded answer.
 */
#include "results/lis_results.h"

#include <QHash>
#include <cmath>

#include "codes/result_codes.h"
#include "model/target_catalogue.h"
#include "model/well_store.h"
#include "results/result_table.h"

namespace kt {

namespace {

struct Replicate {
    QString well;
    double cq;
};
using ReplicateWells = QHash<QString, QHash<QString, QList<Replicate>>>;  // sample -> key

// The research wells that stayed in the analysis, in store order: those the calls were made on.
ReplicateWells replicate_wells(const RunModel& model) {
    ReplicateWells out;
    for (const auto& [id, well] : model.d_res) {
        // O wells are left out because O enters a call only through the sample's mean.
        if (well.FAM && well.FAM->target != TARGET_O) {
            out[well.SAMPLE][well.FAM->target].append({id, well.FAM->cq});
        }
    }
    return out;
}

void add_values(LisCall& call, const RunModel& model, const QString& sample,
                const QList<Replicate>& replicates) {
    if (const auto o = model.sample_o_cpcq_dict.constFind(sample);
        o != model.sample_o_cpcq_dict.cend()) {
        call.o_mean = *o;
    }
    if (const auto pko = model.pko_target_dmo_dict.constFind(call.key);
        pko != model.pko_target_dmo_dict.cend()) {
        call.pko_dcq = *pko;
    }
    for (const Replicate& replicate : replicates) {
        ReplicateDcq out{replicate.well, std::nullopt};
        // With an O mean of 24.0, a Cq of 30.5 gives 6.5. Without a mean, or with a Cq of NO_CQ or
        // more, the replicate is still listed but has no ΔCq.
        if (call.o_mean && replicate.cq < NO_CQ) {
            out.dcq = replicate.cq - *call.o_mean;
        }
        call.replicates.append(out);
    }
}

}  // namespace

QList<LisSample> lis_results(const RunModel& model) {
    QList<LisSample> out;
    if (model.LAST_ERROR != SUCCESS) {
        return out;
    }
    const ResultTable table = result_table(model);
    const ReplicateWells wells = replicate_wells(model);
    out.reserve(table.rows.size());
    for (const ResultRow& row : table.rows) {
        LisSample sample{row.sample, {}};
        sample.calls.reserve(table.columns.size());
        const QHash<QString, QList<Replicate>> sample_wells = wells.value(row.sample);
        for (qsizetype c = 0; c < table.columns.size(); ++c) {
            const ResultColumn& column = table.columns[c];
            // Filled by position, so the order must follow the fields of LisCall; the mean, the
            // replicates and the PKO's ΔCq start empty. The same index serves columns and cells,
            // so a row needs a cell for each column.
            LisCall call{column.key,
                         column.label,
                         target_researched_region_for_report(column.key, RegionVariant::wide),
                         row.cells[c],
                         hgnc_gene(column.key),
                         variant_assessment_answer(row.cells[c]),
                         std::nullopt,
                         {},
                         std::nullopt};
            // No call is an answer too, so its numbers are given as well.
            if (call.answer) {
                add_values(call, model, row.sample, sample_wells.value(column.key));
            }
            sample.calls.append(std::move(call));
        }
        out.append(std::move(sample));
    }
    return out;
}

// For example, -0.004 gives "0.00" and -0.006 gives "-0.01".
QString lis_number(double value) {
    // A value that rounds to zero is written "0.00", never "-0.00".
    return QString::number(std::abs(value) < 0.005 ? 0.0 : value, 'f', 2);
}

}  // namespace kt
