// Baseline correction of amplification curves: synthetic sigmoids over sloped, falling and
// flat baselines with noise, slow weak rises and early ones, short and malformed curves,
// spikes and very long curves, and curves corrected before the file was written.

#include <gtest/gtest.h>

#include <QList>
#include <QPointF>
#include <cmath>
#include <limits>
#include <numbers>
#include <random>

#include "model/target_catalogue.h"
#include "view/curve_baseline.h"

using namespace kt;
using namespace Qt::StringLiterals;

namespace {

struct Synthetic {
    const char* name;
    double intercept;  // the baseline: intercept + slope × cycle
    double slope;
    double plateau;  // the logistic rise above it (0: no amplification)
    double mid;      // cycle of half the plateau
    double steepness;
    double noise;  // standard deviation of the added noise
};

// Gaussian noise from mt19937 (whose output the standard fixes) by Box–Muller, so that the
// cases are the same with every standard library.
class Noise {
  public:
    Noise(double sigma, unsigned seed) : engine_(seed), sigma_(sigma) {}
    double next() {
        const double u1 = (static_cast<double>(engine_()) + 1.0) / 4294967297.0;
        const double u2 = static_cast<double>(engine_()) / 4294967296.0;
        return sigma_ * std::sqrt(-2.0 * std::log(u1)) * std::cos(2.0 * std::numbers::pi * u2);
    }

  private:
    std::mt19937 engine_;
    double sigma_;
};

double rise_of(const Synthetic& c, double cycle) {
    return c.plateau / (1.0 + std::exp(-(cycle - c.mid) / c.steepness));
}

AmplificationCurve curve_with(const QList<QPointF>& points, const QString& background = {}) {
    AmplificationCurve curve;
    curve.well = u"A1"_s;
    curve.dye = FAM;
    curve.points = points;
    curve.background = background;
    return curve;
}

bool all_finite(const QList<QPointF>& points) {
    return std::all_of(points.begin(), points.end(), [](const QPointF& p) {
        return std::isfinite(p.x()) && std::isfinite(p.y());
    });
}

}  // namespace

// The corrected curve is the rise plus its noise: at every cycle the fitted baseline differs
// from the true one by at most 1 % of the plateau plus twelve noise deviations. The error is
// the slope fitted over the cycles before the rise, carried on to cycle 40. (Over 500 noise
// draws of each case, 3 draws of the normalised one went beyond this, to 3.6 % of its
// plateau; no other draw did.)
// Verifies: REQ-WIN-004
TEST(CurveBaseline, SubtractsTheBaselineOfSyntheticCurves) {
    const Synthetic cases[] = {
        {"sloped baseline, rise near cycle 24", 200, 3.0, 5000, 27, 1.6, 2.0},
        {"falling baseline (bleaching)", 800, -4.0, 3000, 30, 1.8, 3.0},
        {"early rise", 100, 0.5, 4000, 20, 1.6, 2.0},
        {"late weak rise", 100, 1.0, 300, 38, 1.6, 2.0},
        {"no amplification", 100, 0.8, 0, 0, 1, 2.0},
        {"normalised units (small numbers)", 1.2, 0.002, 2.0, 25, 1.6, 0.003},
        {"noisy", 500, 2.0, 3000, 27, 1.6, 15.0},
        {"no noise", 50, 1.5, 1000, 26, 1.6, 0.0},
    };
    unsigned seed = 1;
    for (const Synthetic& c : cases) {
        SCOPED_TRACE(c.name);
        Noise noise(c.noise, seed++);
        QList<QPointF> raw;
        QList<double> truth;  // what the correction should leave: the rise and the noise
        for (int cycle = 1; cycle <= 40; ++cycle) {
            const double signal = rise_of(c, cycle) + noise.next();
            truth.append(signal);
            raw.append(QPointF(cycle, c.intercept + c.slope * cycle + signal));
        }
        const CurveBaseline fit = fit_baseline(raw);
        EXPECT_EQ(fit.rise, c.plateau > 0);
        const QList<QPointF> corrected = baseline_corrected(raw);
        ASSERT_EQ(corrected.size(), raw.size());
        const double tolerance = 0.01 * c.plateau + 12 * c.noise + 1e-9;
        for (qsizetype i = 0; i < corrected.size(); ++i) {
            EXPECT_DOUBLE_EQ(corrected[i].x(), raw[i].x());
            EXPECT_NEAR(corrected[i].y(), truth[i], tolerance) << "cycle " << raw[i].x();
        }
    }
}

