#pragma once
// The Cq cell of an export row as a number.

#include <QStringView>
#include <optional>

#include "model/well_store.h"

namespace kt {

// The Cq of a trimmed cell. An empty cell, "NaN", "Undetermined" or "N/A" (any letter
// case) reads as 255; a decimal comma reads as a point. Otherwise the text must be an
// optional sign, digits with an optional point (digits on at least one side of it) and an
// optional exponent. Absent when the cell is not such a number or the number lies beyond
// the range of a double (1e400). Independent of the locale.
std::optional<double> read_cq(QStringView cell);

}  // namespace kt
