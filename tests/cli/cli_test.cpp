/*
 * Runs the command-line tool as a separate process and checks what a caller can observe: exit
 * codes, the two output streams, the files it writes and its journal. Most tests go through one
 * helper that starts the tool and captures its output, while other helpers parse the JSON, hash
 * files and read the journal back. Exit code 0 stands for success, 1 for an analysis or output
 * that failed or was refused, and 2 for a wrong command line or a run choice that is missing or
 * wrong. A test that looks at the journal gives the tool a temporary data folder, so entries
 * follow the order of that test's own commands. Inputs are the example exports, edited copies of
 * them, synthetic exports and RDML archives built from fixture runs.
 */
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "support/data_home.h"
#include "support/export_builder.h"
#include "support/poppler.h"
#include "support/rdml_fixture.h"
#include "support/test_support.h"
#include "version/version.h"

#ifdef _WIN32
#include <windows.h>
#endif

using namespace Qt::StringLiterals;

namespace {

// Starts with the UTF-8 byte order mark and ends in CR LF, both compared byte for byte. A failed
// analysis must print exactly this and nothing more, while a passing one continues with its rows,
// so a changed column has to be changed here too.
const QByteArray CSV_HEADER =
    "\xEF\xBB\xBFsample;target;label;result;gene;region;loinc_answer;cq_mean_o;dcq;pko_dcq;run;"
    "export_sha256;program_version\r\n";

// Streams are kept as raw bytes so that byte order marks, carriage returns and digests can be
// checked exactly. Text with Cyrillic in it has to be decoded from UTF-8 before it is compared
// with a UTF-16 literal.
struct CliRun {
    int exit_code = -1;
    QByteArray out;
    QByteArray err;
};

// `data_home`: the data folder the tool runs with, when given.
CliRun cli(const QStringList& args, const QString& data_home = {}) {
    QProcess p;
    // Without a folder the child simply inherits the environment of the test process. With one,
    // the variable is added to a full copy of that environment, because setProcessEnvironment
    // replaces the whole set and the tool would otherwise lose PATH and the rest.
    if (!data_home.isEmpty()) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kt::test::DATA_HOME_VARIABLE), data_home);
        p.setProcessEnvironment(env);
    }
    p.start(QStringLiteral(KT_CLI_PATH), args);
    // Waits at most 60 seconds for the tool to end. The exit code and both streams are read after
    // that, so each stream is complete when the tool has finished.
    p.waitForFinished(60000);
    CliRun run{p.exitCode(), p.readAllStandardOutput(), p.readAllStandardError()};
#ifdef _WIN32
    // On Windows the tool's text goes out in text mode, lines ending in CR LF; --csv, --json
    // and --hl7 are written in binary mode and stay as they are.
    run.err.replace("\r\n", "\n");
    if (!args.contains(u"--csv"_s) && !args.contains(u"--json"_s) && !args.contains(u"--hl7"_s)) {
        run.out.replace("\r\n", "\n");
    }
#endif
    return run;
}

