#include "ui/status_pane.h"

#include <QFontMetrics>
#include <QPlainTextDocumentLayout>
#include <QResizeEvent>
#include <QTextBlock>
#include <QTextLayout>
#include <QTextOption>
#include <cmath>

#include "ui/main_window.h"

namespace kt {

namespace {

// Space between the frame and the text on every side. The text's own document margin is
// zero: the pane's editor draws that margin above the first line only when it is scrolled to
// the top, which would cut the last line there and nowhere else.
constexpr int TEXT_PADDING = 4;

// The line pitch of `font` as the pane's layout places lines, which rounds each line up to
// whole pixels: a font whose metrics report 15.1 pixels has its lines 16 pixels apart.
int laid_out_line_pitch(const QFont& font) {
    QTextDocument doc;
    doc.setDefaultFont(font);
    doc.setDocumentLayout(new QPlainTextDocumentLayout(&doc));
    doc.setDocumentMargin(0);
    doc.setPlainText(QStringLiteral("X"));
    const QTextBlock block = doc.firstBlock();
    doc.documentLayout()->blockBoundingRect(block);  // lays the block out
    const QTextLayout* layout = block.layout();
    if (layout == nullptr || layout->lineCount() == 0) {
        return std::max(1, QFontMetrics(font).lineSpacing());
    }
    return std::max(1, static_cast<int>(std::ceil(layout->lineAt(0).height())));
}

}  // namespace

StatusPane::StatusPane(int lines, int min_lines, QWidget* parent)
    : QPlainTextEdit(parent), lines_(lines), min_lines_(min_lines) {
    QFont font(FONTTEXT, FONTTEXTSIZE, QFont::Normal);
    font.setItalic(false);
    setFont(font);
    line_pitch_ = laid_out_line_pitch(this->font());
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Words wrap at their boundaries; a word wider than the pane, such as a long path, wraps
    // inside itself rather than scrolling sideways.
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    document()->setDocumentMargin(0);
    // The padding around the text shows the text's background, not the window's.
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    setViewportMargins(TEXT_PADDING, TEXT_PADDING, TEXT_PADDING, TEXT_PADDING);
    setReadOnly(true);
    // Read-only, but reachable by Tab and scrollable and selectable from the keyboard.
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setFocusPolicy(Qt::StrongFocus);
    setTabChangesFocus(true);
}

int StatusPane::height_for_lines(int lines) const {
    return lines * line_pitch_ + 2 * TEXT_PADDING + 2 * frameWidth();
}

QSize StatusPane::sizeHint() const {
    return {QPlainTextEdit::sizeHint().width(), height_for_lines(lines_)};
}

QSize StatusPane::minimumSizeHint() const {
    return {QPlainTextEdit::minimumSizeHint().width(), height_for_lines(min_lines_)};
}

void StatusPane::fit_viewport_to_whole_lines(int height) {
    // Whatever the pane's height, the text area holds whole lines; the rest becomes padding
    // below it, so no line is ever cut at the bottom.
    const int text_height = height - 2 * frameWidth() - 2 * TEXT_PADDING;
    const int spare = text_height > 0 ? text_height % line_pitch_ : 0;
    const QMargins wanted(TEXT_PADDING, TEXT_PADDING, TEXT_PADDING, TEXT_PADDING + spare);
    if (viewportMargins() != wanted) {
        setViewportMargins(wanted);
    }
}

void StatusPane::resizeEvent(QResizeEvent* event) {
    // The editor hands its viewport's resizes here too: the pane's own height is what counts.
    fit_viewport_to_whole_lines(height());
    QPlainTextEdit::resizeEvent(event);
}

void StatusPane::changeEvent(QEvent* event) {
    QPlainTextEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        line_pitch_ = laid_out_line_pitch(font());
        fit_viewport_to_whole_lines(height());
        updateGeometry();
    }
}

}  // namespace kt
