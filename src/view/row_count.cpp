/*
 * Formats the row counts; the controls' part depends on their total, so a filter hiding them all
 * still gives "0 из 2".
 */
#include "view/row_count.h"

using namespace Qt::StringLiterals;

namespace kt {

QString shown_count_text(const ShownRows& rows) {
    QString text = u"Образцов: %1 из %2"_s.arg(rows.samples).arg(rows.samples_total);
    if (rows.controls_total > 0) {
        text += u",\nконтролей: %1 из %2"_s.arg(rows.controls).arg(rows.controls_total);
    }
    return text;
}

}  // namespace kt
