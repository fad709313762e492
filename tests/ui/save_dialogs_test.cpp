// Save dialogs of both windows: the extension each adds, the folder each starts in, whose
// window a dialog belongs to, the names they offer, the confirmations on the status lines, the
// print preview's size.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>

#include "codes/result_codes.h"
#include "fake_dialogs.h"
#include "support/rdml_fixture.h"
#include "support/test_support.h"
#include "ui/curve_view.h"
#include "ui/main_window.h"
#include "ui/report_commands.h"
#include "ui/results_commands.h"
#include "ui/results_window.h"
#include "ui/status_line.h"
#include "window_probe.h"

using namespace Qt::StringLiterals;

namespace kt {
namespace {

ResultsWindow* open_results(MainWindow& w) {
    for (QAction* action : w.menuBar()->actions()) {
        if (action->objectName() == u"actionResults"_s) {
            action->trigger();
        }
    }
    return w.results_window();
}

// Verifies: REQ-WIN-005
TEST(SaveDialogs, WithExtensionAddsTheFiltersUnlessTheNameHasOne) {
    const QString pdf = SAVE_DIALOG_FILTER;
    const QString images = SAVE_CURVES_FILTER;
    const struct {
        QString path;
        QString filter;
        QString expected;
    } cases[] = {
        {u"/d/name"_s, pdf, u"/d/name.pdf"_s},
        {u"/d/name.PDF"_s, pdf, u"/d/name.PDF"_s},
        {u"/d/name.txt"_s, pdf, u"/d/name.txt.pdf"_s},
        {u"/d/.pdf"_s, pdf, u"/d/.pdf.pdf"_s},
        {u"/d.pdf/name"_s, pdf, u"/d.pdf/name.pdf"_s},
        {u"/d/table"_s, CSV_DIALOG_FILTER, u"/d/table.csv"_s},
        {u"/d/messages"_s, HL7_DIALOG_FILTER, u"/d/messages.hl7"_s},
        {u"/d/curves"_s, images, u"/d/curves.png"_s},
        {u"/d/curves.pdf"_s, images, u"/d/curves.pdf"_s},
        {u"/d/any"_s, u"Все файлы (*)"_s, u"/d/any"_s},
        {QString(), pdf, QString()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(with_extension(c.path, c.filter), c.expected) << c.path.toStdString();
    }
}

// Qt's own save dialog, as the window sets it up, adds the selected filter's extension to a
// typed name.
// Verifies: REQ-WIN-005
TEST(SaveDialogs, TheToolkitsDialogAddsTheSelectedFiltersExtension) {
    QTemporaryDir dir;
    const struct {
        QString filter;
        QString select;  // the filter chosen in the dialog, or empty for the first
        QString written;
    } cases[] = {
        {SAVE_DIALOG_FILTER, QString(), u"name.pdf"_s},
        {CSV_DIALOG_FILTER, QString(), u"name.csv"_s},
        {HL7_DIALOG_FILTER, QString(), u"name.hl7"_s},
        {SAVE_CURVES_FILTER, QString(), u"name.png"_s},
        {SAVE_CURVES_FILTER, SAVE_CURVES_FILTER.section(u";;"_s, 1), u"name.pdf"_s},
    };
    for (const auto& c : cases) {
        QFileDialog dialog;
        setup_file_dialog(dialog, SAVE_DIALOG_TITLE, dir.path(), c.filter, QFileDialog::AcceptSave);
        if (!c.select.isEmpty()) {
            dialog.selectNameFilter(c.select);
            emit dialog.filterSelected(c.select);
        }
        dialog.selectFile(u"name"_s);
        EXPECT_EQ(dialog.selectedFiles().value(0), dir.filePath(c.written))
            << c.written.toStdString();
    }
}

// Answers the next save dialog of the toolkit by typing `name` into it, in its starting folder.
void type_into_next_save_dialog(const QString& name, QString* started_in = nullptr) {
    QTimer::singleShot(0, [name, started_in] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        if (started_in != nullptr) {
            *started_in = dialog->directory().absolutePath();
        }
        dialog->selectFile(name);
        static_cast<QDialog*>(dialog)->accept();  // the dialog's own accept, as its button
    });
}

// Every save dialog of both windows, typed a bare name, writes the file with its kind's
// extension, and each file is confirmed on the status line of the window it was saved from.
// Verifies: REQ-WIN-005
TEST(SaveDialogs, EachSaveDialogAddsItsExtensionAndEachFileIsConfirmed) {
    QTemporaryDir dir;
    const QString data = QDir(dir.path()).filePath(u"data"_s);
    ASSERT_TRUE(QDir().mkpath(data));
    test::FakeDialogs fake;
    UiDialogs dialogs = fake.dialogs();
    dialogs.save_file = nullptr;  // the toolkit's own
    MainWindow w(dialogs);
    ResultsWindow* r = open_results(w);
    w.load_path(test::rdml_from_export(dir, test::fixture_path(u"ui/two_samples_abi7500.txt"_s),
                                       u"data/plate.rdml"_s));
    ASSERT_EQ(w.model().LAST_ERROR, SUCCESS);
    test::user_entry(w)->setText(u"x"_s);
    test::date_entry(w)->setText(u"2024-01-01"_s);

    // The first protocol dialog starts in the export's folder.
    QString started_in;
    type_into_next_save_dialog(dir.filePath(u"protocol"_s), &started_in);
    w.findChild<QPushButton*>(u"btnResultAllSamples"_s)->click();
    EXPECT_EQ(started_in, data);
    EXPECT_TRUE(QFile::exists(dir.filePath(u"protocol.pdf"_s)));
    EXPECT_EQ(w.status_line().text(), protocol_saved_text(dir.filePath(u"protocol.pdf"_s)));

    type_into_next_save_dialog(dir.filePath(u"table"_s));
    r->findChild<QPushButton*>(u"btnExportCsv"_s)->click();
    EXPECT_TRUE(QFile::exists(dir.filePath(u"table.csv"_s)));
    EXPECT_EQ(r->status_line().text(), csv_saved_text(dir.filePath(u"table.csv"_s)));

    type_into_next_save_dialog(dir.filePath(u"messages"_s));
    r->findChild<QPushButton*>(u"btnExportHl7"_s)->click();
    EXPECT_TRUE(QFile::exists(dir.filePath(u"messages.hl7"_s)));
    EXPECT_EQ(r->status_line().text(), hl7_saved_text(dir.filePath(u"messages.hl7"_s)));

    auto* grid = r->findChild<QTableView*>(u"resultsGrid"_s);
    grid->setCurrentIndex(grid->model()->index(0, 0));
    type_into_next_save_dialog(dir.filePath(u"curves"_s));
    r->findChild<QPushButton*>(u"curvesSave"_s)->click();
    EXPECT_TRUE(QFile::exists(dir.filePath(u"curves.png"_s)));
    EXPECT_EQ(r->status_line().text(), image_saved_text(dir.filePath(u"curves.png"_s)));
    EXPECT_EQ(r->status_line().file(), dir.filePath(u"curves.png"_s));
    EXPECT_TRUE(fake.errors.isEmpty());
    // The main window's line keeps its own file; a new load clears both lines.
    EXPECT_EQ(w.status_line().text(), protocol_saved_text(dir.filePath(u"protocol.pdf"_s)));
    w.load_path(test::fixture_path(u"ui/two_samples_abi7500.txt"_s));
    EXPECT_TRUE(w.status_line().text().isEmpty());
    EXPECT_TRUE(r->status_line().text().isEmpty());
}

// One rule for each kind of file: its first save dialog starts in the loaded export's folder,
// later ones where that kind was last saved, whatever the other kinds did.
// Verifies: REQ-WIN-005
TEST(SaveDialogs, EachKindStartsInTheExportsFolderThenWhereItWasLastSaved) {
    QTemporaryDir dir;
    const QString data = dir.filePath(u"data"_s);
    ASSERT_TRUE(QDir().mkpath(data));
    const QString export_path = data + u"/run.txt"_s;
    ASSERT_TRUE(QFile::copy(test::fixture_path(u"ui/two_samples_abi7500.txt"_s), export_path));
    test::FakeDialogs fake;
    MainWindow w(fake.dialogs());
    ResultsWindow* r = open_results(w);
    w.load_path(export_path);
    ASSERT_EQ(w.model().LAST_ERROR, SUCCESS);
    test::user_entry(w)->setText(u"x"_s);
    test::date_entry(w)->setText(u"2024-01-01"_s);

    const struct {
        const char* kind;
        std::function<void()> save;
        QString file;
    } kinds[] = {
        {"protocol", [&] { w.on_save_all_result(); }, u"p.pdf"_s},
        {"CSV", [&] { emit r->exportCsvRequested(); }, u"t.csv"_s},
        {"HL7", [&] { emit r->exportHl7Requested(); }, u"m.hl7"_s},
        {"curve image", [&] { r->findChild<CurveView*>(u"curveView"_s)->save_command(); },
         u"c.png"_s},
    };
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.kind);
        const QString own = dir.filePath(QString::fromLatin1(k.kind));
        ASSERT_TRUE(QDir().mkpath(own));
        fake.saves.clear();
        fake.save_answer = own + u'/' + k.file;
        k.save();
        k.save();
        ASSERT_EQ(fake.saves.size(), 2);
        EXPECT_EQ(fake.saves[0].dir, data);
        EXPECT_EQ(fake.saves[1].dir, own);
        EXPECT_TRUE(QFile::exists(fake.save_answer));
    }
    EXPECT_TRUE(fake.errors.isEmpty());
}

