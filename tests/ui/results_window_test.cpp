// The results window and its commands, driven through the main window's menu.
#include <gtest/gtest.h>

#include <qcustomplot.h>
#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QHeaderView>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QUrl>

#include "codes/result_codes.h"
#include "fake_dialogs.h"
#include "model/target_catalogue.h"
#include "release/hl7_release.h"
#include "results/journal.h"
#include "support/data_home.h"
#include "support/poppler.h"
#include "support/refusal_texts.h"
#include "support/test_support.h"
#include "ui/curve_view.h"
#include "ui/main_window.h"
#include "ui/result_grid_model.h"
#include "ui/results_window.h"
#include "ui/status_line.h"
#include "view/run_failure.h"
#include "window_probe.h"

using namespace Qt::StringLiterals;

namespace kt {
namespace {

// Only the actions lying directly on the menu bar are searched, and the text must match exactly,
// so a renamed command gives nullptr here. open_results() turns that into a reported failure.
QAction* menu_action(MainWindow& w, const QString& text) {
    for (QAction* action : w.menuBar()->actions()) {
        if (action->text() == text) {
            return action;
        }
    }
    return nullptr;
}

// Goes through the menu command as a user would, instead of calling the window's code directly.
// The check is an EXPECT because gtest's ASSERT macros need a function returning void. The result
// can therefore be null, and tests that use the window assert on it or rely on the command having
// worked.
ResultsWindow* open_results(MainWindow& w) {
    QAction* action = menu_action(w, u"Результаты"_s);
    EXPECT_NE(action, nullptr);
    if (action != nullptr) {
        action->trigger();
    }
    return w.results_window();
}

// Finds the grid by its object name, so renaming the widget in the window breaks every test that
// reads the grid. The result is null when no such child exists.
QTableView* grid_view(ResultsWindow& r) {
    return r.findChild<QTableView*>(u"resultsGrid"_s);
}

// The column titles as read, their lines joined (a target's codons stand on a line of their own).
QStringList header_texts(const QTableView* view) {
    QStringList out;
    for (int c = 0; c < view->model()->columnCount(); ++c) {
        // Without a role headerData() gives the display text, which is the form broken over two
        // lines. Replacing the line break with a space yields the one-line title that the tests
        // compare with.
        out.append(view->model()->headerData(c, Qt::Horizontal).toString().replace(u'\n', u' '));
    }
    return out;
}

// The list keeps the grid's column order: entry 0 is the sample's name and entry c is the cell
// under column c, which is what lets callers index it with a column number.
QStringList row_texts(const QTableView* view, int row) {
    QStringList out;
    for (int c = 0; c < view->model()->columnCount(); ++c) {
        out.append(view->model()->index(row, c).data().toString());
    }
    return out;
}

QByteArray read_all(const QString& path) {
    QFile file(path);
    // A file that does not open is reported with its path, and the function still returns, giving
    // an empty array. The comparison in the calling test then fails too, instead of the test
    // stopping here.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

QString pdf_text(const QString& pdf) {
    return test::pdf_layout_text(pdf);
}

using test::DataHome;

// Verifies: REQ-WIN-003, REQ-WIN-001
TEST(ResultsWindow, MenuCommandFollowsLoadAndOpensOneWindowThatDoesNotBlock) {
    // The fake dialogs are declared before the main window that is given them. Locals are
    // destroyed in reverse order, so the window goes first and the fake outlives it. The other
    // tests keep the same order.
    test::FakeDialogs fake;
    MainWindow w(fake.dialogs());
    QStringList menu;
    for (const QAction* action : w.menuBar()->actions()) {
        menu.append(action->text());
    }
    // The whole list is compared, so a command that is added, removed or moved fails here, not
    // only one that is renamed.
    EXPECT_EQ(menu, (QStringList{u"Загрузить данные"_s, u"Результаты"_s, u"Журнал"_s,
                                 u"Контроль по запускам"_s, u"Проверка установки"_s,
                                 u"О программе"_s, u"Выход"_s}));
    EXPECT_EQ(menu_action(w, u"Результаты"_s)->shortcut(), QKeySequence(u"Ctrl+R"_s));

    // The results window does not exist until its command is first triggered.
    EXPECT_EQ(w.results_window(), nullptr);
    ResultsWindow* first = open_results(w);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isVisible());
    EXPECT_TRUE(first->isWindow());
    EXPECT_EQ(first->windowModality(), Qt::NonModal);
    EXPECT_EQ(first->windowTitle(), u"Результаты исследования"_s);
    EXPECT_FALSE(first->has_results());
    EXPECT_EQ(first->findChild<QLabel*>(u"noResultsLabel"_s)->text(), NO_RESULTS_TEXT);
    // Triggering the command again must give back the same object. A second window would have its
    // own filter and selection, apart from the first.
    EXPECT_EQ(open_results(w), first);
}

// Verifies: REQ-WIN-003
TEST(ResultsWindow, ShowsTheGridAfterAPassingLoadAndNoCallsAfterAFailingOne) {
    test::FakeDialogs fake;
    MainWindow w(fake.dialogs());
    // The window is opened before any load, so everything below checks that an open window follows
    // the main window's loads, and not only that a new window reads the current run.
    ResultsWindow* r = open_results(w);
    ASSERT_NE(r, nullptr);

    w.load_path(test::example_path(u"abi7500_full_plate.txt"_s));
    ASSERT_EQ(w.model().LAST_ERROR, SUCCESS);
    ASSERT_TRUE(r->has_results());
    const QTableView* view = grid_view(*r);
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->isVisible());
    QStringList expected_header{u"Образец"_s};
    // The expected columns are worked out from the targets of the loaded run. O is taken out
    // because a passing run's grid has no column for it; the failed run further down does show it.
    // The list is used again below to find the target of a column.
    QStringList keys = get_targets_in_etalon_order(w.model().fam_targets_set);
    keys.removeAll(TARGET_O);
    for (const QString& key : keys) {
        expected_header.append(targets_names_for_report(key));
    }
    EXPECT_EQ(header_texts(view), expected_header);
    // Gene and exon over the codons, as narrow as the columns beside the table of wells need;
    // the whole title in the tooltip.
    EXPECT_EQ(view->model()->headerData(1, Qt::Horizontal).toString(),
              expected_header[1].replace(u" ("_s, u"\n("_s));
    // header_texts() has already joined the two lines, so this compares the tooltip with the
    // one-line form of the same title.
    EXPECT_EQ(view->model()->headerData(1, Qt::Horizontal, Qt::ToolTipRole).toString(),
              header_texts(view)[1]);
    // The ten research samples, then the two controls with their QC cells, marked as such.
    ASSERT_EQ(view->model()->rowCount(), 12);
    for (int row = 0; row < view->model()->rowCount(); ++row) {
        const QStringList texts = row_texts(view, row);
        // A control's displayed name carries a suffix, so the text in column 0 would not be found
        // in the result dictionaries. The role gives the bare name, which is their key.
        const QString sample =
            view->model()->index(row, 0).data(ResultGridModel::SampleNameRole).toString();
        // Twelve rows with the samples first: rows 0 to 9 are research samples, rows 10 and 11 the
        // controls.
        const bool control = row >= 10;
        EXPECT_EQ(view->model()->index(row, 0).data(ResultGridModel::ControlRole).toBool(),
                  control);
        // Controls and samples are kept in separate dictionaries, so the row's kind decides where
        // its expected cells come from.
        const CellRow cells = control ? w.model().qc_tagert_result_dict.value(sample)
                                      : w.model().sample_target_result_dict.value(sample);
        // Column 0 holds the name, so column c belongs to keys[c - 1]: column 1 is keys[0]. A
        // target with no entry for the sample is expected to show QC_NOT_LOADED and not an empty
        // cell.
        for (int c = 1; c < texts.size(); ++c) {
            EXPECT_EQ(texts[c], cells.value(keys[c - 1], QC_NOT_LOADED)) << row << ' ' << c;
        }
    }
    EXPECT_EQ(row_texts(view, 10)[0], u"PKO (контроль)"_s);
    EXPECT_EQ(row_texts(view, 11)[0], u"NTC (контроль)"_s);
    // Counted as the run information counts: "Образцов: 10", the two controls apart.
    EXPECT_EQ(r->findChild<QLabel*>(u"resultsCount"_s)->text(),
              u"Образцов: 10 из 10,\nконтролей: 2 из 2"_s);
    // "M" stands out by weight and colour; "Н/О" is marked; "P" is plain.
    bool saw_mutation = false;
    // The style checks below run only for cells that hold the matching call. These two flags make
    // the test fail if the grid has no such cell, where the loop would otherwise pass without
    // checking anything.
    bool saw_reference = false;
    for (int row = 0; row < view->model()->rowCount(); ++row) {
        for (int c = 1; c < view->model()->columnCount(); ++c) {
            const QModelIndex cell = view->model()->index(row, c);
            if (cell.data().toString() == QC_MUT) {
                saw_mutation = true;
                EXPECT_TRUE(cell.data(Qt::FontRole).value<QFont>().bold());
                EXPECT_TRUE(cell.data(Qt::BackgroundRole).isValid());
            } else if (cell.data().toString() == QC_REF) {
                saw_reference = true;
                EXPECT_FALSE(cell.data(Qt::BackgroundRole).isValid());
            }
        }
    }
    EXPECT_TRUE(saw_mutation);
    EXPECT_TRUE(saw_reference);
    // The window names the export it shows by its SHA-256, which ties the calls on screen to one
    // exact file.
    EXPECT_TRUE(
        r->findChild<QLabel*>(u"resultsSource"_s)->text().contains(w.model().export_sha256));

