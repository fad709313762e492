/*
 * Decides whether a kit lot's number and the lab's limits may be journaled. Each refusal function
 * tries its conditions in turn and returns the Russian text for the first that fails, or nothing
 * when all hold.
 */
#include "qc/lot_number.h"

#include <cmath>

#include "model/text_cleaning.h"
#include "model/visible_text.h"
#include "qc/qc_quantities.h"

using namespace Qt::StringLiterals;

namespace kt {

QString lot_number(const QString& text) {
    return trim_unicode(text);
}

std::optional<QString> lot_number_refusal(const QString& text) {
    const QString lot = lot_number(text);
    if (lot.isEmpty()) {
        return u"номер серии не указан"_s;
    }
    // Counted in code points, not UTF-16 units, so a character stored as a surrogate pair counts
    // once; exactly 40 still pass.
    if (code_point_count(lot) > MAX_LOT_CODE_POINTS) {
        return u"номер серии длиннее %1 знаков"_s.arg(MAX_LOT_CODE_POINTS);
    }
    if (visible_text(lot) != lot) {
        return u"номер серии содержит управляющие или невидимые знаки"_s;
    }
    return std::nullopt;
}

std::optional<QString> lab_limits_refusal(const QString& quantity, double mean, double sd) {
    if (!is_qc_quantity(quantity)) {
        return u"неизвестная величина «%1»"_s.arg(visible_text(quantity));
    }
    if (!std::isfinite(mean)) {
        return u"среднее не является числом"_s;
    }
    // Zero is refused too, since qc_history divides by the SD to get z.
    if (!std::isfinite(sd) || sd <= 0) {
        return u"SD должно быть положительным числом"_s;
    }
    return std::nullopt;
}

}  // namespace kt
