/*
 * Checks the building blocks of a protocol as data, before any PDF is written: the title, the nine
 * header rows, their styled table form, the column widths and the legend. Most tests build a
 * RunModel with analysed_run, pass it to one builder and compare texts, sizes or cell counts.
 * Header rows are addressed by fixed index throughout, so adding or moving a row means changing
 * the indexes in several tests. The target count drives the layout, and several tests therefore
 * repeat over it.
 */
#include <gtest/gtest.h>

#include "model/target_catalogue.h"
#include "report/report_blocks.h"
#include "report/report_fonts.h"
#include "report_runs.h"

using namespace Qt::StringLiterals;

namespace kt {
namespace {

// The part of the title that is the same for every choice of targets. It ends in a break, so the
// gene phrases start on their own line.
const QString TITLE_FIXED =
    u"анализа участков ДНК, содержащих мутации в \u00ABгорячих точках\u00BB<br/>"_s;

struct TitleCase {
    const char* name;
    QStringList targets;
    // The letter before the positions is Latin or Cyrillic depending on the target. The two look
    // alike on screen, so the cases spell them as escapes.
    QString after_fixed_line;
};

class TitleBlock : public ::testing::TestWithParam<TitleCase> {};

// Verifies: REQ-PROT-003
TEST_P(TitleBlock, NamesThePhrasesGroupedByGene) {
    const RunModel model = test::analysed_run(GetParam().targets, {});
    PageElements el;
    DrawTitle(el, model);

    // Stops the test before the indexing below could run past the end. The order is heading, gap,
    // title, gap.
    ASSERT_EQ(el.size(), 4);
    const auto* heading = std::get_if<Paragraph>(&el[0]);
    const auto* title = std::get_if<Paragraph>(&el[2]);
    // get_if returns null when an element holds another type, so both pointers are checked before
    // they are used.
    ASSERT_TRUE(heading && title);
    EXPECT_EQ(heading->text, u"Протокол"_s);
    EXPECT_EQ(title->text, TITLE_FIXED + GetParam().after_fixed_line);
    EXPECT_EQ(std::get<Spacer>(el[1]).height_mm, 2);
    EXPECT_EQ(std::get<Spacer>(el[3]).height_mm, 10);
}

// In the second case the input order is BRAF, KRAS exon 3, KRAS exon 2. The expected text puts
// KRAS first, with exon 2 before exon 3, and names each gene once, after its last exon.
INSTANTIATE_TEST_SUITE_P(
    Cases, TitleBlock,
    ::testing::Values(
        TitleCase{"braf_only", {BRAFC600}, u"экзона 15 (\u0441.600) гена человека <i>BRAF</i>"_s},
        TitleCase{"comma_also_separates_genes",
                  {BRAFC600, KRASEXON3C5961, KRASEXON2C1213},
                  u"экзона 2 (c.12, 13), экзона 3 (\u0441.59, 61) гена человека <i>KRAS</i>, "
                  u"экзона 15 (\u0441.600) гена человека <i>BRAF</i>"_s},
        // Latin c for KRAS exon 2 only; NRAS exon 2 carries the Cyrillic letter.
        TitleCase{"latin_c_only_for_kras_exon_2",
                  {NRASEXON2C1213, KRASEXON2C1213},
                  u"экзона 2 (\u0063.12, 13) гена человека <i>KRAS</i>, "
                  u"экзона 2 (\u0441.12, 13) гена человека <i>NRAS</i>"_s}),
    [](const auto& info) { return std::string(info.param.name); });

struct VariantCase {
    int n;
    QString label;  // of KRAS exon 2, the first research column
    QString region;
};

class HeaderVariants : public ::testing::TestWithParam<VariantCase> {};

// Verifies: REQ-PROT-003
TEST_P(HeaderVariants, ChooseLabelAndCoordinateFormsByTargetCount) {
    const int n = GetParam().n;
    RunModel model = test::analysed_run(test::first_research_targets(n), {});
    const QList<QStringList> rows = get_analyzed_data_header(model, u"op"_s, u"2024-01-02"_s);

    ASSERT_EQ(rows.size(), 9);
    for (int r = 0; r < 9; ++r) {
        // Rows 6 and 8 hold the target labels and the coordinates, so they have a leading cell
        // plus one cell per target. The other rows have two cells whatever n is.
        EXPECT_EQ(rows[r].size(), r == 6 || r == 8 ? n + 1 : 2) << "row " << r;
    }
    EXPECT_EQ(rows[6][1], GetParam().label);
    EXPECT_EQ(rows[8][1], GetParam().region);
    // Column 0 belongs to the sample names, so the last column n shows target n - 1 of the ordered
    // list.
    EXPECT_EQ(rows[6][n],
              targets_names_for_report_table(research_targets_ordered_list[n - 1],
                                             n >= 6 ? LabelVariant::compact : LabelVariant::wide));
}

// The counts sit on both sides of each switch. From 4 to 5 targets only the coordinates gain a
// break, after the hyphen. From 5 to 6 the label breaks as well, and the coordinates gain a second
// break after "chr12:".
INSTANTIATE_TEST_SUITE_P(
    Cases, HeaderVariants,
    ::testing::Values(VariantCase{1, u"KRAS ex2 c.12, 13"_s, u"chr12: 25245343-25245355"_s},
                      VariantCase{4, u"KRAS ex2 c.12, 13"_s, u"chr12: 25245343-25245355"_s},
                      VariantCase{5, u"KRAS ex2 c.12, 13"_s, u"chr12: 25245343-<br />25245355"_s},
                      VariantCase{6, u"KRAS ex2<br />c.12, 13"_s,
                                  u"chr12:<br />25245343-<br />25245355"_s}),
    [](const auto& info) { return "n" + std::to_string(info.param.n); });

// Verifies: REQ-PROT-003
TEST(HeaderRows, FixedTextsAndOperatorAndDate) {
    RunModel model = test::analysed_run({BRAFC600}, {});
    const QList<QStringList> rows = get_analyzed_data_header(model, u"Иванов"_s, u"2024-5-7"_s);
    const QList<QStringList> expected_fixed = {
        {u"Оператор:"_s, u"Иванов"_s},
        {u"Дата исследования:"_s, u"2024-5-7"_s},
    };
    // The date is shown as it was passed in: "2024-5-7" gets no padding zeros.
    EXPECT_EQ(rows.mid(0, 2), expected_fixed);
    EXPECT_EQ(rows[3], QStringList({QString(), QString()}));
    EXPECT_EQ(rows[5], QStringList({u"Образец"_s, u"Мишени"_s}));
    EXPECT_EQ(rows[7], QStringList({QString(),
                                    u"Анализируемый участок ДНК (координаты по "
                                    u"референсной сборке генома человека "
                                    u"GRCh38/hg38)"_s}));
}

// Verifies: REQ-PROT-003, REQ-MSG-003
TEST(HeaderRows, VerdictNamesPassedTargetsInCanonicalOrderAndSortsTheList) {
    RunModel model = test::analysed_run({KRASEXON3C5961, BRAFC600, NRASEXON2C1213}, {});
    // Deliberately out of canonical order, and with TARGET_O, which must stay in the list but is
    // not named in the verdict.
    model.good_targets_list = {BRAFC600, TARGET_O, KRASEXON3C5961};  // NRAS exon 2 failed
    const QList<QStringList> rows = get_analyzed_data_header(model, u"o"_s, u"d"_s);

    EXPECT_EQ(rows[2][0],
              u"Контроль качества ПЦР пройден по Мишени: KRAS ex3 (\u0441.59, 61), "
              u"BRAF \u0441.600<br /> "_s);
    // Building the header reorders the list inside the caller's model, so code that reads
    // good_targets_list afterwards sees the canonical order.
    EXPECT_EQ(model.good_targets_list, QStringList({TARGET_O, KRASEXON3C5961, BRAFC600}));
    // The failed target keeps its column.
    EXPECT_EQ(rows[6].size(), 4);

    model.good_targets_list.clear();
    EXPECT_EQ(get_analyzed_data_header(model, u"o"_s, u"d"_s)[2][0],
              u"Контроль качества ПЦР пройден по Мишени: НЕ ПРОЙДЕН<br /> "_s);
}

// Verifies: REQ-PROT-003, REQ-QC-003
TEST(HeaderRows, ResultsTextCarriesTheWarningsInBoldNtcFirst) {
    const QString heading = u" <br />Результаты исследования:<br /><br />"_s;
    const QString ntc = u"<b>"_s + MESSAGE_NO_NTC + u"</b><br /><br />"_s;
    const QString pko = u"<b>"_s + MESSAGE_NO_REPETITIONS_PKO + u"</b><br /><br />"_s;
    const struct {
        bool no_ntc;
        bool no_pko;
        QString expected;
    } cases[] = {
        {false, false, heading},
        {true, false, heading + ntc},
        {false, true, heading + pko},
        {true, true, heading + ntc + pko},
    };
    for (const auto& c : cases) {
        // The last two arguments mark the NTC and the PKO as missing. Each one adds its own bold
        // paragraph to row 4.
        RunModel model = test::analysed_run({BRAFC600}, {}, c.no_ntc, c.no_pko);
        EXPECT_EQ(get_analyzed_data_header(model, u"o"_s, u"d"_s)[4][0], c.expected)
            << c.no_ntc << c.no_pko;
    }
    // The cases above build their expectation from these same constants and would not notice a
    // changed wording, so the start of one and the end of the other are pinned here.
    EXPECT_TRUE(MESSAGE_NO_NTC.startsWith(u"Внимание! В постановку ПЦР не были включены"_s));
    EXPECT_TRUE(MESSAGE_NO_REPETITIONS_PKO.endsWith(u"внесения в них образца PKO."_s));
}

// Verifies: REQ-PROT-003
TEST(DrawTableHeader, PadsEveryRowToTheColumnCountWithRowStylesAndPlainUserTexts) {
    RunModel model = test::analysed_run(test::first_research_targets(3), {});
    QList<TableRow> data;
    DrawTableHeader(data, model, u"<b>op"_s, u"<i>d"_s, 3);

    ASSERT_EQ(data.size(), 9);
    const double sizes[] = {11, 11, 11, 11, 11, 9, 8, 8, 6};
    for (int r = 0; r < 9; ++r) {
        // Three targets make four columns. Rows that get_analyzed_data_header returns with two
        // cells are filled up to that count.
        ASSERT_EQ(data[r].size(), 4) << "row " << r;
        for (const Paragraph& p : data[r]) {
            EXPECT_EQ(p.style.size_pt, sizes[r]) << "row " << r;
        }
    }
    EXPECT_EQ(data[0][1].text, u"<b>op"_s);
    // Operator and date are free text, so a typed "<b>" has to print as it stands. Row 4 keeps its
    // markup because the warnings there are bold.
    EXPECT_FALSE(data[0][1].markup);
    EXPECT_FALSE(data[1][1].markup);
    EXPECT_TRUE(data[4][0].markup);
    EXPECT_EQ(data[0][0].style.alignment, Qt::AlignJustify);
    EXPECT_EQ(data[5][0].style.leading_pt, 10);
}

// Verifies: REQ-PROT-003
TEST(ColumnWidths, TargetAndLegendColumnsAreWholePoints) {
    // Indexed by n - 1. The width left beside the first column is shared equally and rounded down:
    // 391 points over 4 targets would be 97.75 each, and the column gets 97.
    const double data_widths[] = {391, 195, 130, 97, 78, 65, 55, 48, 43};
    const double legend_15[] = {233, 155, 116, 93, 77, 66, 58, 51, 46};
    const double legend_20[] = {226, 151, 113, 90, 75, 64, 56, 50, 45};
    for (int n = 1; n <= 9; ++n) {
        const QList<double> data = data_table_column_widths(n, REPORT_WIDTH_PT);
        ASSERT_EQ(data.size(), n + 1);
        // The first column is converted from millimetres and not rounded, hence the tolerance; the
        // others are whole numbers and can be compared exactly.
        EXPECT_NEAR(data[0], 42 * MM_TO_PT, 1e-9);
        EXPECT_EQ(data.mid(1), QList<double>(n, data_widths[n - 1])) << "n=" << n;

        const Table wide = GetLegenda(n, REPORT_WIDTH_PT, PDFFONTNAME);
        // The legend has one column more than the data table: its narrow first one, then n + 1
        // equal ones. For n = 1 these are 233 points each.
        ASSERT_EQ(wide.column_widths_pt.size(), n + 2);
        EXPECT_NEAR(wide.column_widths_pt[0], 15 * MM_TO_PT, 1e-9);
        EXPECT_EQ(wide.column_widths_pt.mid(1), QList<double>(n + 1, legend_15[n - 1]));

        // The wider first column, 20 mm instead of the default 15, leaves less for the rest: 226
        // points instead of 233 for n = 1.
        const Table by_sample =
            GetLegenda(n, REPORT_WIDTH_PT, PDFFONTNAME, LEGEND_FIRST_COLUMN_BY_SAMPLE_MM);
        EXPECT_NEAR(by_sample.column_widths_pt[0], 20 * MM_TO_PT, 1e-9);
        EXPECT_EQ(by_sample.column_widths_pt.mid(1), QList<double>(n + 1, legend_20[n - 1]));
    }
}

// Verifies: REQ-PROT-003
TEST(Legend, RowsTextsAndCellCodes) {
    const QList<QStringList> rows = get_legend_table();
    // The codes are written as escapes because the M is Latin while the other letters are
    // Cyrillic, which the eye cannot tell apart.
    const QList<QStringList> expected = {
        {QString(), QString()},
        {u" <br />Расшифровка обозначений в таблице результатов"_s, QString()},
        {QString(), QString()},
        {u"\"\u2014\""_s, u"Образец не исследовался."_s},
        {u"\"\u041D/\u041E\""_s, u"Образец проанализировать нельзя."_s},
        {u"\"\u004D\""_s,
         u"В образце выявлена мутация. Для ее идентификации необходимо "
         u"провести секвенирование по методу Сэнгера."_s},
        {u"\"\u0420\""_s,
         u"В образце последовательность ДНК соответствует референсному "
         u"геному человека."_s},
    };
    EXPECT_EQ(rows, expected);

    const Table legend = GetLegenda(2, REPORT_WIDTH_PT, PDFFONTNAME);
    ASSERT_EQ(legend.rows.size(), 7);
    for (const TableRow& row : legend.rows) {
        // Two targets give n + 2 = 4 cells, so the two-cell rows are padded to match the column
        // widths.
        EXPECT_EQ(row.size(), 4);
        EXPECT_EQ(row[0].style.size_pt, 9);
    }
    EXPECT_TRUE(legend.style.grid_from_row < 0);
    // 6 and 3 are the last row and the last column of this seven by four table, so the top
    // alignment has to reach its far corner.
    EXPECT_TRUE(legend.style.top_aligned.constFirst().contains(6, 3));
}

}  // namespace
}  // namespace kt
