// The chart window of the controls across runs, opened from the main window's menu bar.
#include <gtest/gtest.h>

#include <qcustomplot.h>
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QTableWidget>
#include <QTemporaryDir>

#include "results/journal.h"
#include "support/data_home.h"
#include "support/qc_journal.h"
#include "support/test_support.h"
#include "ui/main_window.h"
#include "ui/qc_chart_window.h"
#include "ui/results_window.h"

using namespace Qt::StringLiterals;

namespace kt {
namespace {

using test::QcLoad;

// A lot of twenty passed runs of PKO O around 24 (SD 0.1), then one at +5 SD and two at
// +2.4 SD after one on the mean; the KRAS dCq is valid (its cell "КП") in every run.
QByteArray lot_journal() {
    // The lot line comes first and the loads follow at minutes 10, 20 and so on up to 240, so each
    // of the 24 loads falls under A-17.
    QByteArray journal = test::qc_lot_line(0, u"A-17"_s);
    const auto load = [&](int i, double o) {
        // Each load has its own sha256, r0 to r23; the violations table later names load 20 as
        // r20.txt. The dCq alternates between 5.9 and 6.1, so that series has a spread but no
        // outlier.
        journal += test::qc_load_line({.minute = 10 * (i + 1),
                                       .sha256 = u"r%1"_s.arg(i),
                                       .pko_o = o,
                                       .kras_dcq = 6 + (i % 2 ? 0.1 : -0.1),
                                       .kras_cell = u"КП"_s});
    };
    // Ten values of 23.9 and ten of 24.1 have a mean of 24.0 and a sample SD of sqrt(20 * 0.01 /
    // 19), about 0.103. Each lies within one SD, so none of these runs earns a mark.
    for (int i = 0; i < 20; ++i) {
        load(i, i % 2 ? 24.1 : 23.9);
    }
    // 0.5 / 0.103 is about 4.9 SD, beyond the 3 SD line.
    load(20, 24.5);
    // Without this run on the mean, load 22 would directly follow another value above +2 SD and
    // could no longer be expected to give a mere warning.
    load(21, 24.0);
    // 0.25 / 0.103 is about 2.4 SD: past 2 SD but short of 3. Alone it is a 1-2s warning; the next
    // load, on the same side, completes 2-2s.
    load(22, 24.25);
    load(23, 24.25);
    return journal;
}

QList<double> keys_of(const QCPGraph* graph) {
    QList<double> keys;
    // The container keeps its points sorted by key, so the list is ascending whatever order they
    // were added in.
    for (auto it = graph->data()->constBegin(); it != graph->data()->constEnd(); ++it) {
        keys.append(it->key);
    }
    return keys;
}

QStringList texts_of(const QCustomPlot* plot) {
    QStringList texts;
    for (int i = 0; i < plot->itemCount(); ++i) {
        // The cast gives null for the limit lines, which share the plot's item list with the
        // labels. The texts keep the order in which the labels were added.
        if (const auto* text = qobject_cast<QCPItemText*>(plot->item(i))) {
            texts.append(text->text());
        }
    }
    return texts;
}

// Verifies: REQ-QC-008
TEST(QcChartWindow, ChartsThePointsLimitsAndMarksOfTheLot) {
    QTemporaryDir dir;
    const QString journal = test::write_file(dir, u"journal.jsonl"_s, lot_journal());
    QcChartWindow window({journal}, {});
    window.show();

    const QCustomPlot* o = window.chart(u"pko_cq:O"_s);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->graph(0)->dataCount(), 24);                   // every run, in time order
    // A key is the zero-based position of the run in the lot, so key 20 is the load at 24.5.
    EXPECT_EQ(keys_of(o->graph(2)), (QList<double>{20, 23}));  // rejections: 1-3s, then 2-2s
    EXPECT_EQ(keys_of(o->graph(1)), QList<double>{22});        // the warning: 1-2s
    EXPECT_EQ(texts_of(o), (QStringList{u"1-3s"_s, u"1-2s"_s, u"2-2s"_s}));
    // The mean and the six SD lines.
    int lines = 0;
    for (int i = 0; i < o->itemCount(); ++i) {
        // The comparison adds 1 for a straight line and 0 for a text label.
        lines += qobject_cast<QCPItemStraightLine*>(o->item(i)) != nullptr;
    }
    EXPECT_EQ(lines, 7);
    const auto* limits = window.findChild<QLabel*>(u"limits:pko_cq:O"_s);
    ASSERT_TRUE(limits);
    // Later runs must not widen the limits. Over all 24 values the SD would be about 0.15 and
    // 24.25 only 1.4 SD from the mean, so loads 22 and 23 would lose their marks.
    EXPECT_TRUE(limits->text().endsWith(
        u"Границы рассчитаны по первым 20 запускам серии, прошедшим контроль."_s))
        << limits->text().toStdString();
    EXPECT_TRUE(window.chart(u"pko_dcq:KRASEXON2C1213"_s));
    EXPECT_FALSE(window.chart(u"ipc:NTC"_s));  // no Cq in any run: no chart

