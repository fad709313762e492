/*
 * Turns the run's wells into a fixed grid of plate cells and names their kinds and removing
 * stages. plate_wells makes two passes: read wells fill the cells, then excluded data is laid over
 * them. The order matters, because the second pass replaces the kind set by the first and takes a
 * sample name only for a cell still empty.
 */
#include "view/plate_layout.h"

#include "codes/result_codes.h"
#include "model/target_catalogue.h"

using namespace Qt::StringLiterals;

namespace kt {

QString well_call(const RunModel& model, const QString& sample, const QString& target,
                  bool calls_given) {
    if (target.isEmpty()) {
        return {};
    }
    if (is_control_sample(sample)) {
        // A control missing from the results, or a target missing from its row, both end as
        // QC_NOT_LOADED, because the outer value() then gives an empty row.
        return model.qc_tagert_result_dict.value(sample).value(target, QC_NOT_LOADED);
    }
    if (!calls_given || target == TARGET_O) {
        return {};
    }
    return model.sample_target_result_dict.value(sample).value(target, QC_NOT_LOADED);
}

// Every position has an entry, and one that nothing names keeps the default kind, empty. Ids that
// plate_position cannot place are skipped in both passes.
QList<PlateWell> plate_wells(const RunModel& model) {
    QList<PlateWell> plate(PLATE_ROWS * PLATE_COLUMNS);
    const auto cell_at = [&plate](QStringView id) -> PlateWell* {
        const std::optional<PlatePosition> at = plate_position(id);
        // Row-major index: with 12 columns, row 1 and column 2 give 1 * 12 + 2 = 14.
        return at ? &plate[at->row * PLATE_COLUMNS + at->column] : nullptr;
    };
    for (const auto& [id, well] : model.read_wells) {
        PlateWell* found = cell_at(id);
        if (found == nullptr) {
            continue;
        }
        PlateWell& cell = *found;
        cell.ids.append(id);
        // Several ids can name one position. The id is appended before this test, so the first one
        // fills the cell and later ones only add their id.
        if (cell.ids.size() > 1) {
            continue;
        }
        cell.sample = well.SAMPLE;
        if (well.FAM) {
            cell.target = well.FAM->target;
            cell.cq = well.FAM->cq;
        }
        if (well.VIC) {
            cell.ipc_cq = well.VIC->cq;
            cell.ipc_channel = model.HEX;
        }
        cell.call = well_call(model, well.SAMPLE, cell.target, model.LAST_ERROR == SUCCESS);
        cell.removed_by = removing_stage_of(model, id);
        // Removal is tested first, so a removed control shows as removed, not as PKO or NTC.
        cell.kind = cell.removed_by             ? WellKind::removed
                    : well.SAMPLE == SAMPLE_PKO ? WellKind::pko
                    : well.SAMPLE == SAMPLE_NTC ? WellKind::ntc
                                                : WellKind::sample;
    }
    for (const ExcludedData& data : model.excluded_data) {
        if (PlateWell* cell = cell_at(data.well)) {
            // Setting the kind below makes this true only once per cell, so a second exclusion at
            // the same position keeps the first sample name. A read well's sample, target, Cq and
            // removed_by also stay.
            if (cell->kind == WellKind::empty) {
                cell->sample = data.sample;
            }
            cell->kind = WellKind::excluded;
            cell->excluded.append(data);
        }
    }
    return plate;
}

QString well_kind_name(WellKind kind) {
    switch (kind) {
        case WellKind::sample:
            return u"Образец"_s;
        case WellKind::pko:
            return u"PKO"_s;
        case WellKind::ntc:
            return u"NTC"_s;
        case WellKind::removed:
            return u"Исключена из анализа"_s;
        case WellKind::excluded:
            return u"исключена в программе прибора"_s;
        case WellKind::empty:
            break;
    }
    return u"Пустая"_s;
}

std::optional<RemovingStage> removing_stage_of(const RunModel& model, QStringView id) {
    for (const RemovedWell& removed : model.removed_wells_list) {
        if (removed.id == id) {
            return removed.stage;
        }
    }
    return std::nullopt;
}

QString removing_stage_name(RemovingStage stage) {
    switch (stage) {
        case RemovingStage::load_consolidation:
            return u"сведение загруженных данных"_s;
        case RemovingStage::check_loaded_data:
            return u"проверка полноты данных"_s;
        case RemovingStage::check_wells_ipc:
            return u"проверка внутреннего контроля (IPC)"_s;
        case RemovingStage::check_replays:
            return u"проверка повторов"_s;
        case RemovingStage::check_ntc_pko:
            return u"проверка контролей PKO и NTC"_s;
    }
    return {};
}

}  // namespace kt