    // A run that failed its controls: the values that show why, under a banner, no calls.
    w.load_path(test::example_path(u"qc_failure_ntc_contaminated.txt"_s));
    ASSERT_NE(w.model().LAST_ERROR, SUCCESS);
    EXPECT_FALSE(r->has_results());
    // The window has three states, told apart by has_results() and shows_failed_run(): calls, a
    // failed run, or nothing to show. Here the first is false and the second true, so the "no
    // results" label must stay hidden.
    EXPECT_TRUE(r->shows_failed_run());
    EXPECT_FALSE(r->findChild<QLabel*>(u"noResultsLabel"_s)->isVisible());
    auto* banner = r->findChild<QLabel*>(u"resultsFailedBanner"_s);
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(banner->isVisible());
    EXPECT_EQ(banner->text(), u"Контроль NTC не пройден: мишень O, лунки A2, B2, Cq 33.0"_s);
    // Every sample read and both controls, under every target read, O first.
    const QStringList samples = r->shown_samples();
    // Two controls and at least one sample. The check also has to come before the next line, which
    // counts back two places from the end of the list.
    ASSERT_GE(samples.size(), 3);
    EXPECT_EQ(samples.mid(samples.size() - 2), (QStringList{SAMPLE_PKO, SAMPLE_NTC}));
    EXPECT_EQ(header_texts(view).mid(0, 2), (QStringList{u"Образец"_s, u"O"_s}));
    // NTC is the last of the shown names, so its row number is the size less one.
    const int ntc = int(samples.size()) - 1;
    // Column 1 is O. The cell lists the Cq of both replicate wells, A2 and B2, which the banner
    // gives as 33.0, here with two decimals and a decimal comma.
    EXPECT_EQ(view->model()->index(ntc, 1).data().toString(), u"33,00 / 33,00"_s);
    for (int row = 0; row < view->model()->rowCount(); ++row) {
        for (int c = 1; c < view->model()->columnCount(); ++c) {
            const QString shown = view->model()->index(row, c).data().toString();
            // No cell may read as a call, whichever of the three it is. The calls exist only for a
            // run whose controls passed, so showing one here would present an unsupported result.
            for (const QString& call : {QC_MUT, QC_REF, QC_FAILURE}) {
                EXPECT_NE(shown, call) << row << ' ' << c;
            }
        }
    }
    EXPECT_FALSE(r->findChild<QCheckBox*>(u"resultsShowCq"_s)->isEnabled());
    // The plate holds the run's wells.
    auto* plate = r->findChild<QTableView*>(u"plateMap"_s);
    // Model indexes count from zero, so row 0 and column 1 are well A2, one of the two NTC wells
    // that the banner names.
    EXPECT_EQ(plate->model()->index(0, 1).data().toString(), SAMPLE_NTC);

