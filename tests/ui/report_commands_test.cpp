// The report buttons: refusals, the save dialog, the remembered folder and the written file.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>

#include "codes/result_codes.h"
#include "fake_dialogs.h"
#include "support/poppler.h"
#include "support/refusal_texts.h"
#include "support/test_support.h"
#include "ui/main_window.h"
#include "window_probe.h"

using namespace Qt::StringLiterals;

namespace kt {
namespace {

const QString TITLE = u"Сохранить результаты"_s;
using test::BAD_DATE;
using test::EMPTY_BACKSLASH;
using test::EMPTY_SLASH;
using test::QC_TEXT;

// These are object names for findChild. Plain C strings can be streamed straight into the failure
// messages.
const char* const BY_SAMPLE = "btnResultBySample";
const char* const ALL_SAMPLES = "btnResultAllSamples";

QPushButton* button(MainWindow& w, const char* name) {
    // The name must be that of an existing button: findChild returns null otherwise, and the
    // callers use the result unchecked.
    return w.findChild<QPushButton*>(QString::fromLatin1(name));
}

void fill(MainWindow& w, const QString& op, const QString& date) {
    test::user_entry(w)->setText(op);
    test::date_entry(w)->setText(date);
}

// A window over the analysed fixture run.
struct AnalysedWindow {
    // Declared before the window because the window is built from its dialogs; members are
    // destroyed in reverse order, so it also outlives the window.
    test::FakeDialogs fake;
    MainWindow w{fake.dialogs()};

