/*
 * Checks that characters a reader cannot see are replaced by their code point in angle brackets,
 * while ordinary text in any script passes unchanged. One table pairs inputs with the exact
 * expected output, and a second test confirms that names which look the same on screen come out
 * different.
 */
#include "model/visible_text.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kt {
namespace {

struct Case {
    QString input;
    QString shown;
};

TEST(VisibleText, EscapesControlAndFormatCharactersOnly) {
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
    };
    for (const Case& c : cases) {
        EXPECT_EQ(visible_text(c.input), c.shown) << c.input.toStdString();
    }
}

// The zero-width space is invisible, and U+202E makes 10S display as S01, so unescaped all three
// names would look like S01.
TEST(VisibleText, LookAlikeNamesStayApart) {
    EXPECT_NE(visible_text(u"S01"_s), visible_text(u"S\u200B01"_s));
    EXPECT_NE(visible_text(u"S01"_s), visible_text(u"\u202E10S"_s));
}

}  // namespace
}  // namespace kt
