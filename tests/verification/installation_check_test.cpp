/*
 * Checks the installation check itself, which runs reference cases and compares what the program
 * gives with what each case expects. check_installation() uses the built-in set or one passed in,
 * and returns a verdict with mismatches per case and one overall result, which
 * check_verdict_text() puts into words. Tests that need a failure change one value in a set, or in
 * a finished check, and look for that change in the result. The record tests save a PDF and read
 * back the file and the journal. They set up a temporary data home first, because the journal is
 * read from there.
 */
#include "verification/installation_check.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QTemporaryDir>
#include <functional>

#include "model/target_catalogue.h"
#include "support/data_home.h"
#include "support/poppler.h"
#include "version/version.h"

using namespace Qt::StringLiterals;

namespace kt {
namespace {

// EXPECT rather than ASSERT, since ASSERT can only be used in a function returning void. If the
// set can't be read, the failure is noted and the caller goes on with an empty set.
ReferenceSet builtin() {
    const std::optional<ReferenceSet> set = builtin_reference_set();
    EXPECT_TRUE(set.has_value());
    return set.value_or(ReferenceSet{});
}

// Returns a pointer into set.cases, or null when no case has the id. It holds only as long as the
// set lives and its list of cases is not changed.
const ReferenceCase* case_of(const ReferenceSet& set, const QString& id) {
    for (const ReferenceCase& c : set.cases) {
        if (c.id == id) {
            return &c;
        }
    }
    return nullptr;
}

// Verifies: REQ-PLAT-005, REQ-GENO-004, REQ-GENO-005
TEST(InstallationCheck, EveryBuiltInCasePasses) {
    const InstallationCheck check = check_installation();
    // Needed before the loop: with no cases the loop would check nothing.
    ASSERT_FALSE(check.cases.isEmpty());
    for (const CheckedCase& c : check.cases) {
        EXPECT_TRUE(c.verdict.passed)
            << c.id.toStdString() << ": " << c.verdict.mismatches.join(u"; "_s).toStdString();
    }
    EXPECT_TRUE(check.passed);
    EXPECT_TRUE(check_verdict_text(check).startsWith(u"проверка ПРОЙДЕНА"_s));
}

// The set must hold what a lab's verification asks for: every call, every stop and warning of
// the QC stages, every layout, and a refused file.
// Verifies: REQ-PLAT-005
TEST(InstallationCheck, TheSetCoversEveryCallStopAndLayout) {
    const ReferenceSet set = builtin();
    QSet<QString> calls;
    QSet<int> codes;
    QSet<QString> files;
    // The pane texts of all cases are gathered into one string. The search below shows that a
    // warning occurs somewhere in the set, not in which case.
    QString panes;
    for (const ReferenceCase& c : set.cases) {
        for (const auto& row : c.calls) {
            for (const QString& code : row) {
                calls.insert(code);
            }
        }
        codes.insert(c.last_error);
        // Takes the part after the last dot: "cfx96_calls.csv" gives "csv".
        files.insert(c.file.section(u'.', -1));
        panes += c.samples_pane.join(u'\n') + c.qc_pane.join(u'\n');
    }
    // Compared as whole sets, so an unexpected call code fails as much as a missing one. The
    // result codes below only have to be present; others may occur.
    EXPECT_EQ(calls, (QSet<QString>{QC_MUT, QC_REF, QC_FAILURE, QC_NOT_LOADED}));
    // IPC of a control on O, NTC on O, PKO of O missing, PKO of O late, PKO of O spread,
    // nothing left, a refused file.
    for (const int code : {0, 34, 49, 38, 110, 111, 500, 52}) {
        EXPECT_TRUE(codes.contains(code)) << code;
    }
    for (const QString& warning :
         {u"контрольный образец \"PKO\" не соответствует норме по Мишени \"IPC\""_s,
          u"исследуемый образец не соответствует норме по Мишени \"IPC\""_s,
          u"Контрольный образец NTC не соответствует норме по Мишени \"BRAF"_s,
          u"Контрольный образец PKO не соответствует норме по Мишени \"KRAS ex3"_s,
          u"образцы PKO были выполнены без повторов"_s,
          u"по Мишени BRAF с.600 согласно инструкции"_s}) {
        EXPECT_TRUE(panes.contains(warning)) << warning.toStdString();
    }
    EXPECT_EQ(files, (QSet<QString>{u"txt"_s, u"csv"_s, u"rdml"_s}));
    for (const QString& file :
         {u"abi7500_calls.txt"_s, u"cfx96_calls.csv"_s, u"cfx96_rus_utf8_calls.csv"_s,
          u"cfx96_rus_cp1251_calls.csv"_s, u"cfx96_channel_runs_calls.rdml"_s,
          u"rdml10_positions_calls.rdml"_s, u"refused.txt"_s}) {
        // A file counts as covered when some case uses it and its content can also be fetched from
        // the built-in exports.
        const auto it = std::find_if(set.cases.begin(), set.cases.end(),
                                     [&](const ReferenceCase& c) { return c.file == file; });
        EXPECT_NE(it, set.cases.end()) << file.toStdString();
        EXPECT_TRUE(builtin_reference_export(file).has_value()) << file.toStdString();
    }
    // The Windows-1251 export really is one: its first bytes are not UTF-8.
    const QByteArray cp1251 = builtin_reference_export(u"cfx96_rus_cp1251_calls.csv"_s).value();
    // The cast matters: where char is signed, the byte 0xCB (203) would compare as -53.
    EXPECT_EQ(quint8(cp1251.at(0)), 0xCB);  // "Л" in code page 1251
    // A name that climbs out of the exports' folder gets no content.
    EXPECT_FALSE(builtin_reference_export(u"../cases.json"_s).has_value());
}

// One expected value swapped on purpose: the check fails, and names the case and the value.
// Verifies: REQ-PLAT-005
TEST(InstallationCheck, ASwappedExpectedValueFailsNamingTheCase) {
    // Each entry gives a label for the trace, the case to change, the change itself, and the words
    // with which the resulting mismatch must begin.
    const struct {
        const char* what;
        QString id;
        std::function<void(ReferenceCase&)> swap;
        QString named;
    } swaps[] = {
        {"a call", u"R01"_s, [](ReferenceCase& c) { c.calls[u"S1"_s][KRASEXON2C1213] = QC_REF; },
         u"вызовы"_s},
        {"a QC cell", u"R10"_s, [](ReferenceCase& c) { c.qc_table[SAMPLE_NTC][9] = QC_DONE; },
         u"таблица КК, NTC"_s},
        {"a samples-pane text", u"R07"_s,
         [](ReferenceCase& c) { c.samples_pane.swapItemsAt(2, 3); }, u"панель образцов"_s},
        {"a QC-pane text", u"R15"_s, [](ReferenceCase& c) { c.qc_pane.swapItemsAt(0, 1); },
         u"панель КК"_s},
        {"a protocol line", u"R12"_s, [](ReferenceCase& c) { c.by_sample.lines.last() += u'.'; },
         u"протокол по каждому образцу"_s},
        {"a refusal", u"R09"_s, [](ReferenceCase& c) { c.all_samples.refusal.reset(); },
         u"протокол по всем образцам"_s},
        {"the code", u"R14"_s, [](ReferenceCase& c) { c.last_error = 110; }, u"код результата"_s},
    };
    for (const auto& swap : swaps) {
        SCOPED_TRACE(swap.what);
        // Taken anew for each swap. All other cases must pass below, so a change left over from an
        // earlier round would show up as a second failing case.
        ReferenceSet set = builtin();
        // case_of() hands out a const pointer; the cast lets the swap change the case inside the
        // set that is checked next.
        ReferenceCase* target = const_cast<ReferenceCase*>(case_of(set, swap.id));
        ASSERT_NE(target, nullptr);
        swap.swap(*target);
        const InstallationCheck check = check_installation(set);
        EXPECT_FALSE(check.passed);
        for (const CheckedCase& c : check.cases) {
            // Works in both directions: the changed case must fail, and each other case must still
            // pass.
            EXPECT_EQ(c.verdict.passed, c.id != swap.id) << c.id.toStdString();
            if (c.id == swap.id) {
                // Exactly one mismatch: a single wrong value must not be reported under several
                // headings.
                ASSERT_EQ(c.verdict.mismatches.size(), 1);
                EXPECT_TRUE(c.verdict.mismatches[0].startsWith(swap.named))
                    << c.verdict.mismatches[0].toStdString();
            }
        }
        // The text must end right after the id, so no other case can be listed behind it.
        EXPECT_TRUE(check_verdict_text(check).endsWith(u"не соответствуют: "_s + swap.id))
            << check_verdict_text(check).toStdString();
    }
}

// Verifies: REQ-PLAT-005
TEST(InstallationCheck, AMissingExportOrSetFailsTheCheck) {
    ReferenceSet set = builtin();
    // Only the file name is changed. The expected values stay, so the case fails for want of an
    // export.
    set.cases.first().file = u"absent.txt"_s;
    EXPECT_FALSE(check_installation(set).cases.first().verdict.passed);
    // A set of no cases proves nothing: it fails as an unreadable one.
    const InstallationCheck none = check_installation(ReferenceSet{});
    EXPECT_FALSE(none.passed);
    // The empty set still yields one failed entry, so code that walks the cases finds a failure
    // there too.
    ASSERT_EQ(none.cases.size(), 1);
    EXPECT_FALSE(none.cases[0].verdict.passed);
}

// Gives an empty string when the journal can't be opened, so a missing journal and an empty one
// look the same to the caller.
QString journal_text(const QString& home) {
    QFile file(home + u"/Kestrin Tolvane/journal.jsonl"_s);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The record read back through poppler: what the auditor reads; and its one journal entry.
// Verifies: REQ-PLAT-005, REQ-JOUR-001, REQ-PLAT-004
TEST(InstallationCheck, RecordReadsBackAndIsJournaledOnce) {
    QTemporaryDir dir;
    // Set up before the check and the save, so that the journal lands in this temporary folder,
    // the one journal_text() reads below.
    const test::DataHome home(dir.filePath(u"data"_s));
    InstallationCheck check = check_installation();
    check.cases[3].verdict.passed = false;  // one failed row, as the record would show it
    check.cases[3].verdict.mismatches = {u"вызовы: ожидалось «M», получено «P»"_s};
    // The overall result is a field of its own and does not follow the cases. It is cleared by
    // hand to agree with the failed row above; index 3 is the fourth case, R04, which the record
    // must name.
    check.passed = false;
    const QString path = dir.filePath(u"проверка.pdf"_s);
    const RecordOutcome saved = save_installation_record(check, path);
    // The text after << is evaluated only when the assertion fails, which is just when failure
    // holds a value to read.
    ASSERT_FALSE(saved.failure.has_value()) << saved.failure->toStdString();
    // Reported apart from failure: a problem with the journal is a separate outcome from a problem
    // with the PDF.
    EXPECT_FALSE(saved.journal_failure.has_value());

    // Without poppler only the look inside the PDF is left out; the journal checks below still
    // run.
    if (test::poppler_available()) {
        // The "-" makes pdftotext write to standard output instead of a file.
        const QString text = test::poppler_output(u"pdftotext"_s, {path, u"-"_s});
        for (const QString& expected : {u"Протокол проверки установки ПО Kestrin Tolvane"_s,
                                        version_with_build(),
                                        QString::fromUtf16(BUILD_COMPILER),
                                        u"Библиотека Qt"_s,
                                        u"Библиотека zlib"_s,
                                        u"Библиотека minizip"_s,
                                        u"Библиотека QCustomPlot"_s,
                                        u"Операционная система"_s,
                                        u"Имя компьютера"_s,
                                        u"Учётная запись"_s,
                                        u"Дата и время проверки"_s,
                                        u"SHA-256"_s,
                                        u"R01"_s,
                                        u"R17"_s,
                                        u"FAIL"_s,
                                        u"PASS"_s,
                                        u"проверка НЕ ПРОЙДЕНА"_s,
                                        u"не соответствуют: R04"_s,
                                        u"Проверку провёл"_s,
                                        u"Дата, подпись"_s}) {
            // simplified() turns each run of spaces and line breaks into one space, so a phrase
            // wrapped in the PDF's table still matches.
            EXPECT_TRUE(text.simplified().contains(expected.simplified()))
                << expected.toStdString();
        }
        const QString info = test::poppler_output(u"pdfinfo"_s, {path});
        EXPECT_TRUE(info.contains(u"A4"_s)) << info.toStdString();
    }

    // The journal holds one JSON object per line. Skipping empty parts keeps a newline at the end
    // from counting as a second entry.
    const QStringList lines =
        journal_text(dir.filePath(u"data"_s)).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 1);  // the reference loads are not journaled
    const QJsonObject entry = QJsonDocument::fromJson(lines[0].toUtf8()).object();
    EXPECT_EQ(entry[u"event"_s].toString(), u"verification"_s);
    // The hash is taken from the file as it lies on disk, so the entry must describe the finished
    // PDF.
    EXPECT_EQ(entry[u"sha256"_s].toString(), file_sha256(path));
    // The default is true on purpose: if the field were missing or not a boolean, it would read as
    // true and the check would fail.
    EXPECT_EQ(entry[u"passed"_s].toBool(true), false);
    EXPECT_EQ(entry[u"build"_s].toString(), build_id());
}

// Verifies: REQ-PLAT-005
TEST(InstallationCheck, TheRecordNeverReplacesTheJournalOrAFolder) {
    QTemporaryDir dir;
    const test::DataHome home(dir.filePath(u"data"_s));
    const InstallationCheck check = check_installation();
    // This save has to work first: it writes the journal entry, so the comparison at the end has
    // content to compare.
    ASSERT_FALSE(save_installation_record(check, dir.filePath(u"first.pdf"_s)).failure);
    const QString journal = journal_text(dir.filePath(u"data"_s));
    // Both targets already exist, one as the journal file and one as a folder. Each save must
    // report a failure.
    for (const QString& path : {journal_path(), dir.path()}) {
        const RecordOutcome saved = save_installation_record(check, path);
        EXPECT_TRUE(saved.failure.has_value()) << path.toStdString();
    }
    // Equal text means the journal was not overwritten, and also that the refused saves added no
    // entry.
    EXPECT_EQ(journal_text(dir.filePath(u"data"_s)), journal);
}

// Verifies: REQ-PLAT-005
TEST(InstallationCheck, TheDefaultRecordIsDatedInTheDocumentsFolder) {
    // One-digit values show the zero padding, and six different numbers show the order: 4:05:06
    // becomes 04-05-06, with dashes because a colon is not allowed in Windows file names. Only the
    // end of the path is compared, as the folder before it depends on the machine.
    const QString path = default_record_path(QDateTime(QDate(2027, 1, 2), QTime(4, 5, 6)));
    EXPECT_TRUE(path.endsWith(u"/Проверка установки Kestrin Tolvane 2027-01-02 04-05-06.pdf"_s))
        << path.toStdString();
}

}  // namespace
}  // namespace kt