// Runs the analysis with --json and checks the exit code and the syntax of the JSON on the way. It
// uses EXPECT rather than ASSERT because ASSERT needs a function returning void. After a parse
// error the caller therefore gets an empty object, and its own lookups fail as well.
QJsonObject analyze_json(const QString& file, int expected_exit, const QString& data_home = {}) {
    const CliRun r = cli({u"analyze"_s, file, u"--json"_s}, data_home);
    EXPECT_EQ(r.exit_code, expected_exit) << r.err.toStdString();
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(r.out, &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << r.out.toStdString();
    return doc.object();
}

QByteArray read_all(const QString& path) {
    QFile file(path);
    // A file that cannot be opened fails the test here but does not stop it: the caller goes on
    // with an empty array. When a digest or a content comparison fails, look first for this
    // message with the path.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

// Gives the digest as 64 lowercase hexadecimal characters, the form in which the tool writes it to
// the JSON, the PDF metadata and the journal. It hashes the file as it is on disk at the moment of
// the call.
QString sha256_of(const QString& path) {
    return QString::fromLatin1(
        QCryptographicHash::hash(read_all(path), QCryptographicHash::Sha256).toHex());
}

QString program_output(const QString& program, const QStringList& args) {
    return kt::test::poppler_output(program, args);
}

// Reads the journal as one JSON object per line, oldest entry first. Splitting at the line feed
// leaves an empty piece after the last line, which is skipped. A line that is not JSON still
// counts, as an empty object, so tests on the number of entries notice it.
QList<QJsonObject> journal_lines(const QString& data_home) {
    QList<QJsonObject> out;
    const QByteArray bytes = read_all(data_home + u"/Kestrin Tolvane/journal.jsonl"_s);
    for (const QByteArray& line : bytes.split('\n')) {
        if (!line.isEmpty()) {
            out.append(QJsonDocument::fromJson(line).object());
        }
    }
    return out;
}

}  // namespace

// Verifies: REQ-OUT-002, REQ-PLAT-004
TEST(Cli, UsageErrorsExitWithTwo) {
    // The cases in order: no command, a misspelt command, no file, two files, an unknown option,
    // two pairs of output formats that exclude each other, a journal command with an unexpected
    // word, and two journal modes at once. Each must give code 2 and an explanation on standard
    // error.
    for (const QStringList& args :
         {QStringList{}, QStringList{u"analyse"_s, u"x.txt"_s}, QStringList{u"analyze"_s},
          QStringList{u"analyze"_s, u"a.txt"_s, u"b.txt"_s},
          QStringList{u"analyze"_s, u"a.txt"_s, u"--bogus"_s},
          QStringList{u"analyze"_s, u"a.txt"_s, u"--json"_s, u"--csv"_s},
          QStringList{u"analyze"_s, u"a.txt"_s, u"--csv"_s, u"--hl7"_s},
          QStringList{u"journal"_s, u"a.txt"_s},
          QStringList{u"journal"_s, u"--json"_s, u"--check"_s}}) {
        const CliRun r = cli(args);
        EXPECT_EQ(r.exit_code, 2) << args.join(u' ').toStdString();
        EXPECT_FALSE(r.err.isEmpty());
    }
    const CliRun version = cli({u"--version"_s});
    EXPECT_EQ(version.exit_code, 0);
    EXPECT_EQ(QString::fromUtf8(version.out),
              u"kestrin-tolvane-cli 1.0 (build "_s + kt::build_id() + u")\n"_s);
    // The build id is seven hexadecimal digits, optionally marked as modified, or the word
    // "unknown", followed by a comma and a date. For example "0a1b2c3-modified, 2024-01-31"
    // matches, while an eight-digit id does not.
    EXPECT_TRUE(QRegularExpression(u"^([0-9a-f]{7}(-modified)?|unknown), \\d{4}-\\d{2}-\\d{2}$"_s)
                    .match(kt::build_id())
                    .hasMatch())
        << kt::build_id().toStdString();
    EXPECT_EQ(cli({u"--help"_s}).exit_code, 0);
}

// Verifies: REQ-OUT-002
TEST(Cli, JsonOfASuccessfulRun) {
    const QString file = kt::test::example_path(u"abi7500_full_plate.txt"_s);
    const QJsonObject o = analyze_json(file, 0);

    // The path comes back exactly as it was given on the command line, and the same spelling
    // stands in the pane's first line.
    EXPECT_EQ(o[u"file"_s].toString(), file);
    EXPECT_EQ(o[u"last_error"_s].toInt(), 0);
    EXPECT_TRUE(o[u"samples_pane"_s].toString().startsWith(u"Загружен файл "_s + file + u"\n\n"_s));
    EXPECT_TRUE(o[u"qc_pane"_s].toString().endsWith(u". \n\n"_s));
    const QJsonObject qc_table = o[u"qc_table"_s].toObject();
    // Cells are looked up by control first and target second. A dash is the cell's text when there
    // is nothing to show, so it is compared as a string and not as a missing key.
    EXPECT_EQ(qc_table[u"PKO"_s].toObject()[u"KRASEXON2C1213"_s].toString(), u"КП"_s);
    EXPECT_EQ(qc_table[u"NTC"_s].toObject()[u"NRASEXON2C1213"_s].toString(), u"—"_s);
    EXPECT_EQ(qc_table[u"PKO"_s].toObject().size(), 10);
    // In a passed run the table shown and the grid behind it are equal. They part only when
    // quality control fails, which the next test covers, so code reading the JSON must not treat
    // the two as one field.
    EXPECT_EQ(o[u"qc_grid"_s].toObject(), qc_table);
    const QJsonObject s01 = o[u"result_grid"_s].toObject()[u"S01"_s].toObject();
    EXPECT_EQ(s01[u"KRASEXON2C1213"_s].toString(), u"M"_s);
    EXPECT_EQ(s01[u"BRAFC600"_s].toString(), u"P"_s);
    EXPECT_EQ(o[u"good_targets"_s].toArray(),
              (QJsonArray{u"O"_s, u"KRASEXON2C1213"_s, u"KRASEXON3C5961"_s, u"BRAFC600"_s}));
    EXPECT_EQ(o[u"poor_targets"_s].toArray(), QJsonArray{});
    EXPECT_EQ(o[u"flags"_s].toObject(), (QJsonObject{{u"NO_NTC_OCCURRED"_s, false},
                                                     {u"NO_REPETITIONS_PKO_OCCURRED"_s, false}}));
}

// Verifies: REQ-OUT-002, REQ-QC-007
TEST(Cli, JsonOfAFailedRunShowsABlankQcTableButKeepsTheGrid) {
    const QJsonObject o =
        analyze_json(kt::test::example_path(u"qc_failure_ntc_contaminated.txt"_s), 1);
    // The error number inside the JSON is separate from the exit code: here the process ends with
    // 1 while last_error holds 49.
    EXPECT_EQ(o[u"last_error"_s].toInt(), 49);
    const QJsonObject qc_table = o[u"qc_table"_s].toObject();
    for (const QString& control : {u"PKO"_s, u"NTC"_s}) {
        for (const QJsonValue cell : qc_table[control].toObject()) {
            EXPECT_EQ(cell.toString(), u"—"_s);
        }
    }
    // The grid keeps the computed verdict for the contaminated control although the table blanks
    // the same cell to a dash. This is how a caller can still find out which target failed.
    EXPECT_EQ(o[u"qc_grid"_s].toObject()[u"NTC"_s].toObject()[u"O"_s].toString(), u"Н/О"_s);
    EXPECT_EQ(o[u"good_targets"_s].toArray().size(), 3);  // O's own verdict never joins them
}

// Verifies: REQ-OUT-002
TEST(Cli, TextOutputShowsPanesThenTables) {
    const CliRun r = cli({u"analyze"_s, kt::test::example_path(u"cfx96_run.csv"_s)});
    EXPECT_EQ(r.exit_code, 0);
    const QString out = QString::fromUtf8(r.out);
    // indexOf gives -1 for text that is absent. The first check proves that the verdict is there,
    // and the two "greater than" checks then prove both the presence and the order of the others,
    // since -1 could not be greater than a position of 0 or more.
    const qsizetype verdict = out.indexOf(u"Контроль качества ПЦР пройден по Мишеням"_s);
    const qsizetype table = out.indexOf(u"Контрольный образец"_s);
    const qsizetype results = out.indexOf(u"P-101"_s);
    EXPECT_GE(verdict, 0);
    EXPECT_GT(table, verdict);
    EXPECT_GT(results, table);
    EXPECT_TRUE(out.contains(u"NRAS ex2 (с.12, 13)"_s));

    // A file that does not exist is a failed analysis, not a usage error: code 1, with the message
    // on standard output where the panes go.
    const CliRun missing = cli({u"analyze"_s, u"/nonexistent/run.txt"_s});
    EXPECT_EQ(missing.exit_code, 1);
    EXPECT_TRUE(QString::fromUtf8(missing.out).contains(u"Неверный формат файла данных."_s));
}

// Verifies: REQ-OUT-003, REQ-PROT-001
TEST(Cli, ReportWritesTheProtocolOrRefusesWithTheButtonsTexts) {
    QTemporaryDir dir;
    const QString plate = kt::test::example_path(u"abi7500_full_plate.txt"_s);
    const QString pdf = dir.filePath(u"all.pdf"_s);
    // The operator's name holds an opening tag, an ampersand and a quote, which must come out in
    // the PDF as plain characters and not as markup. The date has no leading zeros and is accepted
    // and printed in that form.
    const CliRun ok = cli({u"report"_s, plate, u"--operator"_s, u" Иванова <b>&\" "_s, u"--date"_s,
                           u" 2024-2-9 "_s, u"--all"_s, u"-o"_s, pdf});
    ASSERT_EQ(ok.exit_code, 0) << ok.err.toStdString();
    const QString pdf_text = kt::test::pdf_layout_text(pdf);
    EXPECT_TRUE(pdf_text.contains(u"Иванова <b>&\""_s)) << pdf_text.toStdString();
    EXPECT_TRUE(pdf_text.contains(u"2024-2-9"_s));

    // Each case leaves out or spoils one field. The two texts for an empty field differ in one
    // character: --all says "и\или" with a backslash, --by-sample says "и/или" with a slash, so
    // they cannot share one constant. A name of blanks counts as empty, and 2023-02-29 is well
    // formed but no date, since 2023 is not a leap year.
    const struct {
        QStringList args;
        const char16_t* refusal;
    } cases[] = {
        {{u"--operator"_s, u"  "_s, u"--date"_s, u"2024-01-01"_s, u"--all"_s},
         u"Не заполнены поля \"Оператор\" и\\или \"Дата проведения исследования\""},
        {{u"--operator"_s, u"x"_s, u"--date"_s, u""_s, u"--by-sample"_s},
         u"Не заполнены поля \"Оператор\" и/или \"Дата проведения исследования\""},
        {{u"--operator"_s, u"x"_s, u"--date"_s, u"2023-02-29"_s, u"--all"_s},
         u"Не верный формат поля \"Дата проведения исследования\"\nВведите дату в формате "
         u"\"ГГГГ-ММ-ДД\""},
    };
    for (const auto& c : cases) {
        // All cases use the same output name, and after each one the file must still be absent: a
        // refusal must come before anything is written there.
        const QString out = dir.filePath(u"refused.pdf"_s);
        const CliRun r = cli(QStringList{u"report"_s, plate} + c.args + QStringList{u"-o"_s, out});
        EXPECT_EQ(r.exit_code, 1);
        EXPECT_TRUE(QString::fromUtf8(r.err).contains(QString::fromUtf16(c.refusal)))
            << r.err.toStdString();
        EXPECT_FALSE(QFile::exists(out));
    }

    const CliRun failed = cli(
        {u"report"_s, kt::test::example_path(u"qc_failure_ntc_contaminated.txt"_s), u"--operator"_s,
         u"x"_s, u"--date"_s, u"2024-01-01"_s, u"--all"_s, u"-o"_s, dir.filePath(u"x.pdf"_s)});
    EXPECT_EQ(failed.exit_code, 1);
    EXPECT_TRUE(
        QString::fromUtf8(failed.err)
            .contains(
                u"Не прошел контроль качества ПЦР или не анализировались данные. Вывести результаты невозможно."_s));
    // Leaving out both --all and --by-sample is a usage error with code 2, unlike the refusals
    // above, which concern the content of the fields or the result and give code 1.
    EXPECT_EQ(cli({u"report"_s, plate, u"--operator"_s, u"x"_s, u"--date"_s, u"2024-01-01"_s,
                   u"-o"_s, dir.filePath(u"x.pdf"_s)})
                  .exit_code,
              2);
}

// Verifies: REQ-IMP-008
TEST(Cli, RdmlOfSeveralRunsNeedsRun) {
    QTemporaryDir dir;
    const QString plate = kt::test::example_path(u"abi7500_full_plate.txt"_s);
    kt::test::FixtureRun first;
    // The experiment and run names stay at the fixture's defaults, which appear as Exp1/Run1 in
    // the lists below. The second run changes only its run name and its rows.
    first.rows = kt::test::export_rows(plate);
    kt::test::FixtureRun second = first;
    second.run = u"Run2"_s;
    second.rows =
        kt::test::export_rows(kt::test::example_path(u"qc_failure_ntc_contaminated.txt"_s));
    const QString two = kt::test::write_file(
        dir, u"two.rdml"_s, kt::test::rdml_zip(kt::test::rdml_xml({first, second})));

    // With two runs and no choice the tool must not pick one by itself. Standard output stays
    // empty, so a script reading it gets no result of a plate nobody chose, and the numbered list
    // goes to standard error.
    const CliRun unchosen = cli({u"analyze"_s, two});
    EXPECT_EQ(unchosen.exit_code, 2);
    EXPECT_TRUE(unchosen.out.isEmpty());
    EXPECT_TRUE(unchosen.err.contains("--run N"));
    EXPECT_TRUE(unchosen.err.endsWith("  1  Exp1/Run1\n  2  Exp1/Run2\n"))
        << unchosen.err.toStdString();

    // An unknown label, a number past the end and zero are all refused, and the list is shown
    // again. Numbering starts at 1, so "0" must not be read as an index to the first run.
    for (const QString& wrong : {u"Exp1/Run3"_s, u"3"_s, u"0"_s}) {
        const CliRun missing = cli({u"analyze"_s, two, u"--run"_s, wrong});
        EXPECT_EQ(missing.exit_code, 2);
        EXPECT_TRUE(missing.err.endsWith("  1  Exp1/Run1\n  2  Exp1/Run2\n"));
    }
    // A run by its number in the list.
    EXPECT_EQ(cli({u"analyze"_s, two, u"--run"_s, u"2"_s}).exit_code, 1);
    // The two numbers are told apart by their plates: run 2 is the contaminated one and ends with
    // 1, run 1 passes and ends with 0. A selection off by one would change these codes.
    EXPECT_EQ(cli({u"analyze"_s, two, u"--run"_s, u"1"_s}).exit_code, 0);

    // Each run is its own plate: the first passes, the second fails its QC.
    const CliRun run1 = cli({u"analyze"_s, two, u"--json"_s, u"--run"_s, u"Exp1/Run1"_s});
    EXPECT_EQ(run1.exit_code, 0) << run1.err.toStdString();
    EXPECT_EQ(QJsonDocument::fromJson(run1.out)[u"last_error"_s].toInt(), 0);
    EXPECT_EQ(cli({u"analyze"_s, two, u"--run"_s, u"Exp1/Run2"_s}).exit_code, 1);

    const QString out = dir.filePath(u"p.pdf"_s);
    const CliRun report =
        cli({u"report"_s, two, u"--operator"_s, u"Иванова"_s, u"--date"_s, u"2026-12-16"_s,
             u"--all"_s, u"-o"_s, out, u"--run"_s, u"Exp1/Run1"_s});
    EXPECT_EQ(report.exit_code, 0) << report.err.toStdString();
    EXPECT_TRUE(QFile::exists(out));
    // The report is bound by the same rule as the analysis: without --run it ends with 2, even
    // though all its other fields are valid.
    EXPECT_EQ(cli({u"report"_s, two, u"--operator"_s, u"Иванова"_s, u"--date"_s, u"2026-12-16"_s,
                   u"--all"_s, u"-o"_s, out})
                  .exit_code,
              2);

    // One run needs no choice; --run is for RDML files only.
    const QString one = kt::test::rdml_from_export(dir, plate, u"one.RDML"_s);
    // The extension is written in capitals here, so this also checks that an RDML file is
    // recognised whatever the case of its extension. Naming the only run is allowed as well, while
    // --run with a text export is refused.
    EXPECT_EQ(cli({u"analyze"_s, one}).exit_code, 0);
    EXPECT_EQ(cli({u"analyze"_s, one, u"--run"_s, u"Exp1/Run1"_s}).exit_code, 0);
    EXPECT_EQ(cli({u"analyze"_s, plate, u"--run"_s, u"Exp1/Run1"_s}).exit_code, 2);
    // A damaged RDML file is the load's failure (code 100), not a usage error.
    const QString broken = kt::test::write_file(dir, u"broken.rdml"_s, "PK\x03\x04garbage");
    // The file begins with the four signature bytes of a zip entry and continues with text that is
    // no archive. In the literal the letter "g" ends the \x04 escape because it is not a
    // hexadecimal digit; a word starting with a to f would be swallowed into the escape.
    const QJsonObject o = analyze_json(broken, 1);
    EXPECT_EQ(o[u"last_error"_s].toInt(), -1);
}

// Ids may hold "/": a label that names two runs is refused, and the numbers tell them apart.
// Verifies: REQ-IMP-008
TEST(Cli, RunLabelNamingSeveralRunsIsRefused) {
    QTemporaryDir dir;
    kt::test::FixtureRun first;
    // Joined with "/", experiment "A/B" with run "C" and experiment "A" with run "B/C" both give
    // the label A/B/C. The label alone therefore cannot decide, and the tool must refuse instead
    // of taking the first match.
    first.experiment = u"A/B"_s;
    first.run = u"C"_s;
    first.rows =
        kt::test::export_rows(kt::test::example_path(u"qc_failure_ntc_contaminated.txt"_s));
    kt::test::FixtureRun second;
    second.experiment = u"A"_s;
    second.run = u"B/C"_s;
    second.rows = kt::test::export_rows(kt::test::example_path(u"abi7500_full_plate.txt"_s));
    const QString two = kt::test::write_file(
        dir, u"two.rdml"_s, kt::test::rdml_zip(kt::test::rdml_xml({first, second})));
    const CliRun r = cli({u"analyze"_s, two, u"--run"_s, u"A/B/C"_s});
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_TRUE(r.err.contains("names several runs")) << r.err.toStdString();
    EXPECT_TRUE(r.err.endsWith("  1  A/B/C\n  2  A/B/C\n")) << r.err.toStdString();
    // The first run fails its quality control and the second passes, so code 0 shows that number 2
    // really reached the second run despite the identical labels.
    EXPECT_EQ(cli({u"analyze"_s, two, u"--run"_s, u"2"_s}).exit_code, 0);
}

// The channels of one plate written as runs: read together without a question when they are
// all the file holds, offered as one numbered choice beside other runs.
// Verifies: REQ-IMP-008, REQ-IMP-007
TEST(Cli, ChannelRunsAreOneChoice) {
    QTemporaryDir dir;
    kt::test::FixtureRun plate;
    plate.rows = kt::test::export_rows(kt::test::example_path(u"abi7500_full_plate.txt"_s));
    const QList<kt::test::FixtureRun> channels = kt::test::channel_runs(plate);
    // The archive holds nothing but the channels of one plate, so the analysis puts them together
    // and passes without --run.
    const QString alone = kt::test::write_file(
        dir, u"alone.rdml"_s, kt::test::cfx_archive(kt::test::rdml_xml(channels), u"Exp1"_s));
    EXPECT_EQ(analyze_json(alone, 0)[u"last_error"_s].toInt(), 0);

    // The whole plate is added again under a second experiment. Now there is more than one thing
    // to choose from, and the tool has to ask.
    kt::test::FixtureRun other = plate;
    other.experiment = u"Exp2"_s;
    const QString with_other = kt::test::write_file(
        dir, u"other.rdml"_s, kt::test::rdml_zip(kt::test::rdml_xml(channels + QList{other})));
    const CliRun listed = cli({u"analyze"_s, with_other});
    EXPECT_EQ(listed.exit_code, 2);
    // Single runs come first in file order and the joined plate is numbered after them, so it is
    // number 4 behind three runs. The VIC run stays in the list with its reason: leaving it out
    // would shift the numbers of the runs behind it.
    EXPECT_TRUE(listed.err.endsWith(
        "  1  Exp1/Run1_FAM\n  2  Exp1/Run1_VIC  (cannot be analysed: no target of the kit)\n"
        "  3  Exp2/Run1\n"
        "  4  Exp1: all channels (Run1_FAM + Run1_VIC)\n"))
        << listed.err.toStdString();
    EXPECT_EQ(cli({u"analyze"_s, with_other, u"--run"_s, u"4"_s}).exit_code, 0);
    // One channel alone lacks the other: the analysis says so.
    EXPECT_EQ(cli({u"analyze"_s, with_other, u"--run"_s, u"1"_s}).exit_code, 1);
}

// Run ids come from the file: listed for the user, they never reach the terminal raw.
// Verifies: REQ-MSG-002
TEST(Cli, RunListShowsControlCharactersAsEscapes) {
    QTemporaryDir dir;
    const QString plate = kt::test::example_path(u"abi7500_full_plate.txt"_s);
    kt::test::FixtureRun first;
    first.rows = kt::test::export_rows(plate);
    kt::test::FixtureRun second = first;
    // XML cannot carry ESC or BEL, but it can carry the C1 control CSI, a line feed (which
    // would draw a run that is not there) and a right-to-left override.
    second.run = u"Run\u009B2J\n  3  Exp1/Run3\u202E\u200B"_s;
    const QString two = kt::test::write_file(
        dir, u"two.rdml"_s, kt::test::rdml_zip(kt::test::rdml_xml({first, second})));

    const CliRun r = cli({u"analyze"_s, two});
    EXPECT_EQ(r.exit_code, 2);
    // The check is made on decoded text, not on bytes. In UTF-8 the byte 0x9B also occurs inside
    // ordinary characters, for example as the second byte of the Cyrillic "Л", so a search in the
    // raw bytes could hit harmless text.
    EXPECT_FALSE(QString::fromUtf8(r.err).contains(QChar(0x9B)));
    // Each unwanted character becomes its code point between the brackets U+27E8 and U+27E9. The
    // line feed is written as U+000A too, so the forged "3  Exp1/Run3" stays inside the line of
    // run 2.
    EXPECT_TRUE(QString::fromUtf8(r.err).endsWith(
        u"  2  Exp1/Run\u27E8U+009B\u27E92J\u27E8U+000A\u27E9  3  Exp1/Run3\u27E8U+202E\u27E9"
        u"\u27E8U+200B\u27E9\n"_s))
        << r.err.toStdString();
}

// Verifies: REQ-OUT-001
TEST(Cli, CsvForALabSystem) {
    const CliRun ok =
        cli({u"analyze"_s, kt::test::fixture_path(u"results/formula_and_quote_names.txt"_s),
             u"--csv"_s});
    EXPECT_EQ(ok.exit_code, 0) << ok.err.toStdString();
    // Compared byte for byte with the stored file, including the byte order mark, the line ends
    // and the quoting. A change in the CSV format needs a new stored file.
    EXPECT_EQ(ok.out, read_all(kt::test::fixture_path(u"results/formula_and_quote_names.csv"_s)));

    // One input fails its quality control and the other cannot be read. Both leave a CSV that is
    // still well formed, with the header and no rows, so an importer sees an empty result and not
    // a broken file.
    for (const QString& failing : {kt::test::example_path(u"qc_failure_ntc_contaminated.txt"_s),
                                   u"/nonexistent/run.txt"_s}) {
        const CliRun r = cli({u"analyze"_s, failing, u"--csv"_s});
        EXPECT_EQ(r.exit_code, 1);
        EXPECT_EQ(r.out, CSV_HEADER);
        // HL7 has no empty message: nothing at all is printed.
        const CliRun hl7 = cli({u"analyze"_s, failing, u"--hl7"_s});
        EXPECT_EQ(hl7.exit_code, 1);
        EXPECT_TRUE(hl7.out.isEmpty());
    }
}

// HL7 messages on standard output, one per sample, are journaled with their digest.
// Verifies: REQ-OUT-004, REQ-JOUR-001
TEST(Cli, Hl7OutputIsJournaled) {
    QTemporaryDir home;
    const QString plate = kt::test::example_path(u"abi7500_full_plate.txt"_s);
    const CliRun ok = cli({u"analyze"_s, plate, u"--hl7"_s}, home.path());
    EXPECT_EQ(ok.exit_code, 0) << ok.err.toStdString();
    EXPECT_TRUE(ok.out.startsWith("MSH|^~\\&|Kestrin Tolvane|"));
    // The first message has no carriage return in front of it, so ten messages give nine matches.
    EXPECT_EQ(ok.out.count("\rMSH|"), 9);  // ten samples
    // HL7 ends its segments with a carriage return alone. A line feed here would mean that the
    // output had gone through text mode or got a line end of its own.
    EXPECT_FALSE(ok.out.contains('\n'));
    const QList<QJsonObject> lines = journal_lines(home.path());
    // The load is journaled first and the output second, so entry 1 is the one about the messages.
    // ASSERT stops the test here because the indexing below needs both entries.
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[1][u"event"_s].toString(), u"hl7"_s);
    EXPECT_EQ(lines[1][u"sha256"_s].toString(), sha256_of(plate));
    // The digest covers exactly the bytes that reached standard output. That is why cli() must
    // leave the output of --hl7 untouched on Windows: a replaced line end would change the hash.
    EXPECT_EQ(
        lines[1][u"hl7_sha256"_s].toString(),
        QString::fromLatin1(QCryptographicHash::hash(ok.out, QCryptographicHash::Sha256).toHex()));
}

