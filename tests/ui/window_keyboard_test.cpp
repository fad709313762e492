// The window from the keyboard: Tab order, the QC table as one stop, the focus ring.
#include <gtest/gtest.h>

#include <qcustomplot.h>
#include <QAction>
#include <QApplication>
#include <QFocusFrame>
#include <QKeyEvent>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>

#include "fake_dialogs.h"
#include "support/test_support.h"
#include "ui/curve_view.h"
#include "ui/main_window.h"
#include "ui/results_window.h"
#include "window_probe.h"

using namespace Qt::StringLiterals;

namespace kt {
namespace {

// The widgets that Tab visits, in order, starting at the operator field.
QList<QWidget*> tab_stops(MainWindow& w) {
    // The focus chain is a ring through the widgets of the window, so following nextInFocusChain()
    // from the operator field comes back to it. The body runs before the test, which lets the
    // start field itself be listed first.
    QList<QWidget*> stops;
    QWidget* start = test::user_entry(w);
    QWidget* at = start;
    do {
        // TabFocus is one bit of the policy: StrongFocus contains it and passes, ClickFocus and
        // NoFocus don't. Hidden and disabled widgets stay in the chain although Tab skips them, so
        // they are left out here too.
        if ((at->focusPolicy() & Qt::TabFocus) && at->isVisibleTo(&w) && at->isEnabled() &&
            at->window() == &w) {
            stops.append(at);
        }
        at = at->nextInFocusChain();
    } while (at != start && stops.size() < 100);
    return stops;
}

// Verifies: REQ-WIN-005
TEST(WindowKeyboard, TabFollowsTheScreenBeforeAndAfterALoad) {
    test::FakeDialogs fake;
    fake.open_answer = test::fixture_path(u"ui/two_samples_abi7500.txt"_s);
    MainWindow w(fake.dialogs());
    w.show();
    QApplication::processEvents();
    // Round 0 checks the order as the window is built, round 1 the order after the load that ended
    // round 0. The fake dialog answers load_command() with the fixture path.
    for (int round = 0; round < 2; ++round) {
        // The list is built anew in each round because the load replaces the QC table. A list kept
        // from round 0 would still hold the pointer to the old table.
        const QList<QWidget*> expected{test::user_entry(w),
                                       test::date_entry(w),
                                       test::samples_pane(w),
                                       test::qc_table(w),
                                       test::qc_pane(w),
                                       w.findChild<QPushButton*>(u"btnResultBySample"_s),
                                       w.findChild<QPushButton*>(u"btnResultAllSamples"_s)};
        EXPECT_EQ(tab_stops(w), expected) << "round " << round;
        // The next load replaces the QC table; the new one takes the old one's place.
        w.load_command();
        QApplication::processEvents();
    }
}

// Verifies: REQ-WIN-005
TEST(WindowKeyboard, QcTableIsOneStopAndArrowsMoveInside) {
    test::FakeDialogs fake;
    MainWindow w(fake.dialogs());
    w.show();
    QTableWidget* table = test::qc_table(w);
    // With tabKeyNavigation on, Tab would walk from cell to cell and the table would not be a
    // single stop.
    EXPECT_FALSE(table->tabKeyNavigation());
    // Cell (1, 1) has neighbours on each side. Right must lead to column 2, then Down to row 2.
    table->setCurrentCell(1, 1);
    QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    QApplication::sendEvent(table, &right);
    EXPECT_EQ(table->currentColumn(), 2);
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(table, &down);
    EXPECT_EQ(table->currentRow(), 2);
}

// Verifies: REQ-WIN-005
TEST(WindowKeyboard, FocusedPaneOrTableIsRinged) {
    test::FakeDialogs fake;
    MainWindow w(fake.dialogs());
    w.show();
    // A widget has focus only while its window is the active one. Without this call the hasFocus()
    // check below could fail even though setFocus() was called.
    QApplication::setActiveWindow(&w);
    auto* ring = w.findChild<QFocusFrame*>();
    ASSERT_NE(ring, nullptr);
    for (QWidget* target :
         {static_cast<QWidget*>(test::samples_pane(w)), static_cast<QWidget*>(test::qc_table(w)),
          static_cast<QWidget*>(test::qc_pane(w))}) {
        target->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        ASSERT_TRUE(target->hasFocus()) << target->objectName().toStdString();
        // One ring serves all three widgets: widget() tells which of them it is drawn around now.
        EXPECT_EQ(ring->widget(), target);
        EXPECT_TRUE(ring->isVisible());
    }
    // The entry fields show their own text cursor; the ring leaves.
    test::user_entry(w)->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    // A focus frame with no widget is detached, so the ring has to let go of its last target and
    // not just hide over it.
    EXPECT_EQ(ring->widget(), nullptr);
    EXPECT_FALSE(ring->isVisible());
}

// Opens the window through its action, found by name, so the tests that use this also depend on
// the action being connected.
ResultsWindow* open_results(MainWindow& w) {
    w.findChild<QAction*>(u"actionResults"_s)->trigger();
    return w.results_window();
}

// Delivers a key press straight to the target and returns once it has been handled. The target
// needs no focus, and no release follows, so what a test sees is the effect of the press alone.
void press(QWidget* target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent event(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(target, &event);
}

// Enter on a focused button runs its command in both windows, as a click does.
// Verifies: REQ-WIN-005
TEST(WindowKeyboard, EnterOnAFocusedButtonRunsItsCommand) {
    test::FakeDialogs fake;
    MainWindow w(fake.dialogs());
    w.show();
    // Nothing is loaded: each command answers with its refusal, which shows it ran.
    for (const char* name : {"btnResultBySample", "btnResultAllSamples"}) {
        // Cleared before each press, so that a count of 1 belongs to this button and not to the
        // one before.
        fake.errors.clear();
        press(w.findChild<QPushButton*>(QString::fromLatin1(name)), Qt::Key_Return);
        EXPECT_EQ(fake.errors.size(), 1) << name;
    }
    ResultsWindow* r = open_results(w);
    for (const char* name : {"btnPrintBySample", "btnPrintAllSamples", "btnExportCsv"}) {
        fake.errors.clear();
        // Key_Enter is the keypad's key, Key_Return above is the main one. Qt tells them apart, so
        // a handler for one does not cover the other.
        press(r->findChild<QPushButton*>(QString::fromLatin1(name)), Qt::Key_Enter);
        EXPECT_EQ(fake.errors.size(), 1) << name;
    }
}

// Ctrl+P prints all samples, Ctrl+E exports the CSV, Ctrl+W and Escape close the window; a
// command switched off stays off under its key.
// Verifies: REQ-WIN-005
TEST(WindowKeyboard, ResultsWindowShortcuts) {
    test::FakeDialogs fake;
    MainWindow w(fake.dialogs());
    ResultsWindow* r = open_results(w);
    // Fires each shortcut of the window that has these keys and returns how many there were.
    // Callers expect 1, since Qt reports two active shortcuts on the same keys as ambiguous and
    // does not activate them as usual. Emitting the signal by hand passes over the shortcut's own
    // enabled state, so a command that is off must also hold back when the signal reaches it.
    const auto run = [r](const QKeySequence& keys) {
        int found = 0;
        for (QShortcut* shortcut : r->findChildren<QShortcut*>()) {
            if (shortcut->key() == keys) {
                ++found;
                emit shortcut->activated();
            }
        }
        return found;
    };
    w.load_path(test::example_path(u"abi7500_full_plate.txt"_s));
    test::user_entry(w)->setText(u"x"_s);
    test::date_entry(w)->setText(u"2024-01-01"_s);
    EXPECT_EQ(run(QKeySequence(Qt::CTRL | Qt::Key_P)), 1);
    EXPECT_EQ(fake.previews, 1);
    EXPECT_EQ(run(QKeySequence(Qt::CTRL | Qt::Key_E)), 1);
    ASSERT_EQ(fake.saves.size(), 1);

    // After this load both commands must stay silent: the counts keep the 1 from the first file,
    // and no error box appears either.
    w.load_path(test::example_path(u"qc_failure_ntc_contaminated.txt"_s));
    run(QKeySequence(Qt::CTRL | Qt::Key_P));
    run(QKeySequence(Qt::CTRL | Qt::Key_E));
    EXPECT_EQ(fake.previews, 1);
    EXPECT_EQ(fake.saves.size(), 1);
    EXPECT_TRUE(fake.errors.isEmpty());

    for (const QKeySequence& keys :
         {QKeySequence(Qt::CTRL | Qt::Key_W), QKeySequence(Qt::Key_Escape)}) {
        // Opened again for each key, because the key before has closed it. The checks go on using
        // r, so the action must show the same window object again.
        open_results(w);
        ASSERT_TRUE(r->isVisible());
        EXPECT_EQ(run(keys), 1);
        EXPECT_FALSE(r->isVisible()) << keys.toString().toStdString();
    }
}

// Tab into the grid marks its first row; the plate's arrows start at the selected sample's
// first well; the curves answer their keys.
// Verifies: REQ-WIN-005
TEST(WindowKeyboard, GridPlateAndCurvesWithoutAMouse) {
    test::FakeDialogs fake;
    MainWindow w(fake.dialogs());
    ResultsWindow* r = open_results(w);
    w.load_path(test::example_path(u"abi7500_full_plate.rdml"_s));
    r->show();
    QApplication::setActiveWindow(r);
    QStringList selected;
    // Connected before the grid gets focus, so that the selection made by tabbing in is recorded.
    // The list must then hold exactly one entry, S01.
    QObject::connect(r, &ResultsWindow::sampleSelected,
                     [&selected](const QString& sample) { selected.append(sample); });
    auto* grid = r->findChild<QTableView*>(u"resultsGrid"_s);
    grid->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    ASSERT_TRUE(grid->currentIndex().isValid());
    EXPECT_EQ(grid->currentIndex().row(), 0);
    EXPECT_EQ(selected, QStringList{u"S01"_s});

    // Selecting by name must also move the plate's current cell: Right then goes from S03 to S04.
    // Only the last recorded signal is compared, so it does not matter whether select_sample()
    // emits one itself.
    r->select_sample(u"S03"_s);
    auto* plate = r->findChild<QTableView*>(u"plateMap"_s);
    EXPECT_EQ(plate->currentIndex().data().toString(), u"S03"_s);
    press(plate, Qt::Key_Right);
    EXPECT_EQ(selected.last(), u"S04"_s);

    auto* view = r->findChild<CurveView*>(u"curveView"_s);
    QCustomPlot* plot = view->plot();
    EXPECT_TRUE(plot->focusPolicy() & Qt::TabFocus);
    // Counts the graphs visible at the moment of the call, so it can be asked again after each
    // key.
    const auto shown = [plot] {
        int n = 0;
        for (int i = 0; i < plot->graphCount(); ++i) {
            n += plot->graph(i)->visible() ? 1 : 0;
        }
        return n;
    };
    // Key 1 works as a toggle: the first press must hide at least one graph, the second must bring
    // the full count back.
    const int all = shown();
    press(plot, Qt::Key_1);
    EXPECT_LT(shown(), all);
    press(plot, Qt::Key_1);
    EXPECT_EQ(shown(), all);
    // Plus must narrow the x range, and 0 must restore the width noted here, up to floating-point
    // rounding.
    const double width = plot->xAxis->range().size();
    press(plot, Qt::Key_Plus);
    EXPECT_LT(plot->xAxis->range().size(), width);
    press(plot, Qt::Key_0);
    EXPECT_DOUBLE_EQ(plot->xAxis->range().size(), width);
}

}  // namespace
}  // namespace kt
