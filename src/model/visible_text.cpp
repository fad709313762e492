/*
 * Copies text character by character and writes out the code of those that a reader could not see.
 */
#include "model/visible_text.h"

#include <QChar>
#include <QStringView>

using namespace Qt::StringLiterals;

namespace kt {

namespace {

bool is_hidden(char32_t cp) {
    if (QChar::isSurrogate(cp)) {
        return true;  // only reached for an unpaired half
    }
    const QChar::Category category = QChar::category(cp);
    return category == QChar::Other_Control || category == QChar::Other_Format;
}

}  // namespace

QString visible_text(const QString& text) {
    QString out;
    out.reserve(text.size());
    const QStringView view(text);
    for (qsizetype i = 0; i < view.size();) {
        char32_t cp = view[i].unicode();
        qsizetype width = 1;
        // Joins a valid pair first, so that is_hidden judges the whole character and sees a
        // surrogate only when its partner is absent.
        if (view[i].isHighSurrogate() && i + 1 < view.size() && view[i + 1].isLowSurrogate()) {
            cp = QChar::surrogateToUcs4(view[i], view[i + 1]);
            width = 2;
        }
        if (is_hidden(cp)) {
            // ESC is 1B in hexadecimal, is padded to 001B and comes out as "⟨U+001B⟩".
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
