// Short texts fitted into small boxes, as the plate map's wells draw them: measured against the
// face the test runs with, so that the cases hold for any system's fonts.
#include "ui/fitted_text.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetricsF>

using namespace Qt::StringLiterals;

namespace kt {
namespace {

// Rounding up and adding one pixel leaves slack, so a box built from this width holds the text
// even though QSize takes whole pixels.
int width_of(const QString& text, const QFont& font) {
    return int(std::ceil(QFontMetricsF(font).horizontalAdvance(text))) + 1;
}
// Rounded up so that fractional line spacing never costs the last line its room.
int lines_high(int lines, const QFont& font) {
    return int(std::ceil(QFontMetricsF(font).lineSpacing() * lines));
}

// Verifies: REQ-WIN-003
TEST(FittedText, BreaksBetweenWordsThenShrinksThenBreaksWordsThenCuts) {
    const QFont font = QApplication::font();
    // The box is one letter too narrow for the word, so the font that comes back is the reduced
    // face. The cases below measure their rooms with it instead of assuming a point size.
    const QFont smaller = fitted_text(u"Иванова"_s, font, {width_of(u"Иванов"_s, font), 100}).font;
    // Fatal, because the cases expecting a smaller face mean nothing if the probe did not shrink.
    ASSERT_LT(smaller.pointSizeF(), font.pointSizeF());
    const int name = width_of(u"Иванова"_s, font);
    const int two_lines = lines_high(2, font);
    const struct {
        const char* what;
        QString text;
        QSize room;
        // Empty means the lines are not compared, since they depend on the system's font; the
        // face, the whole flag and the fit are still checked.
        QStringList lines;
        bool smaller_face;
        // False when part of the text was cut away.
        bool whole;
    } cases[] = {
        {"fits as it is", u"S01"_s, {name, two_lines}, {u"S01"_s}, false, true},
        {"two words on two lines",
         u"Иванова А. П."_s,
         {name, two_lines},
         {u"Иванова"_s, u"А. П."_s},
         false,
         true},
        {"a word too wide for the face fits the smaller one",
         u"Иванова"_s,
         {width_of(u"Иванова"_s, smaller), two_lines},
         {u"Иванова"_s},
         true,
         true},
        {"a word too wide for either face is broken inside",
         u"20242024"_s,
         {width_of(u"2024"_s, smaller), lines_high(2, smaller)},
         {u"2024"_s, u"2024"_s},
         true,
         true},
        {"one line of room: the smaller face or the cut",
         u"ab cd"_s,
         {width_of(u"ab"_s, font), lines_high(1, font)},
         {},
         true,
         false},
    };
    for (const auto& c : cases) {
        const FittedText fitted = fitted_text(c.text, font, c.room);
        if (!c.lines.isEmpty()) {
            EXPECT_EQ(fitted.lines, c.lines)
                << c.what << ": " << fitted.lines.join(u'|').toStdString();
        }
        EXPECT_EQ(fitted.font.pointSizeF() < font.pointSizeF(), c.smaller_face) << c.what;
        EXPECT_EQ(fitted.whole, c.whole) << c.what;
        const QFontMetricsF metrics(fitted.font);
        // Half a pixel of tolerance absorbs fractional line spacing.
        EXPECT_LE(metrics.lineSpacing() * fitted.lines.size(), c.room.height() + 0.5) << c.what;
        for (const QString& line : fitted.lines) {
            EXPECT_LE(metrics.horizontalAdvance(line), c.room.width()) << c.what;
        }
    }
    // Cut: the lines the room holds, the last ending in "…".
    const FittedText cut =
        fitted_text(u"Иванова Анна Петровна"_s, font, {name, lines_high(2, smaller)});
    EXPECT_FALSE(cut.whole);
    // Fatal, since first() and last() below need a non-empty list.
    ASSERT_EQ(cut.lines.size(), 2);
    EXPECT_TRUE(cut.lines.last().endsWith(u"…"_s)) << cut.lines.join(u'|').toStdString();
    // The box is as wide as this word in the full face, so the cut must fall on the second line
    // and leave the first intact.
    EXPECT_EQ(cut.lines.first(), u"Иванова"_s);
}

}  // namespace
}  // namespace kt
