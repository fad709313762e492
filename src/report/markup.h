#pragma once
// The inline markup of the report texts: <br /> and <br/> break the line inside the
// paragraph, <b>…</b> and <i>…</i> set bold and italic. Everything else is literal text.

#include <QList>
#include <QString>
#include <QTextCharFormat>

class QTextCursor;

namespace kt {

struct MarkupRun {
    QString text;  // line breaks as QChar::LineSeparator
    bool bold = false;
    bool italic = false;
    bool operator==(const MarkupRun&) const = default;
};

QList<MarkupRun> parse_markup(const QString& text);

// Inserts `text` at the cursor, each run in `base` with its bold and italic applied.
void insert_markup(QTextCursor& cursor, const QString& text, const QTextCharFormat& base);

}  // namespace kt