// The CSV on standard output is journaled with the file it went to.
// Verifies: REQ-OUT-001, REQ-JOUR-001
TEST(Cli, CsvOutputIsJournaled) {
    QTemporaryDir home;
    const QString plate = kt::test::example_path(u"abi7500_full_plate.txt"_s);
    const QString csv = home.filePath(u"results.csv"_s);
    // Started directly and not through cli(), because standard output has to go to a real file.
    // With a pipe there would be no path for the tool to record.
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kt::test::DATA_HOME_VARIABLE), home.path());
    p.setProcessEnvironment(env);
    p.setStandardOutputFile(csv);
    p.start(QStringLiteral(KT_CLI_PATH), {u"analyze"_s, plate, u"--csv"_s});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0);
    const QList<QJsonObject> lines = journal_lines(home.path());
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[1][u"event"_s].toString(), u"csv"_s);
    // The path is not given on the command line: the tool has to find out by itself which file its
    // standard output was redirected to.
    EXPECT_EQ(lines[1][u"path"_s].toString(), csv);
    EXPECT_EQ(lines[1][u"sha256"_s].toString(), sha256_of(plate));
    // Hashing the file after the process has ended shows that the journaled digest covers the
    // complete CSV, header and byte order mark included.
    EXPECT_EQ(lines[1][u"csv_sha256"_s].toString(), sha256_of(csv));
}

