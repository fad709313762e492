#pragma once
// Unicode-aware text helpers shared by name normalisation and header recognition.

#include <QString>
#include <QStringView>

namespace kt {

// Keeps the letters and digits of any script (underscores, blanks, punctuation, symbols,
// marks and controls go) and upper-cases the rest by the Unicode case mapping.
QString clean_letters_and_digits(const QString& text);

// Removes Unicode white space (the no-break space included) at both ends.
QString trim_unicode(QStringView text);

// The number of code points (a character beyond the BMP counts once).
qsizetype code_point_count(const QString& text);

}  // namespace kt