    // A run stopped by another check (the PKO's O too late) gives that check's reason.
    QTemporaryDir late;
    // The example is changed in memory and written to a temporary folder, so the shared file stays
    // as it is. Both replicate wells of the PKO's O are made late by 15 cycles: A1 from 24.000 to
    // 39.000 and B1 from 24.400 to 39.400.
    QByteArray bytes = read_all(test::example_path(u"abi7500_full_plate.txt"_s));
    bytes.replace("A1\tPKO\tO\tUNKNOWN\tFAM\tNFQ-MGB\t24.000",
                  "A1\tPKO\tO\tUNKNOWN\tFAM\tNFQ-MGB\t39.000");
    bytes.replace("B1\tPKO\tO\tUNKNOWN\tFAM\tNFQ-MGB\t24.400",
                  "B1\tPKO\tO\tUNKNOWN\tFAM\tNFQ-MGB\t39.400");
    w.load_path(test::write_file(late, u"late_pko.txt"_s, bytes));
    // This also guards the edit above. QByteArray::replace() does nothing when the text is not
    // found, and the unchanged example would pass its analysis and stop the test here.
    ASSERT_NE(w.model().LAST_ERROR, SUCCESS);
    EXPECT_TRUE(r->shows_failed_run());
    EXPECT_EQ(banner->text(),
              u"Анализ запуска не пройден: Контрольный образец PKO не соответствует норме по "
              u"Мишени \"\u041E\". Анализ результатов по Мишени \"KRAS ex2 (c.12, 13)\", "
              u"\"KRAS ex3 (\u0441.59, 61)\", \"BRAF \u0441.600\" невозможен."_s);

    // The next passing load takes the banner away and gives the calls back.
    w.load_path(test::example_path(u"abi7500_full_plate.txt"_s));
    EXPECT_TRUE(r->has_results());
    EXPECT_FALSE(banner->isVisible());
    EXPECT_TRUE(r->findChild<QCheckBox*>(u"resultsShowCq"_s)->isEnabled());
    // The same export is loaded again, so the keys collected after the first load still match its
    // columns: row 0 is S01 and column 1 is keys[0].
    EXPECT_EQ(view->model()->index(0, 1).data().toString(),
              w.model().sample_target_result_dict.value(u"S01"_s).value(keys[0]));

