/*
 * Checks that a journal reader kept between reads gives the same history as a read from scratch,
 * and that it parses no more lines than it needs. The cases write a journal into a temporary
 * directory, read it with the kept reader, change the file and read again. read_journals supplies
 * the expected history, and lines_parsed tells how many lines the latest read went through.
 * Histories are compared through summary, so a field left out of that text is not compared.
 */
#include "qc/journal_history_reader.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "support/qc_journal.h"
#include "support/test_support.h"

using namespace Qt::StringLiterals;

namespace kt {
namespace {

// Covers the minutes first to first + count - 1. Each line has its own hash and value, so a test
// can find one by its text: minute 5 gives r5 and 24.05.
QByteArray loads(int first, int count) {
    QByteArray out;
    for (int i = first; i < first + count; ++i) {
        out += test::qc_load_line({.minute = i, .sha256 = u"r%1"_s.arg(i), .pko_o = 24 + i * 0.01});
    }
    return out;
}

// Everything a history holds, as text, so that a difference shows where it is.
QString summary(const JournalHistory& h) {
    QString out;
    for (const HistoryRun& run : h.runs) {
        // One arg call fills the places of all four texts in a single pass, so a percent sign and
        // digit inside one text are not taken for the place of another.
        out += u"run %1 %2 %3 lot=%4 err=%5"_s.arg(run.time, run.sha256, run.rdml_run, run.lot)
                   .arg(run.last_error);
        for (auto it = run.values.cbegin(); it != run.values.cend(); ++it) {
            out += u" %1=%2"_s.arg(it.key()).arg(it.value());
        }
        out += u'\n';
    }
    for (const LotStart& lot : h.lots) {
        out += u"lot %1 %2\n"_s.arg(lot.time, lot.lot);
    }
    for (const LabLimits& l : h.limits) {
        out += u"limits %1 %2 %3 %4\n"_s.arg(l.lot, l.quantity).arg(l.mean).arg(l.sd);
    }
    out +=
        u"without controls %1, unreadable lines %2, journals: %3\n"_s.arg(h.loads_without_controls)
            .arg(h.unreadable_lines)
            .arg(h.unreadable_journals.join(u"; "_s));
    return out;
}

// Overwrites bytes of the file in place: the same file, as an editor that saves in place
// leaves it.
void overwrite(const QString& path, qint64 at, const QByteArray& bytes) {
    QFile file(path);
    // ReadWrite keeps the existing content, whereas WriteOnly alone would empty the file. ASSERT
    // macros return without a value, so a helper that uses them must be void.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.seek(at));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

void append(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::Append));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

struct Change {
    const char* what;
    std::function<void(const QString& path, const QTemporaryDir& dir)> make;
    qint64 parsed;  // lines parsed by the second read; -1: every line of the journal
};

// Whatever happened to the journal between two reads, the kept reader gives what a fresh read
// gives, parsing only the lines appended when the journal only grew.
// Verifies: REQ-QC-008
TEST(JournalHistoryReader, ReadsOnOnlyWhenTheJournalOnlyGrew) {
    // 20 loads, one lot line and 5 loads make the 26 lines that the first read must parse. The
    // minutes end at 44, so loads appended from 50 on are new runs.
    const QByteArray start = loads(0, 20) + test::qc_lot_line(30, u"L1"_s) + loads(40, 5);
    const std::vector<Change> changes = {
        {"nothing", [](const QString&, const QTemporaryDir&) {}, 0},
        {"two loads appended",
         [](const QString& path, const QTemporaryDir&) { append(path, loads(50, 2)); }, 2},
        {"an old value edited in place, the size kept",
         [&](const QString& path, const QTemporaryDir&) {
             // This is the value of minute 5. Its replacement has the same length, so the file
             // size cannot give the edit away.
             const qsizetype at = start.indexOf("24.05");
             ASSERT_GT(at, 0);
             overwrite(path, at, "29.05");
         },
         -1},
        {"an old line edited in place, then a load appended",
         [&](const QString& path, const QTemporaryDir&) {
             overwrite(path, start.indexOf("r3"), "r9");
             append(path, loads(50, 1));
         },
         -1},
        {"the last line edited in place, then a load appended",
         [&](const QString& path, const QTemporaryDir&) {
             overwrite(path, start.lastIndexOf("r44"), "r45");
             append(path, loads(50, 1));
         },
         -1},
        {"a line end removed in place, then a load appended",
         [&](const QString& path, const QTemporaryDir&) {
             // Joins the first two lines, so with the appended load the file has 26 - 1 + 1 = 26
             // line ends again.
             overwrite(path, start.indexOf('\n'), " ");
             append(path, loads(50, 1));
         },
         -1},
        {"replaced by another file, longer, its first load another",
         [&](const QString& path, const QTemporaryDir& dir) {
             // Run r1 takes the place of r0 in the first line. The old lines follow unchanged with
             // one more load, 27 lines in all.
             const QString other =
                 test::write_file(dir, u"other.jsonl"_s,
                                  loads(1, 1) + start.mid(start.indexOf('\n') + 1) + loads(50, 1));
             ASSERT_TRUE(QFile::remove(path));
             ASSERT_TRUE(QFile::rename(other, path));
         },
         -1},
        {"cut back",
         [&](const QString& path, const QTemporaryDir&) {
             ASSERT_TRUE(QFile::resize(path, start.indexOf(test::qc_lot_line(30, u"L1"_s))));
         },
         -1},
        {"cut back and grown past where it was",
         [&](const QString& path, const QTemporaryDir&) {
             // 20 lines stay and 8 are added, 28 against the 26 read before: a longer file does
             // not prove that lines were only appended.
             ASSERT_TRUE(QFile::resize(path, start.indexOf(test::qc_lot_line(30, u"L1"_s))));
             append(path, loads(60, 8));
         },
         -1},
        {"removed",
         [](const QString& path, const QTemporaryDir&) { ASSERT_TRUE(QFile::remove(path)); }, 0},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        QTemporaryDir dir;
        const QString path = test::write_file(dir, u"j.jsonl"_s, start);
        JournalHistoryReader reader;
        EXPECT_EQ(summary(reader.read({path})), summary(read_journals({path})));
        EXPECT_EQ(reader.lines_parsed(), 26);
        change.make(path, dir);
        const JournalHistory fresh = read_journals({path});
        EXPECT_EQ(summary(reader.read({path})), summary(fresh));
        QFile file(path);
        // Line ends equal lines to parse because these journals end with one. A removed file
        // cannot be opened and counts as 0.
        const qint64 lines = file.open(QIODevice::ReadOnly) ? file.readAll().count('\n') : 0;
        EXPECT_EQ(reader.lines_parsed(), change.parsed < 0 ? lines : change.parsed);
    }
}

// A last line still being written is counted as broken while it is, and is read as the entry
// it becomes once its writer finishes it, never counted twice.
// Verifies: REQ-QC-008
TEST(JournalHistoryReader, ALastLineNotYetWholeIsReadAgainOnceItIs) {
    QTemporaryDir dir;
    const QByteArray last = loads(30, 1);
    // The first 40 bytes of the entry come without a line end, like a write stopped midway.
    const QString path = test::write_file(dir, u"j.jsonl"_s, loads(0, 3) + last.left(40));
    JournalHistoryReader reader;
    JournalHistory read = reader.read({path});
    EXPECT_EQ(read.unreadable_lines, 1);
    EXPECT_EQ(read.runs.size(), 3u);
    append(path, last.mid(40) + loads(31, 1));
    read = reader.read({path});
    // The finished line is parsed again from its start, along with the one after it. The three
    // whole lines before them are not.
    EXPECT_EQ(reader.lines_parsed(), 2);
    EXPECT_EQ(read.unreadable_lines, 0);
    EXPECT_EQ(read.runs.size(), 5u);
    EXPECT_EQ(summary(read), summary(read_journals({path})));
}

}  // namespace
}  // namespace kt