// Names that the CSV or the HL7 messages would write alike refuse them, naming both, and
// nothing is printed or journaled; names that only an escape tells apart are both kept.
// Verifies: REQ-OUT-001, REQ-OUT-004
TEST(Cli, NamesWrittenAlikeRefuseTheCsvAndTheHl7) {
    // One output format with a pair of names that must both be kept and the text that tells the
    // user nothing was made. The pairs look like collisions but are not. In HL7, for example, the
    // separator in "a|b" is written as \F\, and the backslashes of the literal name "a\F\b" are
    // escaped in turn, so the two stay different.
    struct Case {
        QString option;
        QByteArray kept_first, kept_second;  // written apart by the format's own escapes
        QString not_made;
    };
    const QList<Case> cases = {
        {u"--csv"_s, "=1", "'=1", u"Файл CSV не создан"_s},
        {u"--hl7"_s, "a|b", "a\\F\\b", u"Сообщения HL7 не созданы"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option.toStdString());
        QTemporaryDir home;
        // The names are changed in the bytes of a real export. The tabs on both sides restrict
        // each replacement to a whole cell, so "S01" inside a longer text is left alone.
        QByteArray bytes = read_all(kt::test::example_path(u"abi7500_full_plate.txt"_s));
        bytes.replace("\tS01\t", "\t" + c.kept_first + "\t")
            .replace("\tS02\t", "\t" + c.kept_second + "\t");
        // Builds the true collision. S03 becomes S, a zero width space and 4; S04 becomes a name
        // that spells out the escape the tool would write for that space. Both would be printed as
        // the same text. The first literal is split after \x8B because the 4 behind it would
        // otherwise be read as part of the hexadecimal escape.
        bytes
            .replace("\tS03\t",
                     "\tS\xE2\x80\x8B"
                     "4\t")
            .replace("\tS04\t", "\tS\u27E8U+200B\u27E94\t");
        const QString input = kt::test::write_file(home, u"run.txt"_s, bytes);
        const CliRun refused = cli({u"analyze"_s, input, c.option}, home.path());
        EXPECT_EQ(refused.exit_code, 1);
        EXPECT_TRUE(refused.out.isEmpty());
        const QString err = QString::fromUtf8(refused.err);
        // The message names the colliding sample between guillemets in its escaped form, so the
        // user can see the invisible character.
        EXPECT_TRUE(err.contains(u"\u00ABS\u27E8U+200B\u27E94\u00BB"_s)) << err.toStdString();
        EXPECT_TRUE(err.contains(c.not_made)) << err.toStdString();
        // The harmless pair must not be reported. A check that compared names before the format's
        // own escapes were applied correctly could blame it as well.
        EXPECT_FALSE(err.contains(QString::fromUtf8(c.kept_first))) << err.toStdString();
        EXPECT_EQ(journal_lines(home.path()).size(), 1);  // the load only
    }
}