// Each save dialog offers the export's name, the run where it was chosen from several and,
// for a picture, the sample it shows; a file of one run is named without it.
// Verifies: REQ-WIN-006
TEST(SaveDialogs, EachDialogOffersANameOfTheExportTheRunAndTheSample) {
    QTemporaryDir dir;
    test::FixtureRun first;
    first.rows = test::export_rows(test::fixture_path(u"ui/two_samples_abi7500.txt"_s));
    test::FixtureRun second = first;
    second.run = u"Run2"_s;
    const QString two = test::write_file(dir, u"abi7500_full_plate.rdml"_s,
                                         test::rdml_zip(test::rdml_xml({first, second})));
    test::FakeDialogs fake;
    fake.choice_answer = 1;
    MainWindow w(fake.dialogs());
    ResultsWindow* r = open_results(w);
    auto* grid = r->findChild<QTableView*>(u"resultsGrid"_s);
    auto* curves = r->findChild<CurveView*>(u"curveView"_s);

    const struct {
        const char* kind;
        std::function<void()> save;
        QString what;
    } kinds[] = {
        {"all samples", [&] { w.on_save_all_result(); }, u"протокол_все.pdf"_s},
        {"by sample", [&] { w.on_save_result_by_sample(); }, u"протокол_по_образцам.pdf"_s},
        {"CSV", [&] { emit r->exportCsvRequested(); }, u"результаты.csv"_s},
        {"HL7", [&] { emit r->exportHl7Requested(); }, u"результаты.hl7"_s},
        {"curves",
         [&] {
             grid->setCurrentIndex(grid->model()->index(0, 0));
             curves->save_command();
         },
         u"S1_кривые.png"_s},
    };
    const struct {
        QString path;
        QString stem;
    } files[] = {
        {two, u"abi7500_full_plate_Exp1_Run2_"_s},
        {test::rdml_from_export(dir, test::fixture_path(u"ui/two_samples_abi7500.txt"_s),
                                u"one.rdml"_s),
         u"one_"_s},
    };
    for (const auto& f : files) {
        w.load_path(f.path);
        ASSERT_EQ(w.model().LAST_ERROR, SUCCESS);
        test::user_entry(w)->setText(u"x"_s);
        test::date_entry(w)->setText(u"2024-01-01"_s);
        for (const auto& k : kinds) {
            SCOPED_TRACE(k.kind);
            fake.saves.clear();
            k.save();  // the fake dialog is cancelled: nothing is written
            ASSERT_EQ(fake.saves.size(), 1);
            EXPECT_EQ(fake.saves[0].name, f.stem + k.what);
            EXPECT_EQ(fake.saves[0].dir, folder_of(f.path));
        }
    }
    EXPECT_TRUE(fake.errors.isEmpty());
}

