// The results window beside its grid: the values behind each call, the plate map, the run
// information, the filter's count and look-alike letters, the grid's layout and the keyboard.
#include <gtest/gtest.h>

#include <cstdlib>

#include <qcustomplot.h>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextDocument>

#include "analysis/pipeline.h"
#include "codes/result_codes.h"
#include "fake_dialogs.h"
#include "model/target_catalogue.h"
#include "support/rdml_fixture.h"
#include "support/test_support.h"
#include "ui/curve_view.h"
#include "ui/main_window.h"
#include "ui/plate_view.h"
#include "ui/result_grid_model.h"
#include "ui/results_window.h"

using namespace Qt::StringLiterals;

namespace kt {
namespace {

QString plain(const QVariant& tooltip) {
    QTextDocument document;
    document.setHtml(tooltip.toString());
    return document.toPlainText();
}

ResultsWindow* open_results(MainWindow& w) {
    for (QAction* action : w.menuBar()->actions()) {
        if (action->objectName() == u"actionResults"_s) {
            action->trigger();
        }
    }
    return w.results_window();
}

QTableView* grid_view(ResultsWindow& r) {
    return r.findChild<QTableView*>(u"resultsGrid"_s);
}
QTableView* plate_map(ResultsWindow& r) {
    return r.findChild<QTableView*>(u"plateMap"_s);
}

// The row of `sample` in the grid as shown, or -1.
int row_of(const QTableView* view, const QString& sample) {
    for (int row = 0; row < view->model()->rowCount(); ++row) {
        if (view->model()->index(row, 0).data(ResultGridModel::SampleNameRole) == sample) {
            return row;
        }
    }
    return -1;
}

// S2's well C2 fails the internal control on target O, so S2 is taken out and reads "Н/О";
// S1 reads "M". Loaded as RDML, so that the wells have curves.
struct IpcFailureWindow {
    QTemporaryDir dir;
    test::FakeDialogs fake;
    MainWindow w{fake.dialogs()};
    ResultsWindow* r = nullptr;

