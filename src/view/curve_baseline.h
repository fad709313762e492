#pragma once
// Baseline correction of an amplification curve: a straight line fitted to the early cycles
// before the rise, subtracted from every cycle, so that the curves of different wells start
// from zero and the exponential phase is a straight line on a logarithmic axis.

#include <QList>
#include <QPointF>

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

// The settings of fit_baseline, as described there.
inline constexpr double RISE_NOISE_FACTOR = 8.0;
inline constexpr double FOOT_NOISE_FACTOR = 3.0;
inline constexpr double FOOT_FRACTION = 0.001;
inline constexpr int MAX_WINDOW_ROUNDS = 8;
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

    double at(double cycle) const { return intercept + slope * cycle; }
};

// The baseline of `points`, which must be finite and sorted by cycle.
//
// The window of the fit starts after the first SKIPPED_CYCLES cycles, whose signal often
// settles (a curve of fewer than SKIP_FROM_POINTS points keeps them). A curve rises when
// its steepest pair of steps up in a row (the smaller of the two, so that a single spike is
// no rise) exceeds the typical step (their median) by more than RISE_NOISE_FACTOR times the
// noise of a point, estimated robustly from the second differences (1.4826 × their median
// absolute deviation from zero, over √6). A curve without a rise is fitted
// over all of its cycles after the skipped ones. For a rising curve the window first ends
// ONSET_MARGIN cycles before the steepest rise; then, up to MAX_WINDOW_ROUNDS times, a line
// is fitted over the window and the window is moved to end ONSET_MARGIN cycles before the
// foot of the rise: the last point before the steepest rise that stands no more than
// FOOT_NOISE_FACTOR noise spreads (of the window about its line) or FOOT_FRACTION of the
// rise's height above the line. So the window reaches as far as the noise allows and no
// further, and the rise's exponential start hardly enters it.
// The line is the Theil–Sen estimate over the window (the median of the slopes between pairs
// of points, then the median intercept), which outliers and a slight bend at the window's
// end do not move. A window of fewer than MIN_SLOPE_WINDOW points (a short curve, or one that
// rises early) gives too uncertain a slope to carry over the later cycles: the window then
// starts at the first cycle, and if it is still that short the baseline is flat, at the
// median of its points (at least the first point).
CurveBaseline fit_baseline(const QList<QPointF>& points);

// The readable points of `points` (see readable_points) with their baseline subtracted, every
// value finite (a baseline that cannot be computed in doubles is taken as zero).
QList<QPointF> baseline_corrected(const QList<QPointF>& points);

}  // namespace kt
