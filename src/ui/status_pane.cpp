#include "ui/status_pane.h"

#include <QFontMetrics>
#include <QScrollBar>
#include <QTextOption>

#include "ui/main_window.h"

namespace kt {

StatusPane::StatusPane(int lines, QWidget* parent) : QPlainTextEdit(parent), lines_(lines) {
    QFont font(FONTTEXT, FONTTEXTSIZE, QFont::Normal);
    font.setItalic(false);
    setFont(font);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WordWrap);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setReadOnly(true);
}

QSize StatusPane::sizeHint() const {
    const int margins = 2 * frameWidth() + 2 * static_cast<int>(document()->documentMargin());
    return {QPlainTextEdit::sizeHint().width(), lines_ * fontMetrics().lineSpacing() + margins};
}

}  // namespace kt
