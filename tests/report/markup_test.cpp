/*
 * Checks the step from tagged report text to formatted text at two levels. The parametrised cases
 * compare the full list of runs from parse_markup, so the texts, the flags and the places where
 * runs split must all match. The last test writes through a cursor into a QTextDocument and reads
 * the resulting fragments back.
 */
#include <gtest/gtest.h>

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "report/markup.h"

using namespace Qt::StringLiterals;

namespace kt {
namespace {

// Breaks a line without ending the text block, which a newline inserted through QTextCursor would
// do.
const QChar LS = QChar::LineSeparator;

struct MarkupCase {
    const char* name;
    QString text;
    // Each run holds its text, then the bold flag, then the italic flag.
    QList<MarkupRun> runs;
};

class ParseMarkup : public ::testing::TestWithParam<MarkupCase> {};

// Verifies: REQ-PROT-003
TEST_P(ParseMarkup, SplitsIntoRuns) {
    EXPECT_EQ(parse_markup(GetParam().text), GetParam().runs);
}

// A break tag becomes one LS and starts no run by itself; a run ends where the flags change. In
// "<b>warn</b><br /><br />" the two breaks follow the closing tag, so they form a second, plain
// run.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseMarkup,
    ::testing::Values(MarkupCase{"empty", QString(), {}},
                      MarkupCase{"both_break_forms_stay_in_one_run",
                                 u" <br />a<br/><br />b"_s,
                                 {{u" "_s + LS + u"a"_s + LS + LS + u"b"_s, false, false}}},
                      MarkupCase{"bold_and_italic_runs",
                                 u"x <b>bold</b> y <i>KRAS</i>"_s,
                                 {{u"x "_s, false, false},
                                  {u"bold"_s, true, false},
                                  {u" y "_s, false, false},
                                  {u"KRAS"_s, false, true}}},
                      MarkupCase{"break_inside_bold_keeps_bold",
                                 u"<b>warn</b><br /><br />"_s,
                                 {{u"warn"_s, true, false}, {QString(LS) + LS, false, false}}},
                      MarkupCase{"unknown_tags_and_entities_are_literal",
                                 u"<u>a</u> &amp; <br> < b>"_s,
                                 {{u"<u>a</u> &amp; <br> < b>"_s, false, false}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Verifies: REQ-PROT-003
TEST(InsertMarkup, AppliesWeightAndSlantToTheBaseFormat) {
    QTextDocument doc;
    QTextCursor cursor(&doc);
    QTextCharFormat base;
    base.setFontPointSize(11);
    insert_markup(cursor, u"a<b>b</b><i>c</i><br />d"_s, base);

    EXPECT_EQ(doc.blockCount(), 1);  // the break stays inside the paragraph
    QList<std::tuple<QString, bool, bool>> seen;
    for (auto it = doc.begin().begin(); !it.atEnd(); ++it) {
        const QTextCharFormat f = it.fragment().charFormat();
        EXPECT_EQ(f.fontPointSize(), 11);
        seen.append({it.fragment().text(), f.fontWeight() == QFont::Bold, f.fontItalic()});
    }
    // The break and "d" share one format, so they come back as a single fragment.
    const QList<std::tuple<QString, bool, bool>> expected = {{u"a"_s, false, false},
                                                             {u"b"_s, true, false},
                                                             {u"c"_s, false, true},
                                                             {QString(LS) + u"d"_s, false, false}};
    EXPECT_EQ(seen, expected);
}

}  // namespace
}  // namespace kt
