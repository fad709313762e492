/*
 * Places the wells that were read on a fixed plate grid, one cell per position. plate_position
 * turns a well id into zero-based indices, and plate_wells uses them to fill the cells, skipping
 * ids that name no position.
 */
#include "results/plate_layout.h"

#include "model/target_catalogue.h"

namespace kt {

// Case and a leading zero make no difference: "B1" and "b01" both give row 1, column 0, so two ids
// can share a cell.
std::optional<PlatePosition> plate_position(QStringView id) {
    if (id.size() < 2 || id.size() > 3) {
        return std::nullopt;
    }
    const char16_t letter = QChar::toUpper(id[0].unicode());
    if (letter < u'A' || letter > u'H') {
        return std::nullopt;
    }
    int column = 0;
    for (const QChar c : id.sliced(1)) {
        if (c < u'0' || c > u'9') {
            return std::nullopt;
        }
        column = column * 10 + (c.unicode() - u'0');
    }
    if (column < 1 || column > PLATE_COLUMNS) {
        return std::nullopt;
    }
    return PlatePosition{letter - u'A', column - 1};
}

QList<PlateWell> plate_wells(const RunModel& model) {
    QList<PlateWell> plate(PLATE_ROWS * PLATE_COLUMNS);
    for (const auto& [id, well] : model.read_wells) {
        const std::optional<PlatePosition> at = plate_position(id);
        if (!at) {
            continue;
        }
        // Cells are stored row by row. The letters A to H give rows 0 to 7, so PLATE_ROWS must be
        // at least 8 to keep the index in range.
        PlateWell& cell = plate[at->row * PLATE_COLUMNS + at->column];
        cell.ids.append(id);
        // The first well at a position supplies the cell's data; later ones add only their id.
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
        // Removal is tested first, so a removed control is shown as removed.
        cell.kind = cell.removed_by             ? WellKind::removed
                    : well.SAMPLE == SAMPLE_PKO ? WellKind::pko
                    : well.SAMPLE == SAMPLE_NTC ? WellKind::ntc
                                                : WellKind::sample;
    }
    return plate;
}

}  // namespace kt