// The export's digest travels into the JSON, the protocol's metadata and the journal.
// Verifies: REQ-PROT-004, REQ-JOUR-001, REQ-PLAT-004
TEST(Cli, ExportDigestInJsonPdfMetadataAndJournal) {
    QTemporaryDir home;
    const QString plate = kt::test::example_path(u"abi7500_full_plate.txt"_s);
    const QString digest = sha256_of(plate);
    ASSERT_EQ(digest.size(), 64);

    const QJsonObject analysed = analyze_json(plate, 0, home.path());
    EXPECT_EQ(analysed[u"sha256"_s].toString(), digest);
    const QJsonObject missing = analyze_json(u"/nonexistent/run.txt"_s, 1, home.path());
    // isNull is true only for a key that is present with the value null, not for an absent one.
    // The digest of an unread file is therefore written as null, while the controls in the next
    // check are left out altogether.
    EXPECT_TRUE(missing[u"sha256"_s].isNull());
    EXPECT_FALSE(missing.contains(u"controls"_s));

    const QString pdf = home.filePath(u"by sample.pdf"_s);
    const CliRun report = cli({u"report"_s, plate, u"--operator"_s, u" Петров <&> "_s, u"--date"_s,
                               u"2026-12-16"_s, u"--by-sample"_s, u"-o"_s, pdf},
                              home.path());
    ASSERT_EQ(report.exit_code, 0) << report.err.toStdString();
    // A word from the journal warning in standard error would mean that the entry was not written,
    // and the checks on the journal below would fail for that reason.
    EXPECT_FALSE(report.err.contains("Журнал")) << report.err.toStdString();

    // The metadata is XML, so the operator "Петров <&>" must appear there as "Петров
    // &lt;&amp;&gt;", with the surrounding blanks removed. The same name is stored in the journal
    // unescaped, as checked further down.
    const QString meta = program_output(u"pdfinfo"_s, {u"-meta"_s, pdf});
    EXPECT_TRUE(meta.contains(u"<kt:ExportFile>abi7500_full_plate.txt</kt:ExportFile>"_s))
        << meta.toStdString();
    EXPECT_TRUE(meta.contains(u"<kt:ExportSHA256>"_s + digest + u"</kt:ExportSHA256>"_s));
    EXPECT_TRUE(meta.contains(u"<kt:ProgramVersion>1.0</kt:ProgramVersion>"_s));
    EXPECT_TRUE(meta.contains(u"<kt:ProgramBuild>"_s + kt::build_id() + u"</kt:ProgramBuild>"_s));
    EXPECT_TRUE(meta.contains(u"<kt:Operator>Петров &lt;&amp;&gt;</kt:Operator>"_s));
    EXPECT_TRUE(meta.contains(u"<kt:StudyDate>2026-12-16</kt:StudyDate>"_s));
    const QString info = program_output(u"pdfinfo"_s, {pdf});
    EXPECT_TRUE(info.contains(u"ПО Kestrin Tolvane 1.0"_s)) << info.toStdString();

    const QList<QJsonObject> lines = journal_lines(home.path());
    // Entry 0 is the good analysis, 1 the missing file, 2 the load made by the report and 3 the
    // protocol. The checks below rely on these positions, so a further command above would shift
    // them.
    ASSERT_EQ(lines.size(), 4);  // two analyses, then the report's load and protocol
    EXPECT_EQ(lines[0][u"event"_s].toString(), u"load"_s);
    EXPECT_EQ(lines[0][u"sha256"_s].toString(), digest);
    // The journal keeps the controls the JSON showed.
    EXPECT_EQ(lines[0][u"controls"_s], analysed[u"controls"_s]);
    EXPECT_TRUE(analysed[u"controls"_s][u"passed"_s].toBool());
    EXPECT_EQ(lines[1][u"last_error"_s].toInt(), -1);
    EXPECT_FALSE(lines[1].contains(u"controls"_s));
    EXPECT_TRUE(lines[1][u"sha256"_s].isNull());
    EXPECT_EQ(lines[2][u"path"_s].toString(), plate);
    const QJsonObject protocol = lines[3];
    EXPECT_EQ(protocol[u"event"_s].toString(), u"protocol"_s);
    EXPECT_EQ(protocol[u"kind"_s].toString(), u"by-sample"_s);
    EXPECT_EQ(protocol[u"path"_s].toString(), pdf);
    EXPECT_EQ(protocol[u"operator"_s].toString(), u"Петров <&>"_s);
    EXPECT_EQ(protocol[u"date"_s].toString(), u"2026-12-16"_s);
    EXPECT_EQ(protocol[u"sha256"_s].toString(), digest);
    // The journal names the PDF by the digest of the finished file. Anything written to the PDF
    // after hashing would make the two differ.
    EXPECT_EQ(protocol[u"pdf_sha256"_s].toString(), sha256_of(pdf));
    for (const QJsonObject& line : lines) {
        EXPECT_EQ(line[u"build"_s].toString(), kt::build_id());
    }
}

