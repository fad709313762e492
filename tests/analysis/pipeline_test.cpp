/*
 * Runs load_file from a file on disk to the final pane texts, mostly on exports written into a
 * temporary folder. Rows are composed as in an instrument export, turned into bytes by abi_export
 * and loaded through the fixture, which passes the same model, panes and hook log each time. The
 * tests then check LAST_ERROR, the Russian texts word for word, the order of the window calls and
 * the remembered folder. Because that state survives from one load to the next within a test,
 * repeated loads also show whether the previous run was cleared.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "analysis/pipeline.h"
#include "codes/result_codes.h"
#include "model/target_catalogue.h"
#include "support/export_builder.h"
#include "support/test_support.h"

using namespace kt;
using namespace Qt::StringLiterals;

namespace {

using Row = test::ExportRow;
using test::abi_export;

// Two wells of one sample and target, each read on FAM and on VIC (IPC 27).
void add_pair(QList<Row>& rows, int& next, const QString& sample, const QString& target,
              const QString& cq1, const QString& cq2) {
    for (const QString& cq : {cq1, cq2}) {
        // Fills a 96-well plate row by row, 12 wells each: next = 0 gives A1, 11 gives A12 and 13
        // gives B2. The caller's counter is advanced, so successive pairs never share a well.
        const QString well = QString(QChar(u'A' + next / 12)) + QString::number(next % 12 + 1);
        ++next;
        rows.append({well.toUtf8(), sample.toUtf8(), target.toUtf8(), "FAM", cq.toUtf8()});
        rows.append({well.toUtf8(), sample.toUtf8(), "IPC", "VIC", "27"});
    }
}

// PKO, NTC and two samples on O and KRAS exon 2: S1 a mutation, S2 the reference.
QList<Row> passing_run(const QString& ntc_o_cq = u"Undetermined"_s,
                       const QString& pko_o_second = u"24.4"_s) {
    QList<Row> rows;
    int next = 0;
    // Values that pass every stage. The PKO has an O mean of 24.2 and a KRAS mean of 30.3, so its
    // dCq is 6.1. S1 has an O mean of 25.1 and dCq values of 3.8 and 4.2, both at or below 6.1: a
    // mutation. S2 has an O mean of 25.05, one well without a Cq and one at dCq 10.95, both above:
    // the reference.
    add_pair(rows, next, u"PKO"_s, u"O"_s, u"24.0"_s, pko_o_second);
    add_pair(rows, next, u"PKO"_s, u"KRAS 12/13"_s, u"30.1"_s, u"30.5"_s);
    // "Undetermined" and an empty field both mean that no Cq was found, so the default run covers
    // the two spellings.
    add_pair(rows, next, u"NTC"_s, u"O"_s, ntc_o_cq, u""_s);
    add_pair(rows, next, u"NTC"_s, u"KRAS 12/13"_s, u""_s, u""_s);
    add_pair(rows, next, u"S1"_s, u"O"_s, u"25.0"_s, u"25.2"_s);
    add_pair(rows, next, u"S1"_s, u"KRAS 12/13"_s, u"28.9"_s, u"29.3"_s);
    add_pair(rows, next, u"S2"_s, u"O"_s, u"25.0"_s, u"25.1"_s);
    add_pair(rows, next, u"S2"_s, u"KRAS 12/13"_s, u""_s, u"36.0"_s);
    return rows;
}

// Records the order of the window calls against the panes' state at each call.
struct HookLog {
    QStringList calls;
    WindowHooks hooks(const StatusPanes& panes) {
        // The order follows the members of WindowHooks: reset, blank, filled. The lambdas keep a
        // pointer to this log and a reference to the panes, so both must outlive the returned
        // hooks.
        return {
            [this, &panes] { calls.append(u"reset:"_s + QString::number(panes.samples.size())); },
            [this] { calls.append(u"blank"_s); },
            [this] { calls.append(u"filled"_s); },
        };
    }
};

class Pipeline : public ::testing::Test {
  protected:
    QTemporaryDir dir;
    RunModel model;
    StatusPanes panes;
    HookLog log;

    // The hooks are made anew for each load, but the calls add up in log.calls until a test clears
    // them.
    void load(const QString& path) { load_file(model, panes, path, log.hooks(panes)); }
    QString write(const QString& name, const QByteArray& bytes) {
        return test::write_file(dir, name, bytes);
    }
};

// Closing line of the samples pane once the analysis has run, whether it ended in a verdict or was
// stopped by a control check.
const QString kAnalysed = u"Файл данных проанализирован.\n\n"_s;

}  // namespace

// Verifies: REQ-MSG-001, REQ-MSG-003
TEST_F(Pipeline, FullRunEndsWithTheVerdictAndTheFilledTable) {
    const QString path = write(u"run.txt"_s, abi_export(passing_run()));
    load(path);

    EXPECT_EQ(model.LAST_ERROR, SUCCESS);
    EXPECT_EQ(panes.samples, u"Загружен файл "_s + path + u"\n\n"_s + kAnalysed);
    EXPECT_EQ(panes.qc,
              u"Контроль качества ПЦР пройден по Мишеням: \"O\", \"KRAS ex2 (c.12, 13)\". \n\n"_s);
    // The table is blanked first, the window is reset while the samples pane has length 0, and the
    // table is filled at the end.
    EXPECT_EQ(log.calls, (QStringList{u"blank"_s, u"reset:0"_s, u"filled"_s}));
    EXPECT_EQ(model.sample_target_result_dict[u"S1"_s][KRASEXON2C1213], QC_MUT);
    EXPECT_EQ(model.sample_target_result_dict[u"S2"_s][KRASEXON2C1213], QC_REF);
    EXPECT_EQ(model.qc_tagert_result_dict[SAMPLE_PKO][KRASEXON2C1213], QC_DONE);
    EXPECT_EQ(model.qc_tagert_result_dict[SAMPLE_NTC][TARGET_O], QC_DONE);
    EXPECT_EQ(model.good_targets_list, (QStringList{TARGET_O, KRASEXON2C1213}));
    EXPECT_EQ(model.load_dir, dir.path());
}

// Verifies: REQ-GENO-005, REQ-MSG-001
TEST_F(Pipeline, ExamplesLoadWithTheirExpectedOutcome) {
    const struct {
        const char16_t* file;
        int last_error;
    } cases[] = {
        {u"abi7500_full_plate.txt", SUCCESS},
        {u"cfx96_run.csv", SUCCESS},
        {u"cfx96_rus_run.csv", SUCCESS},
        {u"qc_failure_ntc_contaminated.txt", PURE_O_BY_NTC_ERROR},
    };
    // The examples share one model and one set of panes, so each outcome also depends on the load
    // before it having been cleared.
    for (const auto& c : cases) {
        load(test::example_path(QString::fromUtf16(c.file)));
        EXPECT_EQ(model.LAST_ERROR, c.last_error)
            << QString::fromUtf16(c.file).toStdString() << "\n"
            << panes.samples.toStdString();
    }
}

// Verifies: REQ-MSG-001
TEST_F(Pipeline, AStoppingStageKeepsTheWarningsGivenBeforeIt) {
    // The PKO has one well of O (warning 48), and the NTC amplifies O (stops with 49).
    QList<Row> rows = passing_run(u"33.0"_s);
    // Each well takes two rows, so A2 is at indexes 2 and 3. After the first removal its VIC row
    // moves down to index 2, hence the same index twice.
    rows.removeAt(2);  // the second PKO well of O, both channels
    rows.removeAt(2);
    load(write(u"run.txt"_s, abi_export(rows)));

    EXPECT_EQ(model.LAST_ERROR, PURE_O_BY_NTC_ERROR);
    // The earlier warning must come first and the verdict last, so a stop adds to the pane rather
    // than replacing it.
    EXPECT_TRUE(panes.qc.startsWith(
        u"Внимание! В постановке ПЦР образцы PKO были выполнены без повторов."_s));
    EXPECT_TRUE(panes.qc.endsWith(u"\n\nКонтроль качества ПЦР не пройден. \n\n"_s));
    EXPECT_TRUE(panes.samples.endsWith(kAnalysed));
    EXPECT_TRUE(panes.samples.contains(
        u"Анализ результатов по Мишени \"KRAS ex2 (c.12, 13)\" невозможен."_s));
    // After a stop the last call is blank and not filled, so no results are shown in the table.
    EXPECT_EQ(log.calls.last(), u"blank"_s);
}

// Verifies: REQ-MSG-001, REQ-IMP-009
TEST_F(Pipeline, AFailedReadIsCode100WithLastErrorMinusOne) {
    // Column positions: the first candidate titles only Cq (position 5); the second titles
    // the other four in five fields, so a data line of five fields has no sixth.
    const QByteArray beyond =
        "a\tb\tc\td\tReporter\tCq\nWell\tSample Name\tTarget Name\tReporter\tx\nA1\tS\tO\tFAM\t1\n";
    const struct {
        const char16_t* name;
        QByteArray bytes;
    } cases[] = {
        {u"undecodable.txt", QByteArray("Well\tSample\xff\x98\n")},
        {u"beyond.txt", beyond},
    };
    for (const auto& c : cases) {
        const QString path = write(QString::fromUtf16(c.name), c.bytes);
        load(path);
        // The code behind the message and LAST_ERROR differ here: the pane shows the read error,
        // while the model counts as not analysed.
        EXPECT_EQ(model.LAST_ERROR, NOT_YET_ANALYZED) << QString::fromUtf16(c.name).toStdString();
        EXPECT_EQ(panes.samples, u"Загружен файл "_s + path +
                                     u"\n\nОшибка чтения и/или разбора файла данных.\n"
                                     u"Неверный формат файла данных.\n\n"_s);
        EXPECT_EQ(panes.qc,
                  u"Контроль качества ПЦР не пройден. Убедитесь, что загружен верный файл.\n\n"_s);
        EXPECT_EQ(log.calls.last(), u"blank"_s);
        // The folder is remembered even though the read failed.
        EXPECT_EQ(model.load_dir, dir.path());
    }

    // Neither the file nor its folder exists, yet the folder part of the path is still stored.
    load(dir.filePath(u"missing/none.txt"_s));
    EXPECT_EQ(model.LAST_ERROR, NOT_YET_ANALYZED);
    EXPECT_EQ(model.load_dir, dir.filePath(u"missing"_s));
}

// Verifies: REQ-WIN-002, REQ-MSG-001
TEST_F(Pipeline, ASecondLoadClearsTheFirstBeforeItsAnnouncement) {
    load(write(u"good.txt"_s, abi_export(passing_run())));
    ASSERT_EQ(model.LAST_ERROR, SUCCESS);
    // Drops the calls of the first load, so that the positions checked at the end belong to the
    // second.
    log.calls.clear();

    const QString bad = write(u"bad.txt"_s, "no header here\n");
    load(bad);
    EXPECT_EQ(model.LAST_ERROR, NO_ALL_FIELDS_OR_WRONG_FILE_ERROR);
    EXPECT_TRUE(panes.samples.startsWith(u"Загружен файл "_s + bad + u"\n\n"_s));
    EXPECT_FALSE(panes.samples.contains(u"good.txt"_s));
    // The second file stops at its header, so anything left in the model could only come from the
    // first run.
    EXPECT_TRUE(model.d_res.empty());
    EXPECT_TRUE(model.sample_target_result_dict.isEmpty());
    // The window was reset while the panes were already empty.
    EXPECT_EQ(log.calls.mid(0, 2), (QStringList{u"blank"_s, u"reset:0"_s}));
}

// Verifies: REQ-MSG-001
TEST_F(Pipeline, APathWithoutFolderRemembersTheCurrentFolder) {
    const QString previous = QDir::currentPath();
    // The current folder belongs to the whole process, and later tests resolve relative paths
    // against it. It is therefore restored right after the load, before any check.
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    write(u"run.txt"_s, abi_export(passing_run()));
    load(u"run.txt"_s);
    QDir::setCurrent(previous);
    EXPECT_EQ(model.LAST_ERROR, SUCCESS);
    // A bare file name has no folder part; what is stored is "./", neither an empty text nor the
    // absolute path.
    EXPECT_EQ(model.load_dir, u"./"_s);
}