// A curve of one value throughout corrects to zero; a single spike in the early cycles (a
// bubble) moves neither the rise's onset nor the line.
// Verifies: REQ-WIN-004
TEST(CurveBaseline, FlatCurvesAndSpikes) {
    QList<QPointF> flat;
    for (int cycle = 1; cycle <= 40; ++cycle) {
        flat.append(QPointF(cycle, 321.5));
    }
    for (const QPointF& p : baseline_corrected(flat)) {
        EXPECT_EQ(p.y(), 0.0);
    }
    EXPECT_FALSE(fit_baseline(flat).rise);

    const Synthetic c{"spike", 150, 2.0, 4000, 28, 1.6, 1.0};
    Noise noise(c.noise, 99);
    QList<QPointF> spiked;
    QList<double> truth;
    for (int cycle = 1; cycle <= 40; ++cycle) {
        const double signal = rise_of(c, cycle) + noise.next() + (cycle == 9 ? 2500.0 : 0.0);
        truth.append(signal);
        spiked.append(QPointF(cycle, c.intercept + c.slope * cycle + signal));
    }
    const CurveBaseline fit = fit_baseline(spiked);
    EXPECT_TRUE(fit.rise);
    EXPECT_GT(fit.last, 8);  // the window reaches past the spike (cycle 9), up to the real rise
    const QList<QPointF> corrected = baseline_corrected(spiked);
    for (qsizetype i = 0; i < corrected.size(); ++i) {
        EXPECT_NEAR(corrected[i].y(), truth[i], 0.005 * c.plateau) << "cycle " << i + 1;
    }
}

// Curves too short to tell a baseline from a rise are levelled at their median; whatever the
// length, every point comes back, finite, and from eight points on a rise at the end stands
// out from the levelled start.
// Verifies: REQ-WIN-004
TEST(CurveBaseline, ShortCurves) {
    EXPECT_TRUE(baseline_corrected({}).isEmpty());
    const QList<QPointF> one{{1, 250.0}};
    EXPECT_EQ(baseline_corrected(one), (QList<QPointF>{{1, 0.0}}));
    const QList<QPointF> three{{1, 10.0}, {2, 12.0}, {3, 40.0}};
    EXPECT_EQ(baseline_corrected(three), (QList<QPointF>{{1, -2.0}, {2, 0.0}, {3, 28.0}}));
    for (int n = 2; n <= 12; ++n) {
        QList<QPointF> curve;
        for (int cycle = 1; cycle <= n; ++cycle) {
            const double rise = cycle == n ? 800.0 : (cycle == n - 1 ? 400.0 : 0.0);
            curve.append(QPointF(cycle, 100.0 + (cycle % 2) + rise));
        }
        const QList<QPointF> corrected = baseline_corrected(curve);
        EXPECT_EQ(corrected.size(), n);
        EXPECT_TRUE(all_finite(corrected)) << n << " points";
        if (n >= 8) {
            EXPECT_NEAR(corrected.first().y(), 0.0, 1.0) << n << " points";
            EXPECT_GT(corrected.last().y(), 700.0) << n << " points";
        }
    }
}

// Points out of order, repeated cycles, infinite and NaN readings and values at the edge of
// a double: sorted by cycle, the unreadable ones and the later readings of a cycle left out
// and counted, the rest finite.
// Verifies: REQ-WIN-004
TEST(CurveBaseline, MalformedPoints) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const QList<QPointF> messy{{5, 104}, {1, 100},  {3, nan},   {2, 101}, {2, 99},
                               {4, inf}, {7, 106},  {6, 105},   {nan, 3}, {8, 107},
                               {9, 108}, {10, 109}, {11, 2e12}, {2, 1}};
    const ReadableCurve read = readable_points(messy);
    EXPECT_EQ(
        read.points,
        (QList<QPointF>{
            {1, 100}, {2, 101}, {5, 104}, {6, 105}, {7, 106}, {8, 107}, {9, 108}, {10, 109}}));
    EXPECT_EQ(read.repeated, 2);
    EXPECT_EQ(read.unreadable, 4);
    EXPECT_EQ(readable_points({{1, 1e12}, {2, -1e12}}).unreadable, 0);
    const QList<QPointF> corrected = baseline_corrected(messy);
    ASSERT_EQ(corrected.size(), 8);
    EXPECT_TRUE(all_finite(corrected));
    EXPECT_TRUE(std::is_sorted(corrected.begin(), corrected.end(),
                               [](const QPointF& a, const QPointF& b) { return a.x() < b.x(); }));

    const double big = std::numeric_limits<double>::max();
    QList<QPointF> extreme;
    for (int cycle = 1; cycle <= 30; ++cycle) {
        extreme.append(QPointF(cycle, cycle % 3 == 0 ? big : (cycle % 3 == 1 ? -big : 0.0)));
    }
    EXPECT_TRUE(all_finite(baseline_corrected(extreme)));
}