// One file of two plates gives two protocols alike but for the plate: each one's metadata
// and journal entry name the run it reports, and so do `journal` and `journal --check`.
// Verifies: REQ-PROT-004, REQ-IMP-008
TEST(Cli, ProtocolsOfTwoRunsOfOneFileNameTheirRun) {
    QTemporaryDir home;
    kt::test::FixtureRun first;
    first.rows = kt::test::export_rows(kt::test::example_path(u"abi7500_full_plate.txt"_s));
    // Both runs carry the same rows, so nothing in the results can tell the two protocols apart.
    // Only the run name does, which is what the metadata and the journal are checked for.
    kt::test::FixtureRun second = first;
    second.run = u"Run2"_s;
    const QString two = kt::test::write_file(
        home, u"two.rdml"_s, kt::test::rdml_zip(kt::test::rdml_xml({first, second})));

    for (const QString& run : {u"Exp1/Run1"_s, u"Exp1/Run2"_s}) {
        // The slash of the label would be taken as a folder, so "Exp1/Run1" becomes the file name
        // "Exp1-Run1.pdf". The label in the metadata and the journal keeps its slash.
        const QString pdf = home.filePath(QString(run).replace(u'/', u'-') + u".pdf"_s);
        const CliRun report = cli({u"report"_s, two, u"--operator"_s, u"Иванова"_s, u"--date"_s,
                                   u"2026-12-16"_s, u"--all"_s, u"-o"_s, pdf, u"--run"_s, run},
                                  home.path());
        ASSERT_EQ(report.exit_code, 0) << report.err.toStdString();
        const QString meta = program_output(u"pdfinfo"_s, {u"-meta"_s, pdf});
        EXPECT_TRUE(meta.contains(u"<kt:RdmlRun>"_s + run + u"</kt:RdmlRun>"_s))
            << meta.toStdString();
        const QString info = program_output(u"pdfinfo"_s, {pdf});
        EXPECT_TRUE(info.contains(u"Протокол (запуск RDML: "_s + run + u')')) << info.toStdString();
        const QJsonObject protocol = journal_lines(home.path()).last();
        EXPECT_EQ(protocol[u"event"_s].toString(), u"protocol"_s);
        EXPECT_EQ(protocol[u"rdml_choice"_s].toString(), run);
        EXPECT_EQ(protocol[u"pdf_sha256"_s].toString(), sha256_of(pdf));
    }
    // The run is chosen by its number here, but the journal must record the label "Exp1/Run2": a
    // number means something only beside the list it came from.
    const CliRun csv = cli({u"analyze"_s, two, u"--csv"_s, u"--run"_s, u"2"_s}, home.path());
    ASSERT_EQ(csv.exit_code, 0) << csv.err.toStdString();
    EXPECT_EQ(journal_lines(home.path()).last()[u"rdml_choice"_s].toString(), u"Exp1/Run2"_s);

    const QString table = QString::fromUtf8(cli({u"journal"_s}, home.path()).out);
    EXPECT_EQ(table.count(u"run Exp1/Run1"_s), 2) << table.toStdString();  // load, protocol
    EXPECT_EQ(table.count(u"run Exp1/Run2"_s), 4) << table.toStdString();  // and load, csv
    const QString check = QString::fromUtf8(cli({u"journal"_s, u"--check"_s}, home.path()).out);
    EXPECT_TRUE(check.contains(u"Exp1-Run1.pdf (run Exp1/Run1): "_s)) << check.toStdString();
    EXPECT_TRUE(check.contains(u"Exp1-Run2.pdf (run Exp1/Run2): "_s)) << check.toStdString();
}

// Verifies: REQ-JOUR-002
TEST(Cli, AJournalThatCannotBeWrittenIsAWarningOnly) {
    QTemporaryDir dir;
    // An ordinary file stands where the data folder's parent should be, so no folder can be
    // created below it. Unlike removed write permissions, this also holds for a user with
    // administrator rights.
    const QString blocker = kt::test::write_file(dir, u"not-a-folder"_s, "x");
    const QString plate = kt::test::example_path(u"abi7500_full_plate.txt"_s);

    const CliRun analyzed = cli({u"analyze"_s, plate, u"--csv"_s}, blocker + u"/data"_s);
    EXPECT_EQ(analyzed.exit_code, 0);
    // The results are printed in full although the journal failed. The sample name right after the
    // header shows that rows follow and that this is not the header-only output of a failed run.
    EXPECT_TRUE(analyzed.out.startsWith(CSV_HEADER + "S01;"));
    // The journal's path with the system's separators, as every other path the tool prints.
    const QString journal =
        QDir::toNativeSeparators(blocker + u"/data/Kestrin Tolvane/journal.jsonl"_s);
    EXPECT_TRUE(QString::fromUtf8(analyzed.err)
                    .startsWith(u"warning: Журнал не записан (%1): "_s.arg(journal)))
        << analyzed.err.toStdString();

    const QString pdf = dir.filePath(u"all.pdf"_s);
    const CliRun report = cli({u"report"_s, plate, u"--operator"_s, u"x"_s, u"--date"_s,
                               u"2024-01-01"_s, u"--all"_s, u"-o"_s, pdf},
                              blocker + u"/data"_s);
    EXPECT_EQ(report.exit_code, 0);
    EXPECT_TRUE(QFile::exists(pdf));
    // The report makes two journal entries, one for the load and one for the protocol, and each
    // failed write gives its own warning. The PDF is kept all the same.
    EXPECT_EQ(QString::fromUtf8(report.err).count(u"warning: Журнал не записан"_s), 2);
}

namespace {

// A passing run of the experiment named (each its own export) whose PKO reads `pko_o` on both wells
// of O, with KRAS exon 2 at dCq 6.
QByteArray control_run(double pko_o, const QByteArray& experiment) {
    QList<kt::test::ExportRow> rows;
    // Adds one well as two rows, the target in the FAM channel and the internal control in VIC
    // with a fixed Cq of 26. A Cq of 0 stands for "no amplification" and is written as an empty
    // cell, which is what the NTC wells need.
    const auto well = [&rows](const char* id, const char* sample, const char* target, double cq) {
        rows.append({id, sample, target, "FAM", cq > 0 ? QByteArray::number(cq) : QByteArray()});
        rows.append({id, sample, "IPC", "VIC", "26"});
    };
    well("A1", "PKO", "O", pko_o);
    well("B1", "PKO", "O", pko_o);
    // Tied to the value of O so that dCq stays at 6 whatever the caller passes: with 24.5 for O
    // the target reads 30.5. Only the quantity for O moves between runs, not the delta.
    well("C1", "PKO", "KRAS ex2", pko_o + 6);
    well("D1", "PKO", "KRAS ex2", pko_o + 6);
    well("A2", "NTC", "O", 0);
    well("B2", "NTC", "KRAS ex2", 0);
    well("A3", "S1", "O", 25);
    well("B3", "S1", "KRAS ex2", 30);
    // The experiment name makes the exports differ in their bytes. Runs with the same Cq values
    // would otherwise have the same digest and count as one run loaded again.
    return kt::test::abi_export(rows, experiment);
}

// The extra arguments follow --json and may be options or paths of journals. On a failure that is
// expected the parsed object may be empty, so callers that pass another exit code ignore the
// return value.
QJsonObject qc_history_json(const QStringList& args, const QString& home, int expected_exit = 0) {
    const CliRun r = cli(QStringList{u"qc-history"_s, u"--json"_s} + args, home);
    EXPECT_EQ(r.exit_code, expected_exit) << r.err.toStdString();
    return QJsonDocument::fromJson(r.out).object();
}

// Finds a quantity by its key, such as "pko_cq:O". An unknown key gives an empty object, in which
// each later lookup is undefined, so the comparisons in the test fail instead of crashing.
QJsonObject quantity(const QJsonObject& history, const QString& key) {
    for (const QJsonValue q : history[u"quantities"_s].toArray()) {
        if (q[u"key"_s].toString() == key) {
            return q.toObject();
        }
    }
    return {};
}

}  // namespace

