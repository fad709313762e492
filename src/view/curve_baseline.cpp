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

// The index of the point where the steepest rise of the points from `start` on begins, if
// they rise at all. A rise is two steps up in a row, so that a single spike is none; it must
// stand out from the typical step by more than RISE_NOISE_FACTOR times the noise of a point,
// estimated from the second differences, which a straight or slowly bending curve leaves
// near zero (for white noise their standard deviation is √6 times the noise's).
std::optional<qsizetype> steepest_rise(const QList<QPointF>& points, qsizetype start) {
    const qsizetype n = points.size();
    if (n - start < MIN_WINDOW) {
        return std::nullopt;
    }
    std::vector<double> steps;
    std::vector<double> rises;
    std::vector<double> bends;
    for (qsizetype i = start; i + 1 < n; ++i) {
        steps.push_back(points[i + 1].y() - points[i].y());
    }
    for (size_t i = 0; i + 1 < steps.size(); ++i) {
        rises.push_back(std::min(steps[i], steps[i + 1]));
        bends.push_back(steps[i + 1] - steps[i]);
    }
    const double typical = median(steps);
    const double noise = spread_of(bends, 0.0) / std::sqrt(6.0);
    const auto steepest = std::max_element(rises.begin(), rises.end());
    const double peak = *steepest - typical;
    if (!(peak > 0 && peak > RISE_NOISE_FACTOR * noise)) {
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
    qsizetype first = start;
    qsizetype last = n - 1;
    const std::optional<qsizetype> rise = steepest_rise(points, start);
    if (rise) {
        out.rise = true;
        // The window ends before the steepest rise, then before the foot of the rise seen
        // against the line fitted so far, until it settles.
        last = *rise - ONSET_MARGIN;
        for (int round = 0; round < MAX_WINDOW_ROUNDS && last - first + 1 >= MIN_WINDOW; ++round) {
            fit_line(points, first, last, out);
            std::vector<double> window;
            for (qsizetype i = first; i <= last; ++i) {
                window.push_back(points[i].y() - out.at(points[i].x()));
            }
            double height = 0.0;
            for (qsizetype i = *rise; i < n; ++i) {
                height = std::max(height, points[i].y() - out.at(points[i].x()));
            }
            const double limit = std::max(FOOT_NOISE_FACTOR * spread_of(window, median(window)),
                                          FOOT_FRACTION * height);
            qsizetype foot = *rise;
            while (foot > first && points[foot].y() - out.at(points[foot].x()) > limit) {
                --foot;
            }
            const qsizetype next = foot - ONSET_MARGIN;
            if (next == last) {
                break;
            }
            last = next;
        }
    }
    if (last - first + 1 < MIN_SLOPE_WINDOW) {
        first = 0;
    }
    last = std::max(last, first);
    out.first = first;
    out.last = last;
    if (last - first + 1 >= MIN_SLOPE_WINDOW) {
        fit_line(points, first, last, out);
        return out;
    }
    std::vector<double> values;
    for (qsizetype i = first; i <= last; ++i) {
        values.push_back(points[i].y());
    }
    out.slope = 0.0;
    out.intercept = median(std::move(values));
    return out;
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

QList<QPointF> baseline_corrected(const QList<QPointF>& points) {
    const QList<QPointF> sorted = readable_points(points).points;
    CurveBaseline baseline = fit_baseline(sorted);
    if (!std::isfinite(baseline.intercept) || !std::isfinite(baseline.slope)) {
        baseline = CurveBaseline{};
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

}  // namespace kt