    explicit IpcFailureWindow(bool rdml = false) {
        const QString text = test::fixture_path(u"ui/ipc_failure_abi7500.txt"_s);
        r = open_results(w);
        w.load_path(rdml ? test::rdml_from_export(dir, text, u"plate.rdml"_s) : text);
        EXPECT_EQ(w.model().LAST_ERROR, SUCCESS) << w.panes().samples.toStdString();
        r->show();
        QApplication::processEvents();
    }
};

// Verifies: REQ-WIN-003
TEST(ResultsDetails, CellTooltipsGiveTheValuesAndThePanesReasonForAFailedCall) {
    IpcFailureWindow s;
    const QTableView* view = grid_view(*s.r);
    const int s1 = row_of(view, u"S1"_s);
    const int s2 = row_of(view, u"S2"_s);
    ASSERT_GE(s1, 0);
    ASSERT_GE(s2, 0);
    ASSERT_EQ(view->model()->index(s1, 1).data().toString(), QC_MUT);
    ASSERT_EQ(view->model()->index(s2, 1).data().toString(), QC_FAILURE);

    const QString range = [] {
        const DmoRange r = *targets_dmo_etalon_range(KRASEXON2C1213);
        return u"Допустимый диапазон ΔCq PKO: %1 … %2"_s.arg(r.min).arg(r.max);
    }();
    EXPECT_EQ(plain(view->model()->index(s1, 1).data(Qt::ToolTipRole)),
              QStringList({u"Образец: S1"_s, u"Мишень: KRAS ex2 (c.12, 13)"_s, u"Результат: M"_s,
                           u"Повторы (Cq; ΔCq к мишени O):"_s, u"  A2: Cq 28.00; ΔCq 2.90"_s,
                           u"  B2: Cq 28.30; ΔCq 3.20"_s, u"Среднее Cq мишени O: 25.10"_s,
                           u"ΔCq PKO: 6.10"_s, range})
                  .join(u'\n'));

    // "Н/О": the wells as read, marked as removed, and the samples pane's own text about S2.
    QString reason;
    for (const PaneMessage& m : s.w.panes().samples_messages) {
        if (m.samples.contains(u"S2"_s)) {
            reason = m.text;
        }
    }
    ASSERT_FALSE(reason.isEmpty());
    ASSERT_TRUE(s.w.panes().samples.contains(reason));
    const QString failed = plain(view->model()->index(s2, 1).data(Qt::ToolTipRole));
    EXPECT_TRUE(failed.contains(u"  E2: Cq 34.00 — лунка исключена из анализа"_s))
        << failed.toStdString();
    EXPECT_TRUE(failed.endsWith(u"\n\n"_s + reason)) << failed.toStdString();
    EXPECT_FALSE(plain(view->model()->index(s1, 1).data(Qt::ToolTipRole)).contains(reason));

    // The switch shows the Cq values in place of the calls, removed wells in brackets.
    auto* show_cq = s.r->findChild<QCheckBox*>(u"resultsShowCq"_s);
    ASSERT_NE(show_cq, nullptr);
    EXPECT_EQ(show_cq->text(), u"Показать значения Cq"_s);
    show_cq->setChecked(true);
    EXPECT_EQ(view->model()->index(s1, 1).data().toString(), u"28.00 / 28.30"_s);
    EXPECT_EQ(view->model()->index(s2, 1).data().toString(), u"(34.00) / (34.20)"_s);
    show_cq->setChecked(false);
    EXPECT_EQ(view->model()->index(s1, 1).data().toString(), QC_MUT);
}

// Verifies: REQ-WIN-003
TEST(ResultsDetails, PlateMapColoursWellsByKindAndAClickShowsTheSamplesCurves) {
    IpcFailureWindow s(true);
    QTableView* plate = plate_map(*s.r);
    ASSERT_NE(plate, nullptr);
    EXPECT_TRUE(plate->isVisible());
    ASSERT_EQ(plate->model()->rowCount(), 8);
    ASSERT_EQ(plate->model()->columnCount(), 12);
    const auto well = [plate](int row, int column) { return plate->model()->index(row, column); };
    const auto fill = [&well](int row, int column) {
        return well(row, column).data(Qt::BackgroundRole).value<QBrush>().color();
    };
    const struct {
        int row, column;
        WellKind kind;
        QString text;
    } cases[] = {
        {0, 0, WellKind::pko, u"PKO"_s},     {4, 0, WellKind::ntc, u"NTC"_s},
        {6, 0, WellKind::sample, u"S1"_s},   {2, 1, WellKind::removed, u"\u2715 S2"_s},
        {7, 11, WellKind::empty, QString()},
    };
    QSet<QRgb> colours;
    for (const auto& c : cases) {
        EXPECT_EQ(fill(c.row, c.column), well_kind_colour(c.kind)) << c.row << ' ' << c.column;
        EXPECT_EQ(well(c.row, c.column).data().toString(), c.text) << c.row << ' ' << c.column;
        colours.insert(well_kind_colour(c.kind).rgb());
    }
    EXPECT_EQ(colours.size(), 5);  // every kind its own colour

    // A removed well names the check and gives the samples pane's text about it.
    const QString removed = plain(well(2, 1).data(Qt::ToolTipRole));
    EXPECT_TRUE(removed.startsWith(u"Лунка C2 (Исключена из анализа)\nОбразец: S2\nМишень: O\n"_s))
        << removed.toStdString();
    EXPECT_TRUE(removed.contains(u"Cq IPC (VIC): нет Cq"_s));
    EXPECT_TRUE(
        removed.contains(u"Исключена из анализа на этапе: проверка внутреннего контроля (IPC)"_s));
    EXPECT_TRUE(removed.contains(u"Анализ исследуемого образца \"S2\""_s)) << removed.toStdString();

    // A click on S1's well selects S1's row and shows its curves; the row stays selected when
    // the focus is on the plate, and S1's wells are highlighted there.
    auto* curves = s.r->findChild<CurveView*>(u"curveView"_s);
    ASSERT_NE(curves, nullptr);
    QStringList announced;
    QObject::connect(s.r, &ResultsWindow::sampleSelected,
                     [&announced](const QString& sample) { announced.append(sample); });
    plate->setFocus();
    emit plate->clicked(well(6, 0));
    QTableView* view = grid_view(*s.r);
    const QModelIndexList selected = view->selectionModel()->selectedRows();
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected[0].data(ResultGridModel::SampleNameRole).toString(), u"S1"_s);
    EXPECT_TRUE(curves->message().isEmpty()) << curves->message().toStdString();
    EXPECT_EQ(announced, QStringList{u"S1"_s});
    EXPECT_TRUE(plate->selectionModel()->isSelected(well(6, 0)));
    EXPECT_TRUE(plate->selectionModel()->isSelected(well(7, 0)));  // H1, S1's other O well
    EXPECT_FALSE(plate->selectionModel()->isSelected(well(0, 0)));
    EXPECT_EQ(view->palette().color(QPalette::Inactive, QPalette::Highlight),
              view->palette().color(QPalette::Active, QPalette::Highlight));

