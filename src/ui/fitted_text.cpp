#include "ui/fitted_text.h"

#include <QFontMetricsF>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <optional>

namespace kt {

namespace {

// The smaller face, as a share of the given one: still legible at a screen's 96 dpi.
constexpr qreal SMALLER_FACE = 0.8;

QFont scaled(const QFont& font, qreal factor) {
    QFont out = font;
    if (font.pointSizeF() > 0) {
        out.setPointSizeF(font.pointSizeF() * factor);
    } else {
        out.setPixelSize(std::max(1, qRound(font.pixelSize() * factor)));
    }
    return out;
}

// The lines Qt's own text layout breaks `text` into at `width`; nullopt where a line is wider
// than `width` (a word that only breaks inside, where `anywhere` is false).
std::optional<QStringList> broken_lines(const QString& text, const QFont& font, qreal width,
                                        bool anywhere) {
    QStringList lines;
    for (const QString& paragraph : text.split(u'\n')) {
        QTextLayout layout(paragraph, font);
        QTextOption option;
        option.setWrapMode(anywhere ? QTextOption::WrapAtWordBoundaryOrAnywhere
                                    : QTextOption::WordWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            if (line.naturalTextWidth() > width) {
                layout.endLayout();
                return std::nullopt;
            }
            lines.append(paragraph.mid(line.textStart(), line.textLength()).trimmed());
        }
        layout.endLayout();
    }
    return lines;
}

int lines_in(const QFont& font, int height) {
    return std::max(1, int(height / QFontMetricsF(font).lineSpacing()));
}

}  // namespace

FittedText fitted_text(const QString& text, const QFont& font, QSize room) {
    const QFont smaller = scaled(font, SMALLER_FACE);
    const struct {
        const QFont& font;
        bool anywhere;
    } tries[] = {{font, false}, {smaller, false}, {smaller, true}};
    for (const auto& attempt : tries) {
        const std::optional<QStringList> lines =
            broken_lines(text, attempt.font, room.width(), attempt.anywhere);
        if (lines && lines->size() <= lines_in(attempt.font, room.height())) {
            return {attempt.font, *lines, true};
        }
    }
    // Too long for the box in any face: its first lines whole, the rest cut on the last line.
    const QFontMetricsF metrics(smaller);
    const std::optional<QStringList> all = broken_lines(text, smaller, room.width(), true);
    if (!all) {  // not even one letter fits a line
        return {smaller, {metrics.elidedText(text, Qt::ElideRight, room.width())}, false};
    }
    QStringList lines = *all;
    const int shown = lines_in(smaller, room.height());
    const QString rest = lines.mid(shown - 1).join(u' ');
    lines = lines.mid(0, shown - 1);
    lines.append(metrics.elidedText(rest, Qt::ElideRight, room.width()));
    return {smaller, lines, false};
}

}  // namespace kt
