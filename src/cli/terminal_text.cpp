#include "cli/terminal_text.h"

#include "model/visible_text.h"

namespace kt {

QString terminal_text(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c.category() == QChar::Other_Control && c != u'\n' && c != u'\t') {
            out += visible_text(QString(c));
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace kt
