#pragma once
// Positions on the kit's 96-well plate: rows A to H, columns 1 to 12.

#include <QString>
#include <QStringView>
#include <optional>

namespace kt {

inline constexpr int PLATE_ROWS = 8;      // A to H
inline constexpr int PLATE_COLUMNS = 12;  // 1 to 12

struct PlatePosition {
    int row;     // 0 for A
    int column;  // 0 for 1
};

// The position of a well id (a row letter A-H in either case, then 1-12 with or without a
// leading zero), or none.
std::optional<PlatePosition> plate_position(QStringView id);

// The letters of 0-based row `row` of a plate of any size: A to Z, then AA, AB, ... as a
// spreadsheet names its columns.
QString plate_row_letters(qint64 row);

// The id of the well at 0-based `row` and `column`, as every part of the program writes it:
// row letters, then the column number without a leading zero ("A1", "H12", "P24").
QString plate_position_text(qint64 row, qint64 column);

}  // namespace kt
