/*
 * Scans a text once from left to right and cuts it into runs, each with one style, which
 * insert_markup() writes at the cursor in order. Tags are matched letter for letter, so an unknown
 * or upper-case one stays as text.
 */
#include "report/markup.h"

#include <QTextCursor>
#include <array>

using namespace Qt::StringLiterals;

namespace kt {

namespace {

enum class Tag { line_break, bold_on, bold_off, italic_on, italic_off };

struct TagText {
    QStringView text;
    Tag tag;
};

constexpr std::array tags = {
    TagText{u"<br />", Tag::line_break}, TagText{u"<br/>", Tag::line_break},
    TagText{u"<b>", Tag::bold_on},       TagText{u"</b>", Tag::bold_off},
    TagText{u"<i>", Tag::italic_on},     TagText{u"</i>", Tag::italic_off},
};

}  // namespace

QList<MarkupRun> parse_markup(const QString& text) {
    QList<MarkupRun> runs;
    // Holds the pending text and the style in force. flush() empties the text but keeps the style
    // for what follows.
    MarkupRun current;
    const auto flush = [&] {
        if (!current.text.isEmpty()) {
            runs.append(current);
            current.text.clear();
        }
    };
    const QStringView view(text);
    qsizetype i = 0;
    while (i < view.size()) {
        const TagText* found = nullptr;
        if (view[i] == u'<') {
            for (const TagText& t : tags) {
                if (view.sliced(i).startsWith(t.text)) {
                    found = &t;
                    break;
                }
            }
        }
        if (!found) {
            current.text.append(view[i]);
            ++i;
            continue;
        }
        i += found->text.size();
        if (found->tag == Tag::line_break) {
            // A break joins the pending text without ending the run. QTextCursor keeps this
            // character inside the paragraph, where a newline would start another.
            current.text.append(QChar::LineSeparator);
            continue;
        }
        // Text read so far is stored under the old style before the flags change. They are flags,
        // not counters: one closing tag ends bold however often it was opened.
        flush();
        switch (found->tag) {
            case Tag::bold_on:
            case Tag::bold_off:
                current.bold = found->tag == Tag::bold_on;
                break;
            case Tag::italic_on:
            case Tag::italic_off:
                current.italic = found->tag == Tag::italic_on;
                break;
            case Tag::line_break:
                break;
        }
    }
    flush();
    return runs;
}

void insert_markup(QTextCursor& cursor, const QString& text, const QTextCharFormat& base) {
    for (const MarkupRun& run : parse_markup(text)) {
        QTextCharFormat format = base;
        // Set in both directions, so a bold or italic base does not carry over into a plain run.
        format.setFontWeight(run.bold ? QFont::Bold : QFont::Normal);
        format.setFontItalic(run.italic);
        cursor.insertText(run.text, format);
    }
}

}  // namespace kt