// The examples and synthetic loads journaled by the tool, then read back as the history.
// Verifies: REQ-QC-008
TEST(Cli, QcHistoryOfTheJournaledLoads) {
    QTemporaryDir home;
    // The lot is entered before the first load, so the loads below belong to it. The blanks around
    // the name are dropped, as the lot read back further down shows.
    EXPECT_EQ(cli({u"journal"_s, u"lot"_s, u" A-17 "_s}, home.path()).exit_code, 0);
    const QStringList examples{u"abi7500_full_plate.txt"_s, u"cfx96_run.csv"_s,
                               u"cfx96_rus_run.csv"_s, u"qc_failure_ntc_contaminated.txt"_s};
    // The exit codes are not checked here because the last example fails its quality control on
    // purpose. It must still appear among the runs of the history.
    for (const QString& example : examples) {
        cli({u"analyze"_s, kt::test::example_path(example)}, home.path());
    }
    // Twenty passed runs of PKO O around 24 (SD 0.1), then one at 24.5: 1-3s.
    for (int i = 0; i < 20; ++i) {
        const QString run = kt::test::write_file(
            home, u"run%1.txt"_s.arg(i), control_run(i % 2 ? 24.1 : 23.9, QByteArray::number(i)));
        cli({u"analyze"_s, run}, home.path());
    }
    const QString high = kt::test::write_file(home, u"high.txt"_s, control_run(24.5, "high"));
    cli({u"analyze"_s, high}, home.path());
    cli({u"analyze"_s, kt::test::example_path(examples[0])}, home.path());  // again
    // Loaded again, the run beyond 3 SD is named to the operator; the example is not.
    EXPECT_EQ(analyze_json(high, 0, home.path())[u"control_warnings"_s].toArray(),
              QJsonArray{u"Контроль PKO: нарушено правило 1-3s по мишени \"O\""_s});
    // This load comes after the one of the high run, and the order matters: a repeated run stands
    // at its latest load, so the example must be the last run in the history and the high run the
    // one before it.
    EXPECT_EQ(
        analyze_json(kt::test::example_path(examples[0]), 0, home.path())[u"control_warnings"_s]
            .toArray(),
        QJsonArray{});

    QJsonObject history = qc_history_json({}, home.path());
    EXPECT_EQ(history[u"lot"_s].toString(), u"A-17"_s);
    EXPECT_EQ(history[u"lots"_s][0][u"lot"_s].toString(), u"A-17"_s);
    const QJsonArray runs = history[u"runs"_s].toArray();
    // Four examples, twenty runs around 24 and the high one make 25. The tool made 28 loads in
    // all, since the first example was loaded three times and the high run twice.
    ASSERT_EQ(runs.size(), 4 + 21);  // a run loaded again counts once, at its latest load
    EXPECT_TRUE(runs.last()[u"file"_s].toString().endsWith(examples[0]));
    EXPECT_EQ(runs[runs.size() - 2][u"file"_s].toString(), high);
    EXPECT_EQ(history[u"loads_without_controls"_s].toInt(), 0);

    QJsonObject o = quantity(history, u"pko_cq:O"_s);
    EXPECT_EQ(o[u"limits"_s][u"source"_s].toString(), u"runs"_s);
    // The examples are the lot's first passed runs: the first 20 are three examples and 17
    // synthetic runs.
    EXPECT_EQ(o[u"limits"_s][u"runs_used"_s].toInt(), 20);
    // One point fewer than there are runs. The contaminated run is listed among the runs but gives
    // no point for this quantity.
    EXPECT_EQ(o[u"points"_s].toArray().size(), 24);  // the NTC-contaminated run has no mean
    const QJsonArray violations = history[u"violations"_s].toArray();
    ASSERT_FALSE(violations.isEmpty());
    bool high_rejected = false;
    // Looks for one certain violation instead of comparing the whole list: the high run, for the
    // Cq of O, marked as a rejection. Other rules may report further points without breaking the
    // test.
    for (const QJsonValue v : violations) {
        high_rejected |= v[u"file"_s].toString() == high && v[u"quantity"_s] == u"pko_cq:O"_s &&
                         v[u"rejection"_s].toBool();
    }
    EXPECT_TRUE(high_rejected) << QJsonDocument(violations).toJson().toStdString();

    // The lab's limits, journaled by the tool, stand over the runs'.
    EXPECT_EQ(
        cli({u"journal"_s, u"limits"_s, u"A-17"_s, u"pko_cq:O"_s, u"24"_s, u"0.1"_s}, home.path())
            .exit_code,
        0);
    // Each line spoils one argument: a quantity that does not exist, an SD of zero, and a lot name
    // with an invisible zero width space. All are refused as usage errors, and the valid limits
    // entered before must still stand, as the next check shows.
    for (const QStringList& bad : {QStringList{u"A-17"_s, u"nothing"_s, u"24"_s, u"0.1"_s},
                                   QStringList{u"A-17"_s, u"pko_cq:O"_s, u"24"_s, u"0"_s},
                                   QStringList{u"A\u200B17"_s, u"pko_cq:O"_s, u"24"_s, u"1"_s}}) {
        EXPECT_EQ(cli(QStringList{u"journal"_s, u"limits"_s} + bad, home.path()).exit_code, 2)
            << bad.join(u' ').toStdString();
    }
    // The history is asked again because limits are worked out at reading time from the journal.
    // The same runs now come with the lab's SD of exactly 0.1 and not with the one computed from
    // the runs.
    o = quantity(qc_history_json({}, home.path()), u"pko_cq:O"_s);
    EXPECT_EQ(o[u"limits"_s][u"source"_s].toString(), u"lab"_s);
    EXPECT_DOUBLE_EQ(o[u"limits"_s][u"sd"_s].toDouble(), 0.1);

    // Another PC's journal read with this one; a named journal that is missing fails.
    const QString own = home.filePath(u"Kestrin Tolvane/journal.jsonl"_s);
    const QString other = kt::test::write_file(
        home, u"other.jsonl"_s,
        R"({"event":"load","time":"2020-01-01T00:00:00.000Z","sha256":"old","path":"/x.txt","last_error":0})"
        "\n");
    // An empty lot selects loads made before a lot was entered. The journal of this test has none,
    // and the single entry of the other one has no controls. So the list of runs is empty and the
    // counter for loads without controls shows 1.
    history = qc_history_json({u"--lot"_s, u""_s, own, other}, home.path());
    EXPECT_TRUE(history[u"runs"_s].toArray().isEmpty());  // nothing before the lot has controls
    EXPECT_EQ(history[u"loads_without_controls"_s].toInt(), 1);
    qc_history_json({own, home.filePath(u"missing.jsonl"_s)}, home.path(), 1);

    const CliRun csv = cli({u"qc-history"_s, u"--csv"_s}, home.path());
    EXPECT_EQ(csv.exit_code, 0);
    EXPECT_TRUE(
        csv.out.startsWith("\xEF\xBB\xBFtime;file;sha256;rdml_run;lot;passed;quantity;value;mean;"
                           "sd;limits;rules\r\n"));
    // The row of the high run with the lab's limits: value 24.5, mean 24, SD 0.1, which puts it
    // five SD above the mean.
    EXPECT_TRUE(csv.out.contains(";pko_cq:O;24.5;24;0.1;lab;"));
    // The auditor's report: the lot and period in its title, the limits' source, the rule.
    const QString pdf = home.filePath(u"qc.pdf"_s);
    const CliRun report = cli({u"qc-history"_s, u"--pdf"_s, pdf}, home.path());
    ASSERT_EQ(report.exit_code, 0) << report.err.toStdString();
    const QString text = program_output(u"pdftotext"_s, {u"-layout"_s, pdf, u"-"_s});
    EXPECT_TRUE(text.contains(u"Контроль по запускам: серия набора «A-17», период с "_s))
        << text.toStdString();
    EXPECT_TRUE(text.contains(u"Границы введены лабораторией"_s));
    EXPECT_TRUE(text.contains(u"high.txt"_s));
    EXPECT_TRUE(text.contains(u"отклонение"_s));
    // Never over a journal it reads.
    const QByteArray journal = read_all(own);
    // Written over its own journal, the report would destroy the record it is drawn from. Both the
    // default journal and one named on the command line must be refused with code 1, and the
    // comparison below shows that the first was not touched.
    EXPECT_EQ(cli({u"qc-history"_s, u"--pdf"_s, own}, home.path()).exit_code, 1);
    EXPECT_EQ(cli({u"qc-history"_s, u"--pdf"_s, other, other}, home.path()).exit_code, 1);
    EXPECT_EQ(read_all(own), journal);
    // There is no month 13, so the date is rejected as a usage error before any history is
    // printed.
    EXPECT_EQ(
        cli({u"qc-history"_s, u"--json"_s, u"--from"_s, u"2026-13-01"_s}, home.path()).exit_code,
        2);
}

