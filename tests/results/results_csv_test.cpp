#include "results/results_csv.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "analysis/pipeline.h"
#include "codes/result_codes.h"
#include "model/target_catalogue.h"
#include "support/rdml_fixture.h"
#include "support/test_support.h"
#include "version/version.h"

using namespace Qt::StringLiterals;

namespace kt {
namespace {

const QByteArray HEADER_ONLY =
    "\xEF\xBB\xBFsample;target;label;result;gene;region;loinc_answer;cq_mean_o;dcq;pko_dcq;run;"
    "export_sha256;program_version\r\n";

// A failed open is recorded with EXPECT, since ASSERT cannot be used in a function that returns a
// value.
QByteArray read_all(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

// Verifies: REQ-OUT-001
TEST(ResultsCsv, FieldsAreNeutralisedAndQuoted) {
    struct Case {
        QString text;
        QString written;
    };
    // Two steps are at work. A text that starts with = + - @, tab, CR or an apostrophe gets an
    // apostrophe in front; then a text holding a semicolon, a quote, CR or LF is quoted, with
    // inner quotes doubled. So =a;"b" first becomes '=a;"b" and then "'=a;""b""". Only the first
    // character counts for the apostrophe, which leaves x=1 alone.
    const QList<Case> cases = {
        {u"S01"_s, u"S01"_s},
        {u"=1+2"_s, u"'=1+2"_s},
        {u"+7 495"_s, u"'+7 495"_s},
        {u"-1"_s, u"'-1"_s},
        {u"@SUM(A1)"_s, u"'@SUM(A1)"_s},
        {u"\tx"_s, u"'\tx"_s},
        {u"\rx"_s, u"\"'\rx\""_s},
        {u"a;b"_s, u"\"a;b\""_s},
        {u"say \"hi\""_s, u"\"say \"\"hi\"\"\""_s},
        {u"=a;\"b\""_s, u"\"'=a;\"\"b\"\"\""_s},
        {u"line\nbreak"_s, u"\"line\nbreak\""_s},
        {u"x=1"_s, u"x=1"_s},
        // An apostrophe is escaped too, so that no two names are written alike.
        {u"'quoted"_s, u"''quoted"_s},
        {u"'=1"_s, u"''=1"_s},
        {u"''"_s, u"'''"_s},
        {u"'"_s, u"''"_s},
        {u"' ;"_s, u"\"'' ;\""_s},
        {QString(), QString()},
        {QC_FAILURE, QC_FAILURE},
        {QC_NOT_LOADED, QC_NOT_LOADED},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(csv_field(c.text), c.written) << c.text.toStdString();
    }
}

// Pairs that an escape adding only an apostrophe in front of formulas would write alike.
// Verifies: REQ-OUT-001
TEST(ResultsCsv, DifferentTextsAreNeverWrittenAlike) {
    // For instance =1 is written '=1, while '=1 becomes ''=1.
    const QList<std::pair<QString, QString>> pairs = {
        {u"=1"_s, u"'=1"_s},     {u"+1"_s, u"'+1"_s},   {u"-1"_s, u"'-1"_s},
        {u"@x"_s, u"'@x"_s},     {u"\tx"_s, u"'\tx"_s}, {u"\rx"_s, u"'\rx"_s},
        {u"'=1"_s, u"''=1"_s},   {u"'"_s, u"''"_s},     {u"a;b"_s, u"\"a;b\""_s},
        {u"=a;b"_s, u"'=a;b"_s},
    };
    for (const auto& [a, b] : pairs) {
        EXPECT_NE(csv_field(a), csv_field(b)) << a.toStdString() << " / " << b.toStdString();
    }
}

// Names that still read alike once hidden characters are escaped: no CSV, and both are named.
// Verifies: REQ-OUT-001
TEST(ResultsCsv, NamesWrittenAlikeRefuseTheCsv) {
    RunModel model;
    model.LAST_ERROR = SUCCESS;
    model.fam_targets_set = {TARGET_O, KRASEXON2C1213};
    const QString hidden = u"S\u200B01"_s;
    const QString spelt = u"S\u27E8U+200B\u27E901"_s;  // types the escape of `hidden`
    model.all_samples_set = {hidden, spelt, u"PKO"_s};
    const std::optional<QString> refusal = results_csv_refusal(model);
    ASSERT_TRUE(refusal.has_value());
    // The refusal escapes the brackets of the typed name in turn, so the two names differ in the
    // message although they read alike elsewhere.
    EXPECT_TRUE(
        refusal->contains(u"\u00ABS\u27E8U+200B\u27E901\u00BB и "
                          u"\u00ABS\u27E8U+27E8\u27E9U+200B\u27E8U+27E9\u27E901\u00BB"_s))
        << refusal->toStdString();

    // No pair clashes here: the apostrophe escape keeps the first two names apart, and the hidden
    // name has lost its typed twin.
    model.all_samples_set = {u"=1"_s, u"'=1"_s, hidden, u"PKO"_s};
    EXPECT_EQ(results_csv_refusal(model), std::nullopt);
}

// Verifies: REQ-OUT-001
TEST(ResultsCsv, ByteForByteForFormulaAndQuoteNames) {
    RunModel model;
    StatusPanes panes;
    load_file(model, panes, test::fixture_path(u"results/formula_and_quote_names.txt"_s));
    // A failed load would leave only the header, so the test stops here and shows the pane's text
    // instead of a byte difference.
    ASSERT_EQ(model.LAST_ERROR, SUCCESS) << panes.samples.toStdString();
    EXPECT_EQ(results_csv(model),
              read_all(test::fixture_path(u"results/formula_and_quote_names.csv"_s)));
}

// A name that hides characters is written as the protocols show it, never as a look-alike.
// Verifies: REQ-OUT-001
TEST(ResultsCsv, InvisibleCharactersAreEscapedAndTheGridIsComplete) {
    RunModel model;
    model.LAST_ERROR = SUCCESS;
    model.fam_targets_set = {TARGET_O, KRASEXON2C1213, BRAFC600};
    model.all_samples_set = {u"S\u200B01"_s, u"PKO"_s};
    model.sample_target_result_dict = {
        {u"S\u200B01"_s, {{KRASEXON2C1213, QC_FAILURE}, {BRAFC600, QC_NOT_LOADED}}}};
    model.export_sha256 = u"ab12"_s;
    EXPECT_EQ(results_csv(model),
              HEADER_ONLY + (u"S\u27E8U+200B\u27E901;KRASEXON2C1213;KRAS ex2 (c.12, 13);Н/О;KRAS;"
                             u"chr12: 25245343-25245355;LA18198-4;;;;;ab12;1.0\r\n"
                             u"S\u27E8U+200B\u27E901;BRAFC600;BRAF \u0441.600;—;BRAF;"
                             u"chr7: 140753329-140753343;;;;;;ab12;1.0\r\n"_s)
                                .toUtf8());
}

// Lab systems read the first four columns today: for every example (and the fixture of names
// a spreadsheet would run) each line starts with exactly the bytes it had before the columns
// for a lab system's codes were added.
// Verifies: REQ-OUT-001
TEST(ResultsCsv, TheFirstFourColumnsAreTheBytesTheyWereForEveryExample) {
    const QDir examples(QStringLiteral(KT_EXAMPLES_DIR));
    QStringList inputs;
    for (const QString& name : examples.entryList(QDir::Files)) {
        inputs.append(examples.filePath(name));
    }
    inputs.append(test::fixture_path(u"results/formula_and_quote_names.txt"_s));
    for (const QString& input : inputs) {
        const QString name = QFileInfo(input).fileName();
        SCOPED_TRACE(name.toStdString());
        const QByteArray before =
            read_all(test::fixture_path(u"results/four_columns/%1.csv"_s.arg(name)));
        RunModel model;
        StatusPanes panes;
        load_file(model, panes, input);
        const QList<QByteArray> old_lines = before.split('\n');
        const QList<QByteArray> new_lines = results_csv(model).split('\n');
        ASSERT_EQ(new_lines.size(), old_lines.size());
        for (qsizetype i = 0; i + 1 < old_lines.size(); ++i) {
            EXPECT_TRUE(new_lines[i].startsWith(old_lines[i].chopped(1) + ';'))
                << new_lines[i].toStdString();
        }
    }
}

// The columns after the first four, for the calls of one run: the codes, the numbers behind
// each call (a replicate without a Cq has an empty ΔCq), the RDML run and the digests.
// Verifies: REQ-OUT-001
TEST(ResultsCsv, CodesAndNumbersBehindEachCall) {
    QTemporaryDir dir;
    const QString rdml = test::rdml_from_export(
        dir, test::example_path(u"abi7500_full_plate.txt"_s), u"plate.rdml"_s);
    RunModel model;
    StatusPanes panes;
    load_file(model, panes, rdml);
    ASSERT_EQ(model.LAST_ERROR, SUCCESS) << panes.samples.toStdString();
    const QList<QByteArray> lines = results_csv(model).split('\n');
    const QString tail =
        u";Exp1/Run1;%1;%2\r"_s.arg(model.export_sha256, QString::fromUtf16(PROGRAM_VERSION));
    struct Case {
        int line;
        QString columns;  // from `result` up to `pko_dcq`
    };
    const QList<Case> cases = {
        {1, u"M;KRAS;chr12: 25245343-25245355;LA9633-4;24.90;C3=3.90|D3=4.20;6.10"_s},
        {2, u"P;KRAS;chr12: 25227339-25227351;LA9634-2;24.90;E3=|F3=11.40;6.95"_s},
        {3, u"P;BRAF;chr7: 140753329-140753343;LA9634-2;24.90;G3=|H3=11.40;8.00"_s},
    };
    for (const Case& c : cases) {
        const QString line = QString::fromUtf8(lines[c.line]);
        EXPECT_TRUE(line.endsWith(u';' + c.columns + tail)) << line.toStdString();
    }
    for (qsizetype i = 1; i + 1 < lines.size(); ++i) {
        EXPECT_EQ(lines[i].count(';'), 12) << lines[i].toStdString();
    }
}

// Verifies: REQ-OUT-001
TEST(ResultsCsv, HeaderAloneUnlessTheAnalysisSucceeded) {
    RunModel model;
    EXPECT_EQ(results_csv(model), HEADER_ONLY);

    StatusPanes panes;
    load_file(model, panes, test::example_path(u"qc_failure_ntc_contaminated.txt"_s));
    ASSERT_NE(model.LAST_ERROR, SUCCESS);
    // With samples present, the missing rows come from the failed analysis and not from an empty
    // set.
    ASSERT_FALSE(model.all_samples_set.empty());
    EXPECT_EQ(results_csv(model), HEADER_ONLY);
}

}  // namespace
}  // namespace kt