// A curve of many thousands of points (a hostile file) is corrected from a sample of its
// window, and still exactly when it is a straight line.
// Verifies: REQ-WIN-004
TEST(CurveBaseline, VeryLongCurve) {
    QList<QPointF> line;
    for (int i = 0; i < 200000; ++i) {
        line.append(QPointF(i, 40.0 + 0.25 * i));
    }
    const QList<QPointF> corrected = baseline_corrected(line);
    ASSERT_EQ(corrected.size(), line.size());
    for (qsizetype i = 0; i < corrected.size(); i += 997) {
        EXPECT_NEAR(corrected[i].y(), 0.0, 1e-6);
    }
}

// A late, weak rise spread over many cycles (60 noise units over about 12 cycles, as a
// low-level mutant gives) is seen as a rise: the window ends before it, the corrected curve
// keeps its height and does not dip below zero before it.
// Verifies: REQ-WIN-004
TEST(CurveBaseline, SlowWeakRise) {
    const Synthetic c{"slow weak rise", 300, 1.5, 120, 32, 3.0, 2.0};
    for (unsigned seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        Noise noise(c.noise, seed);
        QList<QPointF> raw;
        for (int cycle = 1; cycle <= 45; ++cycle) {
            raw.append(
                QPointF(cycle, c.intercept + c.slope * cycle + rise_of(c, cycle) + noise.next()));
        }
        const CurveBaseline fit = fit_baseline(raw);
        EXPECT_TRUE(fit.rise);
        EXPECT_LT(raw[fit.last].x(), 26);  // before the rise's first tenth (cycle 25.4)
        const QList<QPointF> corrected = baseline_corrected(raw);
        EXPECT_NEAR(corrected.last().y(), rise_of(c, 45), 0.1 * c.plateau + 4 * c.noise);
        for (const QPointF& p : corrected) {
            EXPECT_GT(p.y(), -5 * c.noise) << "cycle " << p.x();
        }
    }
}

// A bleaching dye's baseline decays ever more slowly (as a LightCycler 96's HEX channel does):
// the window keeps the cycles up to the climb, so that its line is not steepened round by
// round, and a low threshold (5 % of the plateau, where such instruments set theirs) is
// crossed within 0.2 cycle of where the rise alone crosses it, wherever the rise lies.
// Verifies: REQ-WIN-004
TEST(CurveBaseline, BendingBaselineKeepsTheCrossing) {
    const auto crossing = [](const QList<QPointF>& points, double threshold) {
        for (qsizetype i = 1; i < points.size(); ++i) {
            const QPointF& a = points[i - 1];
            const QPointF& b = points[i];
            if (a.y() < threshold && b.y() >= threshold) {
                return a.x() + (threshold - a.y()) / (b.y() - a.y());
            }
        }
        return std::numeric_limits<double>::infinity();
    };
    unsigned seed = 1;
    for (double mid : {26.0, 30.0, 34.0}) {
        for (int draw = 0; draw < 5; ++draw) {
            SCOPED_TRACE(testing::Message() << "rise at " << mid << ", draw " << draw);
            const Synthetic c{"bending baseline", 0, 0, 0.15, mid, 1.6, 0.00005};
            Noise noise(c.noise, seed++);
            QList<QPointF> raw;
            QList<QPointF> rise;
            for (int cycle = 1; cycle <= 45; ++cycle) {
                const double signal = rise_of(c, cycle) + noise.next();
                rise.append(QPointF(cycle, signal));
                raw.append(QPointF(cycle, 0.0317 + 0.0028 * std::exp(-cycle / 7.0) + signal));
            }
            const double threshold = 0.05 * c.plateau;
            EXPECT_NEAR(crossing(baseline_corrected(raw), threshold), crossing(rise, threshold),
                        0.2);
        }
    }
}

