/*
 * Copies UTF-16 text one code point at a time, joining surrogate pairs before the table lookup,
 * and swaps each code point found in the table for a bracketed hexadecimal escape.
 */
#include "model/visible_text.h"

#include <QChar>
#include <QStringView>
#include <algorithm>
#include <iterator>

using namespace Qt::StringLiterals;

namespace kt {

namespace {

struct CodePointRange {
    char32_t first;
    char32_t last;
};

// Sorted, disjoint and not adjacent.
constexpr CodePointRange HIDDEN[] = {
#include "model/hidden_code_points.inc"
};

bool is_hidden_code_point(char32_t cp) {
    if (QChar::isSurrogate(cp)) {
        return true;  // only reached for an unpaired half
    }
    // upper_bound finds the first range that starts after cp, so only the range before it can hold
    // cp. With no range before it, cp lies below the whole table and std::prev must not run.
    const auto after =
        std::upper_bound(std::begin(HIDDEN), std::end(HIDDEN), cp,
                         [](char32_t c, const CodePointRange& r) { return c < r.first; });
    return after != std::begin(HIDDEN) && cp <= std::prev(after)->last;
}

}  // namespace

QString visible_text(const QString& text) {
    QString out;
    out.reserve(text.size());
    const QStringView view(text);
    for (qsizetype i = 0; i < view.size();) {
        char32_t cp = view[i].unicode();
        qsizetype width = 1;
        if (view[i].isHighSurrogate() && i + 1 < view.size() && view[i + 1].isLowSurrogate()) {
            cp = QChar::surrogateToUcs4(view[i], view[i + 1]);
            width = 2;
        }
        if (is_hidden_code_point(cp)) {
            // The padding sets only a minimum: 0xAD becomes 00AD, while 0xE0001 keeps its five
            // digits.
            out += u"\u27E8U+"_s + QString::number(cp, 16).toUpper().rightJustified(4, u'0') +
                   u'\u27E9';
        } else {
            out += view.mid(i, width);
        }
        i += width;
    }
    return out;
}

}  // namespace kt
