#pragma once
// Ordering texts by Unicode code point (QString's own comparison orders UTF-16 units,
// which puts characters beyond the BMP before U+E000..U+FFFF).

#include <QString>
#include <QStringList>

namespace kt {

bool code_point_less(const QString& a, const QString& b);
void sort_by_code_point(QStringList& names);

}  // namespace kt