    // A file that could not be read shows the note that there are no results.
    QTemporaryDir dir;
    w.load_path(test::write_file(dir, u"empty.txt"_s, QByteArray()));
    EXPECT_FALSE(r->has_results());
    // An unreadable file is not a failed run: there are no wells to show, so the window must drop
    // the previous run's rows and fall back to the label.
    EXPECT_FALSE(r->shows_failed_run());
    EXPECT_TRUE(r->findChild<QLabel*>(u"noResultsLabel"_s)->isVisible());
    EXPECT_TRUE(r->shown_samples().isEmpty());
}

// Verifies: REQ-WIN-003
TEST(ResultsWindow, FilterSelectionAndEscapedNamesOverAThousandSamples) {
    // The model is filled by hand and given straight to the window, with no main window or file
    // involved. That makes a run of a thousand samples cheap to build and its contents exactly
    // known.
    RunModel model;
    model.LAST_ERROR = SUCCESS;
    model.fam_targets_set = {TARGET_O, KRASEXON2C1213, BRAFC600};
    for (int i = 0; i < 1000; ++i) {
        // Padding to four digits gives P-0000 to P-0999, so the order of the names as text is also
        // their order as numbers.
        const QString name = u"P-%1"_s.arg(i, 4, 10, QChar(u'0'));
        model.all_samples_set.insert(name);
        model.sample_target_result_dict[name] = {{KRASEXON2C1213, i % 7 == 0 ? QC_MUT : QC_REF},
                                                 {BRAFC600, i % 11 == 0 ? QC_FAILURE : QC_REF}};
    }
    // This name ends in a zero-width space, so on screen it would look the same as P-0001. It has
    // no entry in the result dictionary either, which makes it a sample without any cells.
    const QString hidden = u"P-0001\u200B"_s;
    model.all_samples_set.insert(hidden);

    ResultsWindow r;
    r.show();
    QElapsedTimer timer;
    timer.start();
    r.show_run(model);
    QCoreApplication::processEvents();
    // The time is only recorded in the test report. There is no limit on it, so a slow machine
    // does not fail the test.
    RecordProperty("show_run_1001_rows_ms", int(timer.elapsed()));
    QTableView* view = grid_view(r);
    ASSERT_EQ(view->model()->rowCount(), 1001);
    // The added name sorts right after P-0001, which puts it in row 2. Its invisible character is
    // shown as a code point in angle brackets, so the two rows can be told apart.
    EXPECT_EQ(view->model()->index(2, 0).data().toString(), u"P-0001\u27E8U+200B\u27E9"_s);

    auto* filter = r.findChild<QLineEdit*>(u"resultsFilter"_s);
    // The filter ignores case: "p-000" finds P-0000 to P-0009 and the name with the hidden
    // character, eleven in all. P-0010 does not contain it. shown_samples() gives the names as
    // stored, not in their escaped display form.
    filter->setText(u"p-000"_s);
    EXPECT_EQ(r.shown_samples(),
              (QStringList{u"P-0000"_s, u"P-0001"_s, hidden, u"P-0002"_s, u"P-0003"_s, u"P-0004"_s,
                           u"P-0005"_s, u"P-0006"_s, u"P-0007"_s, u"P-0008"_s, u"P-0009"_s}));

    QStringList selected;
    QObject::connect(&r, &ResultsWindow::sampleSelected,
                     [&selected](const QString& sample) { selected.append(sample); });
    // Choosing a result cell, not the name, is enough to select the row's sample. The signal must
    // come once and carry the stored name, because an escaped one would not be found in the run's
    // data.
    view->setCurrentIndex(view->model()->index(2, 1));
    EXPECT_EQ(selected, QStringList{hidden});

    // Room for a panel about the selected sample beside the plate, below the grid.
    auto* panel = new QLabel(u"panel"_s);
    // The panel is created without a parent. Once it sits in the splitter it is a child of it, so
    // Qt deletes it together with the window and the test must not.
    r.add_panel(panel);
    auto* splitter = r.findChild<QSplitter*>(u"resultsSplitter"_s);
    // The outer splitter keeps two parts, the grid with the table of wells above and the plate
    // with the panels below. The added panel goes into the lower part and must not become a third
    // part of the outer one.
    ASSERT_EQ(splitter->count(), 2);
    auto* top = r.findChild<QSplitter*>(u"resultsGridAndWells"_s);
    EXPECT_EQ(splitter->widget(0), top);
    ASSERT_EQ(top->count(), 2);
    EXPECT_EQ(top->widget(0), view);
    EXPECT_EQ(top->widget(1), r.findChild<QWidget*>(u"wellTableView"_s));
    auto* bottom = r.findChild<QSplitter*>(u"resultsPlateAndPanels"_s);
    EXPECT_EQ(splitter->widget(1), bottom);
    ASSERT_EQ(bottom->count(), 2);
    EXPECT_EQ(bottom->widget(0), r.findChild<QWidget*>(u"plateView"_s)->parentWidget());
    EXPECT_EQ(bottom->widget(1), panel);
}

// The curves of the sample selected in the grid show below it; a new load starts unselected.
// Verifies: REQ-WIN-003
TEST(ResultsWindow, SelectedSampleShowsItsCurves) {
    test::FakeDialogs fake;
    MainWindow w(fake.dialogs());
    // Here the run is loaded before the window is opened, the reverse of most tests, so a new
    // window must pick up the run that is already there.
    w.load_path(test::example_path(u"abi7500_full_plate.rdml"_s));
    ASSERT_EQ(w.model().LAST_ERROR, SUCCESS) << w.panes().samples.toStdString();
    ResultsWindow* r = open_results(w);
    ASSERT_NE(r, nullptr);
    auto* curves = r->findChild<CurveView*>(u"curveView"_s);
    ASSERT_NE(curves, nullptr);
    // This run has curves but no sample is selected yet, so the view asks for one. That message
    // differs from the one for a run without curves, checked at the end.
    EXPECT_EQ(curves->message(), CHOOSE_SAMPLE_TEXT);

    QTableView* view = grid_view(*r);
    view->setCurrentIndex(view->model()->index(0, 0));
    EXPECT_TRUE(curves->message().isEmpty()) << curves->message().toStdString();
    EXPECT_GT(curves->plot()->graphCount(), 0);

    w.load_path(test::fixture_path(u"ui/two_samples_abi7500.txt"_s));
    // The sample selected before must not leave its curves on screen: the newly loaded run has
    // none, and the message has to say so.
    EXPECT_EQ(curves->message(), NO_CURVES_TEXT);
}

// Verifies: REQ-OUT-001, REQ-WIN-003
TEST(ResultsWindow, CsvExportWritesTheToolsBytesAtomically) {
    QTemporaryDir dir;
    test::FakeDialogs fake;
    fake.save_answer = dir.filePath(u"results.csv"_s);
    MainWindow w(fake.dialogs());
    ResultsWindow* r = open_results(w);
    w.load_path(test::fixture_path(u"results/formula_and_quote_names.txt"_s));
    ASSERT_EQ(w.model().LAST_ERROR, SUCCESS);

    // The first dialog starts in the export's folder; each CSV is confirmed in the window.
    emit r->exportCsvRequested();
    // Raising the signal stands for pressing the export button. The fake answers the file dialog
    // with save_answer and records what it was asked, so the starting folder and the filter can be
    // checked.
    ASSERT_EQ(fake.saves.size(), 1);
    EXPECT_EQ(fake.saves[0].dir, folder_of(w.model().loaded_file));
    EXPECT_EQ(fake.saves[0].filter, u"Файлы CSV (*.csv)"_s);
    EXPECT_TRUE(fake.errors.isEmpty());
    // The comparison is byte for byte, so separators, quoting, line ends and encoding all count,
    // for names chosen to be awkward in a CSV.
    EXPECT_EQ(read_all(fake.save_answer),
              read_all(test::fixture_path(u"results/formula_and_quote_names.csv"_s)));
    EXPECT_EQ(r->status_line().text(),
              u"Файл CSV сохранён: "_s + QDir::toNativeSeparators(fake.save_answer));
    EXPECT_EQ(r->status_line().file(), fake.save_answer);
    // The protocols keep their own folder; the next CSV starts where this one went.
    EXPECT_EQ(w.model().save_dir, u"./"_s);
    fake.save_answer = dir.filePath(u"second.csv"_s);
    emit r->exportCsvRequested();
    EXPECT_EQ(fake.saves.last().dir, dir.path());
    EXPECT_TRUE(QFile::exists(fake.save_answer));
    EXPECT_EQ(r->status_line().text(),
              u"Файл CSV сохранён: "_s + QDir::toNativeSeparators(dir.filePath(u"second.csv"_s)));

    // A file that cannot be written is an error box, and nothing is left behind.
    fake.save_answer = dir.filePath(u"missing/results.csv"_s);
    emit r->exportCsvRequested();
    ASSERT_EQ(fake.errors.size(), 1);
    EXPECT_EQ(fake.errors[0].title, u"Сохранить результаты"_s);
    EXPECT_FALSE(QFile::exists(fake.save_answer));
    // The status line still names second.csv. A failed export must not confirm anything, nor wipe
    // out the confirmation of the last file that was really written.
    EXPECT_EQ(r->status_line().text(),
              u"Файл CSV сохранён: "_s + QDir::toNativeSeparators(dir.filePath(u"second.csv"_s)));
}

// Verifies: REQ-JOUR-001
TEST(ResultsWindow, LoadsAndProtocolsGoToTheJournal) {
    QTemporaryDir home;
    // The data home is set before the window is made and the file loaded, because the load already
    // writes the journal's first line.
    const DataHome data_home(home.path());
    test::FakeDialogs fake;
    fake.save_answer = home.filePath(u"all.pdf"_s);
    MainWindow w(fake.dialogs());
    const QString file = test::fixture_path(u"ui/two_samples_abi7500.txt"_s);
    w.load_path(file);
    // The fields are filled after the load, since a load clears them.
    test::user_entry(w)->setText(u"Иванова"_s);
    test::date_entry(w)->setText(u"2026-12-16"_s);
    w.on_save_all_result();
    // Printing and the CSV are releases of results as well.
    w.results_command();
    fake.print_pdf = home.filePath(u"printed.pdf"_s);
    w.results_window()->findChild<QPushButton*>(u"btnPrintBySample"_s)->click();
    // From here save_answer names the CSV. The protocol's own file is therefore read below by its
    // name, all.pdf, and not through save_answer.
    fake.save_answer = home.filePath(u"results.csv"_s);
    emit w.results_window()->exportCsvRequested();
    ASSERT_TRUE(fake.errors.isEmpty());

    QList<QJsonObject> lines;
    // The journal holds one JSON object per line and ends with a line break, so splitting leaves
    // an empty last piece, which is skipped.
    for (const QByteArray& line : read_all(journal_path()).split('\n')) {
        if (!line.isEmpty()) {
            lines.append(QJsonDocument::fromJson(line).object());
        }
    }
    // One line for each action in the order they were done: load, protocol, print, CSV. The
    // indexes below depend on that order.
    ASSERT_EQ(lines.size(), 4);
    // The digest is worked out here from the file's own bytes. All four lines must carry it, which
    // ties each release of results to the export it came from.
    const QString digest = QString::fromLatin1(
        QCryptographicHash::hash(read_all(file), QCryptographicHash::Sha256).toHex());
    EXPECT_EQ(lines[0][u"event"_s].toString(), u"load"_s);
    EXPECT_EQ(lines[0][u"sha256"_s].toString(), digest);
    EXPECT_EQ(lines[1][u"event"_s].toString(), u"protocol"_s);
    EXPECT_EQ(lines[1][u"kind"_s].toString(), u"all"_s);
    EXPECT_EQ(lines[1][u"sha256"_s].toString(), digest);
    EXPECT_EQ(lines[1][u"pdf_sha256"_s].toString(),
              QString::fromLatin1(QCryptographicHash::hash(read_all(home.filePath(u"all.pdf"_s)),
                                                           QCryptographicHash::Sha256)
                                      .toHex()));
    EXPECT_EQ(lines[2][u"event"_s].toString(), u"print"_s);
    EXPECT_EQ(lines[2][u"kind"_s].toString(), u"by-sample"_s);
    EXPECT_EQ(lines[2][u"printer"_s].toString(), fake.print_pdf);
    EXPECT_EQ(lines[2][u"operator"_s].toString(), u"Иванова"_s);
    EXPECT_EQ(lines[2][u"date"_s].toString(), u"2026-12-16"_s);
    EXPECT_EQ(lines[2][u"sha256"_s].toString(), digest);
    EXPECT_EQ(lines[3][u"event"_s].toString(), u"csv"_s);
    EXPECT_EQ(lines[3][u"path"_s].toString(), fake.save_answer);
    EXPECT_EQ(lines[3][u"sha256"_s].toString(), digest);
    EXPECT_EQ(lines[3][u"csv_sha256"_s].toString(),
              QString::fromLatin1(
                  QCryptographicHash::hash(read_all(fake.save_answer), QCryptographicHash::Sha256)
                      .toHex()));
    // A journal that could not be written would be reported on the status line with this word, so
    // its absence is part of the check.
    EXPECT_FALSE(w.status_line().text().contains(u"Журнал"_s));
}

// Verifies: REQ-JOUR-002
TEST(ResultsWindow, AJournalThatCannotBeWrittenIsShownOnTheStatusLine) {
    QTemporaryDir dir;
    // An ordinary file stands where a folder is needed, so no folder can be made below it and
    // writing the journal fails whatever rights the test runs with.
    const QString blocker = test::write_file(dir, u"not-a-folder"_s, "x");
    const DataHome data_home(blocker + u"/data"_s);
    test::FakeDialogs fake;
    fake.save_answer = dir.filePath(u"all.pdf"_s);
    MainWindow w(fake.dialogs());
    w.load_path(test::fixture_path(u"ui/two_samples_abi7500.txt"_s));
    // The journal's failure is reported but does not undo the load.
    EXPECT_EQ(w.model().LAST_ERROR, SUCCESS);
    EXPECT_TRUE(w.status_line().text().startsWith(u"Журнал не записан"_s))
        << w.status_line().text().toStdString();

    // The line is cleared so that the message found below can only come from saving the protocol,
    // not from the load.
    w.status_line().clear();
    test::user_entry(w)->setText(u"x"_s);
    test::date_entry(w)->setText(u"2024-01-01"_s);
    w.on_save_all_result();
    EXPECT_TRUE(fake.errors.isEmpty());
    EXPECT_TRUE(QFile::exists(fake.save_answer));
    EXPECT_TRUE(w.status_line().text().startsWith(u"Журнал не записан"_s));
    // isHidden() tells whether the widget itself was hidden, so the check does not depend on the
    // main window being on screen.
    EXPECT_FALSE(w.status_line().isHidden());
}

// Printing lays out the same pages as the PDF writer: same page count, same text on every page.
// Verifies: REQ-PROT-005
TEST(ResultsWindow, PrintingGivesTheWritersPages) {
    QTemporaryDir dir;
    test::FakeDialogs fake;
    MainWindow w(fake.dialogs());
    ResultsWindow* r = open_results(w);
    w.load_path(test::example_path(u"abi7500_full_plate.txt"_s));
    ASSERT_EQ(w.model().LAST_ERROR, SUCCESS);
    test::user_entry(w)->setText(u" Иванова "_s);
    test::date_entry(w)->setText(u"2026-12-16"_s);

    // The example has ten research samples, so the protocol by sample takes ten pages, while the
    // one for all samples fits on a single page.
    const struct {
        const char* button;
        const char* save_button;
        int pages;
    } kinds[] = {{"btnPrintBySample", "btnResultBySample", 10},
                 {"btnPrintAllSamples", "btnResultAllSamples", 1}};
    for (const auto& kind : kinds) {
        fake.print_pdf = dir.filePath(QString::fromLatin1(kind.button) + u".pdf"_s);
        fake.save_answer = dir.filePath(QString::fromLatin1(kind.save_button) + u".pdf"_s);
        r->findChild<QPushButton*>(QString::fromLatin1(kind.button))->click();
        w.findChild<QPushButton*>(QString::fromLatin1(kind.save_button))->click();
        ASSERT_TRUE(fake.errors.isEmpty()) << fake.errors[0].text.toStdString();

        // A form feed closes each page of the extracted text, so the piece after the last one is
        // empty and is dropped. The page count is checked separately, because two lists that are
        // both empty would compare equal.
        const QStringList printed = pdf_text(fake.print_pdf).split(u'\f', Qt::SkipEmptyParts);
        const QStringList written = pdf_text(fake.save_answer).split(u'\f', Qt::SkipEmptyParts);
        EXPECT_EQ(printed.size(), kind.pages) << kind.button;
        EXPECT_EQ(printed, written) << kind.button;
        EXPECT_TRUE(printed.join(u""_s).contains(u"Иванова"_s));
    }
    // One preview for each print button; the save buttons open none.
    EXPECT_EQ(fake.previews, 2);
}

// After a load that did not pass, the CSV and printing are off, saying why, and nothing is
// asked or written.
// Verifies: REQ-PROT-001, REQ-OUT-001
TEST(ResultsWindow, NothingIsReleasedAfterAFailedAnalysis) {
    QTemporaryDir dir;
    test::FakeDialogs fake;
    fake.save_answer = dir.filePath(u"results.csv"_s);
    fake.print_pdf = dir.filePath(u"printed.pdf"_s);
    MainWindow w(fake.dialogs());
    ResultsWindow* r = open_results(w);
    w.load_path(test::example_path(u"qc_failure_ntc_contaminated.txt"_s));
    ASSERT_NE(w.model().LAST_ERROR, SUCCESS);
    // The operator and the date are valid, so the failed analysis is the only thing left that can
    // stop a release.
    test::user_entry(w)->setText(u"x"_s);
    test::date_entry(w)->setText(u"2024-01-01"_s);
    for (const char* name :
         {"btnExportCsv", "btnExportHl7", "btnPrintBySample", "btnPrintAllSamples"}) {
        auto* button = r->findChild<QPushButton*>(QString::fromLatin1(name));
        EXPECT_FALSE(button->isEnabled()) << name;
        EXPECT_EQ(button->toolTip(), FAILED_RUN_NO_RELEASE_TEXT) << name;
        // Qt ignores click() on a disabled button. The checks after the loop confirm that nothing
        // happened: no error box, no file dialog, no preview and an empty folder.
        button->click();
    }
    EXPECT_TRUE(fake.errors.isEmpty());
    EXPECT_TRUE(fake.saves.isEmpty());
    EXPECT_EQ(fake.previews, 0);
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

// Two names that the CSV or the HL7 messages would write alike: refused, naming both, and no
// file is written.
// Verifies: REQ-OUT-001, REQ-OUT-004
TEST(ResultsWindow, ExportsOfNamesWrittenAlikeAreRefused) {
    QTemporaryDir dir;
    QByteArray bytes = read_all(test::fixture_path(u"ui/two_samples_abi7500.txt"_s));
    // The first sample's name now literally contains the escape text, angle brackets included.
    bytes.replace("\tS1\t", "\tS\u27E8U+200B\u27E92\t");
    // The second name holds the real zero-width space, which is written out as that same escape
    // text, so the two would collide. The literal is split because a hex escape takes every hex
    // digit that follows, and "\x8B2" would swallow the 2.
    bytes.replace("\tS2\t",
                  "\tS\xE2\x80\x8B"
                  "2\t");
    const QString input = test::write_file(dir, u"run.txt"_s, bytes);
    for (const char* button : {"btnExportCsv", "btnExportHl7"}) {
        // A new fake and a new window for each button, so that the one expected error belongs to
        // this export alone.
        test::FakeDialogs fake;
        fake.save_answer = dir.filePath(u"results.out"_s);
        MainWindow w(fake.dialogs());
        ResultsWindow* r = open_results(w);
        w.load_path(input);
        // The names are distinct in the run itself, so the analysis passes. The clash appears only
        // when an export writes them.
        ASSERT_EQ(w.model().LAST_ERROR, SUCCESS);
        r->findChild<QPushButton*>(QString::fromLatin1(button))->click();
        ASSERT_EQ(fake.errors.size(), 1) << button;
        // In the message the brackets typed in the first name are escaped as well, each as its own
        // code point. That keeps the two names different to the reader, though the export would
        // write them alike.
        EXPECT_TRUE(fake.errors[0].text.contains(
            u"\u00ABS\u27E8U+200B\u27E92\u00BB и \u00ABS\u27E8U+27E8\u27E9U+200B\u27E8U+27E9\u27E92\u00BB"_s))
            << button << ": " << fake.errors[0].text.toStdString();
        // The refusal comes before the file dialog, so the user is not asked for a name that would
        // never be used.
        EXPECT_TRUE(fake.saves.isEmpty()) << button;
        EXPECT_FALSE(QFile::exists(fake.save_answer)) << button;
    }
}

// The HL7 export writes the tool's messages for the moment it was made, confirms the file in
// the window, journals it, and refuses a target that is not a file.
// Verifies: REQ-OUT-004, REQ-JOUR-001
TEST(ResultsWindow, Hl7ExportWritesTheToolsMessagesAndJournalsThem) {
    QTemporaryDir home;
    const DataHome data_home(home.path());
    test::FakeDialogs fake;
    fake.save_answer = home.filePath(u"results.hl7"_s);
    MainWindow w(fake.dialogs());
    ResultsWindow* r = open_results(w);
    const QString input = test::fixture_path(u"ui/two_samples_abi7500.txt"_s);
    w.load_path(input);
    ASSERT_EQ(w.model().LAST_ERROR, SUCCESS);
    auto* button = r->findChild<QPushButton*>(u"btnExportHl7"_s);
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isEnabled());
    EXPECT_TRUE(button->toolTip().isEmpty());

    button->click();
    ASSERT_TRUE(fake.errors.isEmpty()) << fake.errors[0].text.toStdString();
    ASSERT_EQ(fake.saves.size(), 1);
    EXPECT_EQ(fake.saves[0].dir, folder_of(w.model().loaded_file));
    EXPECT_EQ(fake.saves[0].filter, u"Файлы HL7 (*.hl7)"_s);
    const QByteArray written = read_all(fake.save_answer);
    // MSH-7 says when the messages were made; the tool's messages of that moment are the file.
    const QList<QByteArray> msh = written.left(written.indexOf('\r')).split('|');
    // The message header is split at its separators. The first separator itself counts as field
    // MSH-1, so MSH-7 is piece 6 and not 7; this check makes that index valid.
    ASSERT_GT(msh.size(), 6);
    QDateTime made =
        QDateTime::fromString(QString::fromLatin1(msh[6].left(14)), u"yyyyMMddHHmmss"_s);
    // fromString() gives a local time. Setting the zone keeps the digits and only declares them to
    // be UTC; a conversion would shift the hour on a machine in another zone and the messages
    // would not match.
    made.setTimeZone(QTimeZone::utc());
    EXPECT_EQ(written, hl7_text(w.model(), made).hl7);
    // One message for each of the two samples.
    EXPECT_EQ(written.count("MSH|"), 2);
    EXPECT_EQ(r->status_line().text(),
              u"Файл HL7 сохранён: "_s + QDir::toNativeSeparators(fake.save_answer));
    EXPECT_EQ(r->status_line().file(), fake.save_answer);

    QList<QJsonObject> lines;
    for (const QByteArray& line : read_all(journal_path()).split('\n')) {
        if (!line.isEmpty()) {
            lines.append(QJsonDocument::fromJson(line).object());
        }
    }
    // The load wrote the first line and the export the second.
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[1][u"event"_s].toString(), u"hl7"_s);
    EXPECT_EQ(lines[1][u"path"_s].toString(), fake.save_answer);
    EXPECT_EQ(lines[1][u"sha256"_s].toString(),
              QString::fromLatin1(
                  QCryptographicHash::hash(read_all(input), QCryptographicHash::Sha256).toHex()));
    EXPECT_EQ(
        lines[1][u"hl7_sha256"_s].toString(),
        QString::fromLatin1(QCryptographicHash::hash(written, QCryptographicHash::Sha256).toHex()));

