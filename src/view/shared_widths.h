#pragma once
// How side-by-side texts share a width: a table's columns, a legend's entries wrapped into
// columns. Plain numbers in pixels, so that the rule is tested without a window.

#include <QList>

namespace kt {

// What one column asks for: the width of its widest text (`wanted`), the width below which it
// says nothing (`least`, its title), and whether it takes a share of room left over.
struct ColumnNeed {
    int wanted = 0;
    int least = 0;
    bool grows = false;
};

// The widths of `columns` in `room`. When all are wanted in full, each gets its want and the
// growing ones share what is left. Otherwise the narrow columns keep their whole texts and
// the widest are cut to one equal width, as far as the room allows; no column is given less
// than its least, even when their sum is more than the room.
QList<int> shared_widths(const QList<ColumnNeed>& columns, int room);

// How many rows the entries of `widths` take in `room`, laid out down the columns one after
// the other (as a legend is read) with `spacing` between columns: the fewest that fit, each
// column as wide as its widest entry; one row per entry when even one column is too wide,
// none when there are no entries.
int wrapped_rows(const QList<int>& widths, int spacing, int room);

}  // namespace kt
