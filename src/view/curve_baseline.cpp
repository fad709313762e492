#include "view/curve_baseline.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace kt {

namespace {

// The median of the finite values (NaN when there are none). Non-finite values are left out
// first: they would break the ordering that nth_element relies on.
double median(std::vector<double> values) {
    std::erase_if(values, [](double v) { return !std::isfinite(v); });
    if (values.empty()) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    const auto mid = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), mid, values.end());
    const double upper = *mid;
    if (values.size() % 2 == 1) {
        return upper;
    }
    const double lower = *std::max_element(values.begin(), mid);
    return lower + (upper - lower) / 2;
}

// The spread of `values` around their median: 1.4826 × the median absolute deviation, which
// is the standard deviation for normal noise.
double spread_of(const std::vector<double>& values, double centre) {
    std::vector<double> deviations;
    deviations.reserve(values.size());
    for (double v : values) {
        deviations.push_back(std::abs(v - centre));
    }
    return 1.4826 * median(std::move(deviations));
}

// The noise of a point of `points` from `start` on, estimated from the second differences,
// which a straight or slowly bending curve leaves near zero (for white noise their standard
// deviation is √6 times the noise's).
double noise_of(const QList<QPointF>& points, qsizetype start) {
    std::vector<double> bends;
    for (qsizetype i = start + 2; i < points.size(); ++i) {
        bends.push_back(points[i].y() - 2 * points[i - 1].y() + points[i - 2].y());
    }
    return spread_of(bends, 0.0) / std::sqrt(6.0);
}

// Where the points from `start` on begin a sustained climb, if they do: the first index i
// from which the climb over the next CLIMB_SPAN cycles, less the curve's typical climb over
// as many cycles (its drift), exceeds CLIMB_NOISE_FACTOR times the noise, and does so from
// CLIMB_STARTS indices in a row, so that a single spike is none. A rise spread thinly over
// many cycles is seen as well as a steep one. Gives i.
std::optional<qsizetype> sustained_climb(const QList<QPointF>& points, qsizetype start) {
    const qsizetype n = points.size();
    if (n - start < MIN_WINDOW + CLIMB_SPAN) {
        return std::nullopt;
    }
    std::vector<double> climbs;
    for (qsizetype i = start; i + CLIMB_SPAN < n; ++i) {
        climbs.push_back(points[i + CLIMB_SPAN].y() - points[i].y());
    }
    const double drift = median(climbs);
    const double limit = CLIMB_NOISE_FACTOR * noise_of(points, start);
    qsizetype run = 0;
    for (size_t k = 0; k < climbs.size(); ++k) {
        // Written so that an overflowed difference (NaN) is no climb.
        run = climbs[k] - drift > limit && limit >= 0 ? run + 1 : 0;
        if (run == CLIMB_STARTS) {
            return start + static_cast<qsizetype>(k) - (CLIMB_STARTS - 1);
        }
    }
    return std::nullopt;
}

// The index of the point where the steepest rise of the points from `start` on begins, if
// it is steep enough to be a rise on its own: two steps up in a row (so that a single spike
// is none), the smaller of them above the typical step by more than STEEP_NOISE_FACTOR times
// the noise. It finds the rise that a short curve ends with, too short for a climb.
std::optional<qsizetype> steepest_rise(const QList<QPointF>& points, qsizetype start) {
    const qsizetype n = points.size();
    if (n - start < MIN_WINDOW) {
        return std::nullopt;
    }
    std::vector<double> steps;
    std::vector<double> rises;
    for (qsizetype i = start; i + 1 < n; ++i) {
        steps.push_back(points[i + 1].y() - points[i].y());
    }
    for (size_t i = 0; i + 1 < steps.size(); ++i) {
        rises.push_back(std::min(steps[i], steps[i + 1]));
    }
    const double typical = median(steps);
    const auto steepest = std::max_element(rises.begin(), rises.end());
    const double peak = *steepest - typical;
    if (!(peak > 0 && peak > STEEP_NOISE_FACTOR * noise_of(points, start))) {
        return std::nullopt;  // also when the numbers overflowed
    }
    return start + static_cast<qsizetype>(steepest - rises.begin());
}

// The Theil–Sen line through the points [first, last].
void fit_line(const QList<QPointF>& points, qsizetype first, qsizetype last, CurveBaseline& out) {
    const qsizetype count = last - first + 1;
    std::vector<QPointF> used;
    if (count <= MAX_FIT_POINTS) {
        used.assign(points.begin() + first, points.begin() + last + 1);
    } else {
        for (qsizetype i = 0; i < MAX_FIT_POINTS; ++i) {
            used.push_back(points[first + i * (count - 1) / (MAX_FIT_POINTS - 1)]);
        }
    }
    std::vector<double> slopes;
    slopes.reserve(used.size() * (used.size() - 1) / 2);
    for (size_t i = 0; i < used.size(); ++i) {
        for (size_t j = i + 1; j < used.size(); ++j) {
            const double dx = used[j].x() - used[i].x();
            if (dx > 0) {  // two readings of one cycle say nothing about the slope
                slopes.push_back((used[j].y() - used[i].y()) / dx);
            }
        }
    }
    out.slope = slopes.empty() ? 0.0 : median(std::move(slopes));
    std::vector<double> intercepts;
    intercepts.reserve(used.size());
    for (const QPointF& p : used) {
        intercepts.push_back(p.y() - out.slope * p.x());
    }
    out.intercept = median(std::move(intercepts));
}

}  // namespace

