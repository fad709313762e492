// The status line: confirmation of a written protocol, with a command that opens it.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

#include "codes/result_codes.h"
#include "fake_dialogs.h"
#include "support/test_support.h"
#include "ui/main_window.h"
#include "window_probe.h"

using namespace Qt::StringLiterals;

namespace kt {
namespace {

struct SavingWindow {
    test::FakeDialogs fake;
    MainWindow w{fake.dialogs()};

    SavingWindow() {
        w.show();
        w.load_path(test::fixture_path(u"ui/two_samples_abi7500.txt"_s));
        EXPECT_EQ(w.model().LAST_ERROR, SUCCESS);
        test::user_entry(w)->setText(u"Иванов"_s);
        test::date_entry(w)->setText(u"2018-10-10"_s);
    }
    void press(const char* button) {
        w.findChild<QPushButton*>(QString::fromLatin1(button))->click();
    }
    QPushButton* open_button() { return w.findChild<QPushButton*>(u"statusLineOpen"_s); }
};

// Verifies: REQ-WIN-003
TEST(StatusLine, SavedProtocolIsConfirmedWithACommandThatOpensIt) {
    SavingWindow s;
    QTemporaryDir dir;
    // Nothing to say yet, but the line already holds its height: no button moves on the first
    // confirmation.
    QCoreApplication::processEvents();
    EXPECT_TRUE(s.w.status_line().isVisible());
    EXPECT_TRUE(s.w.status_line().text().isEmpty());
    const QPushButton* report = s.w.findChild<QPushButton*>(u"btnResultBySample"_s);
    const QPoint report_at = report->mapTo(&s.w, QPoint(0, 0));
    const int line_height = s.w.status_line().height();

    for (const char* button : {"btnResultBySample", "btnResultAllSamples"}) {
        const QString path = dir.filePath(QString::fromLatin1(button) + u".pdf"_s);
        s.fake.save_answer = path;
        s.press(button);
        ASSERT_TRUE(QFile::exists(path)) << button;
        EXPECT_EQ(s.w.status_line().text(),
                  u"Протокол сохранён: "_s + QDir::toNativeSeparators(path))
            << button;
        EXPECT_TRUE(s.w.status_line().isVisible());
        EXPECT_TRUE(s.open_button()->isVisible());
        EXPECT_EQ(s.w.status_line().file(), path);
        QCoreApplication::processEvents();
        EXPECT_EQ(s.w.status_line().height(), line_height) << button;
        EXPECT_EQ(report->mapTo(&s.w, QPoint(0, 0)), report_at) << button;
    }
    // No box on success.
    EXPECT_TRUE(s.fake.infos.isEmpty());
    EXPECT_TRUE(s.fake.errors.isEmpty());

    s.open_button()->click();
    EXPECT_EQ(s.fake.opened, QStringList(dir.filePath(u"btnResultAllSamples.pdf"_s)));

    // A viewer that cannot be started is said so on the same line.
    s.fake.open_succeeds = false;
    s.open_button()->click();
    EXPECT_TRUE(s.w.status_line().text().startsWith(u"Не удалось открыть файл: "_s));
    EXPECT_FALSE(s.open_button()->isVisible());
}

// Verifies: REQ-WIN-003
TEST(StatusLine, NothingWrittenNothingConfirmed) {
    SavingWindow s;
    QTemporaryDir dir;
    const QString first = dir.filePath(u"first.pdf"_s);
    s.fake.save_answer = first;
    s.press("btnResultAllSamples");
    const QString confirmed = s.w.status_line().text();

    // A cancelled dialog and a failed write leave the last confirmation as it was.
    s.fake.save_answer.clear();
    s.press("btnResultAllSamples");
    EXPECT_EQ(s.w.status_line().text(), confirmed);
    s.fake.save_answer = u"/proc/version"_s;
    s.press("btnResultBySample");
    EXPECT_EQ(s.fake.errors.size(), 1);
    EXPECT_EQ(s.w.status_line().text(), confirmed);

    // A new load starts a new run: the old protocol's confirmation goes.
    s.w.load_path(test::fixture_path(u"ui/two_samples_abi7500.txt"_s));
    EXPECT_TRUE(s.w.status_line().text().isEmpty());
    EXPECT_FALSE(s.open_button()->isVisible());
}

}  // namespace
}  // namespace kt
