#include "view/plate_layout.h"

#include "model/target_catalogue.h"

using namespace Qt::StringLiterals;

namespace kt {

QList<PlateWell> plate_wells(const RunModel& model) {
    QList<PlateWell> plate(PLATE_ROWS * PLATE_COLUMNS);
    const auto cell_at = [&plate](QStringView id) -> PlateWell* {
        const std::optional<PlatePosition> at = plate_position(id);
        return at ? &plate[at->row * PLATE_COLUMNS + at->column] : nullptr;
    };
    for (const auto& [id, well] : model.read_wells) {
        PlateWell* found = cell_at(id);
        if (found == nullptr) {
            continue;
        }
        PlateWell& cell = *found;
        cell.ids.append(id);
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
        }
        for (const RemovedWell& removed : model.removed_wells_list) {
            if (removed.id == id) {
                cell.removed_by = removed.stage;
                break;
            }
        }
        cell.kind = cell.removed_by             ? WellKind::removed
                    : well.SAMPLE == SAMPLE_PKO ? WellKind::pko
                    : well.SAMPLE == SAMPLE_NTC ? WellKind::ntc
                                                : WellKind::sample;
    }
    for (const ExcludedData& data : model.excluded_data) {
        if (PlateWell* cell = cell_at(data.well)) {
            if (cell->kind == WellKind::empty) {
                cell->sample = data.sample;
            }
            cell->kind = WellKind::excluded;
            cell->excluded.append(data);
        }
    }
    return plate;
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
