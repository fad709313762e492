/*
 * Collects what a load left in the run model about its controls and turns that into JSON.
 * run_controls only reads the model: it takes the PKO's figures from pko_controls, the VIC
 * readings from the wells as read, and the NTC's cells only after their check has run.
 * controls_json works from the resulting RunControls alone, so whatever the history should keep
 * has to be copied into that struct first.
 */
#include "results/run_controls.h"

#include <QJsonArray>
#include <QJsonValue>

#include "model/plate_position.h"
#include "model/target_catalogue.h"
#include "model/well_store.h"

using namespace Qt::StringLiterals;

namespace kt {

namespace {

// NO_CQ is a marker and not a measurement, so it becomes null; written as a number it would read
// as a very late cycle.
QJsonValue cq_json(double cq) {
    return cq == NO_CQ ? QJsonValue(QJsonValue::Null) : QJsonValue(cq);
}

// The plate position as A1 to H12, however the file wrote it, so that a run reads the same
// from its text export and from its RDML file; an id off the plate stays as written.
QString plate_well(const QString& id) {
    const std::optional<PlatePosition> position = plate_position(id);
    return position ? plate_position_text(position->row, position->column) : id;
}

// The keys of pko_target_cpcq_dict decide which targets are listed. The other maps are only looked
// up by those keys, with a fallback where an entry is missing, so a load stopped before the means
// gives an empty map.
QMap<QString, PkoTargetControl> pko_controls(const RunModel& model) {
    QMap<QString, PkoTargetControl> out;
    const QMap<QString, QList<double>> replicates = model.sample_target_cqs_dict.value(SAMPLE_PKO);
    const CellRow cells = model.qc_tagert_result_dict.value(SAMPLE_PKO);
    for (auto mean = model.pko_target_cpcq_dict.cbegin(); mean != model.pko_target_cpcq_dict.cend();
         ++mean) {
        // The mean is passed on even when a replicate had no Cq, and no_cq is what marks it as
        // distorted: replicates of 25 and 255 average to 140.
        PkoTargetControl control{.mean_cq = mean.value(),
                                 .dcq = std::nullopt,
                                 .cell = cells.value(mean.key(), QC_NOT_LOADED),
                                 .no_cq = replicates.value(mean.key()).contains(NO_CQ)};
        // contains() is asked first because value() on a missing key would return a default that
        // looks like a real dCq. For O the field stays empty whatever the map holds.
        if (mean.key() != TARGET_O && model.pko_target_dmo_dict.contains(mean.key())) {
            control.dcq = model.pko_target_dmo_dict.value(mean.key());
        }
        out.insert(mean.key(), control);
    }
    return out;
}

}  // namespace

std::optional<RunControls> run_controls(const RunModel& model) {
    // The first check runs only on a read that passed.
    if (model.checks_run.isEmpty()) {
        return std::nullopt;
    }
    RunControls controls{
        .last_error = model.LAST_ERROR, .pko = pko_controls(model), .ipc = {}, .ntc = std::nullopt};
    for (const auto& [id, well] : model.read_wells) {
        // A control well without a VIC reading is left out, while one without FAM is kept with an
        // empty target.
        if (is_control_sample(well.SAMPLE) && well.VIC) {
            controls.ipc.append({.well = plate_well(id),
                                 .sample = well.SAMPLE,
                                 .target = well.FAM ? well.FAM->target : QString(),
                                 .cq = well.VIC->cq});
        }
    }
    // Until the NTC is judged its cells hold what consolidation wrote, not a verdict.
    if (model.checks_run.contains(RemovingStage::check_ntc_pko)) {
        // If the grid has no NTC row, this stores an empty map, which is still different from an
        // absent one: the JSON then shows {} and not null.
        controls.ntc = model.qc_tagert_result_dict.value(SAMPLE_NTC);
    }
    return controls;
}

QJsonObject controls_json(const RunControls& controls) {
    QJsonObject pko;
    for (auto target = controls.pko.cbegin(); target != controls.pko.cend(); ++target) {
        QJsonObject entry{{u"mean_cq"_s, target->mean_cq},
                          {u"cell"_s, target->cell},
                          {u"no_cq"_s, target->no_cq}};
        // A missing dCq leaves the key out altogether, unlike a missing Cq in the IPC list, which
        // is written as null.
        if (target->dcq) {
            entry.insert(u"dcq"_s, *target->dcq);
        }
        pko.insert(target.key(), entry);
    }
    QJsonArray ipc;
    for (const IpcWellControl& well : controls.ipc) {
        ipc.append(QJsonObject{{u"well"_s, well.well},
                               {u"sample"_s, well.sample},
                               {u"target"_s, well.target},
                               {u"cq"_s, cq_json(well.cq)}});
    }
    QJsonValue ntc(QJsonValue::Null);
    if (controls.ntc) {
        QJsonObject cells;
        for (auto cell = controls.ntc->cbegin(); cell != controls.ntc->cend(); ++cell) {
            cells.insert(cell.key(), cell.value());
        }
        ntc = cells;
    }
    // Both the flag and the stop code follow from this one comparison, so they cannot disagree:
    // SUCCESS gives true and null, any other code gives false and the code itself.
    const bool passed = controls.last_error == SUCCESS;
    return {{u"passed"_s, passed},
            {u"stop_code"_s, passed ? QJsonValue(QJsonValue::Null) : controls.last_error},
            {u"pko"_s, pko},
            {u"ipc"_s, ipc},
            {u"ntc"_s, ntc}};
}

}  // namespace kt
