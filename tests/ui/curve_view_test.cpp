// The curve view, offscreen: one sample's curves coloured by channel with one legend entry
// per target, the Cq marks, the logarithmic switch, the message of a file without curves,
// and the saved PNG and SVG.

#include <gtest/gtest.h>

#include <QChart>
#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QPushButton>
#include <QScatterSeries>
#include <QSet>
#include <QTemporaryDir>
#include <QValueAxis>
#include <cmath>

#include "analysis/pipeline.h"
#include "model/target_catalogue.h"
#include "support/rdml_fixture.h"
#include "support/test_support.h"
#include "ui/curve_view.h"
#include "ui/fake_dialogs.h"

using namespace kt;
using namespace Qt::StringLiterals;

namespace {

// The curves of the two-sample plate, read back from its RDML form.
RunCurves plate_curves(const QTemporaryDir& dir, bool with_curves = true) {
    const QString path =
        test::rdml_from_export(dir, test::fixture_path(u"ui/two_samples_abi7500.txt"_s),
                               u"plate.rdml"_s, true, with_curves);
    RunModel model;
    StatusPanes panes;
    RunCurves curves;
    load_file(model, panes, path, {}, {.rdml = std::nullopt, .curves = &curves});
    EXPECT_EQ(model.LAST_ERROR, SUCCESS);
    return curves;
}

QList<QLineSeries*> line_series(QChart* chart) {
    QList<QLineSeries*> lines;
    for (QAbstractSeries* s : chart->series()) {
        if (s->type() == QAbstractSeries::SeriesTypeLine) {
            lines.append(static_cast<QLineSeries*>(s));
        }
    }
    return lines;
}

QScatterSeries* cq_series(QChart* chart) {
    for (QAbstractSeries* s : chart->series()) {
        if (s->type() == QAbstractSeries::SeriesTypeScatter) {
            return static_cast<QScatterSeries*>(s);
        }
    }
    return nullptr;
}

QStringList visible_legend(QChart* chart) {
    QStringList names;
    for (QLegendMarker* m : chart->legend()->markers()) {
        if (m->isVisible()) {
            names.append(m->label());
        }
    }
    return names;
}

}  // namespace

class CurveViewTest : public ::testing::Test {
  protected:
    QTemporaryDir dir;
    test::FakeDialogs fake;
    CurveView view{fake.dialogs()};

    void SetUp() override {
        view.resize(800, 500);
        view.show();
    }
};

TEST_F(CurveViewTest, OneSampleByChannelWithItsCqMarked) {
    const RunCurves curves = plate_curves(dir);
    view.show_sample(curves, u"PKO"_s);
    EXPECT_TRUE(view.message().isEmpty());
    QChart* chart = view.chart();
    EXPECT_TRUE(chart->title().contains(u"PKO"_s));

    // Four PKO wells, each on FAM and VIC.
    const QList<QLineSeries*> lines = line_series(chart);
    ASSERT_EQ(lines.size(), 8);
    QSet<QRgb> fam, vic;
    for (QLineSeries* s : lines) {
        EXPECT_EQ(s->count(), 40);
        (s->name().endsWith(u"(VIC)"_s) ? vic : fam).insert(s->pen().color().rgb());
    }
    // The internal control has one colour of its own; the two FAM targets one each.
    EXPECT_EQ(vic.size(), 1u);
    EXPECT_EQ(fam.size(), 2u);
    EXPECT_FALSE(fam.contains(*vic.begin()));
    EXPECT_EQ(visible_legend(chart),
              (QStringList{u"O (FAM)"_s, u"IPC (VIC)"_s,
                           targets_names_for_report(u"KRASEXON2C1213"_s) + u" (FAM)"_s, u"Cq"_s}));

    // Every curve of the PKO amplified: one mark per curve, on the curve, at its Cq (within
    // the three decimals of the fixture's fluorescence).
    QScatterSeries* marks = cq_series(chart);
    ASSERT_NE(marks, nullptr);
    ASSERT_EQ(marks->count(), 8);
    const QList<AmplificationCurve> pko = curves_of_sample(curves, u"PKO");
    for (int i = 0; i < 8; ++i) {
        EXPECT_DOUBLE_EQ(marks->at(i).x(), *pko[i].cq);
        const double below = test::fixture_fluorescence(std::floor(*pko[i].cq), pko[i].cq);
        const double above = test::fixture_fluorescence(std::ceil(*pko[i].cq), pko[i].cq);
        EXPECT_GE(marks->at(i).y(), std::min(below, above) - 0.01);
        EXPECT_LE(marks->at(i).y(), std::max(below, above) + 0.01);
    }

    // The NTC: only the VIC curves carry a Cq.
    view.show_sample(curves, u"NTC"_s);
    EXPECT_EQ(line_series(view.chart()).size(), 4);
    EXPECT_EQ(cq_series(view.chart())->count(), 2);
}

TEST_F(CurveViewTest, LinearAndLogarithmicFluorescence) {
    view.show_sample(plate_curves(dir), u"S1"_s);
    const auto y_axis_type = [this] { return view.chart()->axes(Qt::Vertical).first()->type(); };
    EXPECT_FALSE(view.logarithmic());
    EXPECT_EQ(y_axis_type(), QAbstractAxis::AxisTypeValue);
    auto* log_box = view.findChild<QCheckBox*>(u"curvesLogScale"_s);
    ASSERT_NE(log_box, nullptr);
    log_box->click();
    EXPECT_TRUE(view.logarithmic());
    EXPECT_EQ(y_axis_type(), QAbstractAxis::AxisTypeLogValue);
    EXPECT_EQ(line_series(view.chart()).size(), 8);
    const auto* axis = static_cast<QLogValueAxis*>(view.chart()->axes(Qt::Vertical).first());
    EXPECT_GT(axis->min(), 0.0);
    view.set_logarithmic(false);
    EXPECT_EQ(y_axis_type(), QAbstractAxis::AxisTypeValue);
}

TEST_F(CurveViewTest, FileWithoutCurvesSaysSo) {
    view.show_sample(plate_curves(dir, false), u"S1"_s);
    EXPECT_EQ(view.message(), NO_CURVES_TEXT);
    EXPECT_FALSE(view.findChild<QPushButton*>(u"curvesSave"_s)->isEnabled());
    // A run with curves, but none for this name, or no sample chosen yet.
    view.show_sample(plate_curves(dir), u"S9"_s);
    EXPECT_TRUE(view.message().contains(u"S9"_s));
    view.show_sample(plate_curves(dir), {});
    EXPECT_EQ(view.message(), CHOOSE_SAMPLE_TEXT);
}

TEST_F(CurveViewTest, SavesPngAndSvg) {
    view.show_sample(plate_curves(dir), u"S1"_s);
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

    fake.save_answer = dir.filePath(u"s1.svg"_s);
    view.save_command();
    QFile svg(fake.save_answer);
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    const QByteArray text = svg.readAll();
    EXPECT_TRUE(text.contains("<svg"));
    EXPECT_TRUE(text.contains("<polyline") || text.contains("<path"));
    EXPECT_TRUE(fake.errors.isEmpty());

    // A folder that cannot be written: an error box, no crash.
    fake.save_answer = dir.filePath(u"missing/s1.png"_s);
    view.save_command();
    EXPECT_EQ(fake.errors.size(), 1);
}