    // A control's well selects the control's row.
    emit plate->clicked(well(0, 0));
    EXPECT_EQ(view->selectionModel()->selectedRows().value(0).data(ResultGridModel::SampleNameRole),
              u"PKO"_s);
    EXPECT_EQ(announced.last(), u"PKO"_s);
    EXPECT_TRUE(curves->message().isEmpty()) << curves->message().toStdString();

    // The removed well's curves are drawn as removed, and say by which check.
    emit plate->clicked(well(2, 1));
    int removed_lines = 0;
    for (int i = 0; i < curves->plot()->graphCount(); ++i) {
        removed_lines += curves->plot()->graph(i)->name() == REMOVED_LEGEND_TEXT;
    }
    // Both curves (FAM, VIC) of each of S2's wells that the load's checks removed.
    const QStringList s2_wells{u"C2"_s, u"D2"_s, u"E2"_s, u"F2"_s};
    int expected = 0;
    for (const RemovedWell& r : s.w.model().removed_wells_list) {
        expected += s2_wells.contains(r.id) ? 2 : 0;
    }
    EXPECT_GE(expected, 2);
    EXPECT_EQ(removed_lines, expected);
}

// Wells that the export itself excluded are neither empty nor removed by a check: they have
// a look and a legend entry of their own, and their tooltip gives the file's reason.
// Verifies: REQ-WIN-003
TEST(ResultsDetails, PlateMapMarksWellsTheExportExcluded) {
    QTemporaryDir dir;
    test::FixtureRun run;
    run.rows = test::export_rows(test::fixture_path(u"ui/ipc_failure_abi7500.txt"_s));
    QByteArray xml = test::rdml_xml({run});
    // E1, the NTC of target O, is excluded whole.
    xml = test::with_excl(xml, "49", "O", "<excl>contaminated</excl>");
    xml = test::with_excl(xml, "49", "IPC", "<excl>contaminated</excl>");
    test::FakeDialogs fake;
    MainWindow w{fake.dialogs()};
    ResultsWindow* r = open_results(w);
    w.load_path(test::write_file(dir, u"excluded.rdml"_s, xml));
    ASSERT_EQ(w.model().LAST_ERROR, SUCCESS) << w.panes().samples.toStdString();
    r->show();
    QApplication::processEvents();

    QTableView* plate = plate_map(*r);
    const QModelIndex e1 = plate->model()->index(4, 0);
    EXPECT_EQ(e1.data().toString(), u"NTC"_s);
    EXPECT_EQ(e1.data(Qt::BackgroundRole).value<QBrush>().color(),
              well_kind_colour(WellKind::excluded));
    EXPECT_TRUE(e1.data(Qt::FontRole).value<QFont>().italic());
    for (const WellKind other :
         {WellKind::empty, WellKind::removed, WellKind::sample, WellKind::pko, WellKind::ntc}) {
        EXPECT_NE(well_kind_colour(other), well_kind_colour(WellKind::excluded));
    }
    EXPECT_EQ(plain(e1.data(Qt::ToolTipRole)),
              u"Лунка E1 (исключена в программе прибора)\nОбразец: NTC\n"
              u"Исключены в программе прибора данные Мишени \"O\": причина \"contaminated\"\n"
              u"Исключены в программе прибора данные Мишени \"IPC\": причина \"contaminated\""_s);
    // The neighbours keep their kinds.
    EXPECT_EQ(plate->model()->index(5, 0).data(Qt::BackgroundRole).value<QBrush>().color(),
              well_kind_colour(WellKind::ntc));
    EXPECT_EQ(plate->model()->index(7, 11).data(Qt::BackgroundRole).value<QBrush>().color(),
              well_kind_colour(WellKind::empty));

    QStringList legend;
    for (const QLabel* label : plate->parentWidget()->findChildren<QLabel*>()) {
        legend.append(label->text());
    }
    EXPECT_TRUE(legend.contains(u"исключена в программе прибора"_s))
        << legend.join(u'|').toStdString();
    EXPECT_TRUE(legend.contains(u"Пустая"_s));
}

// Verifies: REQ-WIN-003
TEST(ResultsDetails, RunInformationAboveTheGrid) {
    IpcFailureWindow s;
    const QString info = s.r->findChild<QLabel*>(u"resultsSource"_s)->text();
    EXPECT_EQ(info,
              u"Файл: ipc_failure_abi7500.txt    Формат: ABI 7500    SHA-256: %1\n"
              u"Прибор: sds7500    Эксперимент: KT demo run    Дата запуска: 2024-03-14 "
              u"16:42:10 PM MSK\n"
              u"Образцов: 2    Контроли: PKO, NTC"_s.arg(s.w.model().export_sha256));

    // An RDML run names the run it was read from.
    RunModel model = s.w.model();
    model.export_layout = ExportLayout::rdml;
    model.export_run_info = {};
    model.rdml_choice = u"Exp1/Run2"_s;
    ResultsWindow r;
    r.show_run(model);
    EXPECT_EQ(r.findChild<QLabel*>(u"resultsSource"_s)->text().section(u'\n', 1),
              u"Запуск RDML: Exp1/Run2\nОбразцов: 2    Контроли: PKO, NTC"_s);
}

// Verifies: REQ-WIN-003
TEST(ResultsDetails, FilterCountsAndFindsLookAlikeLetters) {
    RunModel model;
    model.LAST_ERROR = SUCCESS;
    model.fam_targets_set = {TARGET_O, KRASEXON2C1213};
    for (const QString& name : {u"Sc-1"_s, u"\u0421\u0421-2"_s, u"Ab-3"_s}) {  // Latin, Cyrillic
        model.all_samples_set.insert(name);
        model.sample_target_result_dict[name] = {{KRASEXON2C1213, QC_REF}};
    }
    model.all_samples_set.insert(SAMPLE_PKO);
    ResultsWindow r;
    r.show_run(model);
    auto* filter = r.findChild<QLineEdit*>(u"resultsFilter"_s);
    auto* count = r.findChild<QLabel*>(u"resultsCount"_s);
    EXPECT_EQ(count->text(), u"Показано 4 из 4"_s);
    const struct {
        QString typed;
        QStringList shown;
    } cases[] = {
        {u"sc"_s, {u"Sc-1"_s}},
        {u"\u0441\u0441"_s, {u"\u0421\u0421-2"_s}},  // Cyrillic typed, Cyrillic name
        {u"cc"_s, {u"\u0421\u0421-2"_s}},            // Latin typed, Cyrillic name
        {u"\u0421"_s, {u"Sc-1"_s, u"\u0421\u0421-2"_s}},
        {u"pko"_s, {SAMPLE_PKO}},
        {u"zz"_s, {}},
    };
    for (const auto& c : cases) {
        filter->setText(c.typed);
        EXPECT_EQ(r.shown_samples(), c.shown) << c.typed.toStdString();
        EXPECT_EQ(count->text(), shown_count_text(int(c.shown.size()), 4));
    }
}

// Verifies: REQ-WIN-003
TEST(ResultsDetails, ColumnsShareTheWidthLongNamesWrapAndTheGridIsOneTabStop) {
    RunModel model;
    model.LAST_ERROR = SUCCESS;
    model.fam_targets_set = {TARGET_O, KRASEXON2C1213, KRASEXON3C5961, BRAFC600};
    const QString long_name = u"Образец-с-очень-длинным-именем-из-лабораторной-системы-2024"_s;
    for (const QString& name : {u"S1"_s, long_name}) {
        model.all_samples_set.insert(name);
    }
    ResultsWindow r;
    r.show();
    r.show_run(model);
    QApplication::processEvents();
    QTableView* view = grid_view(r);
    int widths = 0;
    for (int c = 0; c < view->model()->columnCount(); ++c) {
        widths += view->columnWidth(c);
    }
    EXPECT_EQ(widths, view->viewport()->width());
    // Shared to the pixel: the header hands the pixels that do not divide evenly to some of
    // the columns, one each.
    for (int c = 2; c < view->model()->columnCount(); ++c) {
        EXPECT_LE(std::abs(view->columnWidth(c) - view->columnWidth(1)), 1) << c;
    }
    const int long_row = row_of(view, long_name);
    const int short_row = row_of(view, u"S1"_s);
    EXPECT_GT(view->rowHeight(long_row), 2 * view->fontMetrics().height());
    EXPECT_LT(view->rowHeight(short_row), 2 * view->fontMetrics().height());

    // Tab leaves the grid for the plate, and Shift+Tab comes back: the grid is one stop.
    EXPECT_FALSE(view->tabKeyNavigation());
    EXPECT_FALSE(plate_map(r)->tabKeyNavigation());
    r.activateWindow();
    view->setFocus();
    view->setCurrentIndex(view->model()->index(0, 1));
    QApplication::processEvents();
    ASSERT_TRUE(view->hasFocus());
    QWidget* next = view->nextInFocusChain();
    while (!(next->focusPolicy() & Qt::TabFocus) || !next->isVisibleTo(&r)) {
        next = next->nextInFocusChain();
    }
    EXPECT_EQ(next, plate_map(r));
}

}  // namespace
}  // namespace kt
