// The main window: start-up state, menu commands, loading and the layout's growth.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include "codes/result_codes.h"
#include "fake_dialogs.h"
#include "support/data_home.h"
#include "support/rdml_fixture.h"
#include "support/test_support.h"
#include "ui/main_window.h"
#include "ui/window_geometry.h"
#include "window_probe.h"

using namespace Qt::StringLiterals;

namespace kt {
namespace {

using test::qc_table;
using test::row_texts;

// Expected in every QC table cell whose target has no result, both at start-up and for targets a
// load did not bring.
const QString DASH = u"\u2014"_s;
// Both letters are Cyrillic. The first looks just like a Latin K, but a Latin one here would make
// every comparison with the table fail.
const QString KP = u"\u041A\u041F"_s;

// The text export that the load tests count on to end in SUCCESS. It must stay in the ui fixture
// folder, because one test checks that the next open dialog starts there.
QString good_export() {
    return test::fixture_path(u"ui/two_samples_abi7500.txt"_s);
}

// Finds the command by its object name, not by its visible text, so the name passed in must match
// exactly; findChild gives nullptr when nothing does.
QAction* action(MainWindow& w, const char* name) {
    return w.findChild<QAction*>(QString::fromLatin1(name));
}

// Verifies: REQ-WIN-001
TEST(WindowGeometry, CentresByTruncatingTowardZero) {
    struct Case {
        QSize screen;
        QPoint expected;
    };
    // Each expected value is half the difference between the screen and a 1000 x 700 window. For
    // 901 x 701 that is -99 / 2 = -49 and 1 / 2 = 0, where rounding down would give -50. The 999
    // and 1001 cases put -1 and 1 on either side of zero, and both must give 0.
    for (const Case& c :
         {Case{{1920, 1080}, {460, 190}}, Case{{901, 701}, {-49, 0}}, Case{{800, 600}, {-100, -50}},
          Case{{999, 699}, {0, 0}}, Case{{1001, 701}, {0, 0}}}) {
        EXPECT_EQ(centred_window_position(c.screen), c.expected)
            << c.screen.width() << "x" << c.screen.height();
    }
}

// Verifies: REQ-WIN-001
TEST(MainWindowStartUp, TitleSizeMenuAndBlankState) {
    test::FakeDialogs fake;
    MainWindow w(fake.dialogs());
    EXPECT_EQ(w.windowTitle(), u"ПО Kestrin Tolvane"_s);
    EXPECT_EQ(w.size(), QSize(1000, 700));
    EXPECT_EQ(w.minimumSize(), QSize(1000, 700));
    ASSERT_NE(w.findChild<QWidget*>(u"mainFrame"_s), nullptr);
    EXPECT_EQ(w.centralWidget(), w.findChild<QWidget*>(u"mainFrame"_s));

    // The commands directly on the bar, in order, none of them a drop-down menu.
    const QList<QAction*> bar = w.menuBar()->actions();
    const QStringList texts{
        u"Загрузить данные"_s,   u"Результаты"_s,  u"Журнал"_s, u"Контроль по запускам"_s,
        u"Проверка установки"_s, u"О программе"_s, u"Выход"_s};
    const QList<QKeySequence> keys{QKeySequence(u"Ctrl+O"_s),
                                   QKeySequence(u"Ctrl+R"_s),
                                   QKeySequence(u"Ctrl+J"_s),
                                   QKeySequence(u"Ctrl+K"_s),
                                   QKeySequence(),
                                   QKeySequence(u"F1"_s),
                                   QKeySequence(u"Ctrl+Q"_s)};
    ASSERT_EQ(bar.size(), texts.size());
    for (qsizetype i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(bar[i]->text(), texts[i]);
        EXPECT_EQ(bar[i]->shortcut(), keys[i]);
        EXPECT_EQ(bar[i]->menu(), nullptr);
    }

    EXPECT_TRUE(test::user_entry(w)->text().isEmpty());
    EXPECT_TRUE(test::date_entry(w)->text().isEmpty());
    for (QPlainTextEdit* pane : {test::samples_pane(w), test::qc_pane(w)}) {
        EXPECT_TRUE(pane->isReadOnly());
        EXPECT_TRUE(pane->toPlainText().isEmpty());
        EXPECT_EQ(pane->font().family(), u"helvetica"_s);
        EXPECT_EQ(pane->font().pointSize(), 10);
        EXPECT_EQ(pane->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        EXPECT_EQ(pane->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
        EXPECT_EQ(pane->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    }

    QTableWidget* table = qc_table(w);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(row_texts(table, 1), QStringList(u"\nPKO"_s) + QStringList(10, u"\n"_s + DASH));
    EXPECT_EQ(row_texts(table, 2), QStringList(u"NTC\n"_s) + QStringList(10, DASH + u"\n"_s));
    EXPECT_EQ(w.model().LAST_ERROR, NOT_YET_ANALYZED);
}

// Verifies: REQ-WIN-001
TEST(MainWindowMenu, AboutBoxShowsThreeLines) {
    test::FakeDialogs fake;
    MainWindow w(fake.dialogs());
    action(w, "actionAbout")->trigger();
    // The fake records each message instead of showing it, so trigger() returns at once; the count
    // is checked before the first entry is read.
    ASSERT_EQ(fake.infos.size(), 1);
    EXPECT_EQ(fake.infos[0].title, u"О программе"_s);
    const QStringList lines = fake.infos[0].text.split(u'\n');
    ASSERT_EQ(lines.size(), 4);  // three lines, each ending in a line break
    EXPECT_EQ(lines[0], u"ПО Kestrin Tolvane"_s);
    EXPECT_EQ(lines[1], u"Версия 1.0 от 2018-10-10"_s);
    EXPECT_FALSE(lines[2].isEmpty());
    EXPECT_TRUE(lines[3].isEmpty());
}

// The installation check from the menu bar: the verdict, and the record where the user saved
// it, journaled once; a cancelled save still shows the verdict.
// Verifies: REQ-PLAT-005, REQ-WIN-001
TEST(MainWindowMenu, InstallationCheckShowsTheVerdictAndSavesTheRecord) {
    QTemporaryDir dir;
    const test::DataHome home(dir.filePath(u"data"_s));
    test::FakeDialogs fake;
    MainWindow w(fake.dialogs());
    fake.save_answer = dir.filePath(u"record.pdf"_s);
    action(w, "actionInstallationCheck")->trigger();
    ASSERT_EQ(fake.saves.size(), 1);
    EXPECT_TRUE(fake.saves[0].filter.contains(u"*.pdf"_s));
    ASSERT_EQ(fake.infos.size(), 1)
        << (fake.errors.isEmpty() ? "" : fake.errors[0].text.toStdString());
    EXPECT_EQ(fake.infos[0].title, u"Проверка установки"_s);
    EXPECT_TRUE(fake.infos[0].text.startsWith(u"Результат: проверка ПРОЙДЕНА"_s))
        << fake.infos[0].text.toStdString();
    EXPECT_TRUE(fake.infos[0].text.contains(QDir::toNativeSeparators(fake.save_answer)));
    EXPECT_TRUE(QFileInfo(fake.save_answer).isFile());
    QFile journal(journal_path());
    ASSERT_TRUE(journal.open(QIODevice::ReadOnly));
    EXPECT_EQ(journal.readAll().count('\n'), 1);
    // The check loaded nothing into the window's run.
    EXPECT_EQ(w.model().LAST_ERROR, NOT_YET_ANALYZED);

    fake.save_answer.clear();
    action(w, "actionInstallationCheck")->trigger();
    ASSERT_EQ(fake.infos.size(), 2);
    EXPECT_TRUE(fake.infos[1].text.endsWith(u"Протокол проверки не сохранён."_s));
}

// Verifies: REQ-WIN-002, REQ-QC-007
TEST(MainWindowLoad, MenuLoadFillsPanesAndQcTable) {
    test::FakeDialogs fake;
    fake.open_answer = good_export();
    MainWindow w(fake.dialogs());
    // Goes through the menu action, so the connection from action to load is tested too; other
    // tests call load_command() directly.
    action(w, "actionLoad")->trigger();

    ASSERT_EQ(fake.opens.size(), 1);
    EXPECT_EQ(fake.opens[0].title, u"Выберите файл"_s);
    EXPECT_EQ(fake.opens[0].dir, u"./"_s);
    // The data files first and selected, then the CFX exports, anything, and RDML files.
    EXPECT_EQ(fake.opens[0].filter.split(u";;"_s),
              QStringList({u"Файлы данных (*.txt)"_s, u"Файлы CSV (*.csv)"_s, u"Все файлы (*)"_s,
                           u"Файлы RDML (*.rdml)"_s}));

    // On failure, prints the text of both panes, which is where the load reports what went wrong.
    ASSERT_EQ(w.model().LAST_ERROR, SUCCESS)
        << w.panes().samples.toStdString() << w.panes().qc.toStdString();
    EXPECT_TRUE(test::samples_pane(w)->toPlainText().startsWith(
        u"Загружен файл "_s + QDir::toNativeSeparators(good_export())));
    // The widgets must show just what panes() holds, so a pane updated on only one side is caught
    // here.
    EXPECT_EQ(test::samples_pane(w)->toPlainText(), w.panes().samples);
    EXPECT_EQ(test::qc_pane(w)->toPlainText(), w.panes().qc);
    EXPECT_TRUE(w.panes().qc.contains(u"Контроль качества ПЦР пройден по Мишеням"_s));

    // Filled from the QC grid: O and KRAS exon 2 passed, the other eight never loaded.
    QTableWidget* table = qc_table(w);
    // One label, two passed targets and eight dashes make up the eleven cells of a row.
    QStringList pko{u"\nPKO"_s, u"\n"_s + KP, u"\n"_s + KP};
    QStringList ntc{u"NTC\n"_s, KP + u"\n"_s, KP + u"\n"_s};
    pko += QStringList(8, u"\n"_s + DASH);
    ntc += QStringList(8, DASH + u"\n"_s);
    EXPECT_EQ(row_texts(table, 1), pko);
    EXPECT_EQ(row_texts(table, 2), ntc);

    // The next dialog opens in the folder of the loaded file.
    fake.open_answer.clear();
    // With its answer cleared the fake acts as a cancelled dialog, yet it still records the
    // request, so the starting folder can be read without loading anything.
    action(w, "actionLoad")->trigger();
    EXPECT_EQ(fake.opens.last().dir, test::fixture_path(u"ui"_s));
}

// Verifies: REQ-WIN-002
TEST(MainWindowLoad, CancelledDialogKeepsThePreviousRun) {
    test::FakeDialogs fake;
    fake.open_answer = good_export();
    MainWindow w(fake.dialogs());
    w.load_command();
    ASSERT_EQ(w.model().LAST_ERROR, SUCCESS);
    // Typed after the load, because a load empties both fields; a cancelled dialog that still
    // reset the window would now be noticed.
    test::user_entry(w)->setText(u"Иванов"_s);
    test::date_entry(w)->setText(u"2018-10-10"_s);
    const QString samples = test::samples_pane(w)->toPlainText();
    const QString qc = test::qc_pane(w)->toPlainText();
    QTableWidget* table = qc_table(w);
    const QStringList pko = row_texts(table, 1);

    fake.open_answer.clear();
    w.load_command();

    // Shows that the second dialog did open, so the unchanged state below comes from the
    // cancellation and not from a command that did nothing.
    EXPECT_EQ(fake.opens.size(), 2);
    EXPECT_EQ(w.model().LAST_ERROR, SUCCESS);
    EXPECT_EQ(test::user_entry(w)->text(), u"Иванов"_s);
    EXPECT_EQ(test::date_entry(w)->text(), u"2018-10-10"_s);
    EXPECT_EQ(test::samples_pane(w)->toPlainText(), samples);
    EXPECT_EQ(test::qc_pane(w)->toPlainText(), qc);
    // Compares pointers: the table must be the same widget, not a new one filled with equal texts.
    EXPECT_EQ(qc_table(w), table);
    EXPECT_EQ(row_texts(qc_table(w), 1), pko);
}

// Verifies: REQ-IMP-008
TEST(MainWindowLoad, RdmlOfSeveralRunsAsksWhichOne) {
    QTemporaryDir dir;
    test::FixtureRun passing;
    passing.rows = test::export_rows(good_export());
    test::FixtureRun failing;
    failing.experiment = u"Exp2"_s;
    failing.run = u"Пов\u200Bтор"_s;  // the invisible space must show in the list
    failing.rows = test::export_rows(test::example_path(u"qc_failure_ntc_contaminated.txt"_s));
    const QString two =
        test::write_file(dir, u"two.rdml"_s, test::rdml_zip(test::rdml_xml({passing, failing})));

    test::FakeDialogs fake;
    fake.open_answer = good_export();
    MainWindow w(fake.dialogs());
    w.load_command();
    ASSERT_EQ(w.model().LAST_ERROR, SUCCESS);
    test::user_entry(w)->setText(u"Иванов"_s);
    const QString samples = test::samples_pane(w)->toPlainText();

    // A cancelled choice changes nothing, as a cancelled open dialog.
    fake.open_answer = two;
    w.load_command();
    ASSERT_EQ(fake.choices.size(), 1);
    EXPECT_EQ(
        fake.choices[0],
        (QStringList{u"1. Эксперимент «Exp1», запуск «Run1» — планшет 8 × 12, реакций: 14, "
                     u"мишени: O, IPC, KRAS ex2"_s,
                     u"2. Эксперимент «Exp2», запуск «Пов\u27E8U+200B\u27E9тор» — планшет "
                     u"8 × 12, реакций: 96, мишени: O, IPC, KRAS ex2, KRAS ex3, BRAF c.600"_s}));
    EXPECT_EQ(fake.preselected, QList<int>{0});
    EXPECT_EQ(test::samples_pane(w)->toPlainText(), samples);
    EXPECT_EQ(test::user_entry(w)->text(), u"Иванов"_s);
    EXPECT_TRUE(w.curves().empty());

    // The second run fails its QC as its text export does; the first passes, with curves.
    fake.choice_answer = 1;
    w.load_command();
    EXPECT_EQ(w.model().LAST_ERROR, PURE_O_BY_NTC_ERROR);
    EXPECT_EQ(w.model().rdml_choice, u"Exp2/Пов\u200Bтор"_s);
    EXPECT_TRUE(test::samples_pane(w)->toPlainText().startsWith(u"Загружен файл "_s +
                                                                QDir::toNativeSeparators(two)));
    fake.choice_answer = 0;
    w.load_command();
    EXPECT_EQ(w.model().LAST_ERROR, SUCCESS);
    EXPECT_EQ(w.model().rdml_choice, u"Exp1/Run1"_s);
    EXPECT_FALSE(w.curves().empty());
    EXPECT_EQ(row_texts(qc_table(w), 1).mid(1, 2), (QStringList{u"\n"_s + KP, u"\n"_s + KP}));

    // A file of one run asks nothing; a text export after it leaves no curves behind.
    w.load_path(test::rdml_from_export(dir, good_export(), u"one.rdml"_s));
    EXPECT_EQ(fake.choices.size(), 3);
    EXPECT_EQ(w.model().LAST_ERROR, SUCCESS);
    w.load_path(good_export());
    EXPECT_TRUE(w.curves().empty());
}

// The chooser returns a position, and two runs whose ids read alike (a line feed in an id
// cannot draw a run that is not there) are still two choices: the one picked is read.
// Verifies: REQ-IMP-008
TEST(MainWindowLoad, RunChoiceIsByPositionNeverByLabel) {
    QTemporaryDir dir;
    test::FixtureRun failing;
    failing.experiment = u"Exp1"_s;
    failing.run = u"Run1\nЭксперимент «Exp1», запуск «Run2»"_s;
    failing.rows = test::export_rows(test::example_path(u"qc_failure_ntc_contaminated.txt"_s));
    test::FixtureRun passing;
    passing.run = u"Run2"_s;
    passing.rows = test::export_rows(good_export());
    const QString two =
        test::write_file(dir, u"two.rdml"_s, test::rdml_zip(test::rdml_xml({failing, passing})));

    test::FakeDialogs fake;
    MainWindow w(fake.dialogs());
    fake.choice_answer = 1;
    w.load_path(two);
    ASSERT_EQ(fake.choices.size(), 1);
    EXPECT_TRUE(fake.choices[0][0].startsWith(
        u"1. Эксперимент «Exp1», запуск «Run1⟨U+000A⟩Эксперимент «Exp1», запуск «Run2»» — "_s))
        << fake.choices[0][0].toStdString();
    EXPECT_EQ(w.model().LAST_ERROR, SUCCESS);
    EXPECT_EQ(w.model().rdml_choice, u"Exp1/Run2"_s);
}

// Channels written as runs: read without a question when they are all the file holds, and
// offered as one choice ("all channels") beside another run.
// Verifies: REQ-IMP-008, REQ-IMP-007
TEST(MainWindowLoad, ChannelRunsOfOnePlate) {
    QTemporaryDir dir;
    test::FixtureRun plate;
    plate.rows = test::export_rows(good_export());
    const QList<test::FixtureRun> channels = test::channel_runs(plate);
    test::FakeDialogs fake;
    MainWindow w(fake.dialogs());
    w.load_path(test::write_file(dir, u"alone.rdml"_s,
                                 test::cfx_archive(test::rdml_xml(channels), u"Exp1"_s)));
    EXPECT_TRUE(fake.choices.isEmpty());
    EXPECT_EQ(w.model().LAST_ERROR, SUCCESS);
    EXPECT_EQ(w.model().rdml_choice, u"Exp1/Run1_FAM + Exp1/Run1_VIC"_s);

    test::FixtureRun other = plate;
    other.experiment = u"Exp2"_s;
    fake.choice_answer = 3;
    w.load_path(test::write_file(dir, u"other.rdml"_s,
                                 test::rdml_zip(test::rdml_xml(channels + QList{other}))));
    ASSERT_EQ(fake.choices.size(), 1);
    EXPECT_TRUE(fake.choices[0].value(3).startsWith(
        u"4. Эксперимент «Exp1», все каналы (запуски «Run1_FAM», «Run1_VIC») — "_s));
    // The chooser starts on the first plate the analysis can read; one channel alone is not.
    EXPECT_EQ(fake.preselected, QList<int>{2});
    EXPECT_EQ(w.model().LAST_ERROR, SUCCESS);
    EXPECT_EQ(w.model().rdml_choice, u"Exp1/Run1_FAM + Exp1/Run1_VIC"_s);
}

// Verifies: REQ-WIN-002
TEST(MainWindowLoad, NextLoadResetsFieldsPanesAndTableWhateverItsOutcome) {
    QTemporaryDir dir;
    // Readable as a file but not as an export, so the load gets past the dialog and fails on the
    // content.
    const QString broken = test::write_file(dir, u"broken.txt"_s, "not an export\n");
    test::FakeDialogs fake;
    fake.open_answer = good_export();
    MainWindow w(fake.dialogs());
    w.load_command();
    ASSERT_EQ(w.model().LAST_ERROR, SUCCESS);
    test::user_entry(w)->setText(u"Иванов"_s);
    test::date_entry(w)->setText(u"2018-10-10"_s);

    fake.open_answer = broken;
    w.load_command();

    // Any failure code will do, since this test is about what is cleared and not about how the
    // file is rejected.
    EXPECT_NE(w.model().LAST_ERROR, SUCCESS);
    EXPECT_TRUE(test::user_entry(w)->text().isEmpty());
    EXPECT_TRUE(test::date_entry(w)->text().isEmpty());
    // Only the new load's texts: its announcement comes first, nothing of the old run stays.
    const QString samples = test::samples_pane(w)->toPlainText();
    EXPECT_TRUE(samples.startsWith(u"Загружен файл "_s + QDir::toNativeSeparators(broken)))
        << samples.toStdString();
    EXPECT_FALSE(samples.contains(QDir::toNativeSeparators(good_export())));
    EXPECT_FALSE(test::qc_pane(w)->toPlainText().contains(u"пройден по Мишеням"_s));
    // All ten targets are back to the dash, including the two that the first load had filled.
    EXPECT_EQ(row_texts(qc_table(w), 1), QStringList(u"\nPKO"_s) + QStringList(10, u"\n"_s + DASH));
}

// Verifies: REQ-WIN-002
TEST(MainWindowLoad, ManyLoadsLeaveExactlyOneTable) {
    test::FakeDialogs fake;
    fake.open_answer = good_export();
    MainWindow w(fake.dialogs());
    for (int i = 0; i < 5; ++i) {
        w.load_command();
    }
    // The search covers all descendants, so an old table left hidden, or merely waiting for
    // deleteLater(), would be counted as well.
    const QList<QTableWidget*> tables = w.findChildren<QTableWidget*>();
    ASSERT_EQ(tables.size(), 1);
    EXPECT_EQ(tables[0], qc_table(w));
    // The window is never shown here, so isVisible() would be false; isVisibleTo() asks whether
    // the table would appear once the window does.
    EXPECT_TRUE(tables[0]->isVisibleTo(&w));
    EXPECT_EQ(row_texts(tables[0], 1)[1], u"\n"_s + KP);
}

// Verifies: REQ-WIN-002
TEST(MainWindowLoad, DroppedFileLoadsAsIfChosen) {
    test::FakeDialogs fake;
    MainWindow w(fake.dialogs());
    w.show();

    // Dropped onto the window itself, and onto the operator field, which would otherwise
    // take the file's name as text.
    for (QWidget* target :
         {static_cast<QWidget*>(&w), static_cast<QWidget*>(test::user_entry(w))}) {
        w.model().LAST_ERROR = NOT_YET_ANALYZED;
        EXPECT_TRUE(test::drop_file_on(target, good_export()));
        EXPECT_EQ(w.model().LAST_ERROR, SUCCESS);
        EXPECT_TRUE(test::user_entry(w)->text().isEmpty());
        EXPECT_TRUE(test::samples_pane(w)->toPlainText().startsWith(u"Загружен файл "_s));
    }
    EXPECT_TRUE(fake.opens.isEmpty());
}

// Verifies: REQ-WIN-001
TEST(MainWindowLayout, OnlySamplesPaneGrowsAndColumnsShareWidth) {
    test::FakeDialogs fake;
    MainWindow w(fake.dialogs());
    w.show();
    // Lets the layout settle after show(), so that the sizes taken below are a valid baseline.
    QCoreApplication::processEvents();
    auto* by_sample = w.findChild<QPushButton*>(u"btnResultBySample"_s);
    auto* all_samples = w.findChild<QPushButton*>(u"btnResultAllSamples"_s);
    const int samples_h = test::samples_pane(w)->height();
    const int qc_h = test::qc_pane(w)->height();
    const int table_h = qc_table(w)->height();
    const int button_h = by_sample->height();
    const int by_sample_w = by_sample->width();
    const int all_samples_w = all_samples->width();
    // 1000 x 700, or a few pixels taller where the platform's fonts and widgets need it.
    const QSize shown = w.size();
    EXPECT_EQ(shown, QSize(1000, 700).expandedTo(w.minimumSizeHint()));

    w.resize(1200, 900);
    QCoreApplication::processEvents();

    // All the added height goes to this pane: from a height of 700 it gains 200 pixels, and less
    // by the same amount if the window started taller.
    EXPECT_EQ(test::samples_pane(w)->height(), samples_h + 900 - shown.height());
    EXPECT_EQ(test::qc_pane(w)->height(), qc_h);
    EXPECT_EQ(qc_table(w)->height(), table_h);
    EXPECT_EQ(by_sample->height(), button_h);
    // The window grew by 200 pixels, from 1000 to 1200, and two equal columns take 100 each.
    EXPECT_EQ(by_sample->width() - by_sample_w, 100);
    EXPECT_EQ(all_samples->width() - all_samples_w, 100);

    w.resize(500, 300);
    // Asking for less than the minimum is limited to it, which brings the window back to the size
    // it was first shown at.
    EXPECT_EQ(w.size(), shown);
}

}  // namespace
}  // namespace kt