// A rise too early for a line: the baseline is a flat level over the settled early cycles,
// never reaching back into the unsettled first two, and never a steep line carried on over
// the run.
// Verifies: REQ-WIN-004
TEST(CurveBaseline, EarlyRiseGetsALevelOfTheSettledCycles) {
    const Synthetic c{"early rise", 100, 0.0, 4000, 13, 1.6, 2.0};
    Noise noise(c.noise, 7);
    QList<QPointF> raw;
    for (int cycle = 1; cycle <= 40; ++cycle) {
        const double settling = cycle == 1 ? 900.0 : (cycle == 2 ? 400.0 : 0.0);
        raw.append(QPointF(cycle, c.intercept + rise_of(c, cycle) + noise.next() + settling));
    }
    const CurveBaseline fit = fit_baseline(raw);
    EXPECT_TRUE(fit.rise);
    EXPECT_TRUE(fit.flat);
    EXPECT_EQ(fit.slope, 0.0);
    EXPECT_EQ(fit.first, SKIPPED_CYCLES);
    EXPECT_LT(fit.last - fit.first + 1, MIN_SLOPE_WINDOW);
    EXPECT_NEAR(fit.intercept, c.intercept, 0.005 * c.plateau);  // far from 400 or 900
    const CorrectedCurve drawn = corrected_curve(curve_with(raw));
    EXPECT_EQ(drawn.kind, BaselineKind::level);
    EXPECT_EQ(drawn.first_cycle, 3);
    EXPECT_NEAR(drawn.points.last().y(), c.plateau, 0.01 * c.plateau);
}

// What a file says of its curves' background, and what the curves show of it.
// Verifies: REQ-WIN-004
TEST(CurveBaseline, CurvesCorrectedBeforeTheFile) {
    const struct {
        const char* text;
        bool subtracted;
    } texts[] = {
        {"Baseline Subtracted Curve Fit", true},  // a CFX's
        {"Baseline Subtracted", true},
        {"  baseline   SUBTRACTED ", true},
        {"No Baseline Subtraction", false},
        {"Background Subtraction", false},  // a StepOne's: the optical background
        {"", false},
    };
    for (const auto& t : texts) {
        EXPECT_EQ(background_subtracted_by_instrument(QString::fromUtf8(t.text)), t.subtracted)
            << t.text;
    }

    // Already at zero (a corrected curve whose file says nothing): drawn as given. A raw one,
    // even a small and flat one, or one at exactly zero throughout, is not mistaken for it.
    const auto curve_of = [](double level, double plateau, double sigma, unsigned seed) {
        Noise noise(sigma, seed);
        QList<QPointF> points;
        for (int cycle = 1; cycle <= 40; ++cycle) {
            points.append(QPointF(
                cycle, level + rise_of({"", 0, 0, plateau, 28, 1.6, 0}, cycle) + noise.next()));
        }
        return points;
    };
    const struct {
        const char* name;
        QList<QPointF> points;
        bool corrected;
    } curves[] = {
        {"corrected, rising", curve_of(0.0, 3000, 5.0, 3), true},
        {"corrected, flat", curve_of(0.0, 0, 5.0, 4), true},
        {"corrected, a small offset left", curve_of(8.0, 3000, 5.0, 5), true},
        {"raw, rising", curve_of(800.0, 3000, 5.0, 6), false},
        {"raw, normalised units", curve_of(0.6, 3.0, 0.002, 7), false},
        {"raw, flat", curve_of(0.0024, 0, 0.0001, 8), false},
    };
    for (const auto& c : curves) {
        EXPECT_EQ(corrected_already(c.points), c.corrected) << c.name;
        const CorrectedCurve drawn = corrected_curve(curve_with(c.points));
        EXPECT_EQ(drawn.kind == BaselineKind::unstated, c.corrected) << c.name;
        if (c.corrected) {
            EXPECT_EQ(drawn.points, c.points) << c.name;
        }
    }
    QList<QPointF> zero;
    for (int cycle = 1; cycle <= 40; ++cycle) {
        zero.append(QPointF(cycle, 0.0));
    }
    EXPECT_TRUE(corrected_already(zero));
    EXPECT_EQ(corrected_curve(curve_with(zero)).points, zero);

    // Stated by the file: drawn as given whatever the curve looks like.
    const QList<QPointF> raw = curve_of(800.0, 3000, 5.0, 9);
    const CorrectedCurve given =
        corrected_curve(curve_with(raw, u"Baseline Subtracted Curve Fit"_s));
    EXPECT_EQ(given.kind, BaselineKind::instrument);
    EXPECT_EQ(given.points, raw);
}
