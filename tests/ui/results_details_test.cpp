// The results window beside its grid: the values behind each call, the plate map and what its
// wells show, the run information, the filter's count and look-alike letters, the grid's layout
// and the keyboard.
#include <gtest/gtest.h>

#include <cstdlib>

#include <qcustomplot.h>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextDocument>
#include <algorithm>

#include "analysis/pipeline.h"
#include "codes/result_codes.h"
#include "fake_dialogs.h"
#include "model/plate_position.h"
#include "model/target_catalogue.h"
#include "support/rdml_fixture.h"
#include "support/test_support.h"
#include "ui/curve_view.h"
#include "ui/highlight_frame.h"
#include "ui/main_window.h"
#include "ui/plate_view.h"
#include "ui/result_grid_model.h"
#include "ui/results_window.h"
#include "view/well_selection.h"
#include "view/well_texts.h"
#include "window_probe.h"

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

// A click on the plate's well at `row`, `column`, as the mouse gives it.
void click_well(QTableView* plate, int row, int column, Qt::KeyboardModifiers keys = {}) {
    test::mouse_click(plate->viewport(),
                      plate->visualRect(plate->model()->index(row, column)).center(), keys);
}

// The widget pixel of a point of the plot.
QPointF pixel(QCustomPlot* plot, QPointF point) {
    return {plot->xAxis->coordToPixel(point.x()), plot->yAxis->coordToPixel(point.y())};
}

// The wells of the lines the curve view draws.
QSet<QString> wells_of_lines(const CurveView& curves) {
    QSet<QString> out;
    for (const SceneLine& line : curves.scene().lines) {
        out.insert(line.well);
    }
    return out;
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

    // Numbers with the decimal comma, as every text of the window.
    const QString range = u"Допустимый диапазон ΔCq PKO: 3,5 … 11,0"_s;
    EXPECT_EQ(plain(view->model()->index(s1, 1).data(Qt::ToolTipRole)),
              QStringList({u"Образец: S1"_s, u"Мишень: KRAS ex2 (c.12, 13)"_s, u"Результат: M"_s,
                           u"Повторы (Cq; ΔCq к мишени O):"_s, u"  A2: Cq 28,00; ΔCq 2,90"_s,
                           u"  B2: Cq 28,30; ΔCq 3,20"_s, u"Среднее Cq мишени O: 25,10"_s,
                           u"ΔCq PKO: 6,10"_s, range})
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
    EXPECT_TRUE(failed.contains(u"  E2: Cq 34,00 — лунка исключена из анализа"_s))
        << failed.toStdString();
    EXPECT_TRUE(failed.endsWith(u"\n\n"_s + reason)) << failed.toStdString();
    EXPECT_FALSE(plain(view->model()->index(s1, 1).data(Qt::ToolTipRole)).contains(reason));

    // The switch shows the Cq values in place of the calls, removed wells in brackets.
    auto* show_cq = s.r->findChild<QCheckBox*>(u"resultsShowCq"_s);
    ASSERT_NE(show_cq, nullptr);
    EXPECT_EQ(show_cq->text(), u"Показать значения Cq"_s);
    show_cq->setChecked(true);
    EXPECT_EQ(view->model()->index(s1, 1).data().toString(), u"28,00 / 28,30"_s);
    EXPECT_EQ(view->model()->index(s2, 1).data().toString(), u"(34,00) / (34,20)"_s);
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
    EXPECT_TRUE(
        removed.startsWith(u"Лунка C2 (Исключена из анализа)\nОбразец: S2\n"
                           u"Мишень: O, канал FAM, Cq 25,10\n"
                           u"Внутренний контроль IPC: канал VIC, нет Cq\n"_s))
        << removed.toStdString();
    EXPECT_TRUE(
        removed.contains(u"Исключена из анализа на этапе: проверка внутреннего контроля (IPC)"_s));
    EXPECT_TRUE(removed.contains(u"Анализ исследуемого образца \"S2\""_s)) << removed.toStdString();

    // A click on S1's well G1 chooses that well alone: S1's row follows in the grid (and stays
    // marked while the focus is on the plate), and the curves are G1's.
    auto* curves = s.r->findChild<CurveView*>(u"curveView"_s);
    ASSERT_NE(curves, nullptr);
    QStringList announced;
    QObject::connect(s.r, &ResultsWindow::sampleSelected,
                     [&announced](const QString& sample) { announced.append(sample); });
    plate->setFocus();
    click_well(plate, 6, 0);
    QTableView* view = grid_view(*s.r);
    const QModelIndexList selected = view->selectionModel()->selectedRows();
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected[0].data(ResultGridModel::SampleNameRole).toString(), u"S1"_s);
    EXPECT_EQ(announced, QStringList{u"S1"_s});
    EXPECT_EQ(s.r->shown_wells(), QStringList{u"G1"_s});
    EXPECT_EQ(wells_of_lines(*curves), QSet<QString>{u"G1"_s});
    EXPECT_FALSE(plate->selectionModel()->isSelected(well(7, 0)));  // H1, S1's other O well
    EXPECT_EQ(view->palette().color(QPalette::Inactive, QPalette::Highlight),
              view->palette().color(QPalette::Active, QPalette::Highlight));

    // A control's well selects the control's row.
    click_well(plate, 0, 0);
    EXPECT_EQ(view->selectionModel()->selectedRows().value(0).data(ResultGridModel::SampleNameRole),
              u"PKO"_s);
    EXPECT_EQ(announced.last(), u"PKO"_s);
    EXPECT_TRUE(curves->message().isEmpty()) << curves->message().toStdString();

    // The removed well's curves (FAM, VIC) are drawn as removed, and say by which check.
    ASSERT_TRUE(std::any_of(s.w.model().removed_wells_list.cbegin(),
                            s.w.model().removed_wells_list.cend(),
                            [](const RemovedWell& r) { return r.id == u"C2"_s; }));
    click_well(plate, 2, 1);
    int removed_lines = 0;
    for (int i = 0; i < curves->plot()->graphCount(); ++i) {
        const QCPGraph* graph = curves->plot()->graph(i);
        removed_lines +=
            graph->property("ktCurve").isValid() && graph->name() == REMOVED_LEGEND_TEXT;
    }
    EXPECT_EQ(removed_lines, 2);
}

