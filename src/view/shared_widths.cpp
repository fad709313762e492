#include "view/shared_widths.h"

#include <algorithm>

namespace kt {

namespace {

// The width the entries take down columns of `rows` each.
int columns_width(const QList<int>& widths, int spacing, int rows) {
    int width = 0;
    for (qsizetype first = 0; first < widths.size(); first += rows) {
        const auto column = widths.mid(first, rows);
        width += *std::max_element(column.cbegin(), column.cend()) + (first > 0 ? spacing : 0);
    }
    return width;
}

}  // namespace

QList<int> shared_widths(const QList<ColumnNeed>& columns, int room) {
    if (columns.isEmpty()) {
        return {};
    }
    QList<int> widths;
    int wanted = 0;
    int growing = 0;
    for (const ColumnNeed& column : columns) {
        widths.append(std::max(column.wanted, column.least));
        wanted += widths.back();
        growing += column.grows ? 1 : 0;
    }
    if (wanted <= room) {
        // The room left over, one pixel more to the first growing columns until it is used up.
        const int spare = room - wanted;
        int given = 0;
        for (qsizetype i = 0; i < columns.size(); ++i) {
            if (columns[i].grows) {
                const int share = spare / growing + (given < spare % growing ? 1 : 0);
                widths[i] += share;
                ++given;
            }
        }
        return widths;
    }
    // The widest columns are cut to one width, the largest at which all fit: a column asks
    // for no more than its want and takes no less than its least, so the room used grows with
    // that width. The pixels it leaves go one each to the columns cut.
    const auto used_at = [&](int cut) {
        int used = 0;
        for (qsizetype i = 0; i < columns.size(); ++i) {
            used += std::max(columns[i].least, std::min(cut, widths[i]));
        }
        return used;
    };
    int low = 0;                                                   // fits
    int high = *std::max_element(widths.cbegin(), widths.cend());  // all wanted: does not fit
    while (high - low > 1) {
        const int middle = low + (high - low) / 2;
        (used_at(middle) <= room ? low : high) = middle;
    }
    int spare = std::max(0, room - used_at(low));
    for (qsizetype i = 0; i < columns.size(); ++i) {
        const bool cut = widths[i] > low && columns[i].least <= low;
        widths[i] = std::max(columns[i].least, std::min(low, widths[i]));
        if (cut && spare > 0) {
            ++widths[i];
            --spare;
        }
    }
    return widths;
}

int wrapped_rows(const QList<int>& widths, int spacing, int room) {
    const int count = int(widths.size());
    for (int rows = 1; rows < count; ++rows) {
        if (columns_width(widths, spacing, rows) <= room) {
            return rows;
        }
    }
    return count;
}

}  // namespace kt