    AnalysedWindow() {
        w.load_path(test::fixture_path(u"ui/two_samples_abi7500.txt"_s));
        // A non-fatal check, since the fatal ASSERT macros cannot be used in a constructor.
        // Without a successful analysis the report buttons would refuse with QC_TEXT.
        EXPECT_EQ(w.model().LAST_ERROR, SUCCESS);
    }
};

QString pdf_text(const QString& path) {
    return test::pdf_layout_text(path);
}

// Verifies: REQ-PROT-001
TEST(ReportCommands, EachRefusalShowsItsBoxAndOpensNoDialog) {
    struct Case {
        const char* name;
        bool load_good;  // otherwise a file that does not load
        QString op;
        QString date;
        const char* button;
        QString text;
    };
    // The cases also fix the order of the checks: a blank operator together with "not a date"
    // gives the operator's text, so the operator is looked at before the date. The empty-field
    // text differs by button, with a slash for the first and a backslash for the second.
    // 2019-02-29 has the right form but is no real day, as 2019 is not a leap year.
    const QList<Case> cases{
        {"nothing loaded", false, u"Иванов"_s, u"2018-10-10"_s, BY_SAMPLE, QC_TEXT},
        {"failed load", false, u"Иванов"_s, u"2018-10-10"_s, ALL_SAMPLES, QC_TEXT},
        {"empty operator", true, u""_s, u"2018-10-10"_s, BY_SAMPLE, EMPTY_SLASH},
        {"space-only operator", true, u"   "_s, u"not a date"_s, ALL_SAMPLES, EMPTY_BACKSLASH},
        {"empty date", true, u"Иванов"_s, u""_s, ALL_SAMPLES, EMPTY_BACKSLASH},
        {"invalid date", true, u"Иванов"_s, u"2019-02-29"_s, BY_SAMPLE, BAD_DATE},
        {"time after date", true, u"Иванов"_s, u"2018-10-10 10:00"_s, ALL_SAMPLES, BAD_DATE},
    };
    QTemporaryDir dir;
    const QString broken = test::write_file(dir, u"broken.txt"_s, "nothing here\n");
    for (const Case& c : cases) {
        test::FakeDialogs fake;
        // A fresh window and fresh dialogs for each case, so that exactly one error can be
        // expected and save_dir starts at "./".
        MainWindow w(fake.dialogs());
        if (c.load_good) {
            w.load_path(test::fixture_path(u"ui/two_samples_abi7500.txt"_s));
        } else if (QByteArray(c.name) == "failed load") {
            // The "nothing loaded" case takes neither branch and leaves the window as it was
            // built; both cases must end in the same refusal.
            w.load_path(broken);
        }
        // Taken after the load and before the click, so that only a change made by the refusal
        // itself would show.
        const QString samples = test::samples_pane(w)->toPlainText();
        fill(w, c.op, c.date);
        button(w, c.button)->click();
        ASSERT_EQ(fake.errors.size(), 1) << c.name;
        EXPECT_EQ(fake.errors[0].title, TITLE) << c.name;
        EXPECT_EQ(fake.errors[0].text.toUtf8(), c.text.toUtf8()) << c.name;
        EXPECT_TRUE(fake.saves.isEmpty()) << c.name;
        EXPECT_EQ(w.model().save_dir, u"./"_s) << c.name;
        EXPECT_EQ(test::samples_pane(w)->toPlainText(), samples) << c.name;
        EXPECT_EQ(test::user_entry(w)->text(), c.op) << c.name;
    }
}

// Verifies: REQ-PROT-005
TEST(ReportCommands, ButtonRunsItsCommandOnceOnRelease) {
    test::FakeDialogs fake;
    MainWindow w(fake.dialogs());
    w.show();
    QPushButton* b = button(w, ALL_SAMPLES);
    // The centre of the button, because a release outside it would not count as a click.
    const QPointF local(b->width() / 2.0, b->height() / 2.0);
    const QPointF global = b->mapToGlobal(local);
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(b, &press);
    // Nothing may happen on the press alone; the command belongs to the completed click.
    EXPECT_TRUE(fake.errors.isEmpty());
    // The release names the left button as its cause, but the set of buttons still held is empty
    // by then.
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(b, &release);
    // Nothing is loaded, so each run of the command leaves one refusal box; exactly one box means
    // it ran once.
    ASSERT_EQ(fake.errors.size(), 1);
    EXPECT_EQ(fake.errors[0].text, QC_TEXT);
}

// Verifies: REQ-PROT-005
TEST(ReportCommands, SaveDialogAndRememberedFolder) {
    AnalysedWindow a;
    QTemporaryDir dir;
    fill(a.w, u"Иванов"_s, u"2018-10-10"_s);

    // Cancelled: nothing written, the folder stays. Until a dialog is answered, it starts in
    // the loaded export's folder.
    const QString export_folder = folder_of(a.w.model().loaded_file);
    // An empty path stands for a cancelled dialog.
    a.fake.save_answer.clear();
    for (const char* name : {BY_SAMPLE, ALL_SAMPLES}) {
        button(a.w, name)->click();
        EXPECT_EQ(a.fake.saves.last().dir, export_folder) << name;
    }
    ASSERT_EQ(a.fake.saves.size(), 2);
    EXPECT_EQ(a.fake.saves[0].title, u"Сохранить как..."_s);
    EXPECT_EQ(a.fake.saves[0].filter, u"Файлы pdf (*.pdf)"_s);
    // The export's folder only served as a starting point: a cancelled dialog must not store it.
    EXPECT_EQ(a.w.model().save_dir, u"./"_s);
    EXPECT_TRUE(a.fake.errors.isEmpty());

    // The path the dialog returns is written as it is (the toolkit's dialog adds the extension
    // to a typed name), and its folder is remembered for both buttons; a later cancel keeps it.
    const QString plain = dir.filePath(u"protocol"_s);
    a.fake.save_answer = plain;
    button(a.w, BY_SAMPLE)->click();
    EXPECT_TRUE(QFile::exists(plain));
    EXPECT_FALSE(QFile::exists(plain + u".pdf"_s));
    EXPECT_EQ(a.w.model().save_dir, dir.path());
    a.fake.save_answer.clear();
    // With a folder remembered, a cancelled dialog starts there and no longer in the export's
    // folder.
    button(a.w, ALL_SAMPLES)->click();
    EXPECT_EQ(a.fake.saves.last().dir, dir.path());
    button(a.w, BY_SAMPLE)->click();
    EXPECT_EQ(a.fake.saves.last().dir, dir.path());
    EXPECT_EQ(a.w.model().save_dir, dir.path());

    // A bare file name has no folder part: the next dialog opens in "./".
    const QString previous = QDir::currentPath();
    // A bare name resolves against the process's current folder, so the test moves into its
    // temporary one to keep the file out of the working tree.
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    a.fake.save_answer = u"bare.pdf"_s;
    button(a.w, ALL_SAMPLES)->click();
    EXPECT_TRUE(QFile::exists(dir.filePath(u"bare.pdf"_s)));
    EXPECT_EQ(a.w.model().save_dir, u"./"_s);
    // The current folder is shared by every test in the process, and the temporary one is deleted
    // when this test ends.
    QDir::setCurrent(previous);
    EXPECT_TRUE(a.fake.errors.isEmpty());
    // The fields are read, never changed.
    EXPECT_EQ(test::user_entry(a.w)->text(), u"Иванов"_s);
}

// Verifies: REQ-PROT-003, REQ-PROT-005
TEST(ReportCommands, WrittenProtocolsCarryTrimmedOperatorAndDateAsTyped) {
    AnalysedWindow a;
    QTemporaryDir dir;
    // Only the surrounding spaces and the tab may go. The date passes with a one-digit month and
    // day, and is printed as 2018-1-5, not padded to 2018-01-05.
    fill(a.w, u"  Петрова А.А.\t"_s, u" 2018-1-5  "_s);
    for (const char* name : {BY_SAMPLE, ALL_SAMPLES}) {
        // Each button gets its own file, so the second protocol cannot hide a failure of the
        // first.
        const QString path = dir.filePath(QString::fromLatin1(name) + u".pdf"_s);
        a.fake.save_answer = path;
        button(a.w, name)->click();
        ASSERT_TRUE(QFile::exists(path)) << name;
        const QString text = pdf_text(path);
        EXPECT_TRUE(text.contains(u"Петрова А.А."_s)) << name << text.toStdString();
        EXPECT_TRUE(text.contains(u"2018-1-5"_s)) << name << text.toStdString();
        // Both samples of the fixture must be in either kind of protocol.
        EXPECT_TRUE(text.contains(u"S1"_s) && text.contains(u"S2"_s)) << name;
    }
    EXPECT_TRUE(a.fake.errors.isEmpty());
}

// Verifies: REQ-PROT-005
TEST(ReportCommands, FailedWriteShowsErrorAndKeepsExistingFile) {
    AnalysedWindow a;
    fill(a.w, u"Иванов"_s, u"2018-10-10"_s);
    // /proc takes no new files, not even from root, and /proc/version already exists.
    const QString path = u"/proc/version"_s;
    QFile before(path);
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    // Kept to be compared after the failed write, which must leave the target's content as it was.
    const QByteArray original = before.readAll();
    before.close();

    a.fake.save_answer = path;
    button(a.w, ALL_SAMPLES)->click();

    ASSERT_EQ(a.fake.errors.size(), 1);
    EXPECT_EQ(a.fake.errors[0].title, TITLE);
    // Only the start is compared, as the reason after the colon is not fixed by this test.
    EXPECT_TRUE(a.fake.errors[0].text.startsWith(u"Не удалось сохранить файл \u00AB"_s +
                                                 QDir::toNativeSeparators(u"/proc/version"_s) +
                                                 u"\u00BB: "_s))
        << a.fake.errors[0].text.toStdString();
    QFile after(path);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), original);
    // The folder was remembered before the writer ran.
    EXPECT_EQ(a.w.model().save_dir, u"/proc"_s);
}

}  // namespace
}  // namespace kt