    // A folder as the target: an error box, the next dialog starts where the last went, and
    // nothing more is confirmed or journaled.
    fake.save_answer = home.filePath(u"folder.hl7"_s);
    // The folder takes the very name the dialog will answer, so the target exists but cannot be
    // written as a file.
    ASSERT_TRUE(QDir(home.path()).mkdir(u"folder.hl7"_s));
    button->click();
    // The first dialog opened in the folder of the loaded export. This one opens where results.hl7
    // was saved.
    EXPECT_EQ(fake.saves.last().dir, home.path());
    ASSERT_EQ(fake.errors.size(), 1);
    EXPECT_EQ(fake.errors[0].title, u"Сохранить результаты"_s);
    EXPECT_TRUE(QFileInfo(fake.save_answer).isDir());
    EXPECT_EQ(r->status_line().text(),
              u"Файл HL7 сохранён: "_s + QDir::toNativeSeparators(home.filePath(u"results.hl7"_s)));
    // Still the two lines from before: the failed export added none.
    EXPECT_EQ(read_all(journal_path()).count('\n'), 2);
}

// The print commands refuse exactly as the save buttons do, and in the same order.
// Verifies: REQ-PROT-001
TEST(ResultsWindow, PrintingRefusesWithTheSaveButtonsTexts) {
    test::FakeDialogs fake;
    MainWindow w(fake.dialogs());
    ResultsWindow* r = open_results(w);
    // Clears the errors of the previous press, clicks, and returns the text of the first error
    // box. An empty string means that the command was not refused.
    const auto print = [&](const char* button) {
        fake.errors.clear();
        r->findChild<QPushButton*>(QString::fromLatin1(button))->click();
        return fake.errors.isEmpty() ? QString() : fake.errors[0].text;
    };
    const auto fill = [&](const QString& op, const QString& date) {
        test::user_entry(w)->setText(op);
        test::date_entry(w)->setText(date);
    };

    // Both fields are empty too, so more than one refusal would apply. This shows that the missing
    // run is reported before them.
    fill(QString(), QString());
    EXPECT_EQ(print("btnPrintAllSamples"), test::QC_TEXT);  // nothing loaded comes first
    w.load_path(test::example_path(u"abi7500_full_plate.txt"_s));
    // Filled again because the load cleared the fields. An operator of spaces only counts as
    // empty, and it is reported before the unreadable date. The two print commands have different
    // texts for it, as their save buttons do.
    fill(u"  "_s, u"nonsense"_s);
    EXPECT_EQ(print("btnPrintBySample"), test::EMPTY_SLASH);
    EXPECT_EQ(print("btnPrintAllSamples"), test::EMPTY_BACKSLASH);
    // 2023 is not a leap year, so this date has the right form but does not exist. The same day of
    // 2024 is accepted below.
    fill(u"x"_s, u"2023-02-29"_s);
    EXPECT_EQ(print("btnPrintAllSamples"), test::BAD_DATE);
    EXPECT_EQ(fake.errors[0].title, u"Сохранить результаты"_s);
    // None of the refusals got as far as opening a preview.
    EXPECT_EQ(fake.previews, 0);

    fill(u"x"_s, u"2024-02-29"_s);
    EXPECT_EQ(print("btnPrintAllSamples"), QString());
    EXPECT_EQ(fake.previews, 1);  // cancelled: nothing printed, nothing refused
}

