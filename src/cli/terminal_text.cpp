#include "cli/terminal_text.h"

#include "model/visible_text.h"

namespace kt {

QString terminal_text(const QString& text) {
    // Line feeds and tabs lay the text out; every other hidden character is shown.
    QString out;
    out.reserve(text.size());
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\n' || text[i] == u'\t') {
            out += visible_text(text.mid(start, i - start)) + text[i];
            start = i + 1;
        }
    }
    out += visible_text(text.mid(start));
    return out;
}

}  // namespace kt
