/*
 * Renders small analysed runs to PDF through two writers, one for a table of all samples and one
 * that gives each sample its own page, then reads the files back to check them. The read-back has
 * three forms: flat text for wording and order, words with boxes in points for position, and a
 * rendered page image for ruled lines. Tests on the fixture write into a temporary folder of their
 * own, and nearly all reach the writers through its write helper, which also expects success. Word
 * positions grow downwards, so a larger y is lower on the page. The last test stands apart and
 * checks the font environment that the embedded-face test depends on.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>

#include "model/target_catalogue.h"
#include "pdf_probe.h"
#include "report/report_blocks.h"
#include "report/report_documents.h"
#include "report/report_styles.h"
#include "report_runs.h"

using namespace Qt::StringLiterals;

namespace kt {
namespace {

using test::pdf_flat_text;
using test::pdf_page_count;
using test::pdf_words;
using test::PdfWord;

// Several tests search for these two values spelled out as literals, such as "Дата исследования:
// 2024-03-15", so a change here has to be made there too.
const QString OPERATOR = u"Петров"_s;
const QString DATE = u"2024-03-15"_s;

using Writer =
    std::function<WriteOutcome(RunModel&, const QString&, const QString&, const QString&)>;
// Both constants have the same std::function type, which lets a test loop over a braced list of
// the two.
const Writer all_samples = write_result_to_pdf;
const Writer by_sample = write_result_by_sample_to_pdf;

class Protocol : public ::testing::Test {
  protected:
    // A failed write is recorded by EXPECT, so the path is returned either way and the caller goes
    // on. With the default name, a second call in the same test replaces the first document, so
    // read one before writing the next.
    QString write(RunModel& model, const Writer& writer, const QString& o = OPERATOR,
                  const QString& name = u"protocol.pdf"_s) {
        const QString path = dir_.filePath(name);
        const WriteOutcome outcome = writer(model, path, o, DATE);
        EXPECT_TRUE(outcome.ok) << outcome.error.toStdString();
        return path;
    }
    // GoogleTest builds a new fixture for each test, so no test sees another's files. The folder
    // is deleted with the fixture.
    QTemporaryDir dir_;
};

// Returns the first match in list order, or nullptr, with page 0 meaning any page. The pointer
// refers into the caller's list, so that list must be a named variable that outlives it and is not
// changed meanwhile.
const PdfWord* find_word(const QList<PdfWord>& words, const QString& text, int page = 0) {
    const auto it = std::find_if(words.begin(), words.end(), [&](const PdfWord& w) {
        return w.text == text && (page == 0 || w.page == page);
    });
    return it == words.end() ? nullptr : &*it;
}

// The words printed on the same line as `first`, left to right, `first` included.
QStringList line_of(const QList<PdfWord>& words, const PdfWord& first) {
    QList<PdfWord> line;
    for (const PdfWord& w : words) {
        // Tops less than 1 pt apart count as the same line, so a row with a wrapped cell yields
        // only the words level with `first`.
        if (w.page == first.page && std::abs(w.y_min - first.y_min) < 1.0 &&
            w.x_min >= first.x_min) {
            line.append(w);
        }
    }
    // Sorting by left edge makes the result independent of the order in which the words were
    // extracted.
    std::sort(line.begin(), line.end(),
              [](const PdfWord& a, const PdfWord& b) { return a.x_min < b.x_min; });
    QStringList texts;
    for (const PdfWord& w : line) {
        texts.append(w.text);
    }
    return texts;
}

// One run and the page count it must give. The cases come in pairs around a limit: the last count
// that fits on one page and the first that does not.
struct CapacityCase {
    int samples;
    bool no_ntc;
    bool no_pko;
    int pages;
};

// Joins the fixture's write helper with GetParam, so each case gets its own folder as well as its
// own parameters.
class AllSamplesPaging : public Protocol, public ::testing::WithParamInterface<CapacityCase> {};

// Verifies: REQ-PROT-002
TEST_P(AllSamplesPaging, StartsANewPageGroupAfterThePageCapacity) {
    const CapacityCase& c = GetParam();
    RunModel model = test::analysed_run(research_targets_ordered_list,
                                        test::numbered_samples(c.samples), c.no_ntc, c.no_pko);
    const QString path = write(model, all_samples);
    ASSERT_EQ(pdf_page_count(path), c.pages);

    // Every group carries the title block, the header rows (with the warnings) and the legend.
    for (int page = 1; page <= c.pages; ++page) {
        const QString text = pdf_flat_text(path, page);
        EXPECT_TRUE(text.startsWith(u"Протокол"_s)) << "page " << page;
        EXPECT_TRUE(text.contains(u"Оператор: Петров"_s)) << "page " << page;
        // Comparing the two booleans checks both directions: the warning must be there when its
        // flag is set and absent when it is not.
        EXPECT_EQ(text.contains(MESSAGE_NO_NTC), c.no_ntc) << "page " << page;
        EXPECT_EQ(text.contains(MESSAGE_NO_REPETITIONS_PKO), c.no_pko) << "page " << page;
        EXPECT_TRUE(text.contains(u"Расшифровка обозначений в таблице результатов"_s));
    }
    // Each warning costs five sample rows: 22 with none, 17 with one, 12 with both. So 13 samples
    // with both warnings need a second page, and 45 with none need a third, since two pages hold
    // 44.
    const int capacity = 22 - (c.no_ntc ? 5 : 0) - (c.no_pko ? 5 : 0);
    const QList<PdfWord> words = pdf_words(path);
    // The last of `capacity` names is the sample expected at the foot of page 1: for 22 it is
    // "S022", and "S023" must then open page 2.
    const PdfWord* last_on_first = find_word(words, test::numbered_samples(capacity).last());
    ASSERT_TRUE(last_on_first);
    EXPECT_EQ(last_on_first->page, 1);
    // One-page cases hold exactly `capacity` samples, so there is no next name to look for.
    if (c.pages > 1) {
        const PdfWord* next = find_word(words, test::numbered_samples(capacity + 1).last());
        ASSERT_TRUE(next);
        EXPECT_EQ(next->page, 2);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AllSamplesPaging,
    ::testing::Values(CapacityCase{22, false, false, 1}, CapacityCase{23, false, false, 2},
                      CapacityCase{17, true, false, 1}, CapacityCase{18, true, false, 2},
                      CapacityCase{17, false, true, 1}, CapacityCase{18, false, true, 2},
                      CapacityCase{12, true, true, 1}, CapacityCase{13, true, true, 2},
                      CapacityCase{45, false, false, 3}),
    [](const auto& info) {
        // The suffix must be unique within the suite and may hold only letters, digits and
        // underscores. Count and flags together ensure that, for example "17_no_ntc" and
        // "17_no_pko".
        const auto& c = info.param;
        return std::to_string(c.samples) + (c.no_ntc ? "_no_ntc" : "") +
               (c.no_pko ? "_no_pko" : "");
    });

// Verifies: REQ-PROT-002
TEST_F(Protocol, PerSampleDocumentHasOnePagePerSampleWithItsOwnRow) {
    // The samples go in out of order, so that the expected A, b, c shows the writer sorting them,
    // capitals before small letters.
    RunModel model =
        test::analysed_run({KRASEXON2C1213, BRAFC600}, {u"b"_s, u"A"_s, u"c"_s}, true, true);
    // One differing cell on the last sample tells its row from the others; with equal rows a
    // mix-up of results would go unnoticed.
    model.sample_target_result_dict[u"c"_s][BRAFC600] = QC_MUT;
    const QString path = write(model, by_sample);
    ASSERT_EQ(pdf_page_count(path), 3);

    const QList<PdfWord> words = pdf_words(path);
    const QStringList order = {u"A"_s, u"b"_s, u"c"_s};
    const QStringList codes[] = {{u"P"_s, u"P"_s}, {u"P"_s, u"P"_s}, {u"P"_s, u"M"_s}};
    for (int page = 1; page <= 3; ++page) {
        const QString text = pdf_flat_text(path, page);
        EXPECT_TRUE(text.startsWith(u"Протокол"_s));
        EXPECT_TRUE(text.contains(MESSAGE_NO_NTC));
        EXPECT_TRUE(text.contains(MESSAGE_NO_REPETITIONS_PKO));
        EXPECT_LT(text.indexOf(MESSAGE_NO_NTC), text.indexOf(MESSAGE_NO_REPETITIONS_PKO));
        // The search is limited to the page because names of one letter could match a word
        // elsewhere in the document.
        const PdfWord* sample = find_word(words, order[page - 1], page);
        ASSERT_TRUE(sample) << "page " << page;
        // The line must hold the name and its two codes and nothing further to the right.
        EXPECT_EQ(line_of(words, *sample), QStringList{order[page - 1]} + codes[page - 1]);
    }
}

// Verifies: REQ-PROT-002
TEST_F(Protocol, ControlsOnlyRunStillGivesOnePageInBothDocuments) {
    for (const Writer& writer : {all_samples, by_sample}) {
        // No samples at all. The run still has its PKO and NTC wells, and neither name may reach
        // the page; with both flags off there is no warning text either.
        RunModel model = test::analysed_run({BRAFC600}, {});
        const QString path = write(model, writer);
        ASSERT_EQ(pdf_page_count(path), 1);
        const QString text = pdf_flat_text(path);
        EXPECT_TRUE(text.contains(u"Образец Мишени"_s));
        EXPECT_TRUE(text.contains(u"Расшифровка обозначений"_s));
        EXPECT_FALSE(text.contains(u"PKO"_s));
        EXPECT_FALSE(text.contains(u"NTC"_s));
    }
}

// Verifies: REQ-PROT-003
TEST_F(Protocol, TitleHeaderAndLegendTextsAreExtractable) {
    RunModel model = test::analysed_run({KRASEXON2C1213, NRASEXON2C1213, BRAFC600}, {u"S1"_s});
    // Narrowing the passed targets to one separates two texts: the title still lists all three
    // genes, while the quality verdict names BRAF alone.
    model.good_targets_list = {TARGET_O, BRAFC600};
    const QString text = pdf_flat_text(write(model, all_samples));
    // The parts stand in document order, as the loop below requires. The escapes pin Cyrillic
    // letters that look Latin, such as U+0441 for "c" and U+0420 for "P"; retyping them in Latin
    // would break the match.
    const QStringList expected = {
        u"Протокол анализа участков ДНК, содержащих мутации в \u00ABгорячих точках\u00BB"_s,
        u"экзона 2 (c.12, 13) гена человека KRAS, экзона 2 (\u0441.12, 13) гена человека NRAS, "
        u"экзона 15 (\u0441.600) гена человека BRAF"_s,
        u"Оператор: Петров"_s,
        u"Дата исследования: 2024-03-15"_s,
        u"Контроль качества ПЦР пройден по Мишени: BRAF \u0441.600"_s,
        u"Результаты исследования:"_s,
        u"Образец Мишени"_s,
        u"Анализируемый участок ДНК (координаты по референсной сборке генома человека "
        u"GRCh38/hg38)"_s,
        u"\"\u2014\" Образец не исследовался."_s,
        u"\"\u041D/\u041E\" Образец проанализировать нельзя."_s,
        u"\"M\" В образце выявлена мутация. Для ее идентификации необходимо провести "
        u"секвенирование по методу Сэнгера."_s,
        u"\"\u0420\" В образце последовательность ДНК соответствует референсному геному "
        u"человека."_s,
    };
    qsizetype at = 0;
    for (const QString& part : expected) {
        const qsizetype found = text.indexOf(part, at);
        EXPECT_GE(found, 0) << "missing or out of order: " << part.toStdString() << "\nin\n"
                            << text.toStdString();
        // `at` moves to the start of each match, so a later part cannot be found earlier in the
        // text. A missing part gives -1, and max then keeps the old position, so one failure does
        // not upset the parts after it.
        at = std::max(at, found);
    }
}

// The expected form of the column headings for `n` research targets: the more columns, the
// narrower each one and the more its texts break.
struct ColumnCase {
    int n;
    bool label_on_one_line;  // "KRAS ex2" and "c.12, 13" side by side
    int region_lines;        // lines of "chr12: 25245343-25245355"
};

class ColumnLabels : public Protocol, public ::testing::WithParamInterface<ColumnCase> {};

// Verifies: REQ-PROT-003
TEST_P(ColumnLabels, BreakWhereTheChosenFormsBreak) {
    RunModel model = test::analysed_run(test::first_research_targets(GetParam().n), {u"S"_s});
    const QList<PdfWord> all_words = pdf_words(write(model, all_samples));
    const PdfWord* targets_caption = find_word(all_words, u"Мишени"_s);
    ASSERT_TRUE(targets_caption);
    QList<PdfWord> words;  // those of the table, below the verdict that names the labels too
    std::copy_if(all_words.begin(), all_words.end(), std::back_inserter(words),
                 [&](const PdfWord& w) { return w.y_min > targets_caption->y_max; });
    // Looked up in the filtered list, because the verdict above the table names the same labels.
    const PdfWord* ex2 = find_word(words, u"ex2"_s);
    const PdfWord* codon = find_word(words, u"c.12,"_s);
    ASSERT_TRUE(ex2 && codon);
    // Label and codon text share a line when their tops differ by less than 1 pt; in the broken
    // form the codon text sits on a line of its own.
    EXPECT_EQ(std::abs(ex2->y_min - codon->y_min) < 1, GetParam().label_on_one_line);

    // The first column's coordinates: one word, two lines or three lines.
    QList<double> line_tops;
    for (const PdfWord& w : words) {
        // The second prefix catches the pieces of a broken coordinate. Split fully into "chr12:",
        // "25245343-" and "25245355", it gives three different tops.
        if (w.text.startsWith(u"chr12:"_s) || w.text.startsWith(u"25245"_s)) {
            // Words that start right of the "ex2" label belong to other columns, which may hold
            // similar coordinates. Pieces on one line share a top and count once.
            if (w.x_min < ex2->x_max && !line_tops.contains(w.y_min)) {
                line_tops.append(w.y_min);
            }
        }
    }
    EXPECT_EQ(line_tops.size(), GetParam().region_lines);
}

// Four, five and six targets straddle both changes: the coordinates first break at five, the label
// at six.
INSTANTIATE_TEST_SUITE_P(Cases, ColumnLabels,
                         ::testing::Values(ColumnCase{4, true, 1}, ColumnCase{5, true, 2},
                                           ColumnCase{6, false, 3}),
                         [](const auto& info) { return "n" + std::to_string(info.param.n); });

// Verifies: REQ-PROT-002, REQ-GENO-004
TEST_F(Protocol, SamplesInCodePointOrderWithoutControlsAndWithTheirGridCells) {
    // The names are chosen to tell code-point order from other sorts: "K10" comes before "K9"
    // because '1' is below '9', "KA" before "Ka", and the Cyrillic letter after all the Latin
    // ones.
    RunModel model = test::analysed_run(
        {KRASEXON2C1213, BRAFC600}, {u"K9"_s, u"Kb"_s, u"K\u0411"_s, u"Ka"_s, u"K10"_s, u"KA"_s});
    // A dropped sample keeps the cells the grid holds; one without a row prints dashes.
    model.all_samples_set.insert(u"Kdropped"_s);
    model.sample_target_result_dict[u"Kdropped"_s] = {{KRASEXON2C1213, QC_FAILURE},
                                                      {BRAFC600, QC_NOT_LOADED}};
    // Only the set learns of this sample; no result row is added for it, so its cells have to be
    // filled with the not-loaded code.
    model.all_samples_set.insert(u"Knorow"_s);
    model.sample_target_result_dict[u"Kb"_s][BRAFC600] = QC_MUT;

    for (const Writer& writer : {all_samples, by_sample}) {
        const QString path = write(model, writer);
        const QList<PdfWord> words = pdf_words(path);
        QStringList printed;
        for (const PdfWord& w : words) {
            // Only words ending within the first column count, which is 20 mm of margin plus 42 mm
            // of width. That leaves out the gene name KRAS in the column headings.
            if (w.text.startsWith(u'K') && w.x_max < (20 + 42) * MM_TO_PT) {
                printed.append(w.text);
            }
        }
        // `printed` is left unsorted on purpose, since its order is what is being tested. In the
        // per-sample document the order runs across the pages.
        EXPECT_EQ(printed, QStringList({u"K10"_s, u"K9"_s, u"KA"_s, u"Ka"_s, u"Kb"_s, u"Kdropped"_s,
                                        u"Knorow"_s, u"K\u0411"_s}));
        EXPECT_EQ(line_of(words, *find_word(words, u"Kdropped"_s)),
                  QStringList({u"Kdropped"_s, QC_FAILURE, QC_NOT_LOADED}));
        EXPECT_EQ(line_of(words, *find_word(words, u"Knorow"_s)),
                  QStringList({u"Knorow"_s, QC_NOT_LOADED, QC_NOT_LOADED}));
        EXPECT_EQ(line_of(words, *find_word(words, u"Kb"_s)),
                  QStringList({u"Kb"_s, QC_REF, QC_MUT}));
        const QString text = pdf_flat_text(path);
        EXPECT_FALSE(text.contains(u"PKO"_s));
        EXPECT_FALSE(text.contains(u"NTC"_s));
    }
}

// Verifies: REQ-PROT-003
TEST_F(Protocol, UserTextsPrintLiterallyAndNeverAsMarkup) {
    // Read as markup, this name would print as "x&" in italics. Finding every character proves
    // that it was treated as plain text.
    RunModel model = test::analysed_run({BRAFC600}, {u"<i>x</i>&amp;"_s});
    const QString path = write(model, all_samples, u"<b>&\""_s);
    const QString text = pdf_flat_text(path);
    EXPECT_TRUE(text.contains(u"Оператор: <b>&\""_s)) << text.toStdString();
    // The "P" after the name is the sample's BRAF cell, so the name is matched in its table row.
    EXPECT_TRUE(text.contains(u"<i>x</i>&amp; P"_s)) << text.toStdString();
    // Nothing in this run is bold: the operator's <b> did not switch the face.
    for (const QString& row : test::pdf_font_rows(path)) {
        EXPECT_FALSE(row.contains(u"Bold"_s)) << row.toStdString();
    }
}

// Verifies: REQ-PROT-002
TEST_F(Protocol, EmbedsTheThreeFacesAndNamesTheDocument) {
    // The NTC warning is switched on to bring in the bold face; the run in the test above has no
    // warning and must show no bold at all.
    RunModel model = test::analysed_run({BRAFC600}, {u"S"_s}, true, false);
    const QString path = write(model, all_samples);
    QStringList faces;
    for (const QString& row : test::pdf_font_rows(path)) {
        const QStringList cols = row.split(u' ', Qt::SkipEmptyParts);
        ASSERT_GE(cols.size(), 5);
        faces.append(cols[0]);
        EXPECT_TRUE(row.contains(u" yes "_s)) << "not embedded: " << row.toStdString();
    }
    // The order in which the fonts are listed does not matter, but the set does: a missing face
    // and an extra fallback font both fail the comparison.
    faces.sort();
    EXPECT_EQ(faces, QStringList({u"Carlito"_s, u"Carlito-Bold"_s, u"Carlito-Italic"_s}));
    EXPECT_EQ(test::pdf_info_field(path, u"Title"_s), u"Протокол"_s);
    EXPECT_EQ(test::pdf_info_field(path, u"Creator"_s), u"ПО Kestrin Tolvane 1.0"_s);
    EXPECT_TRUE(pdf_flat_text(path).contains(u"Дата исследования:"_s));
}

}  // namespace
}  // namespace kt

namespace kt {
namespace {

// Horizontal rules crossing the band [x0, x1] (points) of a page rendered at `dpi`, as y in
// points from the top.
QList<double> horizontal_rules(const QImage& page, int dpi, double x0, double x1) {
    // Pixels per point: 2 at 144 dpi, so pixel row 200 lies 100 pt from the top.
    const double px = dpi / 72.0;
    QList<double> rules;
    for (int y = 0; y < page.height(); ++y) {
        // The line is read as one byte per pixel, so the page image has to be in an 8-bit grey
        // format.
        const uchar* line = page.constScanLine(y);
        int dark = 0;
        const int from = int(x0 * px);
        const int to = int(x1 * px);
        for (int x = from; x < to; ++x) {
            dark += line[x] < 128 ? 1 : 0;
        }
        // A row counts as a rule when over 95% of the band is dark, which a line of text does not
        // reach: for 60 to 170 pt at 144 dpi, more than 209 of 220 pixels. Dark rows within 1.5 pt
        // of the last rule belong to its thickness, so rows at 100 and 100.5 pt give one entry.
        if (dark > 0.95 * (to - from) && (rules.isEmpty() || y / px - rules.last() > 1.5)) {
            rules.append(y / px);
        }
    }
    return rules;
}

// Verifies: REQ-PROT-002
TEST_F(Protocol, GridStartsAtTheSampleCaptionRowAndTextStaysInsideItsRules) {
    RunModel model = test::analysed_run({KRASEXON2C1213, BRAFC600}, {u"S1"_s, u"S2"_s});
    const QString path = write(model, all_samples);
    const int dpi = 144;
    const QImage page = test::pdf_page_image(path, 1, dpi);
    ASSERT_FALSE(page.isNull());
    const QList<PdfWord> words = pdf_words(path);
    const PdfWord* results = find_word(words, u"исследования:"_s);  // end of row 4's heading
    const PdfWord* sample_caption = find_word(words, u"Образец"_s);
    const PdfWord* s1 = find_word(words, u"S1"_s);
    const PdfWord* s2 = find_word(words, u"S2"_s);
    ASSERT_TRUE(results && sample_caption && s1 && s2);
    // "исследования:" is found first in "Дата исследования:"; take the heading of row 4.
    const auto heading = std::find_if(words.begin(), words.end(),
                                      [](const PdfWord& w) { return w.text == u"Результаты"_s; });
    ASSERT_NE(heading, words.end());

    // Rules across column 0, which every ruled row has (the merged caption included).
    const QList<double> rules = horizontal_rules(page, dpi, 60, 170);
    // This has to stop the test on failure, because the code below indexes the rules up to 3.
    ASSERT_GE(rules.size(), 4);  // above row 5, below row 8, below S1, below S2
    EXPECT_GT(rules[0], heading->y_max);
    EXPECT_LT(rules[0], sample_caption->y_min);
    // Exactly four: a fifth would mean a line through the merged caption cell or the rows above
    // it.
    EXPECT_EQ(rules.size(), 4);
    // The sample caption and the sample names sit between their rules without touching them.
    const struct {
        const PdfWord* word;
        double above;
        double below;
    } cells[] = {
        {sample_caption, rules[0], rules[1]}, {s1, rules[1], rules[2]}, {s2, rules[2], rules[3]}};
    // Comparing the word's box with the rules on both sides catches text that is clipped or
    // shifted into a line.
    for (const auto& cell : cells) {
        EXPECT_GT(cell.word->y_min, cell.above) << cell.word->text.toStdString();
        EXPECT_LT(cell.word->y_max, cell.below) << cell.word->text.toStdString();
    }
    // No rule left of rows 0 to 4: the operator row is unruled at the table's left edge.
    const PdfWord* operator_caption = find_word(words, u"Оператор:"_s);
    ASSERT_TRUE(operator_caption);
    const double px = dpi / 72.0;
    // At 144 dpi the 20 mm margin falls at pixel 113, and the scan covers two pixels to either
    // side to allow for rounding and line width.
    const int left_edge = int(REPORT_LEFT_MARGIN_MM * MM_TO_PT * px);
    int dark = 0;
    // Stops two pixels short of the first rule, whose left end would otherwise be counted as dark.
    for (int y = int(operator_caption->y_min * px); y < int(rules[0] * px) - 2; ++y) {
        for (int x = left_edge - 2; x <= left_edge + 2; ++x) {
            dark += page.pixelColor(x, y).value() < 128 ? 1 : 0;
        }
    }
    EXPECT_EQ(dark, 0);
}

// Verifies: REQ-PROT-002
TEST_F(Protocol, LengthsComeOutInPoints) {
    // Column starts: margin 20 mm, first column 42 mm, 5 pt padding; legend 15 or 20 mm.
    const double margin = REPORT_LEFT_MARGIN_MM * MM_TO_PT;
    // The legend's text is indented differently in the two documents, so each writer carries its
    // own expected distance.
    for (const auto& [writer, legend_mm] :
         {std::pair{all_samples, 15.0}, std::pair{by_sample, 20.0}}) {
        RunModel model = test::analysed_run({KRASEXON2C1213, BRAFC600}, {u"S1"_s});
        const QList<PdfWord> words = pdf_words(write(model, writer));
        const PdfWord* targets_caption = find_word(words, u"Мишени"_s);
        ASSERT_TRUE(targets_caption);
        const auto braf = std::find_if(words.begin(), words.end(), [&](const PdfWord& w) {
            return w.text == u"BRAF"_s && w.y_min > targets_caption->y_max;  // not the verdict
        });
        ASSERT_NE(braf, words.end());
        const PdfWord* legend_text = find_word(words, u"проанализировать"_s);
        ASSERT_TRUE(legend_text);
        // The first target column starts at 20 + 42 = 62 mm, about 175.7 pt, so its caption is
        // expected near 180.7 pt once the padding is added.
        const double column_1 = margin + 42 * MM_TO_PT;
        EXPECT_NEAR(targets_caption->x_min, column_1 + 5, 1.0);
        // With two targets the second column starts 195 pt after the first, which puts its text
        // near 375.7 pt.
        EXPECT_NEAR(braf->x_min, column_1 + 195 + 5, 1.0);
        // The word occurs in the table caption and in several legend lines, so the one level with
        // "проанализировать" is chosen.
        const auto legend_start = std::find_if(words.begin(), words.end(), [&](const PdfWord& w) {
            return w.text == u"Образец"_s && std::abs(w.y_min - legend_text->y_min) < 1;
        });
        ASSERT_NE(legend_start, words.end());
        EXPECT_NEAR(legend_start->x_min, margin + legend_mm * MM_TO_PT, 1.0);
    }

    // Fixed leadings: the wrapped title lines 12 pt apart, compact coordinates 7 pt apart.
    RunModel model = test::analysed_run(research_targets_ordered_list, {u"S1"_s});
    const QList<PdfWord> words = pdf_words(write(model, all_samples));
    const PdfWord* first_title_line = find_word(words, u"\u00ABгорячих"_s);
    const PdfWord* second_title_line = find_word(words, u"экзона"_s);
    ASSERT_TRUE(first_title_line && second_title_line);
    // The distance between the tops of two lines in the same font equals the leading, whatever the
    // height of the glyphs.
    EXPECT_NEAR(second_title_line->y_min - first_title_line->y_min, 12, 0.1);
    const PdfWord* chr = find_word(words, u"chr12:"_s);
    const PdfWord* start = find_word(words, u"25245343-"_s);
    ASSERT_TRUE(chr && start);
    EXPECT_NEAR(start->y_min - chr->y_min, 7, 0.1);
}

// Verifies: REQ-PROT-002
TEST_F(Protocol, ContinuedTableRepeatsTheHeaderAndFirstSampleRow) {
    // Names long enough that twelve rows overflow the page (each row stays well under a third
    // of the page, beyond which Qt gives up repeating the header rows).
    const auto long_name = [](const QString& tag) {
        // The tag comes last as a word of its own, so it can be found in the page text however the
        // name wraps.
        return (QStringList(100, u"w"_s) << tag).join(u' ');
    };
    const QString first = long_name(u"lead1"_s);
    // All names share the same hundred words, so the tag decides the order: "lead1" sorts before
    // every "other…" and is therefore the first sample row.
    QStringList samples{first};
    // Twelve samples are well below the page capacity of 22, so the second page comes from the
    // table running over and not from a new page group, which would print the title again.
    for (int i = 2; i <= 12; ++i) {
        samples.append(long_name(u"other"_s + QString::number(i)));
    }
    RunModel model = test::analysed_run({BRAFC600}, samples);
    const QString path = write(model, all_samples);
    const int pages = pdf_page_count(path);
    ASSERT_GE(pages, 2);

    const QString first_page = pdf_flat_text(path, 1);
    const QString continuation = pdf_flat_text(path, 2);
    EXPECT_TRUE(first_page.startsWith(u"Протокол"_s));
    EXPECT_FALSE(continuation.contains(u"Протокол"_s));  // the title block is not repeated
    for (const QString& repeated :
         {u"Оператор: Петров"_s, u"Дата исследования:"_s, u"Образец Мишени"_s,
          u"Анализируемый участок ДНК"_s, u"lead1"_s}) {
        EXPECT_TRUE(continuation.contains(repeated)) << repeated.toStdString();
    }
    EXPECT_TRUE(pdf_flat_text(path, pages).contains(u"Расшифровка обозначений"_s));
    // The legend follows the table, so it must wait for the last page.
    EXPECT_FALSE(first_page.contains(u"Расшифровка обозначений"_s));
}

// Verifies: REQ-PROT-005
TEST_F(Protocol, FailedWriteReportsTheReasonAndKeepsTheExistingFile) {
    RunModel model = test::analysed_run({BRAFC600}, {u"S1"_s});
    for (const Writer& writer : {all_samples, by_sample}) {
        const QString missing_folder = dir_.filePath(u"no-such-folder/protocol.pdf"_s);
        // The writer is called directly because the fixture's helper expects success.
        const WriteOutcome outcome = writer(model, missing_folder, OPERATOR, DATE);
        EXPECT_FALSE(outcome.ok);
        EXPECT_FALSE(outcome.error.isEmpty());
        // The missing folder must not be created as a side effect.
        EXPECT_FALSE(QFile::exists(missing_folder));

        // A file in a folder where nothing can be created (even by root).
        const QString locked = u"/proc/version"_s;
        QFile before_file(locked);
        ASSERT_TRUE(before_file.open(QIODevice::ReadOnly));
        const QByteArray before = before_file.readAll();
        before_file.close();
        const WriteOutcome refused = writer(model, locked, OPERATOR, DATE);
        EXPECT_FALSE(refused.ok);
        EXPECT_FALSE(refused.error.isEmpty());
        QFile after_file(locked);
        ASSERT_TRUE(after_file.open(QIODevice::ReadOnly));
        EXPECT_EQ(after_file.readAll(), before);
    }
}

// Verifies: REQ-PROT-005
TEST_F(Protocol, ReplacesAnExistingFileWithTheCompleteDocument) {
    const QString path = dir_.filePath(u"protocol.pdf"_s);
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("an older protocol");
    old.close();
    RunModel model = test::analysed_run({BRAFC600}, {u"S1"_s});
    // The helper's default file name is the same as that of the old file, so this write has to
    // replace it.
    write(model, by_sample);
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // A PDF begins with this marker, so the old text is gone from the start of the file, and the
    // page count below shows that the rest can be read.
    EXPECT_TRUE(written.readAll().startsWith("%PDF-"));
    EXPECT_EQ(pdf_page_count(path), 1);
    // The folder must hold the document alone, with no temporary file left over from the
    // replacement.
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList{u"protocol.pdf"_s});
}

// Verifies: REQ-PROT-002
TEST(FontSetUp, SystemCopiesOfTheReportFacesAreHiddenFromTheseTests) {
#ifdef _WIN32
    GTEST_SKIP() << "fc-list and FONTCONFIG_FILE are the Linux font set-up; on Windows Qt takes "
                    "its fonts from the system's font API, which this test does not reach";
#endif
    QProcess fc_list;
    // The child process inherits FONTCONFIG_FILE from this program, so it lists fonts under the
    // same configuration as the tests. The ":" pattern matches every font.
    fc_list.start(u"fc-list"_s, {u":"_s, u"family"_s});
    ASSERT_TRUE(fc_list.waitForFinished(30000));
    const QString families = QString::fromUtf8(fc_list.readAllStandardOutput());
    // An empty list would let the next check pass without proving anything, so some other font has
    // to be visible first.
    EXPECT_FALSE(families.isEmpty());
    EXPECT_FALSE(families.contains(u"Carlito"_s, Qt::CaseInsensitive));
}

}  // namespace
}  // namespace kt
