/*
 * Checks the way from journal files to control charts. Test journals are written as lines of JSON,
 * read_journals turns them into runs, lots and limits, and qc_history selects a lot and period and
 * gives the points, limits and rule violations of each quantity. The cases cover merging, which
 * values count, where limits come from, the period and damaged input. The minutes passed to the
 * helpers place the entries in time, and keys such as pko_cq:O pick the quantity to look at.
 */
#include "qc/qc_history.h"

#include "qc/control_warnings.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include "support/qc_journal.h"
#include "support/test_support.h"

using namespace Qt::StringLiterals;

namespace kt {
namespace {

using test::QcLoad;

QString at(int minute) {
    return test::journal_time(minute);
}

// Compact JSON has no line breaks of its own, so an entry stays on one line of the journal.
QByteArray line(const QJsonObject& entry) {
    return QJsonDocument(entry).toJson(QJsonDocument::Compact) + '\n';
}

QByteArray load_line(const QcLoad& load) {
    return test::qc_load_line(load);
}

QByteArray lot_line(int minute, const QString& lot) {
    return test::qc_lot_line(minute, lot);
}

// The result is empty both for a quantity without points and for one that is not in the history;
// series_of tells the two apart.
std::vector<double> values(const QcHistory& history, const QString& key) {
    std::vector<double> out;
    for (const QuantitySeries& series : history.quantities) {
        if (series.key == key) {
            for (const HistoryPoint& point : series.points) {
                out.push_back(point.value);
            }
        }
    }
    return out;
}

// The pointer leads into the given history, so it must be fetched again once that history is
// assigned anew.
const QuantitySeries* series_of(const QcHistory& history, const QString& key) {
    for (const QuantitySeries& series : history.quantities) {
        if (series.key == key) {
            return &series;
        }
    }
    return nullptr;
}

// Verifies: REQ-QC-008
TEST(QcHistory, SeveralJournalsMergeInTimeOrderEachRunOnce) {
    QTemporaryDir dir;
    // Two PCs; the run "b" was loaded on both, last (with another value) on the second.
    const QString first =
        test::write_file(dir, u"pc1.jsonl"_s,
                         load_line({.minute = 1, .sha256 = u"a"_s, .pko_o = 24.1}) +
                             load_line({.minute = 5, .sha256 = u"b"_s, .pko_o = 99}) +
                             load_line({.minute = 7, .sha256 = u"c"_s, .pko_o = 24.3}));
    const QString second = test::write_file(
        dir, u"pc2.jsonl"_s,
        load_line({.minute = 3, .sha256 = u"d"_s, .pko_o = 24.2}) +
            load_line({.minute = 9, .sha256 = u"b"_s, .pko_o = 24.4}) +
            // The same export, another RDML run: another run.
            load_line({.minute = 10, .sha256 = u"c"_s, .pko_o = 24.5, .rdml_run = u"2"_s}));
    const JournalHistory read = read_journals({first, second});
    const QcHistory history = qc_history(read, {});
    // By time the loads are a at 1, d at 3, b at 5, c at 7, b at 9 and c of RDML run 2 at 10. The
    // later b replaces the earlier one, so 99 is gone and b stands fourth. Hash and RDML run
    // together identify a run, which keeps both loads of c.
    EXPECT_EQ(values(history, u"pko_cq:O"_s), (std::vector<double>{24.1, 24.2, 24.3, 24.4, 24.5}));
    ASSERT_EQ(history.runs.size(), 5u);
    EXPECT_EQ(history.runs[3].sha256, u"b"_s);
    EXPECT_EQ(history.runs[3].time, at(9));
}

// Verifies: REQ-QC-008
TEST(QcHistory, OnlyValidValuesArePointsAndEnterTheLimits) {
    QTemporaryDir dir;
    QByteArray journal;
    for (int i = 0; i < 20; ++i) {
        journal +=
            load_line({.minute = i, .sha256 = u"r%1"_s.arg(i), .pko_o = 24.0 + 0.1 * (i % 3)});
    }
    // Neither a "Н/О" cell nor a mean with a missing Cq gives a point.
    journal += load_line({.minute = 30, .sha256 = u"na"_s, .pko_o = 24, .o_cell = u"Н/О"_s});
    journal += load_line({.minute = 31, .sha256 = u"nocq"_s, .pko_o = 139.5, .o_no_cq = true});
    const QcHistory history =
        qc_history(read_journals({test::write_file(dir, u"j.jsonl"_s, journal)}), {});
    EXPECT_EQ(values(history, u"pko_cq:O"_s).size(), 20u);
    // Every dCq here is of a target whose PKO cell is "Н/О": no chart for it at all.
    EXPECT_EQ(series_of(history, u"pko_dcq:KRASEXON2C1213"_s), nullptr);
    // The NTC's IPC lacks a Cq in every run; the PKO's never does.
    EXPECT_EQ(series_of(history, u"ipc:NTC"_s), nullptr);
    // These are the 20 runs and the two whose O value is unusable. Validity is judged per
    // quantity, so a run without a point for O still gives one for the IPC.
    EXPECT_EQ(values(history, u"ipc:PKO"_s).size(), 22u);
    const QuantitySeries* o = series_of(history, u"pko_cq:O"_s);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->limits.source, LimitsSource::runs);
    EXPECT_EQ(o->limits.runs_used, 20);
    // Over 20 runs i % 3 is 0 and 1 seven times each and 2 six times, so the mean is 481.9 / 20 =
    // 24.095.
    EXPECT_NEAR(o->limits.mean, (7 * 24.0 + 7 * 24.1 + 6 * 24.2) / 20, 1e-9);
}

// Verifies: REQ-QC-008
TEST(QcHistory, LimitsComeFromTheLotsFirstPassedRunsOrTheLab) {
    QTemporaryDir dir;
    QByteArray journal = load_line({.minute = 0, .sha256 = u"before"_s, .pko_o = 30});
    journal += lot_line(1, u"L1"_s);
    // 19 passed runs, one failed among them: one more passed run is needed.
    for (int i = 0; i < 20; ++i) {
        // Even i gives 23.8 and odd i gives 24.2, so the failed run 5 is one of the 24.2 values.
        journal += load_line({.minute = 2 + i,
                              .sha256 = u"r%1"_s.arg(i),
                              .pko_o = 24.0 + (i % 2 ? 0.2 : -0.2),
                              .passed = i != 5});
    }
    const QString path = test::write_file(dir, u"j.jsonl"_s, journal);
    QcHistory history = qc_history(read_journals({path}), {});
    EXPECT_EQ(history.lot, u"L1"_s);
    const QuantitySeries* o = series_of(history, u"pko_cq:O"_s);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->limits.source, LimitsSource::none);
    EXPECT_EQ(o->limits.runs_needed, 1);
    EXPECT_EQ(limits_source_text(o->limits),
              u"Для расчёта границ нужно ещё 1 запуск серии, прошедший контроль"_s);
    EXPECT_EQ(o->points.size(), 20u);  // the failed run is charted, not counted
    EXPECT_TRUE(history.violations.empty());

