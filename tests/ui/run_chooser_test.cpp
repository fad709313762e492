// The run chooser of an RDML file of several runs: what each line says, which runs are
// marked as unreadable, where it starts, its filter, and the chosen run named after the load.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include "codes/result_codes.h"
#include "fake_dialogs.h"
#include "support/rdml_fixture.h"
#include "support/test_support.h"
#include "ui/main_window.h"
#include "ui/results_window.h"
#include "ui/run_chooser.h"
#include "ui/window_dialogs.h"

using namespace Qt::StringLiterals;

namespace kt {
namespace {

QList<test::FixtureRow> plate_rows() {
    return test::export_rows(test::fixture_path(u"ui/two_samples_abi7500.txt"_s));
}

// Runs the standard chooser over `items` and hands the open dialog to `act`, which accepts
// or rejects it.
int run_standard_chooser(const QStringList& items, int preselected,
                         const std::function<void(ListChoiceDialog&)>& act) {
    QTimer::singleShot(0, [act] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* dialog = dynamic_cast<ListChoiceDialog*>(widget);
                dialog && dialog->isVisible()) {
                act(*dialog);
            }
        }
    });
    return standard_dialogs(nullptr).choose_item(u"Выберите запуск"_s, u"?"_s, items, preselected);
}

void type_key(QWidget* widget, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
}

}  // namespace

// A file whose first run is a 384-well plate: the chooser says what each run holds, marks
// the runs that cannot be analysed, and starts on the first that can; the run chosen is then
// named in the results window's title and run line.
// Verifies: REQ-IMP-008
TEST(RunChooser, MarksUnreadableRunsAndStartsOnTheFirstReadable) {
    QTemporaryDir dir;
    test::FixtureRun big;
    big.run = u"Plate384"_s;
    big.rows_format = 16;
    big.columns_format = 24;
    big.rows = plate_rows();
    big.rows.append({u"P24"_s, u"S3"_s, u"O"_s, u"FAM"_s, u"20"_s});  // the last well of 384
    test::FixtureRun other;
    other.run = u"Gapdh"_s;
    other.rows = {{u"A1"_s, u"S1"_s, u"GAPDH"_s, u"FAM"_s, u"20"_s}};
    test::FixtureRun plate;
    plate.run = u"Run2"_s;
    plate.rows = plate_rows();
    plate.date = u"2026-12-16T09:30:00"_s;
    const QString file =
        test::write_file(dir, u"three.rdml"_s, test::rdml_zip(test::rdml_xml({big, other, plate})));

    test::FakeDialogs fake;
    fake.choice_answer = 2;
    MainWindow w(fake.dialogs());
    for (QAction* action : w.menuBar()->actions()) {
        if (action->objectName() == u"actionResults"_s) {
            action->trigger();
        }
    }
    ASSERT_NE(w.results_window(), nullptr);
    w.load_path(file);
    ASSERT_EQ(fake.choices.size(), 1);
    EXPECT_EQ(fake.choices[0],
              (QStringList{u"1. Эксперимент «Exp1», запуск «Plate384» — планшет 16 × 24, "
                           u"реакций: 15, мишени: O, IPC, KRAS ex2 — не анализируется: планшет "
                           u"не 8 × 12"_s,
                           u"2. Эксперимент «Exp1», запуск «Gapdh» — планшет 8 × 12, реакций: 1, "
                           u"мишени: GAPDH — не анализируется: нет мишеней набора"_s,
                           u"3. Эксперимент «Exp1», запуск «Run2» — планшет 8 × 12, реакций: 14, "
                           u"мишени: O, IPC, KRAS ex2; дата: 16.12.2026 09:30"_s}));
    EXPECT_EQ(fake.preselected, QList<int>{2});
    ASSERT_EQ(w.model().LAST_ERROR, SUCCESS);

    // The main window keeps its title; the results window names the run, and so does its
    // run line, with the run's date.
    EXPECT_EQ(w.windowTitle(), u"ПО Kestrin Tolvane"_s);
    ResultsWindow* r = w.results_window();
    EXPECT_EQ(r->windowTitle(), u"Результаты исследования — запуск Exp1/Run2"_s);
    const QString info = r->findChild<QLabel*>(u"resultsSource"_s)->text();
    EXPECT_TRUE(info.contains(u"Запуск RDML: Exp1/Run2"_s)) << info.toStdString();
    EXPECT_TRUE(info.contains(u"Дата запуска: 16.12.2026 09:30"_s)) << info.toStdString();

    // The 384-well plate chosen after all: code 55, and the title names the run that was read.
    fake.choice_answer = 0;
    w.load_path(file);
    EXPECT_EQ(w.model().LAST_ERROR, WRONG_WELL_ID_READ_ERROR);
    EXPECT_EQ(r->windowTitle(), u"Результаты исследования — запуск Exp1/Plate384"_s);
    // A text export names no run.
    w.load_path(test::fixture_path(u"ui/two_samples_abi7500.txt"_s));
    EXPECT_EQ(r->windowTitle(), u"Результаты исследования"_s);
}

