/*
 * Converts between well ids and zero-based plate coordinates; reading accepts only the 96-well
 * plate, while writing takes larger plates too.
 */
#include "model/plate_position.h"

#include <QChar>

namespace kt {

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

QString plate_row_letters(qint64 row) {
    QString letters;
    // There is no zero digit in these letters, hence the n - 1 in both steps: row 26 starts at n =
    // 27, gives A, continues with n = 1 and ends as AA.
    for (qint64 n = row + 1; n > 0; n = (n - 1) / 26) {
        letters.prepend(QChar(u'A' + char16_t((n - 1) % 26)));
    }
    return letters;
}

QString plate_position_text(qint64 row, qint64 column) {
    return plate_row_letters(row) + QString::number(column + 1);
}

}  // namespace kt