// Each load starts the window afresh: the filter typed for the last run is cleared.
// Verifies: REQ-WIN-003
TEST(ResultsWindow, EveryLoadClearsTheFilter) {
    test::FakeDialogs fake;
    MainWindow w(fake.dialogs());
    ResultsWindow* r = open_results(w);
    // A passing load, a failing one and a passing one again, so the filter is checked against each
    // kind of run and after a change in both directions.
    for (const char* example :
         {"abi7500_full_plate.txt", "qc_failure_ntc_contaminated.txt", "abi7500_full_plate.txt"}) {
        auto* filter = r->findChild<QLineEdit*>(u"resultsFilter"_s);
        filter->setText(u"S03"_s);
        w.load_path(test::example_path(QString::fromLatin1(example)));
        EXPECT_TRUE(filter->text().isEmpty()) << example;
        // An empty field alone would not prove that the rows came back. More than two shown
        // samples rules out a grid still narrowed to S03.
        EXPECT_EQ(r->shown_samples().size(), grid_view(*r)->model()->rowCount()) << example;
        EXPECT_GT(r->shown_samples().size(), 2) << example;
    }
}

// The operator and the date in the results window are the main window's fields: typed in
// either, seen in both, cleared by a load in both, and enough to print from here.
// Verifies: REQ-WIN-003
TEST(ResultsWindow, OperatorAndDateAreTheMainWindowsFields) {
    test::FakeDialogs fake;
    MainWindow w(fake.dialogs());
    // Typed before the results window exists, so the window has to take over the present text when
    // it is made and not only later changes.
    test::user_entry(w)->setText(u"Петрова"_s);
    ResultsWindow* r = open_results(w);
    auto* user = r->findChild<QLineEdit*>(u"resultsUserEntry"_s);
    auto* date = r->findChild<QLineEdit*>(u"resultsDateEntry"_s);
    ASSERT_NE(user, nullptr);
    ASSERT_NE(date, nullptr);
    EXPECT_EQ(user->text(), u"Петрова"_s);

    w.load_path(test::example_path(u"abi7500_full_plate.txt"_s));
    EXPECT_TRUE(user->text().isEmpty());
    EXPECT_TRUE(user->isVisible());
    user->setText(u"Иванова А. П."_s);
    date->setText(u"2024-03-15"_s);
    EXPECT_EQ(test::user_entry(w)->text(), u"Иванова А. П."_s);
    EXPECT_EQ(test::date_entry(w)->text(), u"2024-03-15"_s);
    // The link is checked from the other side as well: a change in the main window must reach the
    // field here.
    test::date_entry(w)->setText(u"2024-03-16"_s);
    EXPECT_EQ(date->text(), u"2024-03-16"_s);

    r->findChild<QPushButton*>(u"btnPrintAllSamples"_s)->click();
    EXPECT_TRUE(fake.errors.isEmpty());
    // The operator and the date typed in this window were enough for printing to go ahead without
    // a refusal.
    EXPECT_EQ(fake.previews, 1);
}

