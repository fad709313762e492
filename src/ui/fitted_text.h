#pragma once
// A short text fitted into a small box, such as a well of the plate map: on as many lines as
// the box holds, broken between words where the words fit, in a smaller face where that spares
// breaking a word, broken inside a word next, and cut with "…" only when nothing else fits.

#include <QFont>
#include <QSize>
#include <QString>
#include <QStringList>

namespace kt {

struct FittedText {
    QFont font;
    QStringList lines;
    bool whole = true;  // every character of the text is on the lines
};

// `text` (its own line breaks kept) in `font` or in the smaller face, within `room`.
FittedText fitted_text(const QString& text, const QFont& font, QSize room);

}  // namespace kt