// Any set of wells is chosen on the plate as in a table, and the grid's rows choose their
// samples' wells; each follows the other, and the curves show exactly the wells chosen.
// Verifies: REQ-WIN-004
TEST(ResultsDetails, WellsChosenByClickShiftCtrlDragRowColumnAndGridRows) {
    IpcFailureWindow s(true);
    QTableView* plate = plate_map(*s.r);
    QTableView* grid = grid_view(*s.r);
    auto* curves = s.r->findChild<CurveView*>(u"curveView"_s);
    const auto grid_samples = [grid] {
        QStringList out;
        for (const QModelIndex& row : grid->selectionModel()->selectedRows()) {
            out.append(row.data(ResultGridModel::SampleNameRole).toString());
        }
        out.sort();
        return out;
    };
    const auto point = [plate](int row, int column) {
        return plate->visualRect(plate->model()->index(row, column)).center();
    };

    // Shift: the rectangle from the well clicked before (A2) to G2, as a table selects.
    click_well(plate, 0, 1);
    click_well(plate, 6, 1, Qt::ShiftModifier);
    EXPECT_EQ(s.r->shown_wells(), (QStringList{u"A2"_s, u"B2"_s, u"C2"_s, u"D2"_s, u"E2"_s,
                                               u"F2"_s}));  // G2 holds nothing
    EXPECT_EQ(grid_samples(), (QStringList{u"S1"_s, u"S2"_s}));
    EXPECT_EQ(wells_of_lines(*curves),
              (QSet<QString>{u"A2"_s, u"B2"_s, u"C2"_s, u"D2"_s, u"E2"_s, u"F2"_s}));
    // Ctrl takes one away and adds another.
    click_well(plate, 2, 1, Qt::ControlModifier);
    click_well(plate, 6, 0, Qt::ControlModifier);
    EXPECT_EQ(s.r->shown_wells(),
              (QStringList{u"A2"_s, u"B2"_s, u"D2"_s, u"E2"_s, u"F2"_s, u"G1"_s}));

    // A rectangle dragged from C1 to D2.
    test::mouse_drag(plate->viewport(), point(2, 0), point(3, 1));
    EXPECT_EQ(s.r->shown_wells(), (QStringList{u"C1"_s, u"C2"_s, u"D1"_s, u"D2"_s}));
    EXPECT_EQ(grid_samples(), (QStringList{SAMPLE_PKO, u"S2"_s}));

    // A row header takes the whole row, a column header the whole column.
    const auto click_header = [](QHeaderView* header, int section) {
        const int at = header->sectionViewportPosition(section) + header->sectionSize(section) / 2;
        const QPoint p = header->orientation() == Qt::Horizontal ? QPoint(at, header->height() / 2)
                                                                 : QPoint(header->width() / 2, at);
        test::mouse_click(header->viewport(), p);
    };
    click_header(plate->verticalHeader(), 4);  // row E: E1 (NTC), E2 (S2)
    EXPECT_EQ(s.r->shown_wells(), (QStringList{u"E1"_s, u"E2"_s}));
    EXPECT_EQ(grid_samples(), (QStringList{SAMPLE_NTC, u"S2"_s}));
    click_header(plate->horizontalHeader(), 0);  // column 1: A1 to H1
    EXPECT_EQ(s.r->shown_wells(), (QStringList{u"A1"_s, u"B1"_s, u"C1"_s, u"D1"_s, u"E1"_s, u"F1"_s,
                                               u"G1"_s, u"H1"_s}));

    // The grid's rows choose all their samples' wells, and the plate follows: Ctrl adds S2.
    grid->setFocus();
    const auto row_point = [grid](const QString& sample) {
        return grid->visualRect(grid->model()->index(row_of(grid, sample), 0)).center();
    };
    test::mouse_click(grid->viewport(), row_point(u"S1"_s));
    EXPECT_EQ(s.r->shown_wells(), (QStringList{u"A2"_s, u"B2"_s, u"G1"_s, u"H1"_s}));
    test::mouse_click(grid->viewport(), row_point(u"S2"_s), Qt::ControlModifier);
    const QStringList both{u"A2"_s, u"B2"_s, u"C2"_s, u"D2"_s, u"E2"_s, u"F2"_s, u"G1"_s, u"H1"_s};
    EXPECT_EQ(s.r->shown_wells(), both);
    QStringList on_plate;
    for (const QModelIndex& index : plate->selectionModel()->selectedIndexes()) {
        on_plate.append(plate_position_text(index.row(), index.column()));
    }
    on_plate.sort();
    QStringList sorted = both;
    sorted.sort();
    EXPECT_EQ(on_plate, sorted);
    EXPECT_EQ(wells_of_lines(*curves), QSet<QString>(both.cbegin(), both.cend()));
    // Typing a filter hides rows, and changes nothing that is shown.
    auto* filter = s.r->findChild<QLineEdit*>(u"resultsFilter"_s);
    filter->setText(u"S1"_s);
    EXPECT_EQ(s.r->shown_wells(), both);
    filter->clear();

    // The arrows move the choice on the plate, from its first well.
    plate->setFocus();
    test::key_click(plate, Qt::Key_Down);
    EXPECT_EQ(s.r->shown_wells(), QStringList{u"B2"_s});
    test::key_click(plate, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(s.r->shown_wells(), (QStringList{u"B2"_s, u"C2"_s}));

    // A new load starts with nothing chosen.
    s.w.load_path(test::fixture_path(u"ui/ipc_failure_abi7500.txt"_s));
    EXPECT_TRUE(s.r->shown_wells().isEmpty());
    EXPECT_TRUE(plate->selectionModel()->selectedIndexes().isEmpty());
}

// "с контролями" adds the PKO and NTC wells of the targets shown, told apart in the legend;
// the table of the wells shown follows, sorts and copies; a curve clicked is framed on the
// plate, in the grid and in the table, and a well hovered on the plate widens its curves.
// Verifies: REQ-WIN-004
TEST(ResultsDetails, ControlsHighlightsAndTheTableOfTheWellsShown) {
    IpcFailureWindow s(true);
    QTableView* plate = plate_map(*s.r);
    QTableView* grid = grid_view(*s.r);
    auto* curves = s.r->findChild<CurveView*>(u"curveView"_s);
    auto* controls = s.r->findChild<QCheckBox*>(u"resultsWithControls"_s);
    auto* table = s.r->findChild<QTableView*>(u"wellTable"_s);
    ASSERT_NE(controls, nullptr);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(controls->text(), u"с контролями"_s);
    const auto column = [table](int c) {
        QStringList out;
        for (int row = 0; row < table->model()->rowCount(); ++row) {
            out.append(table->model()->index(row, c).data().toString());
        }
        return out;
    };

    click_well(plate, 0, 1);  // A2: S1 on KRAS ex2
    EXPECT_EQ(column(0), (QStringList{u"A2"_s, u"A2"_s}));
    controls->click();
    EXPECT_EQ(s.r->shown_wells(), (QStringList{u"A2"_s, u"C1"_s, u"D1"_s, u"F1"_s}));
    EXPECT_EQ(wells_of_lines(*curves), (QSet<QString>{u"A2"_s, u"C1"_s, u"D1"_s, u"F1"_s}));
    QStringList legend;
    for (int i = 0; i < curves->plot()->legend->itemCount(); ++i) {
        // The legend's last column may end in empty cells.
        if (auto* item = qobject_cast<QCPPlottableLegendItem*>(curves->plot()->legend->item(i))) {
            legend.append(item->plottable()->name());
        }
    }
    const QString kras = targets_names_for_report(KRASEXON2C1213) + u" (FAM)"_s;
    // One entry for each control, its marks in the icon.
    EXPECT_EQ(legend, (QStringList{kras, u"IPC (VIC)"_s, SAMPLE_PKO, SAMPLE_NTC, CQ_LEGEND_TEXT}));
    // The table follows, by well: each well's FAM row, then its VIC row.
    EXPECT_EQ(column(0), (QStringList{u"A2"_s, u"A2"_s, u"C1"_s, u"C1"_s, u"D1"_s, u"D1"_s, u"F1"_s,
                                      u"F1"_s}));
    click_well(plate, 6, 0);  // G1: S1 on O, with the controls' O wells
    EXPECT_EQ(s.r->shown_wells(), (QStringList{u"G1"_s, u"A1"_s, u"B1"_s, u"E1"_s}));
    click_well(plate, 0, 1);
    controls->click();
    EXPECT_EQ(s.r->shown_wells(), QStringList{u"A2"_s});
    controls->click();

    // A header click sorts: Cq as numbers, the NTC's missing Cq last either way.
    QHeaderView* header = table->horizontalHeader();
    const auto sort_by = [header](int section) {
        test::mouse_click(header->viewport(), QPoint(header->sectionViewportPosition(section) +
                                                         header->sectionSize(section) / 2,
                                                     header->height() / 2));
    };
    const auto numbers = [&column] {
        QList<double> out;
        for (QString text : column(4)) {
            out.append(text.isEmpty() ? -1.0 : text.replace(u',', u'.').toDouble());
        }
        return out;
    };
    sort_by(4);
    QList<double> cq = numbers();
    ASSERT_EQ(cq.size(), 8);
    EXPECT_EQ(cq.last(), -1.0);  // F1's FAM: no Cq
    EXPECT_TRUE(std::is_sorted(cq.cbegin(), cq.cend() - 1)) << column(4).join(u' ').toStdString();
    sort_by(4);
    cq = numbers();
    EXPECT_EQ(cq.last(), -1.0);
    EXPECT_TRUE(std::is_sorted(cq.cbegin(), cq.cend() - 1, std::greater<>()))
        << column(4).join(u' ').toStdString();
    sort_by(0);

    // Copying: every row with none selected (the button), the selected ones with Ctrl+C and
    // the context menu; each says on the status line how many rows it put there.
    auto* copy = s.r->findChild<QPushButton*>(u"wellTableCopy"_s);
    copy->click();
    QStringList lines = QApplication::clipboard()->text().split(u"\r\n"_s);
    ASSERT_EQ(lines.size(), 10);
    EXPECT_EQ(lines[0], u"Лунка\tОбразец\tМишень\tКанал\tCq\tΔCq\tСтатус"_s);
    EXPECT_EQ(lines[1].section(u'\t', 0, 5),
              u"A2\tS1\t%1\tFAM\t28,00\t2,90"_s.arg(targets_names_for_report(KRASEXON2C1213)));
    auto* status = s.r->findChild<QLabel*>(u"statusLineText"_s);
    ASSERT_NE(status, nullptr);
    table->selectionModel()->select(
        QItemSelection(table->model()->index(2, 0), table->model()->index(3, 0)),
        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    ASSERT_EQ(table->selectionModel()->selectedRows().size(), 2);
    table->setFocus();
    test::key_click(table, Qt::Key_C, Qt::ControlModifier);
    lines = QApplication::clipboard()->text().split(u"\r\n"_s);
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines[1].startsWith(u"C1\tPKO\t"_s)) << lines[1].toStdString();
    EXPECT_TRUE(lines[2].startsWith(u"C1\tPKO\t"_s)) << lines[2].toStdString();
    QApplication::clipboard()->clear();
    ASSERT_EQ(table->actions().size(), 1);
    EXPECT_EQ(table->actions()[0]->text(), u"Копировать"_s);
    table->actions()[0]->trigger();
    EXPECT_EQ(QApplication::clipboard()->text().split(u"\r\n"_s).size(), 4);
    EXPECT_EQ(status->text(), u"Скопировано в буфер обмена строк: 2"_s);

    // A click on a curve frames its well, its sample's grid row and its table rows.
    curves->plot()->replot();
    const SceneLine& line = curves->scene().lines[0];
    const QPointF on = pixel(curves->plot(), line.points[30]);
    const QString clicked = curves->well_at(on);
    ASSERT_FALSE(clicked.isEmpty());
    test::mouse_click(curves->plot(), on.toPoint());
    const std::optional<PlatePosition> at = plate_position(clicked);
    ASSERT_TRUE(at);
    for (int row = 0; row < 8; ++row) {
        for (int c = 0; c < 12; ++c) {
            EXPECT_EQ(plate->model()->index(row, c).data(HighlightRole).toBool(),
                      row == at->row && c == at->column)
                << row << ' ' << c;
        }
    }
    const QString sample = samples_of_wells(s.w.model(), {clicked}).value(0);
    for (int row = 0; row < grid->model()->rowCount(); ++row) {
        EXPECT_EQ(grid->model()->index(row, 1).data(HighlightRole).toBool(),
                  grid->model()->index(row, 0).data(ResultGridModel::SampleNameRole) == sample)
            << row;
    }
    int framed = 0;
    for (int row = 0; row < table->model()->rowCount(); ++row) {
        const bool on_row = table->model()->index(row, 6).data(HighlightRole).toBool();
        EXPECT_EQ(on_row, table->model()->index(row, 0).data().toString() == clicked) << row;
        framed += on_row;
    }
    EXPECT_EQ(framed, 2);

    // The clicked curve's well stands out among the curves; a well hovered on the plate
    // stands out in its place while the mouse is on it.
    const auto widths = [curves](const QString& well) {
        QList<double> out;
        for (int i = 0; i < curves->plot()->graphCount(); ++i) {
            QCPGraph* graph = curves->plot()->graph(i);
            const QVariant index = graph->property("ktLine");
            if (index.isValid() && graph->property("ktCurve").isValid() &&
                curves->scene().lines[index.toInt()].well == well) {
                out.append(graph->pen().widthF());
            }
        }
        return out;
    };
    const QList<double> wide{2.0 * EMPHASIS_WIDTH_FACTOR, 2.0 * EMPHASIS_WIDTH_FACTOR};
    const QList<double> narrow{2.0, 2.0};
    EXPECT_EQ(curves->emphasised_well(), clicked);
    EXPECT_EQ(widths(clicked), wide);
    // The legend's samples keep their lines' usual width.
    for (int i = 0; i < curves->plot()->legend->itemCount(); ++i) {
        if (auto* item = qobject_cast<QCPPlottableLegendItem*>(curves->plot()->legend->item(i))) {
            EXPECT_LE(item->plottable()->pen().widthF(), 2.0) << i;
        }
    }
    const QString hovered = clicked == u"D1"_s ? u"C1"_s : u"D1"_s;
    const std::optional<PlatePosition> hover_at = plate_position(hovered);
    const QPoint over =
        plate->visualRect(plate->model()->index(hover_at->row, hover_at->column)).center();
    QMouseEvent move(QEvent::MouseMove, QPointF(over),
                     plate->viewport()->mapToGlobal(QPointF(over)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(plate->viewport(), &move);
    EXPECT_EQ(curves->emphasised_well(), hovered);
    EXPECT_EQ(widths(hovered), wide);
    EXPECT_EQ(widths(clicked), narrow);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(plate->viewport(), &leave);
    EXPECT_EQ(curves->emphasised_well(), clicked);
    EXPECT_EQ(widths(hovered), narrow);

    // A row clicked in the table of the wells marks its well as a clicked curve does.
    int f1 = -1;
    for (int row = 0; row < table->model()->rowCount() && f1 < 0; ++row) {
        f1 = table->model()->index(row, 0).data().toString() == u"F1"_s ? row : -1;
    }
    ASSERT_GE(f1, 0);
    test::mouse_click(table->viewport(), table->visualRect(table->model()->index(f1, 2)).center());
    EXPECT_TRUE(plate->model()->index(5, 0).data(HighlightRole).toBool());
    EXPECT_FALSE(plate->model()->index(at->row, at->column).data(HighlightRole).toBool());
    EXPECT_EQ(curves->emphasised_well(), u"F1"_s);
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
    // The count counts samples, as the run information does, and the control apart.
    EXPECT_EQ(count->text(), u"Образцов: 3 из 3,\nконтролей: 1 из 1"_s);
    const struct {
        QString typed;
        QStringList shown;
        int samples, controls;
    } cases[] = {
        {u"sc"_s, {u"Sc-1"_s}, 1, 0},
        {u"\u0441\u0441"_s, {u"\u0421\u0421-2"_s}, 1, 0},  // Cyrillic typed, Cyrillic name
        {u"cc"_s, {u"\u0421\u0421-2"_s}, 1, 0},            // Latin typed, Cyrillic name
        {u"\u0421"_s, {u"Sc-1"_s, u"\u0421\u0421-2"_s}, 2, 0},
        {u"pko"_s, {SAMPLE_PKO}, 0, 1},
        {u"zz"_s, {}, 0, 0},
    };
    for (const auto& c : cases) {
        filter->setText(c.typed);
        EXPECT_EQ(r.shown_samples(), c.shown) << c.typed.toStdString();
        EXPECT_EQ(count->text(),
                  u"Образцов: %1 из 3,\nконтролей: %2 из 1"_s.arg(c.samples).arg(c.controls));
    }
}

// Verifies: REQ-WIN-003
TEST(ResultsDetails, ColumnsShareTheWidthLongNamesWrapAndTheGridIsOneTabStop) {
    RunModel model;
    model.LAST_ERROR = SUCCESS;
    model.fam_targets_set = {TARGET_O, KRASEXON2C1213, KRASEXON3C5961, BRAFC600};
    const QString long_name = u"Образец-с-очень-длинным-именем-из-лабораторной-системы-2024"_s;
    // One word no line can break: cut in the middle on one line, whole in its tooltip, rather
    // than a tall row that shows only its first letters.
    const QString one_word = u"S9"_s + QString(120, u'Ж') + u"конец"_s;
    for (const QString& name : {u"S1"_s, long_name, one_word}) {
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
    const int word_row = row_of(view, one_word);
    EXPECT_LT(view->rowHeight(word_row), 2 * view->fontMetrics().height());
    EXPECT_TRUE(
        view->model()->index(word_row, 0).data(Qt::ToolTipRole).toString().contains(one_word));

    // Tab leaves the grid for the table of the wells shown, then its copy button, then the
    // plate: each table is one stop.
    auto* wells = r.findChild<QTableView*>(u"wellTable"_s);
    EXPECT_FALSE(view->tabKeyNavigation());
    EXPECT_FALSE(wells->tabKeyNavigation());
    EXPECT_FALSE(plate_map(r)->tabKeyNavigation());
    r.activateWindow();
    view->setFocus();
    view->setCurrentIndex(view->model()->index(0, 1));
    QApplication::processEvents();
    ASSERT_TRUE(view->hasFocus());
    const auto next_stop = [&r](QWidget* from) {
        QWidget* next = from->nextInFocusChain();
        while (!(next->focusPolicy() & Qt::TabFocus) || !next->isVisibleTo(&r)) {
            next = next->nextInFocusChain();
        }
        return next;
    };
    EXPECT_EQ(next_stop(view), wells);
    EXPECT_EQ(next_stop(wells), r.findChild<QPushButton*>(u"wellTableCopy"_s));
    EXPECT_EQ(next_stop(next_stop(wells)), plate_map(r));
}

// The chooser below the map switches what every well shows; the choice holds for the session,
// and a run that gives no calls shows its Cq values in their place, as the grid does.
// Verifies: REQ-WIN-003
TEST(ResultsDetails, TheOperatorChoosesWhatTheWellsShowForTheSession) {
    IpcFailureWindow s;
    QTableView* plate = plate_map(*s.r);
    auto* chooser = s.r->findChild<QComboBox*>(u"plateShows"_s);
    ASSERT_NE(chooser, nullptr);
    ASSERT_TRUE(chooser->isVisible());
    QStringList names;
    for (int at = 0; at < chooser->count(); ++at) {
        names.append(chooser->itemText(at));
    }
    ASSERT_EQ(names, (QStringList{u"Образец"_s, u"Мишень"_s, u"Cq"_s, u"Результат"_s}));
    EXPECT_EQ(chooser->currentText(), u"Образец"_s);
    const QModelIndex a2 = plate->model()->index(0, 1);  // S1 on KRAS ex2, called "M"
    const QStringList shown{u"S1"_s, u"KRAS ex2\nc.12, 13"_s, u"28,00"_s, QC_MUT};
    for (int at = 0; at < chooser->count(); ++at) {
        chooser->setCurrentIndex(at);
        EXPECT_EQ(a2.data().toString(), shown[at]) << names[at].toStdString();
    }
    const QString tip = plain(a2.data(Qt::ToolTipRole));
    EXPECT_TRUE(tip.contains(u"Мишень: KRAS ex2 (c.12, 13), канал FAM, Cq 28,00\n"_s))
        << tip.toStdString();
    EXPECT_TRUE(tip.endsWith(u"\nРезультат: M"_s)) << tip.toStdString();

    // The NTC amplified O: no calls; the map shows the Cq values, the call cannot be chosen.
    const auto call_item = [chooser] {
        return static_cast<QStandardItemModel*>(chooser->model())->item(chooser->count() - 1);
    };
    s.w.load_path(test::example_path(u"qc_failure_ntc_contaminated.txt"_s));
    ASSERT_TRUE(s.r->shows_failed_run());
    EXPECT_EQ(chooser->currentText(), u"Cq"_s);
    EXPECT_FALSE(call_item()->isEnabled());
    EXPECT_EQ(chooser->toolTip(), NO_CALLS_TO_SHOW_TEXT);
    EXPECT_EQ(plate->model()->index(0, 1).data().toString(), u"33,00"_s);  // A2, the NTC
    EXPECT_TRUE(plain(plate->model()->index(0, 2).data(Qt::ToolTipRole))   // A3, S01 on O
                    .endsWith(u"\nРезультат: не выдаётся, анализ запуска не пройден"_s));

    // The next run that gives calls shows them again, without being asked.
    s.w.load_path(test::example_path(u"abi7500_full_plate.txt"_s));
    ASSERT_TRUE(s.r->has_results());
    EXPECT_EQ(chooser->currentText(), u"Результат"_s);
    EXPECT_TRUE(call_item()->isEnabled());
    EXPECT_EQ(plate->model()->index(2, 2).data().toString(),  // C3, S01 on KRAS ex2
              s.w.model().sample_target_result_dict.value(u"S01"_s).value(KRASEXON2C1213));
    EXPECT_EQ(plate->model()->index(2, 2).data().toString(), QC_MUT);
    // A choice made for the next run holds for it too.
    chooser->setCurrentIndex(1);
    s.w.load_path(test::example_path(u"abi7500_full_plate.txt"_s));
    EXPECT_EQ(chooser->currentText(), u"Мишень"_s);
    EXPECT_EQ(plate->model()->index(0, 0).data().toString(), u"O"_s);  // A1, PKO on O
}

// With nothing selected, every well is drawn in its kind's fill; the current well, where the
// arrows start, has a thin line inside only while the map has the focus, and is never tinted.
// Verifies: REQ-WIN-003
TEST(ResultsDetails, NoWellIsDrawnApartBeforeOneIsChosen) {
    IpcFailureWindow s;
    QTableView* plate = plate_map(*s.r);
    ASSERT_TRUE(plate->selectionModel()->selectedIndexes().isEmpty());
    const auto fill_at = [plate](const QImage& image, int row, int column, int inset) {
        const QRect cell = plate->visualRect(plate->model()->index(row, column));
        return image.pixelColor((cell.topLeft() + QPoint(inset, inset)) * image.devicePixelRatio());
    };
    for (const bool focused : {false, true}) {
        if (focused) {
            QApplication::setActiveWindow(s.r);
            plate->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            ASSERT_TRUE(plate->hasFocus());
            ASSERT_EQ(plate->currentIndex(), plate->model()->index(0, 0));
        }
        const QImage image = plate->viewport()->grab().toImage();
        for (int row = 0; row < PLATE_ROWS; ++row) {
            for (int column = 0; column < 3; ++column) {
                const QColor kind = plate->model()
                                        ->index(row, column)
                                        .data(Qt::BackgroundRole)
                                        .value<QBrush>()
                                        .color();
                for (const int inset : {1, 5}) {
                    EXPECT_EQ(fill_at(image, row, column, inset), kind)
                        << focused << ' ' << plate_position_text(row, column).toStdString();
                }
            }
        }
        // A line inside A1 with the focus; never inside B1.
        EXPECT_EQ(fill_at(image, 0, 0, 3) != well_kind_colour(WellKind::pko), focused);
        EXPECT_EQ(fill_at(image, 1, 0, 3), well_kind_colour(WellKind::pko));
    }
}

}  // namespace
}  // namespace kt