    // The run before the first lot stays out of it.
    EXPECT_EQ(values(qc_history(read_journals({path}),
                                {.lot = QString(), .from = std::nullopt, .to = std::nullopt}),
                     u"pko_cq:O"_s),
              std::vector<double>{30});

    // The 20th passed run sets the limits (mean 24, SD about 0.2); a run at +3.5 SD rejects.
    journal += load_line({.minute = 40, .sha256 = u"r20"_s, .pko_o = 24.2});
    // Leaving out the failed run, ten values of 23.8 and ten of 24.2 set the limits. Three SDs are
    // about 0.6, and 24.8 lies 0.8 above the mean. This run comes after the first 20 passed ones,
    // so it does not shift the limits it is judged by.
    journal += load_line({.minute = 41, .sha256 = u"high"_s, .pko_o = 24.8});
    test::write_file(dir, u"j.jsonl"_s, journal);
    history = qc_history(read_journals({path}), {});
    o = series_of(history, u"pko_cq:O"_s);
    EXPECT_EQ(o->limits.source, LimitsSource::runs);
    EXPECT_EQ(limits_source_text(o->limits),
              u"Границы рассчитаны по первым 20 запускам серии, прошедшим контроль"_s);
    ASSERT_FALSE(history.violations.empty());
    // A violation refers to its run by index into history.runs, and the last violation belongs to
    // the newest run.
    EXPECT_EQ(history.runs[std::size_t(history.violations.back().run)].sha256, u"high"_s);
    EXPECT_EQ(history.violations.back().rule, WestgardRule::rule_1_3s);

    // The operator is told of the rejection, not of a warning.
    EXPECT_EQ(control_rule_warnings(history, u"high"_s, {}),
              QStringList{u"Контроль PKO: нарушено правило 1-3s по мишени \"O\""_s});
    EXPECT_TRUE(control_rule_warnings(history, u"r20"_s, {}).isEmpty());
    // The hash matches but the RDML run does not, and a warning needs both.
    EXPECT_TRUE(control_rule_warnings(history, u"high"_s, u"2"_s).isEmpty());