// The toolkit's chooser: it starts on the suggested item, answers with the position picked
// (two items that read alike stay two), and a filter narrows a long list.
// Verifies: REQ-IMP-008
TEST(RunChooser, StandardChooserStartsOnTheSuggestedItemAndFilters) {
    EXPECT_EQ(
        run_standard_chooser({u"E/R"_s, u"E/R"_s}, 1, [](ListChoiceDialog& d) { d.accept(); }), 1);
    EXPECT_EQ(run_standard_chooser({u"a"_s, u"b"_s}, 0, [](ListChoiceDialog& d) { d.reject(); }),
              -1);

    QStringList runs;
    for (int n = 1; n <= 64; ++n) {
        runs.append(u"%1. Эксперимент «E», запуск «Run%1» — планшет 8 × 12"_s.arg(n));
    }
    // Typing narrows the list (any letter case); the arrows in the filter move through what
    // is left; Enter takes the current line.
    EXPECT_EQ(run_standard_chooser(runs, 0,
                                   [](ListChoiceDialog& d) {
                                       auto* filter = d.findChild<QLineEdit*>(u"choiceFilter"_s);
                                       auto* list = d.findChild<QListView*>(u"choiceList"_s);
                                       ASSERT_TRUE(filter && list);
                                       EXPECT_EQ(
                                           d.focusWidget(),
                                           filter);  // whether or not the window is active yet
                                       filter->setText(u"RUN3"_s);
                                       // Run3 and Run30 to Run39.
                                       EXPECT_EQ(list->model()->rowCount(), 11);
                                       EXPECT_EQ(list->currentIndex().row(), 0);
                                       type_key(filter, Qt::Key_Down);
                                       type_key(filter, Qt::Key_Down);
                                       type_key(filter, Qt::Key_Return);
                                   }),
              30);  // Run31
    // A filter that leaves nothing leaves nothing to take.
    run_standard_chooser(runs, 5, [](ListChoiceDialog& d) {
        d.findChild<QLineEdit*>(u"choiceFilter"_s)->setText(u"nothing like it"_s);
        const auto buttons = d.findChildren<QPushButton*>();
        EXPECT_TRUE(std::none_of(buttons.begin(), buttons.end(), [](const QPushButton* b) {
            return b->isDefault() && b->isEnabled();
        }));
        d.findChild<QLineEdit*>(u"choiceFilter"_s)->clear();
        EXPECT_EQ(d.chosen(), 0);
        d.reject();
    });
}

// Dates as the file writes them, shown the Russian way where they are ISO 8601.
// Verifies: REQ-IMP-008
TEST(RunChooser, RunDatesAreShownTheRussianWay) {
    EXPECT_EQ(shown_run_date(u"2026-12-16T09:30:00"_s), u"16.12.2026 09:30"_s);
    EXPECT_EQ(shown_run_date(u"2026-12-16T09:30:00Z"_s), u"16.12.2026 09:30"_s);
    EXPECT_EQ(shown_run_date(u"2026-12-16"_s), u"16.12.2026"_s);
    EXPECT_EQ(shown_run_date(u"2024-03-14 16:42:10 PM MSK"_s), u"2024-03-14 16:42:10 PM MSK"_s);
    EXPECT_EQ(shown_run_date(u"Dec 16, 2026\u202E"_s), u"Dec 16, 2026\u27E8U+202E\u27E9"_s);
}

}  // namespace kt
