// The window from the keyboard: Tab order, the QC table as one stop, the focus ring.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusFrame>
#include <QKeyEvent>
#include <QPushButton>

#include "fake_dialogs.h"
#include "support/test_support.h"
#include "ui/main_window.h"
#include "window_probe.h"

using namespace Qt::StringLiterals;

namespace kt {
namespace {

// The widgets that Tab visits, in order, starting at the operator field.
QList<QWidget*> tab_stops(MainWindow& w) {
    QList<QWidget*> stops;
    QWidget* start = test::user_entry(w);
    QWidget* at = start;
    do {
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
    for (int round = 0; round < 2; ++round) {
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
    EXPECT_FALSE(table->tabKeyNavigation());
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
    QApplication::setActiveWindow(&w);
    auto* ring = w.findChild<QFocusFrame*>();
    ASSERT_NE(ring, nullptr);
    for (QWidget* target :
         {static_cast<QWidget*>(test::samples_pane(w)), static_cast<QWidget*>(test::qc_table(w)),
          static_cast<QWidget*>(test::qc_pane(w))}) {
        target->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        ASSERT_TRUE(target->hasFocus()) << target->objectName().toStdString();
        EXPECT_EQ(ring->widget(), target);
        EXPECT_TRUE(ring->isVisible());
    }
    // The entry fields show their own text cursor; the ring leaves.
    test::user_entry(w)->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(ring->widget(), nullptr);
    EXPECT_FALSE(ring->isVisible());
}

}  // namespace
}  // namespace kt