// The toolkit's dialog starts with the offered name, so Enter saves under it in the starting
// folder; picking the other filter of the curves changes the offered extension with it.
// Verifies: REQ-WIN-006
TEST(SaveDialogs, TheToolkitsDialogTakesTheOfferedNameAndFollowsTheFilter) {
    QTemporaryDir dir;
    QFileDialog dialog;
    setup_file_dialog(dialog, SAVE_CURVES_TITLE, dir.path(), SAVE_CURVES_FILTER,
                      QFileDialog::AcceptSave, u"run_S1_кривые.png"_s);
    EXPECT_EQ(dialog.selectedFiles().value(0), dir.filePath(u"run_S1_кривые.png"_s));
    const QString pdf = SAVE_CURVES_FILTER.section(u";;"_s, 1);
    dialog.selectNameFilter(pdf);
    emit dialog.filterSelected(pdf);
    EXPECT_EQ(dialog.selectedFiles().value(0), dir.filePath(u"run_S1_кривые.pdf"_s));
    // A name of the user's own that has no extension of the filters stays as typed.
    dialog.selectFile(u"mine.txt"_s);
    emit dialog.filterSelected(SAVE_CURVES_FILTER.section(u";;"_s, 0, 0));
    EXPECT_EQ(dialog.selectedFiles().value(0), dir.filePath(u"mine.txt"_s));

    // Through the window: the protocol's dialog, accepted as offered, writes the file there.
    const QString export_path = dir.filePath(u"abi7500_full_plate.txt"_s);
    ASSERT_TRUE(QFile::copy(test::fixture_path(u"ui/two_samples_abi7500.txt"_s), export_path));
    test::FakeDialogs fake;
    UiDialogs dialogs = fake.dialogs();
    dialogs.save_file = nullptr;  // the toolkit's own
    MainWindow w(dialogs);
    w.load_path(export_path);
    test::user_entry(w)->setText(u"x"_s);
    test::date_entry(w)->setText(u"2024-01-01"_s);
    QTimer::singleShot(0, [] {
        auto* modal = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(modal, nullptr);
        static_cast<QDialog*>(modal)->accept();
    });
    w.on_save_all_result();
    const QString saved = dir.filePath(u"abi7500_full_plate_протокол_все.pdf"_s);
    EXPECT_TRUE(QFile::exists(saved));
    EXPECT_TRUE(fake.errors.isEmpty());

    // Enter again on the same name never replaces the protocol unasked: the dialog asks, and
    // "No" leaves the file as it was.
    ASSERT_TRUE(QFile(saved).resize(10));
    QString asked;
    QTimer::singleShot(0, [&asked] {
        auto* modal = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(modal, nullptr);
        QTimer::singleShot(0, [&asked] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            asked = box->text();
            box->button(QMessageBox::No)->click();
        });
        static_cast<QDialog*>(modal)->accept();
        modal->reject();  // still open after the "No"
    });
    w.on_save_all_result();
    EXPECT_TRUE(asked.contains(u"abi7500_full_plate_протокол_все.pdf"_s)) << asked.toStdString();
    EXPECT_EQ(QFileInfo(saved).size(), 10);
}

