#pragma once
// Baseline correction of an amplification curve: a straight line fitted to the early cycles
// before the rise, subtracted from every cycle, so that the curves of different wells start
// from zero and the exponential phase is a straight line on a logarithmic axis.

#include <QList>
#include <QPointF>
#include <QStringView>
#include <optional>

#include "model/run_curves.h"

namespace kt {

// No instrument writes a fluorescence or a cycle this far from zero: such a reading is a fault
// of the file, left out like a non-finite one, so that it neither hides the other points on
// the axis nor overflows the fit.
inline constexpr double MAX_READING = 1e12;

// The points of a curve that can be drawn and fitted, and what was left out to get them.
struct ReadableCurve {
    QList<QPointF> points;   // sorted by cycle, one per cycle, each finite and within ±MAX_READING
    qsizetype repeated = 0;  // later readings of a cycle already read, left out
    qsizetype unreadable = 0;  // non-finite points and points beyond ±MAX_READING, left out
};

// `points` sorted by cycle, the unreadable ones left out, then of each cycle read more than
// once its first reading in the file's order kept: a second reading of a cycle is a fault of
// the file, and averaging it in would make a curve out of two.
ReadableCurve readable_points(const QList<QPointF>& points);

// The fluorescence at cycle `x`, read off `points` (sorted by cycle) linearly between its two
// nearest points; absent outside them.
std::optional<double> value_at(const QList<QPointF>& points, double x);

// The settings of fit_baseline, as described there.
inline constexpr qsizetype CLIMB_SPAN = 6;
inline constexpr double CLIMB_NOISE_FACTOR = 8.0;
inline constexpr qsizetype CLIMB_STARTS = 3;
inline constexpr double STEEP_NOISE_FACTOR = 8.0;
inline constexpr qsizetype ONSET_MARGIN = 3;
inline constexpr qsizetype SKIPPED_CYCLES = 2;
inline constexpr qsizetype SKIP_FROM_POINTS = 12;
inline constexpr qsizetype MIN_WINDOW = 4;
inline constexpr qsizetype MIN_SLOPE_WINDOW = 8;
// At most this many points of the window, evenly spread, enter the fit (its cost is quadratic).
inline constexpr qsizetype MAX_FIT_POINTS = 64;

// The baseline of one curve: fluorescence = intercept + slope × cycle, fitted to the points
// [first, last] (indices into the curve sorted by cycle).
struct CurveBaseline {
    double intercept = 0.0;
    double slope = 0.0;
    qsizetype first = 0;
    qsizetype last = -1;
    bool rise = false;  // whether a rise above the early noise was found
    bool flat = true;   // a level (slope 0) rather than a fitted line

    double at(double cycle) const { return intercept + slope * cycle; }
};

// The baseline of `points`, which must be finite and sorted by cycle.
//
// The window of the fit starts after the first SKIPPED_CYCLES cycles, whose signal often
// settles (a curve of fewer than SKIP_FROM_POINTS points keeps them). A curve rises when it
// climbs steadily: from CLIMB_STARTS cycles in a row, its climb over the next CLIMB_SPAN
// cycles, less its typical climb over as many (the drift of its baseline), exceeds
// CLIMB_NOISE_FACTOR times the noise of a point, estimated robustly from the second
// differences (1.4826 × their median absolute deviation from zero, over √6). So a weak rise
// spread over many cycles is seen, and a single spike is not; so is a rise too close to the
// curve's end for that, when its steepest pair of steps up in a row (the smaller of the two)
// exceeds the median step by more than STEEP_NOISE_FACTOR noise units. A curve without a rise
// is fitted over all of its cycles after the skipped ones. For a rising curve the window ends
// the cycle before the climb starts (for a rise found by its steepest pair, ONSET_MARGIN + 1
// cycles before that pair). It is not moved back to where the curve leaves a line fitted to the
// window: on a bending baseline (a bleaching dye decays ever more slowly) that shortens the window
// round by round and steepens its line, which then lifts the curve under the rise. The line is the
// Theil–Sen estimate over the window (the median of the slopes between pairs of points, then
// the median intercept), which outliers and a slight bend at the window's end do not move. A
// window of fewer than MIN_SLOPE_WINDOW points (a short curve, or one that rises early) gives
// too uncertain a slope to carry over the later cycles: the baseline is then flat, at the
// median of the window's points, which never reaches back into the skipped first cycles.
CurveBaseline fit_baseline(const QList<QPointF>& points);

// The readable points of `points` (see readable_points) with their baseline subtracted, every
// value finite (a baseline that cannot be computed in doubles is taken as zero).
QList<QPointF> baseline_corrected(const QList<QPointF>& points);

// Whether the sorted, readable `points` were corrected before the file was written, though
// the file does not say so. A raw fluorescence is never negative and never starts at zero:
// the curve is taken as corrected when the median of its settled early cycles (EARLY_CYCLES
// of them after the skipped ones: cycles 3–15) lies within UNSTATED_LEVEL_NOISE noise units
// of zero, or when a point lies below zero by more than UNSTATED_NEGATIVE_NOISE of them, as
// the RDML consortium's tools warn on values far below zero.
inline constexpr qsizetype EARLY_CYCLES = 13;
inline constexpr double UNSTATED_LEVEL_NOISE = 3.0;
inline constexpr double UNSTATED_NEGATIVE_NOISE = 5.0;
bool corrected_already(const QList<QPointF>& points);

// Whether a run's backgroundDeterminationMethod says that the instrument already subtracted
// a baseline from the curves it wrote: a CFX's "Baseline Subtracted" and "Baseline
// Subtracted Curve Fit" do, its "No Baseline Subtraction" does not, nor does a StepOne's
// "Background Subtraction", which names the optical background taken off the raw signal
// (its curves are the normalised reporter, Rn, baseline included).
bool background_subtracted_by_instrument(QStringView background);

enum class BaselineKind {
    line,        // a line fitted over cycles [first_cycle, last_cycle]
    level,       // a flat level over those cycles
    instrument,  // the file says the instrument subtracted it: drawn as given
    unstated,    // the curve was already corrected, though the file does not say so
};

// A curve as the view draws it corrected, and what its baseline was.
struct CorrectedCurve {
    QList<QPointF> points;
    BaselineKind kind = BaselineKind::level;
    double first_cycle = 0;
    double last_cycle = 0;
};

// The readable points of `curve` less their baseline, or as given where the curve was
// corrected already.
CorrectedCurve corrected_curve(const AmplificationCurve& curve);

}  // namespace kt