CurveBaseline fit_baseline(const QList<QPointF>& points) {
    CurveBaseline out;
    const qsizetype n = points.size();
    if (n == 0) {
        return out;
    }
    const qsizetype start = n >= SKIP_FROM_POINTS ? SKIPPED_CYCLES : 0;
    const qsizetype first = start;
    qsizetype last = n - 1;
    std::optional<qsizetype> climb = sustained_climb(points, start);
    if (!climb) {
        if (const std::optional<qsizetype> steep = steepest_rise(points, start)) {
            climb = *steep - ONSET_MARGIN;
        }
    }
    if (climb) {
        // The window ends the cycle before the climb starts: by the climb's definition the
        // cycles before it hold no rise above the noise. It is not moved back further, to
        // where the curve first leaves a line fitted so far: on a baseline that bends (a
        // bleaching dye decays ever more slowly) that shortens the window round by round, and
        // its ever steeper line, carried under the rise, lifts the curve there.
        out.rise = true;
        last = *climb - 1;
    }
    // A window too short for a slope that may be carried over thirty cycles is a flat level
    // over the settled early cycles it holds (never the unsettled first ones).
    last = std::max(last, first);
    out.first = first;
    out.last = last;
    if (last - first + 1 >= MIN_SLOPE_WINDOW) {
        fit_line(points, first, last, out);
        out.flat = false;
        return out;
    }
    std::vector<double> values;
    for (qsizetype i = first; i <= last; ++i) {
        values.push_back(points[i].y());
    }
    out.slope = 0.0;
    out.intercept = median(std::move(values));
    out.flat = true;
    return out;
}

std::optional<double> value_at(const QList<QPointF>& points, double x) {
    for (qsizetype i = 1; i < points.size(); ++i) {
        const QPointF& a = points[i - 1];
        const QPointF& b = points[i];
        if (a.x() <= x && x <= b.x()) {
            return b.x() > a.x() ? a.y() + (b.y() - a.y()) * (x - a.x()) / (b.x() - a.x()) : a.y();
        }
    }
    return std::nullopt;
}

ReadableCurve readable_points(const QList<QPointF>& points) {
    ReadableCurve out;
    QList<QPointF> sorted;
    sorted.reserve(points.size());
    for (const QPointF& p : points) {
        // Written so that NaN, which fails every comparison, is left out too.
        if (std::abs(p.x()) <= MAX_READING && std::abs(p.y()) <= MAX_READING) {
            sorted.append(p);
        } else {
            ++out.unreadable;
        }
    }
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const QPointF& a, const QPointF& b) { return a.x() < b.x(); });
    out.points.reserve(sorted.size());
    for (const QPointF& p : sorted) {
        if (!out.points.isEmpty() && out.points.last().x() == p.x()) {
            ++out.repeated;
        } else {
            out.points.append(p);
        }
    }
    return out;
}

namespace {

// `sorted` less `baseline`, every value finite (a baseline that cannot be computed in doubles
// is taken as zero).
QList<QPointF> subtracted(const QList<QPointF>& sorted, CurveBaseline& baseline) {
    if (!std::isfinite(baseline.intercept) || !std::isfinite(baseline.slope)) {
        baseline.intercept = 0;
        baseline.slope = 0;
    }
    QList<QPointF> out;
    out.reserve(sorted.size());
    for (const QPointF& p : sorted) {
        const double y = p.y() - baseline.at(p.x());
        if (std::isfinite(y)) {
            out.append(QPointF(p.x(), y));
        }
    }
    return out;
}

}  // namespace

QList<QPointF> baseline_corrected(const QList<QPointF>& points) {
    const QList<QPointF> sorted = readable_points(points).points;
    CurveBaseline baseline = fit_baseline(sorted);
    return subtracted(sorted, baseline);
}

bool corrected_already(const QList<QPointF>& points) {
    const qsizetype n = points.size();
    if (n < MIN_SLOPE_WINDOW) {
        return false;
    }
    const qsizetype start = n >= SKIP_FROM_POINTS ? SKIPPED_CYCLES : 0;
    const double noise = noise_of(points, start);
    std::vector<double> early;
    for (qsizetype i = start; i < std::min(n, start + EARLY_CYCLES); ++i) {
        early.push_back(points[i].y());
    }
    const bool level_at_zero = std::abs(median(early)) <= UNSTATED_LEVEL_NOISE * noise;
    const bool below_zero =
        std::any_of(points.cbegin(), points.cend(),
                    [&](const QPointF& p) { return p.y() < -UNSTATED_NEGATIVE_NOISE * noise; }) &&
        noise > 0;
    return level_at_zero || below_zero;
}

bool background_subtracted_by_instrument(QStringView background) {
    const QString text = background.toString().simplified().toCaseFolded();
    return text.contains(QStringLiteral("baseline subtracted")) &&
           !text.contains(QStringLiteral("no baseline"));
}

CorrectedCurve corrected_curve(const AmplificationCurve& curve) {
    CorrectedCurve out;
    const QList<QPointF> points = readable_points(curve.points).points;
    if (background_subtracted_by_instrument(curve.background) || corrected_already(points)) {
        out.points = points;
        out.kind = background_subtracted_by_instrument(curve.background) ? BaselineKind::instrument
                                                                         : BaselineKind::unstated;
        return out;
    }
    CurveBaseline baseline = fit_baseline(points);
    out.points = subtracted(points, baseline);
    out.kind = baseline.flat ? BaselineKind::level : BaselineKind::line;
    if (!points.isEmpty()) {
        out.first_cycle = points[baseline.first].x();
        out.last_cycle = points[baseline.last].x();
    }
    return out;
}

}  // namespace kt