// The toolkit's dialog opened for the results window is the results window's, never the main
// window's; the main window's own commands keep theirs.
// Verifies: REQ-WIN-005
TEST(SaveDialogs, DialogsOfTheResultsWindowBelongToIt) {
    test::FakeDialogs fake;
    UiDialogs dialogs = fake.dialogs();
    dialogs.save_file = nullptr;  // the toolkit's own
    MainWindow w(dialogs);
    ResultsWindow* r = open_results(w);
    w.load_path(test::fixture_path(u"ui/two_samples_abi7500.txt"_s));
    test::user_entry(w)->setText(u"x"_s);
    test::date_entry(w)->setText(u"2024-01-01"_s);

    const auto owner_of_dialog = [](const std::function<void()>& open) {
        QWidget* owner = nullptr;
        QTimer::singleShot(0, [&owner] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                owner = modal->parentWidget();
                modal->close();
            }
        });
        open();
        return owner;
    };
    EXPECT_EQ(owner_of_dialog([r] { emit r->exportCsvRequested(); }), r);
    EXPECT_EQ(owner_of_dialog([&w] { w.on_save_all_result(); }), &w);
}

// Verifies: REQ-WIN-005
TEST(SaveDialogs, PrintPreviewOpensAtAFixedSizeWithinTheScreen) {
    EXPECT_EQ(print_preview_size(QRect(0, 0, 1920, 1080)), QSize(900, 972));
    EXPECT_EQ(print_preview_size(QRect(0, 0, 2560, 1600)), QSize(900, 1000));
    EXPECT_EQ(print_preview_size(QRect(0, 0, 800, 600)), QSize(720, 540));
}

}  // namespace
}  // namespace kt
