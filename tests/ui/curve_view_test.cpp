// The curve view, offscreen, on the two-sample plate in RDML form: baseline-corrected curves
// with colours by target and line styles by replicate, the Cq marks, the file's threshold,
// the raw and logarithmic views, tooltips, the legend's clicks, rubber-band zoom and its
// reset, minor ticks, titles that fit, and the saved PNG and PDF.

#include <gtest/gtest.h>

#include <qcustomplot.h>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolTip>
#include <QWindow>
#include <cmath>
#include <limits>

#include "analysis/pipeline.h"
#include "model/target_catalogue.h"
#include "support/poppler.h"
#include "support/rdml_fixture.h"
#include "support/test_support.h"
#include "ui/curve_view.h"
#include "ui/fake_dialogs.h"
#include "ui/main_window.h"
#include "ui/results_window.h"

using namespace kt;
using namespace Qt::StringLiterals;

namespace {

// The curves of the two-sample plate, read back from its RDML form.
RunCurves plate_curves(const QTemporaryDir& dir, bool with_curves = true,
                       std::optional<double> threshold = std::nullopt) {
    const QString path =
        test::rdml_from_export(dir, test::fixture_path(u"ui/two_samples_abi7500.txt"_s),
                               u"plate.rdml"_s, true, with_curves, threshold);
    RunModel model;
    StatusPanes panes;
    RunCurves curves;
    load_file(model, panes, path, {}, {.rdml = std::nullopt, .curves = &curves});
    EXPECT_EQ(model.LAST_ERROR, SUCCESS);
    return curves;
}

QList<QCPGraph*> graphs_with(QCustomPlot* plot, const char* property) {
    QList<QCPGraph*> out;
    for (int i = 0; i < plot->graphCount(); ++i) {
        if (plot->graph(i)->property(property).isValid()) {
            out.append(plot->graph(i));
        }
    }
    return out;
}

QList<QCPGraph*> curve_lines(QCustomPlot* plot) {
    return graphs_with(plot, "ktCurve");
}

QList<QCPGraph*> cq_marks(QCustomPlot* plot) {
    return graphs_with(plot, "ktCqMark");
}

QStringList legend_texts(QCustomPlot* plot) {
    QStringList out;
    for (int i = 0; i < plot->legend->itemCount(); ++i) {
        if (auto* item = qobject_cast<QCPPlottableLegendItem*>(plot->legend->item(i))) {
            out.append(item->plottable()->name());
        }
    }
    return out;
}

QCPAbstractLegendItem* legend_item(QCustomPlot* plot, const QString& text) {
    for (int i = 0; i < plot->legend->itemCount(); ++i) {
        auto* item = qobject_cast<QCPPlottableLegendItem*>(plot->legend->item(i));
        if (item != nullptr && item->plottable()->name() == text) {
            return item;
        }
    }
    return nullptr;
}

QList<double> thresholds_drawn(QCustomPlot* plot) {
    QList<double> out;
    for (int i = 0; i < plot->itemCount(); ++i) {
        if (auto* line = qobject_cast<QCPItemStraightLine*>(plot->item(i))) {
            EXPECT_DOUBLE_EQ(line->point1->coords().y(), line->point2->coords().y());
            out.append(line->point1->coords().y());
        }
    }
    return out;
}

QStringList threshold_labels(QCustomPlot* plot) {
    QStringList out;
    for (int i = 0; i < plot->itemCount(); ++i) {
        if (auto* text = qobject_cast<QCPItemText*>(plot->item(i))) {
            out.append(text->text());
        }
    }
    return out;
}

// The pixel of data point (x, y) of the plot.
QPointF pixel_of(QCustomPlot* plot, double x, double y) {
    return {plot->xAxis->coordToPixel(x), plot->yAxis->coordToPixel(y)};
}

void mouse(QWidget* target, QEvent::Type type, QPointF pos, Qt::MouseButtons held) {
    QMouseEvent event(type, pos, target->mapToGlobal(pos), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

void click(QWidget* target, QPointF pos) {
    mouse(target, QEvent::MouseButtonPress, pos, Qt::LeftButton);
    mouse(target, QEvent::MouseButtonRelease, pos, Qt::NoButton);
}

// The title text must fit its space: the fluorescence axis's whole along the plot's height, on
// two lines at most (the legend's rows take some of it), the cycle axis's and the plot title
// along its width.
void expect_titles_fit(QCustomPlot* plot) {
    plot->replot();
    QCPAxisRect* rect = plot->axisRect();
    const QFontMetrics y_metrics(plot->yAxis->labelFont());
    const QStringList y_lines = plot->yAxis->label().split(u'\n');
    EXPECT_LE(y_lines.size(), 2) << plot->yAxis->label().toStdString();
    EXPECT_TRUE(y_lines.join(u' ') == CORRECTED_AXIS_TITLE || y_lines.join(u' ') == RAW_AXIS_TITLE)
        << plot->yAxis->label().toStdString();
    for (const QString& line : y_lines) {
        EXPECT_LE(y_metrics.horizontalAdvance(line), rect->height())
            << line.toStdString() << " in a plot " << rect->height() << " high";
    }
    const QFontMetrics x_metrics(plot->xAxis->labelFont());
    EXPECT_LE(x_metrics.horizontalAdvance(plot->xAxis->label()), rect->width());
    auto* title = qobject_cast<QCPTextElement*>(plot->plotLayout()->element(0, 0));
    ASSERT_NE(title, nullptr);
    const QFontMetrics title_metrics(title->font());
    EXPECT_LE(title_metrics.horizontalAdvance(title->text()), title->rect().width())
        << title->text().toStdString();
    // Nothing is drawn outside the widget: the axis rect and its labels lie inside it.
    EXPECT_TRUE(plot->rect().contains(rect->outerRect()));
}

}  // namespace

class CurveViewTest : public ::testing::Test {
  protected:
    QTemporaryDir dir;
    test::FakeDialogs fake;
    CurveView view{fake.dialogs()};

    void SetUp() override {
        view.resize(900, 560);
        view.show();
        // Measured as shown: a window system may place, size or expose the window only
        // after show() returns (under Wine the window is not yet exposed here).
        QElapsedTimer waited;
        waited.start();
        while (!view.windowHandle()->isExposed() && waited.elapsed() < 5000) {
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        }
        ASSERT_TRUE(view.windowHandle()->isExposed());
    }
    QCustomPlot* plot() { return view.plot(); }
};

// Verifies: REQ-WIN-004
TEST_F(CurveViewTest, CorrectedCurvesByTargetAndReplicateWithTheirCq) {
    const RunCurves curves = plate_curves(dir);
    view.show_sample(curves, u"PKO"_s, {});
    EXPECT_TRUE(view.message().isEmpty());
    EXPECT_FALSE(view.raw());

    // Four PKO wells, each on FAM and VIC: baseline-corrected, every cycle within 0.2 % of
    // the plateau of 5000 of the made-up curve less its baseline of 100 (which wobbles by ±2
    // about it, a sine of period 2π that tilts a line fitted over a few cycles slightly).
    const QList<QCPGraph*> lines = curve_lines(plot());
    ASSERT_EQ(lines.size(), 8);
    const QList<AmplificationCurve> pko = curves_of_sample(curves, u"PKO");
    for (int i = 0; i < 8; ++i) {
        const AmplificationCurve& curve = pko[lines[i]->property("ktCurve").toInt()];
        ASSERT_EQ(lines[i]->dataCount(), 40);
        for (int c = 0; c < 40; ++c) {
            const double cycle = lines[i]->data()->at(c)->key;
            EXPECT_NEAR(lines[i]->data()->at(c)->value,
                        test::fixture_fluorescence(cycle, curve.cq) - 100.0, 10.0)
                << curve.well.toStdString() << " " << curve.dye.toStdString() << " cycle " << cycle;
        }
    }

    // Colours by target, the internal control in grey; line styles by replicate.
    QHash<QString, QSet<QRgb>> colours;
    QHash<QString, QList<Qt::PenStyle>> styles;
    for (QCPGraph* line : lines) {
        colours[line->name()].insert(line->pen().color().rgb());
        styles[line->name()].append(line->pen().style());
    }
    const QString kras = targets_names_for_report(u"KRASEXON2C1213"_s) + u" (FAM)"_s;
    ASSERT_EQ(colours.keys().size(), 3);
    for (const QString& name : colours.keys()) {
        EXPECT_EQ(colours[name].size(), 1u) << name.toStdString();
    }
    EXPECT_EQ(*colours[u"IPC (VIC)"_s].begin(), QColor(0x8C, 0x8C, 0x8C).rgb());
    EXPECT_EQ(*colours[u"O (FAM)"_s].begin(), QColor(0x00, 0x72, 0xB2).rgb());
    EXPECT_EQ(*colours[kras].begin(), QColor(0xD5, 0x5E, 0x00).rgb());
    EXPECT_EQ(styles[u"O (FAM)"_s], (QList<Qt::PenStyle>{Qt::SolidLine, Qt::DashLine}));
    EXPECT_EQ(styles[kras], (QList<Qt::PenStyle>{Qt::SolidLine, Qt::DashLine}));
    EXPECT_EQ(styles[u"IPC (VIC)"_s],
              (QList<Qt::PenStyle>{Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine}));
    EXPECT_EQ(legend_texts(plot()), (QStringList{u"O (FAM)"_s, kras, u"IPC (VIC)"_s, u"Cq"_s}));

    // Every PKO curve amplified: one mark each, on its curve at its Cq, where the corrected
    // curve is near the fixture's threshold.
    const QList<QCPGraph*> marks = cq_marks(plot());
    ASSERT_EQ(marks.size(), 8);
    for (QCPGraph* mark : marks) {
        const AmplificationCurve& curve = pko[mark->property("ktCqMark").toInt()];
        ASSERT_EQ(mark->dataCount(), 1);
        EXPECT_DOUBLE_EQ(mark->data()->at(0)->key, *curve.cq);
        EXPECT_NEAR(mark->data()->at(0)->value, test::FIXTURE_THRESHOLD,
                    0.15 * test::FIXTURE_THRESHOLD);
        for (QCPGraph* line : lines) {
            if (line->property("ktCurve") == mark->property("ktCqMark")) {
                EXPECT_EQ(mark->scatterStyle().pen().color(), line->pen().color());
            }
        }
    }

    // The NTC: only the VIC curves carry a Cq.
    view.show_sample(curves, u"NTC"_s, {});
    EXPECT_EQ(curve_lines(plot()).size(), 4);
    EXPECT_EQ(cq_marks(plot()).size(), 2);
}

// Verifies: REQ-WIN-004
TEST_F(CurveViewTest, RawAndLogarithmicViews) {
    const RunCurves curves = plate_curves(dir);
    view.show_sample(curves, u"S1"_s, {});
    auto* raw_box = view.findChild<QCheckBox*>(u"curvesRawSignal"_s);
    auto* log_box = view.findChild<QCheckBox*>(u"curvesLogScale"_s);
    ASSERT_NE(raw_box, nullptr);
    ASSERT_NE(log_box, nullptr);
    EXPECT_EQ(plot()->yAxis->label(), CORRECTED_AXIS_TITLE);
    EXPECT_EQ(plot()->yAxis->scaleType(), QCPAxis::stLinear);

    // The raw signal: the values as read.
    raw_box->click();
    EXPECT_TRUE(view.raw());
    EXPECT_EQ(plot()->yAxis->label(), RAW_AXIS_TITLE);
    const QList<AmplificationCurve> s1 = curves_of_sample(curves, u"S1");
    for (QCPGraph* line : curve_lines(plot())) {
        const AmplificationCurve& curve = s1[line->property("ktCurve").toInt()];
        EXPECT_DOUBLE_EQ(line->data()->at(0)->value, curve.points[0].y());
    }
    raw_box->click();

    // The log scale shows the corrected signal clipped at 1/1000 of its highest value, so
    // the exponential phase is a straight line: between 20 times the floor and a tenth of
    // the plateau every cycle adds close to 1 / (1.6 ln 10) = 0.27 decades (the fixture's
    // logistic rise); without the baseline subtracted these steps would be far smaller.
    log_box->click();
    EXPECT_EQ(plot()->yAxis->scaleType(), QCPAxis::stLogarithmic);
    EXPECT_EQ(plot()->yAxis->label(), CORRECTED_AXIS_TITLE);
    const double floor = plot()->yAxis->range().lower;
    double top = 0;
    for (QCPGraph* line : curve_lines(plot())) {
        for (int c = 0; c < line->dataCount(); ++c) {
            top = std::max(top, line->data()->at(c)->value);
        }
    }
    EXPECT_NEAR(floor, top * LOG_FLOOR_FRACTION, 1e-9 * top);
    int steps = 0;
    for (QCPGraph* line : curve_lines(plot())) {
        for (int c = 0; c < line->dataCount(); ++c) {
            EXPECT_GE(line->data()->at(c)->value, floor);
        }
        for (int c = 1; c < line->dataCount(); ++c) {
            const double a = line->data()->at(c - 1)->value;
            const double b = line->data()->at(c)->value;
            if (a > 20 * floor && b < 0.1 * top) {
                EXPECT_NEAR(std::log10(b / a), 0.27, 0.06) << line->name().toStdString();
                ++steps;
            }
        }
    }
    EXPECT_GT(steps, 8);
    view.set_logarithmic(false);
    EXPECT_EQ(plot()->yAxis->scaleType(), QCPAxis::stLinear);
}

// The file's threshold is drawn with its value on the corrected signal, linear or log; on
// the raw signal a note says why it is not. A file without one gets no line at all.
// Verifies: REQ-WIN-004
TEST_F(CurveViewTest, ThresholdFromTheFile) {
    view.show_sample(plate_curves(dir, true, test::FIXTURE_THRESHOLD), u"S1"_s, {});
    auto* note = view.findChild<QLabel*>(u"curvesNote"_s);
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(thresholds_drawn(plot()), QList<double>{test::FIXTURE_THRESHOLD});
    EXPECT_EQ(threshold_labels(plot()), QStringList{u"Порог 504,5"_s});
    EXPECT_FALSE(note->isVisibleTo(&view));
    view.set_logarithmic(true);
    EXPECT_EQ(thresholds_drawn(plot()), QList<double>{test::FIXTURE_THRESHOLD});
    EXPECT_LT(plot()->yAxis->range().lower, test::FIXTURE_THRESHOLD);
    view.set_raw(true);
    EXPECT_TRUE(thresholds_drawn(plot()).isEmpty());
    EXPECT_TRUE(note->isVisibleTo(&view));
    EXPECT_EQ(note->text(), THRESHOLD_RAW_NOTE);

    // The NTC's FAM curves never reach the threshold: it stays in view above them.
    view.set_raw(false);
    view.set_logarithmic(false);
    RunCurves flat;
    for (const AmplificationCurve& curve :
         plate_curves(dir, true, test::FIXTURE_THRESHOLD).curves) {
        if (curve.sample == u"NTC"_s && curve.dye == FAM) {
            flat.curves.append(curve);
        }
    }
    ASSERT_EQ(flat.curves.size(), 2);
    view.show_sample(flat, u"NTC"_s, {});
    EXPECT_EQ(thresholds_drawn(plot()), QList<double>{test::FIXTURE_THRESHOLD});
    EXPECT_GT(plot()->yAxis->range().upper, test::FIXTURE_THRESHOLD);
    EXPECT_LT(plot()->yAxis->range().upper, 2 * test::FIXTURE_THRESHOLD);

    QTemporaryDir other;
    view.show_sample(plate_curves(other), u"S1"_s, {});
    for (const bool raw : {false, true}) {
        view.set_raw(raw);
        EXPECT_TRUE(thresholds_drawn(plot()).isEmpty());
        EXPECT_TRUE(threshold_labels(plot()).isEmpty());
        EXPECT_FALSE(note->isVisibleTo(&view));
    }
}

// Hovering a Cq mark or a curve names the well, the sample, the target, the channel and the
// Cq; an empty spot shows nothing.
// Verifies: REQ-WIN-004
TEST_F(CurveViewTest, TooltipsNameTheWell) {
    const RunCurves curves = plate_curves(dir);
    view.show_sample(curves, u"S1"_s, {});
    plot()->replot();
    const QList<AmplificationCurve> s1 = curves_of_sample(curves, u"S1");
    int kras = -1;
    for (int i = 0; i < s1.size(); ++i) {
        if (s1[i].well == u"B2"_s && s1[i].dye == FAM) {
            kras = i;
        }
    }
    ASSERT_GE(kras, 0);
    const QString well = u"Лунка: B2\nОбразец: S1\nМишень: %1\nКанал: FAM\nCq: 28,30"_s.arg(
        targets_names_for_report(u"KRASEXON2C1213"_s));
    EXPECT_EQ(curve_tooltip(s1[kras]), well);
    // The view adds how the baseline was taken: a line over the cycles before the rise.
    const CorrectedCurve corrected = corrected_curve(s1[kras]);
    EXPECT_EQ(corrected.kind, BaselineKind::line);
    EXPECT_EQ(corrected.first_cycle, 3);
    const QString expected =
        well + u"\nБазовая линия: линия по циклам 3\u2013%1"_s.arg(corrected.last_cycle);

    QCPGraph* mark = nullptr;
    for (QCPGraph* m : cq_marks(plot())) {
        if (m->property("ktCqMark").toInt() == kras) {
            mark = m;
        }
    }
    QCPGraph* line = nullptr;
    for (QCPGraph* l : curve_lines(plot())) {
        if (l->property("ktCurve").toInt() == kras) {
            line = l;
        }
    }
    ASSERT_NE(mark, nullptr);
    ASSERT_NE(line, nullptr);
    // The replicate's mark (Cq 28.0) lies a few pixels away, its ring over this one's: every
    // point is taken from the plot as it is laid out when it is hovered, and a failure says
    // where the marks then were.
    const auto on_mark = [&] {
        return pixel_of(plot(), mark->data()->at(0)->key, mark->data()->at(0)->value);
    };
    const auto marks_near = [&](QPointF pos) {
        QString out =
            u"plot area %1 x %2 at (%3, %4); marks near:"_s.arg(plot()->axisRect()->width())
                .arg(plot()->axisRect()->height())
                .arg(plot()->axisRect()->left())
                .arg(plot()->axisRect()->top());
        for (QCPGraph* m : cq_marks(plot())) {
            const double distance = m->selectTest(pos, false);
            if (distance >= 0 && distance <= 2 * plot()->selectionTolerance()) {
                out += u" %1 %2 px"_s.arg(s1[m->property("ktCqMark").toInt()].well)
                           .arg(distance, 0, 'f', 2);
            }
        }
        return out.toStdString();
    };
    EXPECT_EQ(view.tooltip_at(on_mark()), expected) << marks_near(on_mark());

    // On the curve itself, at cycle 30, where its replicate runs close by.
    const auto point = line->data()->at(29);
    EXPECT_EQ(view.tooltip_at(pixel_of(plot(), point->key, point->value)), expected);

    // Through the widget's tooltip event, as the mouse rests (on a whole pixel).
    const QPoint rest = on_mark().toPoint();
    QHelpEvent help(QEvent::ToolTip, rest, plot()->mapToGlobal(rest));
    QApplication::sendEvent(plot(), &help);
    EXPECT_EQ(QToolTip::text(), expected) << marks_near(rest);

    // Far from every curve: in the top left corner of the plot area.
    const QPointF empty = plot()->axisRect()->topLeft() + QPointF(5, 5);
    EXPECT_TRUE(view.tooltip_at(empty).isEmpty());
    // A hidden curve has no tooltip, nor has its mark.
    click(plot(), legend_item(plot(), line->name())->rect().center());
    EXPECT_TRUE(view.tooltip_at(on_mark()).isEmpty()) << marks_near(on_mark());
}

// Every Cq mark, hovered at its centre, names its own curve, however close its neighbours lie:
// a sample with the run's controls, on each scale, where replicates' and channels' rings
// overlap (two marks 0.3 px apart among them).
// Verifies: REQ-WIN-004
TEST_F(CurveViewTest, EveryCqMarkNamesItsCurve) {
    const RunCurves curves = plate_curves(dir);
    QStringList wells;
    for (const AmplificationCurve& curve : curves.curves) {
        if (curve.sample != u"S2"_s && !wells.contains(curve.well)) {
            wells.append(curve.well);
        }
    }
    for (const bool raw : {false, true}) {
        for (const bool log : {false, true}) {
            SCOPED_TRACE(std::string(raw ? "raw" : "corrected") + (log ? ", log" : ", linear"));
            view.set_raw(raw);
            view.set_logarithmic(log);
            view.show_wells(curves, wells, {});
            plot()->replot();
            const QList<QCPGraph*> marks = cq_marks(plot());
            ASSERT_EQ(marks.size(), 18);
            for (QCPGraph* mark : marks) {
                const SceneLine& line = view.scene().lines[mark->property("ktLine").toInt()];
                const QPointF centre =
                    pixel_of(plot(), mark->data()->at(0)->key, mark->data()->at(0)->value);
                EXPECT_EQ(view.tooltip_at(centre), line.tooltip)
                    << line.well.toStdString() << " at (" << centre.x() << ", " << centre.y()
                    << ")";
            }
        }
    }
}

// A well the checks removed is drawn thin, grey and half transparent, without a Cq mark, in
// a legend entry of its own; its tooltip names the step. The wells left keep their styles.
// Verifies: REQ-WIN-004
TEST_F(CurveViewTest, RemovedWellsLookRemoved) {
    const RunCurves curves = plate_curves(dir);
    const QList<RemovedWell> removed{{u"B2"_s, RemovingStage::check_wells_ipc}};
    view.show_sample(curves, u"S1"_s, removed);
    plot()->replot();
    const QList<AmplificationCurve> s1 = curves_of_sample(curves, u"S1");
    int removed_lines = 0;
    QHash<QString, QList<Qt::PenStyle>> styles;
    for (QCPGraph* line : curve_lines(plot())) {
        const AmplificationCurve& curve = s1[line->property("ktCurve").toInt()];
        if (curve.well != u"B2"_s) {
            EXPECT_EQ(line->pen().color().alpha(), 255);
            styles[line->name()].append(line->pen().style());
            continue;
        }
        ++removed_lines;
        EXPECT_EQ(line->name(), REMOVED_LEGEND_TEXT);
        EXPECT_EQ(line->pen().color().alpha(), 128);
        EXPECT_EQ(line->pen().style(), Qt::SolidLine);
        EXPECT_LT(line->pen().widthF(), 2.0);
    }
    EXPECT_EQ(removed_lines, 2);  // its FAM and VIC curves
    const QString kras = targets_names_for_report(u"KRASEXON2C1213"_s) + u" (FAM)"_s;
    EXPECT_EQ(styles[kras], QList<Qt::PenStyle>{Qt::SolidLine});  // the replicate left
    EXPECT_EQ(styles[u"IPC (VIC)"_s],
              (QList<Qt::PenStyle>{Qt::SolidLine, Qt::DashLine, Qt::DotLine}));
    EXPECT_EQ(cq_marks(plot()).size(), 6);
    for (QCPGraph* mark : cq_marks(plot())) {
        EXPECT_NE(s1[mark->property("ktCqMark").toInt()].well, u"B2"_s);
    }
    EXPECT_EQ(legend_texts(plot()),
              (QStringList{u"O (FAM)"_s, kras, u"IPC (VIC)"_s, REMOVED_LEGEND_TEXT, u"Cq"_s}));

    QCPGraph* line = nullptr;
    for (QCPGraph* l : curve_lines(plot())) {
        const AmplificationCurve& curve = s1[l->property("ktCurve").toInt()];
        if (curve.well == u"B2"_s && curve.dye == FAM) {
            line = l;
        }
    }
    ASSERT_NE(line, nullptr);
    const auto point = line->data()->at(35);
    EXPECT_EQ(view.tooltip_at(pixel_of(plot(), point->key, point->value)),
              u"Лунка: B2\nОбразец: S1\nМишень: %1\nКанал: FAM\nCq: 28,30\n"
              u"Исключена из анализа на этапе: проверка внутреннего контроля (IPC)\n"
              u"Базовая линия: %2"_s.arg(targets_names_for_report(u"KRASEXON2C1213"_s),
                                         baseline_text(corrected_curve(curves_of_sample(
                                             curves, u"S1")[line->property("ktCurve").toInt()]))));

    view.show_sample(curves, u"S1"_s, {});
    EXPECT_EQ(cq_marks(plot()).size(), 8);
}

// Each cycle written twice, the second reading far off: the first is drawn, the curve is the
// one read once, and the tooltip says what was left out; so are unreadable and absurd values,
// which leave the axis to the points drawn.
// Verifies: REQ-WIN-004
TEST_F(CurveViewTest, RepeatedCyclesAndUnreadablePoints) {
    const RunCurves clean = plate_curves(dir);
    view.show_sample(clean, u"S1"_s, {});
    QList<QList<double>> expected;
    for (QCPGraph* line : curve_lines(plot())) {
        QList<double> values;
        for (int c = 0; c < line->dataCount(); ++c) {
            values.append(line->data()->at(c)->value);
        }
        expected.append(values);
    }
    const double clean_top = plot()->yAxis->range().upper;

    RunCurves messy = clean;
    for (AmplificationCurve& curve : messy.curves) {
        QList<QPointF> points;
        for (const QPointF& p : curve.points) {
            points.append(p);
            points.append(QPointF(p.x(), p.y() - 1800.0));
        }
        points.append(QPointF(41, 1e250));
        points.append(QPointF(42, -1e13));
        points.append(QPointF(43, std::numeric_limits<double>::quiet_NaN()));
        points.append(QPointF(std::numeric_limits<double>::infinity(), 5));
        curve.points = points;
    }
    for (const bool log : {false, true}) {
        SCOPED_TRACE(log ? "log" : "linear");
        view.set_logarithmic(log);
        view.show_sample(messy, u"S1"_s, {});
        const QList<QCPGraph*> lines = curve_lines(plot());
        ASSERT_EQ(lines.size(), expected.size());
        for (qsizetype i = 0; i < lines.size(); ++i) {
            ASSERT_EQ(lines[i]->dataCount(), 40);
            if (!log) {
                for (int c = 0; c < 40; ++c) {
                    EXPECT_DOUBLE_EQ(lines[i]->data()->at(c)->value, expected[i][c]);
                }
            }
        }
        EXPECT_LT(plot()->yAxis->range().upper, 3 * clean_top);
        EXPECT_GT(plot()->xAxis->range().upper, 39);
        EXPECT_LT(plot()->xAxis->range().upper, 41);
    }
    view.set_logarithmic(false);
    view.set_raw(true);
    EXPECT_LT(plot()->yAxis->range().upper, 3 * clean_top);
    const QString tip = curve_tooltip(curves_of_sample(messy, u"S1")[0], std::nullopt,
                                      readable_points(messy.curves[0].points));
    EXPECT_TRUE(tip.endsWith(
        u"\nПовторные показания циклов не показаны: 40 (показано первое показание цикла)"
        u"\nНечитаемые точки не показаны: 4"_s))
        << tip.toStdString();
    const QCPGraph* line = curve_lines(plot()).first();
    const auto point = line->data()->at(30);
    EXPECT_TRUE(view.tooltip_at(pixel_of(plot(), point->key, point->value))
                    .contains(u"Нечитаемые точки не показаны: 4"_s));
}

// One threshold per channel: each line names its channel. One for the whole run does not.
// Verifies: REQ-WIN-004
TEST_F(CurveViewTest, ThresholdsPerChannelNameTheirChannel) {
    RunCurves curves = plate_curves(dir);
    for (AmplificationCurve& curve : curves.curves) {
        curve.threshold = curve.dye == FAM ? 500.0 : 250.0;
    }
    view.show_sample(curves, u"S1"_s, {});
    EXPECT_EQ(thresholds_drawn(plot()), (QList<double>{250.0, 500.0}));
    EXPECT_EQ(threshold_labels(plot()), (QStringList{u"Порог VIC 250"_s, u"Порог FAM 500"_s}));
    for (AmplificationCurve& curve : curves.curves) {
        curve.threshold = 500.0;
    }
    view.show_sample(curves, u"S1"_s, {});
    EXPECT_EQ(threshold_labels(plot()), QStringList{u"Порог 500"_s});
}

// A click on a legend entry hides that target's curves and marks; a second click shows them.
// The Cq entry hides and shows every mark. The choice stays through a change of scale and of
// sample, until the next run.
// Verifies: REQ-WIN-004
TEST_F(CurveViewTest, LegendClicksHideAndShow) {
    view.show_sample(plate_curves(dir), u"PKO"_s, {});
    plot()->replot();
    const auto visible = [this](const QString& name, const char* kind) {
        int shown = 0;
        for (QCPGraph* g : graphs_with(plot(), kind)) {
            if (g->property("ktGroup").toString() == name && g->visible()) {
                ++shown;
            }
        }
        return shown;
    };
    EXPECT_EQ(visible(u"IPC (VIC)"_s, "ktCurve"), 4);
    QCPAbstractLegendItem* ipc = legend_item(plot(), u"IPC (VIC)"_s);
    ASSERT_NE(ipc, nullptr);
    click(plot(), ipc->rect().center());
    EXPECT_EQ(visible(u"IPC (VIC)"_s, "ktCurve"), 0);
    EXPECT_EQ(visible(u"IPC (VIC)"_s, "ktCqMark"), 0);
    EXPECT_EQ(visible(u"O (FAM)"_s, "ktCurve"), 2);
    EXPECT_EQ(static_cast<QCPPlottableLegendItem*>(ipc)->textColor(), QColor(Qt::gray));

    view.set_logarithmic(true);
    plot()->replot();
    EXPECT_EQ(visible(u"IPC (VIC)"_s, "ktCurve"), 0);
    ipc = legend_item(plot(), u"IPC (VIC)"_s);
    click(plot(), ipc->rect().center());
    EXPECT_EQ(visible(u"IPC (VIC)"_s, "ktCurve"), 4);
    EXPECT_EQ(visible(u"IPC (VIC)"_s, "ktCqMark"), 4);

    click(plot(), legend_item(plot(), CQ_LEGEND_TEXT)->rect().center());
    const QList<QCPGraph*> marks = cq_marks(plot());
    EXPECT_TRUE(std::none_of(marks.begin(), marks.end(), [](QCPGraph* g) { return g->visible(); }));
    EXPECT_EQ(visible(u"O (FAM)"_s, "ktCurve"), 2);
    click(plot(), legend_item(plot(), CQ_LEGEND_TEXT)->rect().center());
    EXPECT_EQ(visible(u"O (FAM)"_s, "ktCqMark"), 2);

    // The choice holds for every sample of the run; a new run shows every entry again.
    click(plot(), legend_item(plot(), u"IPC (VIC)"_s)->rect().center());
    view.show_sample(plate_curves(dir), u"NTC"_s, {});
    plot()->replot();
    int ntc_ipc = 0;
    for (QCPGraph* g : graphs_with(plot(), "ktCurve")) {
        ntc_ipc += g->property("ktGroup").toString() == u"IPC (VIC)"_s ? 1 : 0;
    }
    EXPECT_GT(ntc_ipc, 0);
    EXPECT_EQ(visible(u"IPC (VIC)"_s, "ktCurve"), 0);
    view.show_sample(plate_curves(dir), u"PKO"_s, {});
    plot()->replot();
    EXPECT_EQ(visible(u"IPC (VIC)"_s, "ktCurve"), 0);
    view.show_run(plate_curves(dir), {});
    view.show_sample(plate_curves(dir), u"PKO"_s, {});
    plot()->replot();
    EXPECT_EQ(visible(u"IPC (VIC)"_s, "ktCurve"), 4);
}

// The axes number in Russian at any system locale: a decimal comma, no group separator, and
// powers of ten as 10 with a raised exponent rather than "1E+03".
// Verifies: REQ-WIN-004
TEST_F(CurveViewTest, AxisNumbersAreRussian) {
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    CurveView english{fake.dialogs()};
    english.resize(900, 560);
    english.show_sample(plate_curves(dir), u"PKO"_s, {});
    QCustomPlot* plot = english.plot();
    plot->yAxis->setRange(0, 0.5);
    plot->xAxis->setRange(0, 40000);
    plot->replot();
    const QStringList y = plot->yAxis->tickVectorLabels().toList();
    const QStringList x = plot->xAxis->tickVectorLabels().toList();
    EXPECT_TRUE(y.contains(u"0,1"_s)) << y.join(u' ').toStdString();
    EXPECT_TRUE(x.contains(u"10000"_s)) << x.join(u' ').toStdString();
    for (const QString& label : y + x) {
        EXPECT_FALSE(label.contains(u'.')) << label.toStdString();
        EXPECT_FALSE(label.contains(u'E') || label.contains(u'e')) << label.toStdString();
    }
    english.set_logarithmic(true);
    plot->yAxis->setRange(1e-4, 1e-1);
    plot->replot();
    EXPECT_EQ(plot->yAxis->numberFormat(), u"eb"_s);
    // The plot raises the exponent only of a label written with a small "e" after a digit.
    const QStringList powers = plot->yAxis->tickVectorLabels().toList();
    EXPECT_TRUE(powers.contains(u"1e-02"_s)) << powers.join(u' ').toStdString();
    for (const QString& label : powers) {
        EXPECT_TRUE(QRegularExpression(u"^1e[-+][0-9]+$"_s).match(label).hasMatch())
            << label.toStdString();
    }
    QLocale::setDefault(before);
}

// Dragging a rectangle over the plot zooms to it; a double click returns to the whole curves.
// Verifies: REQ-WIN-004
TEST_F(CurveViewTest, RubberBandZoomAndDoubleClickReset) {
    view.show_sample(plate_curves(dir), u"S1"_s, {});
    plot()->replot();
    const QCPRange x_home = plot()->xAxis->range();
    const QCPRange y_home = plot()->yAxis->range();
    const QPointF from = pixel_of(plot(), 20, 3000);
    const QPointF to = pixel_of(plot(), 30, 1000);
    mouse(plot(), QEvent::MouseButtonPress, from, Qt::LeftButton);
    mouse(plot(), QEvent::MouseMove, (from + to) / 2, Qt::LeftButton);
    mouse(plot(), QEvent::MouseMove, to, Qt::LeftButton);
    mouse(plot(), QEvent::MouseButtonRelease, to, Qt::NoButton);
    EXPECT_NEAR(plot()->xAxis->range().lower, 20, 0.2);
    EXPECT_NEAR(plot()->xAxis->range().upper, 30, 0.2);
    EXPECT_NEAR(plot()->yAxis->range().lower, 1000, 50);
    EXPECT_NEAR(plot()->yAxis->range().upper, 3000, 50);

    const QPointF inside = plot()->axisRect()->rect().center();
    mouse(plot(), QEvent::MouseButtonPress, inside, Qt::LeftButton);
    mouse(plot(), QEvent::MouseButtonRelease, inside, Qt::NoButton);
    mouse(plot(), QEvent::MouseButtonDblClick, inside, Qt::LeftButton);
    mouse(plot(), QEvent::MouseButtonRelease, inside, Qt::NoButton);
    EXPECT_EQ(plot()->xAxis->range(), x_home);
    EXPECT_EQ(plot()->yAxis->range(), y_home);
}

// Both axes carry minor ticks between the labelled ones, on either scale.
// Verifies: REQ-WIN-004
TEST_F(CurveViewTest, MinorTicks) {
    view.show_sample(plate_curves(dir), u"S1"_s, {});
    for (const bool log : {false, true}) {
        view.set_logarithmic(log);
        for (QCPAxis* axis : {plot()->xAxis, plot()->yAxis}) {
            EXPECT_TRUE(axis->subTicks());
            EXPECT_GT(axis->subTickLengthIn() + axis->subTickLengthOut(), 0);
            QVector<double> ticks;
            QVector<double> minor;
            axis->ticker()->generate(axis->range(), QLocale::c(), u'g', 6, ticks, &minor, nullptr);
            EXPECT_GE(ticks.size(), 2) << log;
            EXPECT_GE(minor.size(), ticks.size() - 1) << log;  // one or more between each pair
        }
    }
}

// No title is cut: at the view's smallest size and in the results window at its default
// size, for every scale and signal, with a long sample name shortened in the title.
// Verifies: REQ-WIN-004
TEST_F(CurveViewTest, TitlesFitTheirSpace) {
    const RunCurves curves = plate_curves(dir);
    view.resize(view.minimumSizeHint());
    view.show_sample(curves, u"S1"_s, {});
    QApplication::processEvents();
    for (const bool raw : {false, true}) {
        for (const bool log : {false, true}) {
            SCOPED_TRACE(std::string(raw ? "raw" : "corrected") + (log ? ", log" : ", linear"));
            view.set_raw(raw);
            view.set_logarithmic(log);
            expect_titles_fit(plot());
        }
    }

    RunCurves long_name = curves;
    for (AmplificationCurve& curve : long_name.curves) {
        if (curve.sample == u"S1"_s) {
            curve.sample = QString(200, u'Ж');
        }
    }
    view.show_sample(long_name, QString(200, u'Ж'), {});
    expect_titles_fit(plot());
    auto* title = qobject_cast<QCPTextElement*>(plot()->plotLayout()->element(0, 0));
    EXPECT_TRUE(title->text().contains(u'…'));

    MainWindow w(fake.dialogs());
    w.show();
    w.load_path(test::example_path(u"abi7500_full_plate.rdml"_s));
    ASSERT_EQ(w.model().LAST_ERROR, SUCCESS);
    for (QAction* action : w.menuBar()->actions()) {
        if (action->text() == u"Результаты"_s) {
            action->trigger();
        }
    }
    ASSERT_NE(w.results_window(), nullptr);
    auto* grid = w.results_window()->findChild<QTableView*>(u"resultsGrid"_s);
    grid->setCurrentIndex(grid->model()->index(0, 0));
    auto* in_window = w.results_window()->findChild<CurveView*>(u"curveView"_s);
    ASSERT_NE(in_window, nullptr);
    QApplication::processEvents();
    for (const bool log : {false, true}) {
        in_window->set_logarithmic(log);
        expect_titles_fit(in_window->plot());
    }
}

// Verifies: REQ-WIN-004
TEST_F(CurveViewTest, FileWithoutCurvesSaysSo) {
    view.show_sample(plate_curves(dir, false), u"S1"_s, {});
    EXPECT_EQ(view.message(), NO_CURVES_TEXT);
    EXPECT_FALSE(view.findChild<QPushButton*>(u"curvesSave"_s)->isEnabled());
    EXPECT_FALSE(view.findChild<QCheckBox*>(u"curvesRawSignal"_s)->isEnabled());
    // A run with curves, but none for this name, or no sample chosen yet.
    view.show_sample(plate_curves(dir), u"S9"_s, {});
    EXPECT_TRUE(view.message().contains(u"S9"_s));
    view.show_sample(plate_curves(dir), {}, {});
    EXPECT_EQ(view.message(), CHOOSE_SAMPLE_TEXT);
}

// Verifies: REQ-WIN-004
TEST_F(CurveViewTest, SavesPngAndVectorPdf) {
    view.show_sample(plate_curves(dir), u"S1"_s, {});
    fake.save_answer = dir.filePath(u"s1.png"_s);
    view.save_command();
    ASSERT_EQ(fake.saves.size(), 1);
    EXPECT_EQ(fake.saves[0].filter, SAVE_CURVES_FILTER);
    const QImage png(fake.save_answer);
    ASSERT_FALSE(png.isNull());
    EXPECT_GT(png.width(), 300);
    // Not a blank picture: the curves are drawn in several colours.
    QSet<QRgb> colours;
    for (int y = 0; y < png.height(); y += 3) {
        for (int x = 0; x < png.width(); x += 3) {
            colours.insert(png.pixel(x, y));
        }
    }
    EXPECT_GT(colours.size(), 20);

    // The PDF keeps its text as text: the axis titles read back with pdftotext.
    fake.save_answer = dir.filePath(u"s1.pdf"_s);
    view.save_command();
    QFile pdf(fake.save_answer);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5) == "%PDF-");
    const QString words = test::poppler_output(u"pdftotext"_s, {fake.save_answer, u"-"_s});
    EXPECT_TRUE(words.contains(CYCLE_AXIS_TITLE)) << words.toStdString();
    EXPECT_TRUE(words.contains(u"S1"_s));
    EXPECT_TRUE(fake.errors.isEmpty());

    // A name without an extension is written as PNG.
    fake.save_answer = dir.filePath(u"plain"_s);
    view.save_command();
    EXPECT_FALSE(QImage(dir.filePath(u"plain.png"_s)).isNull());

    // A folder that cannot be written: an error box, no crash.
    fake.save_answer = dir.filePath(u"missing/s1.png"_s);
    view.save_command();
    EXPECT_EQ(fake.errors.size(), 1);
}
