#include "model/code_point_order.h"

#include <algorithm>

namespace kt {

namespace {

// Maps a UTF-16 unit so that unit order equals code-point order: surrogates
// (U+D800..U+DFFF) move above U+E000..U+FFFF.
char32_t rank(char16_t unit) {
    if (unit >= 0xD800 && unit <= 0xDFFF) {
        return unit + 0x2000;
    }
    if (unit >= 0xE000) {
        return unit - 0x800;
    }
    return unit;
}

}  // namespace

bool code_point_less(const QString& a, const QString& b) {
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t x = a[i].unicode();
        const char16_t y = b[i].unicode();
        if (x != y) {
            return rank(x) < rank(y);
        }
    }
    return a.size() < b.size();
}

void sort_by_code_point(QStringList& names) {
    std::sort(names.begin(), names.end(), code_point_less);
}

}  // namespace kt