    // The lab's limits stand over the runs'.
    journal += line({{u"event"_s, u"limits"_s},
                     {u"time"_s, at(50)},
                     {u"lot"_s, u"L1"_s},
                     {u"quantity"_s, u"pko_cq:O"_s},
                     {u"mean"_s, 24.5},
                     {u"sd"_s, 0.5}});
    test::write_file(dir, u"j.jsonl"_s, journal);
    history = qc_history(read_journals({path}), {});
    o = series_of(history, u"pko_cq:O"_s);
    // The entry is dated after all the loads and still decides for the lot, although the lot has
    // its 20 passed runs.
    EXPECT_EQ(o->limits.source, LimitsSource::lab);
    EXPECT_DOUBLE_EQ(o->limits.mean, 24.5);
    EXPECT_EQ(limits_source_text(o->limits), u"Границы введены лабораторией"_s);
}

// Verifies: REQ-QC-008
TEST(QcHistory, ThePeriodShowsPartOfTheLotWithoutChangingAVerdict) {
    QTemporaryDir dir;
    QByteArray journal;
    for (int i = 0; i < 20; ++i) {
        // Ten values of 23.9 and ten of 24.1 give a mean of 24 and an SD of about 0.1. The 24.25
        // used below is then between +2.4 and +2.5 SD: beyond 2 but short of 3, so 1-3s stays out
        // of it.
        journal += load_line(
            {.minute = i, .sha256 = u"r%1"_s.arg(i), .pko_o = 24.0 + (i % 2 ? 0.1 : -0.1)});
    }
    // Two days later two runs beyond +2 SD: the second breaks 2-2s, even when the period
    // starts between them.
    journal += load_line({.minute = 2 * 24 * 60, .sha256 = u"h1"_s, .pko_o = 24.25});
    journal += load_line({.minute = 4 * 24 * 60, .sha256 = u"h2"_s, .pko_o = 24.25});
    const JournalHistory read = read_journals({test::write_file(dir, u"j.jsonl"_s, journal)});
    // The journal time is turned into a local calendar date, so the day asked for follows the time
    // zone of the machine. The two days between h1 and h2 keep them on different dates in any
    // zone.
    const QDate day =
        QDateTime::fromString(at(4 * 24 * 60), Qt::ISODateWithMs).toLocalTime().date();
    const QcHistory history = qc_history(read, {.lot = std::nullopt, .from = day, .to = day});
    ASSERT_EQ(history.runs.size(), 1u);
    EXPECT_EQ(history.runs[0].sha256, u"h2"_s);
    ASSERT_EQ(values(history, u"pko_cq:O"_s).size(), 1u);
    // h2 is the only run shown, yet 2-2s needs h1 before it and limits from the first 20 runs.
    // Limits and rules therefore have to be worked out on the whole lot, not on the period alone.
    EXPECT_TRUE(series_of(history, u"pko_cq:O"_s)->points[0].rules.has(WestgardRule::rule_2_2s));
}

// Verifies: REQ-QC-008
TEST(QcHistory, OldEntriesBrokenLinesAndUnreadableJournalsAreCounted) {
    QTemporaryDir dir;
    const QByteArray old_load = line({{u"event"_s, u"load"_s},
                                      {u"time"_s, at(0)},
                                      {u"path"_s, u"/runs/old.txt"_s},
                                      {u"sha256"_s, u"old"_s},
                                      {u"last_error"_s, 0}});
    const QByteArray unread_load = line({{u"event"_s, u"load"_s},
                                         {u"time"_s, at(1)},
                                         {u"sha256"_s, QJsonValue(QJsonValue::Null)},
                                         {u"last_error"_s, -1}});
    const QString path =
        test::write_file(dir, u"j.jsonl"_s,
                         old_load + old_load + unread_load + "{\"event\":\"load\",\"ti\n" +
                             "\n" +  // an empty line is no damage
                             load_line({.minute = 2, .sha256 = u"new"_s}) +
                             QByteArray(2 << 20, 'x') + '\n' + "{\"event\":\"lot\"");  // cut short
    const JournalHistory read = read_journals({path, dir.filePath(u"missing.jsonl"_s), dir.path()});
    // The journal holds three load entries without control results, the same one twice and one
    // with a null hash, and they give a count of two.
    EXPECT_EQ(read.loads_without_controls, 2);
    // These are the entry broken off inside a key, the line of 2 << 20 = 2097152 x characters, and
    // the last entry, which has no closing brace or line end. Counting the last one requires
    // reading on past the long line.
    EXPECT_EQ(read.unreadable_lines, 3);
    EXPECT_EQ(read.runs.size(), 1u);
    // A missing file and a directory given as a journal are both reported, and the run from the
    // readable journal is kept.
    EXPECT_EQ(read.unreadable_journals.size(), 2);
}

}  // namespace
}  // namespace kt
