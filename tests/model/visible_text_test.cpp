#include "model/visible_text.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kt {
namespace {

struct Case {
    QString input;
    QString shown;
};

// Verifies: REQ-MSG-002
TEST(VisibleText, EscapesWhatPrintsAsNothingOrAsABlankLetter) {
    const Case cases[] = {
        {u"S01"_s, u"S01"_s},
        {u"Проба №1 — α"_s, u"Проба №1 — α"_s},
        {u"S\u200B01"_s, u"S\u27E8U+200B\u27E901"_s},
        {u"\u202E10S"_s, u"\u27E8U+202E\u27E910S"_s},
        {u"a\u00ADb\u2066c\u2069"_s,
         u"a\u27E8U+00AD\u27E9b\u27E8U+2066\u27E9c\u27E8U+2069\u27E9"_s},
        {u"\x1b[31mX\x07\x7f"_s, u"\u27E8U+001B\u27E9[31mX\u27E8U+0007\u27E9\u27E8U+007F\u27E9"_s},
        {u"\u0085\u009b"_s, u"\u27E8U+0085\u27E9\u27E8U+009B\u27E9"_s},
        {u"\uFEFFx\t"_s, u"\u27E8U+FEFF\u27E9x\u27E8U+0009\u27E9"_s},
        // beyond the BMP: a format character (tag) is escaped, a letter kept whole
        {QString::fromUcs4(U"\U000E0041\U0001D400"),
         u"\u27E8U+E0041\u27E9"_s + QString::fromUcs4(U"\U0001D400")},
        // an unpaired surrogate cannot be shown either
        {QString(QChar(0xD800)) + u"x"_s, u"\u27E8U+D800\u27E9x"_s},
        // default-ignorable marks and selectors, separators that break a line, and fillers
        {u"S\u034F\uFE0F\u17B5"_s, u"S\u27E8U+034F\u27E9\u27E8U+FE0F\u27E9\u27E8U+17B5\u27E9"_s},
        {u"\u3164\u115F\u1160\uFFA0\u2800"_s,
         u"\u27E8U+3164\u27E9\u27E8U+115F\u27E9\u27E8U+1160\u27E9\u27E8U+FFA0\u27E9\u27E8U+2800\u27E9"_s},
        {u"a\u2028b\u2029"_s, u"a\u27E8U+2028\u27E9b\u27E8U+2029\u27E9"_s},
        {QString::fromUcs4(U"S\U000E0100\U000E0FFF"), u"S\u27E8U+E0100\u27E9\u27E8U+E0FFF\u27E9"_s},
        // their visible neighbours stay as they are
        {u"\u2801\u1100\u3131\u17B6\uFE10 \u00A0"_s, u"\u2801\u1100\u3131\u17B6\uFE10 \u00A0"_s},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(visible_text(c.input), c.shown) << c.input.toStdString();
    }
}

// Verifies: REQ-MSG-002
TEST(VisibleText, LookAlikeNamesStayApart) {
    EXPECT_NE(visible_text(u"S01"_s), visible_text(u"S\u200B01"_s));
    EXPECT_NE(visible_text(u"S01"_s), visible_text(u"\u202E10S"_s));
    EXPECT_NE(visible_text(u"S01"_s), visible_text(u"S0\u034F1"_s));
}

}  // namespace
}  // namespace kt
