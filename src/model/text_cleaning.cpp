/*
 * Cleans, trims and counts text; cleaning and counting treat a surrogate pair as one character.
 */
#include "model/text_cleaning.h"

#include <QList>

namespace kt {

QString clean_letters_and_digits(const QString& text) {
    QString kept;
    kept.reserve(text.size());
    const QList<uint> chars = text.toUcs4();
    for (const uint c : chars) {
        if (QChar::isLetterOrNumber(c)) {
            // A code point above U+FFFF needs two UTF-16 units; the plain cast below would cut off
            // its upper bits.
            if (QChar::requiresSurrogates(c)) {
                kept.append(QChar(QChar::highSurrogate(c)));
                kept.append(QChar(QChar::lowSurrogate(c)));
            } else {
                kept.append(QChar(static_cast<char16_t>(c)));
            }
        }
    }
    return kept.toUpper();
}

QString trim_unicode(QStringView text) {
    // trimmed() uses QChar::isSpace, which covers the Unicode white-space classes
    // including U+00A0 and U+202F.
    return text.trimmed().toString();
}

qsizetype code_point_count(const QString& text) {
    qsizetype n = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Skips only a low half directly after a high one, so a pair counts once and an unpaired
        // half still counts as one.
        if (!(text[i].isLowSurrogate() && i > 0 && text[i - 1].isHighSurrogate())) {
            ++n;
        }
    }
    return n;
}

}  // namespace kt
