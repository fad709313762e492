#pragma once
// What the lab may journal as a kit lot's number, and as its limits.

#include <QString>
#include <optional>

namespace kt {

inline constexpr int MAX_LOT_CODE_POINTS = 40;

// The lot number as journaled: the text without white space at either end.
QString lot_number(const QString& text);

// Why `text` cannot be a lot number (empty, longer than MAX_LOT_CODE_POINTS, or holding a
// control or an invisible character), in Russian; nothing when it can.
std::optional<QString> lot_number_refusal(const QString& text);

// Why a quantity's limits cannot be journaled (an unknown quantity, a mean that is not a
// finite number, an SD that is not a positive one), in Russian; nothing when they can.
std::optional<QString> lab_limits_refusal(const QString& quantity, double mean, double sd);

}  // namespace kt