// The installation check from the terminal: every case passes, the record is written where
// asked (or into the documents folder), and the journal gets one entry, for the record.
// Verifies: REQ-PLAT-005, REQ-JOUR-001
TEST(Cli, VerifyInstallationWritesTheRecordAndOneJournalEntry) {
    QTemporaryDir home;
    const QString record = home.filePath(u"record.pdf"_s);
    // The data folder is a subfolder beside the record, not the temporary folder itself. The
    // listing at the end can then show that the command left exactly these two things behind.
    const CliRun r = cli({u"verify-installation"_s, u"-o"_s, record}, home.filePath(u"data"_s));
    EXPECT_EQ(r.exit_code, 0) << r.out.toStdString() << r.err.toStdString();
    const QString out = QString::fromUtf8(r.out);
    EXPECT_TRUE(out.contains(u"R01  PASS"_s)) << out.toStdString();
    EXPECT_FALSE(out.contains(u"FAIL"_s));
    EXPECT_TRUE(out.contains(u"проверка ПРОЙДЕНА"_s));
    EXPECT_TRUE(QFileInfo(record).isFile());
    const QList<QJsonObject> lines = journal_lines(home.filePath(u"data"_s));
    // The check analyses reference files many would expect in the journal, but only the
    // verification itself is entered. Otherwise each installation check would add loads that no
    // laboratory made.
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0][u"event"_s].toString(), u"verification"_s);
    EXPECT_EQ(lines[0][u"sha256"_s].toString(), sha256_of(record));
    EXPECT_TRUE(lines[0][u"passed"_s].toBool());
    // The control charts never count the reference loads.
    const CliRun history = cli({u"qc-history"_s, u"--json"_s}, home.filePath(u"data"_s));
    EXPECT_EQ(history.exit_code, 0) << history.err.toStdString();
    EXPECT_TRUE(QJsonDocument::fromJson(history.out).object()[u"runs"_s].toArray().isEmpty())
        << history.out.toStdString();
    // Nothing else was written: the folder holds the record and the journal's folder.
    EXPECT_EQ(QDir(home.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
              (QStringList{u"data"_s, u"record.pdf"_s}));

    // A word without an option is not taken as the output path: the record's place can be given
    // only with -o.
    EXPECT_EQ(cli({u"verify-installation"_s, u"extra.txt"_s}).exit_code, 2);
    // A folder as the output cannot be written as a file, so the command fails with 1. The journal
    // must still hold one entry, because a record that does not exist must not be journaled.
    const CliRun folder =
        cli({u"verify-installation"_s, u"-o"_s, home.path()}, home.filePath(u"data"_s));
    EXPECT_EQ(folder.exit_code, 1);
    EXPECT_EQ(journal_lines(home.filePath(u"data"_s)).size(), 1);
}

#ifndef _WIN32
// Verifies: REQ-PLAT-005
TEST(Cli, VerifyInstallationWithoutOutputWritesIntoTheDocumentsFolder) {
    QTemporaryDir home;
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // HOME moves the default documents folder into the temporary one. XDG_CONFIG_HOME points to a
    // folder that does not exist, so the settings of the user running the tests cannot send the
    // documents folder elsewhere.
    env.insert(u"HOME"_s, home.path());
    env.insert(u"XDG_CONFIG_HOME"_s, home.filePath(u"config"_s));
    env.insert(QString::fromLatin1(kt::test::DATA_HOME_VARIABLE), home.filePath(u"data"_s));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(KT_CLI_PATH), {u"verify-installation"_s});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const QStringList records = QDir(home.filePath(u"Documents"_s)).entryList(QDir::Files);
    ASSERT_EQ(records.size(), 1);
    EXPECT_TRUE(records[0].startsWith(u"Проверка установки Kestrin Tolvane "_s));
    // Without -o the user does not know where the record went, so its file name must appear in the
    // output.
    EXPECT_TRUE(QString::fromUtf8(p.readAllStandardOutput()).contains(records[0]));
}
#endif

// Verifies: REQ-JOUR-002
TEST(Cli, AJournalOnAFullDiskSaysSo) {
    // A folder on a file system with no room left, made by the Windows build's script, with
    // a journal whose next entry fits only in part.
    const QString full = qEnvironmentVariable("KT_TEST_FULL_DISK");
    // The full disk has to be prepared outside the test. Where the variable is not set the test is
    // reported as skipped, not as passed.
    if (full.isEmpty()) {
        GTEST_SKIP() << "KT_TEST_FULL_DISK names no full disk";
    }
    const QString journal = full + u"/home/Kestrin Tolvane/journal.jsonl"_s;
    const QByteArray before = read_all(journal);
    QTemporaryDir dir;
    const QString copy = dir.filePath(u"run.txt"_s);
    // The export is copied to the ordinary temporary folder, so only the journal lies on the full
    // disk and the analysis itself can succeed.
    ASSERT_TRUE(QFile::copy(kt::test::example_path(u"abi7500_full_plate.txt"_s), copy));
    const CliRun r = cli({u"analyze"_s, copy}, full + u"/home"_s);
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_TRUE(QString::fromUtf8(r.err).contains(u"): нет места на диске"_s))
        << r.err.toStdString();
    // An entry cut off in the middle would spoil the journal for later readers, one line being one
    // JSON object. The partly written bytes have to be taken back, leaving the file exactly as it
    // was.
    EXPECT_EQ(read_all(journal), before);  // no part of the entry is left behind
}

// Verifies: REQ-PROT-005, REQ-PLAT-002
TEST(Cli, AnExportOnAPathOver260CharactersIsNeverItsOwnProtocol) {
    QTemporaryDir dir;
    QString folder = dir.path();
    // Each step adds 50 characters, so a temporary path of 20 grows to 70, 120 and on to 320,
    // where the loop ends. The single folder names stay short, so only the length of the whole
    // path is put to the test.
    for (int n = 0; folder.size() <= 300; ++n) {
        folder += u"/запуск_%1_"_s.arg(n) + QString(40, u'x');
    }
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString run = folder + u"/run.txt"_s;
    ASSERT_TRUE(QFile::copy(kt::test::example_path(u"abi7500_full_plate.txt"_s), run));
    const QByteArray before = read_all(run);
    // Different spellings of one file. Comparing the path strings would catch the first and miss
    // the second, so the tool has to recognise the file itself.
    QStringList targets = {run, folder + u"/./run.txt"_s};
#ifdef _WIN32
    targets += {QDir::toNativeSeparators(run).toUpper(),
                u"\\\\?\\"_s + QDir::toNativeSeparators(run), run + u"."_s, run + u" "_s};
#endif
    for (const QString& target : targets) {
        const CliRun r = cli({u"report"_s, run, u"--operator"_s, u"x"_s, u"--date"_s,
                              u"2024-01-01"_s, u"--all"_s, u"-o"_s, target});
        EXPECT_EQ(r.exit_code, 1) << target.toStdString();
        EXPECT_TRUE(QString::fromUtf8(r.err).contains(u"это загруженный файл данных"_s))
            << target.toStdString() << ": " << r.err.toStdString();
    }
    // The export must be unchanged after all attempts. A protocol written over it would destroy
    // the data the protocol is based on.
    EXPECT_EQ(read_all(run), before);
}

#ifdef _WIN32
// Verifies: REQ-IMP-009, REQ-PLAT-002
TEST(Cli, AnExportHeldOpenWithoutSharingIsNamedSoNotMalformed) {
    QTemporaryDir dir;
    const QString run = dir.filePath(u"run.txt"_s);
    ASSERT_TRUE(QFile::copy(kt::test::example_path(u"abi7500_full_plate.txt"_s), run));
    // The share mode 0 keeps other processes from opening the file while this handle exists, as
    // some programs do with a file they have open. The handle has to stay open during the tool's
    // run and be closed before the last check and before the temporary folder is removed.
    const HANDLE holder =
        ::CreateFileW(QDir::toNativeSeparators(run).toStdWString().c_str(), GENERIC_READ, 0,
                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    const CliRun held = cli({u"analyze"_s, run});
    ::CloseHandle(holder);
    EXPECT_EQ(held.exit_code, 1);
    const QString out = QString::fromUtf8(held.out);
    EXPECT_TRUE(out.contains(u"файл открыт в другой программе"_s)) << held.out.toStdString();
    EXPECT_FALSE(out.contains(u"Неверный формат файла данных"_s));
    // The same file passes once the handle is closed, so the failure above came from the lock and
    // not from the content of the export.
    EXPECT_EQ(cli({u"analyze"_s, run}).exit_code, 0);
}
#endif
