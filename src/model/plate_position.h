#pragma once
// Positions on the kit's 96-well plate: rows A to H, columns 1 to 12.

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

}  // namespace kt