    const auto* table = window.findChild<QTableWidget*>(u"violationsTable"_s);
    ASSERT_TRUE(table);
    ASSERT_EQ(table->rowCount(), 3);
    // Rows follow the runs: 20, 22, then 23.
    EXPECT_EQ(table->item(0, 1)->text(), u"r20.txt"_s);
    EXPECT_EQ(table->item(0, 3)->text(), u"1-3s"_s);
    EXPECT_EQ(table->item(0, 4)->text(), u"отклонение"_s);
    EXPECT_EQ(table->item(1, 4)->text(), u"предупреждение"_s);
}

// Verifies: REQ-QC-008
TEST(QcChartWindow, ANewLotIsJournaledAndStartsEmpty) {
    QTemporaryDir dir;
    const QString journal = test::write_file(dir, u"journal.jsonl"_s, lot_journal());
    QStringList asked;
    QStringList errors;
    QList<QJsonObject> written;
    // The callback captures this by reference, so a later assignment changes what the next dialog
    // returns. The spaces around the number must be gone from the journal entry.
    QString answer = u" B-2 "_s;
    QcChartWindow window(
        {journal},
        {.ask_text =
             [&](const QString& title, const QString&) {
                 asked.append(title);
                 return std::optional(answer);
             },
         .journal =
             [&](const QJsonObject& entry) {
                 written.append(entry);
                 // The entry goes into the very file the window was opened on, so that the new lot
                 // is there when the journal is read again.
                 QFile file(journal);
                 EXPECT_TRUE(file.open(QIODevice::Append));
                 file.write(QJsonDocument(entry).toJson(QJsonDocument::Compact) + '\n');
                 // An empty optional means the entry was written; no error box may follow.
                 return std::optional<QString>();
             },
         .show_error = [&](const QString&, const QString& text) { errors.append(text); }});
    auto* lots = window.findChild<QComboBox*>(u"lotChooser"_s);
    ASSERT_TRUE(lots);
    EXPECT_EQ(lots->currentText(), u"A-17"_s);

    window.start_new_lot();
    EXPECT_EQ(asked, QStringList{u"Новая серия набора"_s});
    ASSERT_EQ(written.size(), 1);
    EXPECT_EQ(written[0][u"event"_s].toString(), u"lot"_s);
    EXPECT_EQ(written[0][u"lot"_s].toString(), u"B-2"_s);
    EXPECT_EQ(lots->currentText(), u"B-2"_s);
    EXPECT_EQ(window.history().lot, u"B-2"_s);
    EXPECT_TRUE(window.history().runs.empty());
    EXPECT_FALSE(window.chart(u"pko_cq:O"_s));

    // The earlier lot stays to be chosen.
    lots->setCurrentIndex(lots->findText(u"A-17"_s));
    // The loads stand before the B-2 line in the journal, so they still belong to A-17.
    EXPECT_EQ(window.history().runs.size(), 24u);

    // A number with an invisible character is refused, and nothing is journaled.
    answer = u"B\u200B3"_s;
    window.start_new_lot();
    EXPECT_EQ(written.size(), 1);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(u"невидимые"_s)) << errors[0].toStdString();
}

// Verifies: REQ-QC-008, REQ-WIN-001
TEST(QcChartWindow, TheMenuBarCommandOpensItOverTheProgramsJournal) {
    QTemporaryDir home;
    const test::DataHome data_home(home.path());
    // The data home must already be redirected when journal_path() is asked, and the folder must
    // exist before a file can be written into it.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(journal_path()).path()));
    // This relative path has to name the same file as journal_path(); otherwise the window would
    // open without the 24 runs.
    test::write_file(home, u"Kestrin Tolvane/journal.jsonl"_s, lot_journal());
    MainWindow w;
    for (QAction* action : w.menuBar()->actions()) {
        if (action->objectName() == u"actionQcCharts"_s) {
            action->trigger();
        }
    }
    ASSERT_TRUE(w.qc_chart_window());
    EXPECT_TRUE(w.qc_chart_window()->isVisible());
    EXPECT_EQ(w.qc_chart_window()->windowTitle(), u"Контроль по запускам"_s);
    EXPECT_EQ(w.qc_chart_window()->history().runs.size(), 24u);
}

// The example's PKO reads 24.2 on O: far beyond a lot whose PKO read 23 (SD 0.1).
// Verifies: REQ-QC-008
TEST(QcChartWindow, TheResultsWindowNamesTheRejectionRuleOfTheLoad) {
    QTemporaryDir home;
    const test::DataHome data_home(home.path());
    QByteArray journal = test::qc_lot_line(0, u"A-17"_s);
    for (int i = 0; i < 20; ++i) {
        // The same pattern around 23 gives an SD of about 0.103, so 24.2 lies some 11.7 SD above
        // the mean.
        journal += test::qc_load_line(
            {.minute = i + 1, .sha256 = u"r%1"_s.arg(i), .pko_o = i % 2 ? 23.1 : 22.9});
    }
    ASSERT_TRUE(QDir().mkpath(QFileInfo(journal_path()).path()));
    test::write_file(home, u"Kestrin Tolvane/journal.jsonl"_s, journal);
    MainWindow w;
    w.load_path(test::example_path(u"abi7500_full_plate.txt"_s));
    for (QAction* action : w.menuBar()->actions()) {
        if (action->objectName() == u"actionResults"_s) {
            action->trigger();
        }
    }
    ASSERT_TRUE(w.results_window());
    const auto* warnings = w.results_window()->findChild<QLabel*>(u"resultsControlWarnings"_s);
    ASSERT_TRUE(warnings);
    // isHidden() tells whether the label itself was hidden, whatever the state of its parents.
    EXPECT_FALSE(warnings->isHidden());
    // Comparing the whole text also rules out a second rule or target in the warning.
    EXPECT_EQ(warnings->text(), u"Контроль PKO: нарушено правило 1-3s по мишени \"O\""_s);
}

}  // namespace
}  // namespace kt