// A file dropped on the results window, or on one of its entry fields, is loaded as the main
// window loads it.
// Verifies: REQ-WIN-002
TEST(ResultsWindow, AFileDroppedOnTheWindowIsLoaded) {
    test::FakeDialogs fake;
    MainWindow w(fake.dialogs());
    ResultsWindow* r = open_results(w);
    // Starts from a failed run, so the first drop has to bring the calls in.
    w.load_path(test::example_path(u"qc_failure_ntc_contaminated.txt"_s));
    for (QWidget* target :
         {static_cast<QWidget*>(r),
          static_cast<QWidget*>(r->findChild<QLineEdit*>(u"resultsFilter"_s)),
          static_cast<QWidget*>(r->findChild<QLineEdit*>(u"resultsUserEntry"_s))}) {
        ASSERT_NE(target, nullptr);
        // Reset before each drop, because SUCCESS left over from the previous one would hide a
        // drop that loaded nothing.
        w.model().LAST_ERROR = NOT_YET_ANALYZED;
        EXPECT_TRUE(test::drop_file_on(target, test::example_path(u"abi7500_full_plate.txt"_s)));
        EXPECT_EQ(w.model().LAST_ERROR, SUCCESS);
        EXPECT_TRUE(r->has_results());
        // A line edit takes dropped text by itself. The fields must stay empty, which shows that
        // the drop was treated as a file to load and its path was not typed into the field.
        EXPECT_TRUE(r->findChild<QLineEdit*>(u"resultsFilter"_s)->text().isEmpty());
        EXPECT_TRUE(r->findChild<QLineEdit*>(u"resultsUserEntry"_s)->text().isEmpty());
    }
    // The path comes from the drop itself, so no open dialog may appear.
    EXPECT_TRUE(fake.opens.isEmpty());
}

}  // namespace
}  // namespace kt
