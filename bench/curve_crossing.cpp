#include "curve_crossing.h"

#include "archive_curves.h"

#include <QFile>
#include <QHash>
#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <tuple>

#include "import/rdml_container.h"
#include "import/rdml_document.h"
#include "import/rdml_reader.h"
#include "view/curve_baseline.h"

namespace kt::bench {

namespace {

constexpr double NEVER = std::numeric_limits<double>::infinity();
constexpr double WORST_COUNTED = 5.0;  // cycles: a miss this far or more counts as this far

double quantile(QList<double> values, double q) {
    if (values.isEmpty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const double at = q * double(values.size() - 1);
    const auto low = qsizetype(std::floor(at));
    const auto high = qsizetype(std::ceil(at));
    if (std::isinf(values[high])) {
        return NEVER;
    }
    return values[low] + (values[high] - values[low]) * (at - double(low));
}

double median_of(QList<double> values) {
    return quantile(std::move(values), 0.5);
}

struct Drawn {
    const AmplificationCurve* curve;
    QList<QPointF> points;
};

// What a curve's threshold is measured in: 1 for a threshold of the fluorescence itself, the
// curve's plateau for a share of it.
using Scale = std::function<double(const QList<QPointF>&)>;

double unit_scale(const QList<QPointF>&) {
    return 1;
}

// The highest point of `points`.
double plateau_of(const QList<QPointF>& points) {
    double top = -NEVER;
    for (const QPointF& p : points) {
        top = std::max(top, p.y());
    }
    return top;
}

// The threshold that brings the group's crossings closest to their Cq values: among the
// values the curves take at their Cq (in units of `scale`), the one of the least mean
// distance (capped).
double best_threshold(const QList<Drawn>& group, const Scale& scale = unit_scale) {
    QList<double> candidates;
    for (const Drawn& d : group) {
        if (d.curve->cq) {
            if (const std::optional<double> y = value_at(d.points, *d.curve->cq)) {
                candidates.append(*y / scale(d.points));
            }
        }
    }
    double best = candidates.isEmpty() ? 0 : candidates.first();
    double best_cost = NEVER;
    for (double t : candidates) {
        double cost = 0;
        for (const Drawn& d : group) {
            if (d.curve->cq) {
                const std::optional<double> c = crossing(d.points, t * scale(d.points));
                cost += c ? std::min(WORST_COUNTED, std::abs(*c - *d.curve->cq)) : WORST_COUNTED;
            }
        }
        if (cost < best_cost) {
            best_cost = cost;
            best = t;
        }
    }
    return best;
}

// Whether the curve as read rises clearly above its early cycles: by more than AMPLIFIED
// times its noise (from the second differences, as robustly as the program estimates it).
// Instruments write a Cq for some wells that never rise (a LightCycler 96's empty wells);
// such a Cq says nothing of where a curve should cross.
constexpr double AMPLIFIED = 50.0;

bool amplifies(const AmplificationCurve& curve) {
    const QList<QPointF> points = readable_points(curve.points).points;
    QList<double> early;
    QList<double> bends;
    double top = -NEVER;
    for (qsizetype i = 0; i < points.size(); ++i) {
        if (points[i].x() >= 3 && points[i].x() <= 15) {
            early.append(points[i].y());
        }
        if (i >= 2) {
            bends.append(std::abs(points[i].y() - 2 * points[i - 1].y() + points[i - 2].y()));
        }
        top = std::max(top, points[i].y());
    }
    if (early.isEmpty() || bends.isEmpty() || !curve.cq || *curve.cq > points.last().x()) {
        return false;
    }
    const double noise = 1.4826 * median_of(bends) / std::sqrt(6.0);
    return top - median_of(early) > AMPLIFIED * noise;
}

void count(CrossingFigures& out, QList<double>& distances, const QList<Drawn>& group,
           double threshold, const Scale& scale = unit_scale) {
    for (const Drawn& d : group) {
        const std::optional<double> c = crossing(d.points, threshold * scale(d.points));
        if (d.curve->cq && !amplifies(*d.curve)) {
            continue;
        }
        if (d.curve->cq) {
            ++out.wells;
            distances.append(c ? std::abs(*c - *d.curve->cq) : NEVER);
            out.early += c && *c < *d.curve->cq - 0.5;
        } else {
            ++out.no_cq;
            out.no_cq_crossing += c.has_value();
        }
    }
}

// The 95 % intervals of (program − flat mean) at the median and the 95th percentile, by
// resampling the wells with a fixed seed, so that every run prints the same table.
constexpr int RESAMPLINGS = 2000;

std::pair<Interval, Interval> difference_intervals(const QList<double>& program,
                                                   const QList<double>& flat) {
    const qsizetype n = std::min(program.size(), flat.size());
    if (n == 0) {
        return {};
    }
    std::mt19937 engine(20240301);
    std::uniform_int_distribution<qsizetype> pick(0, n - 1);
    QList<double> at_median;
    QList<double> at_p95;
    for (int r = 0; r < RESAMPLINGS; ++r) {
        QList<double> a;
        QList<double> b;
        for (qsizetype i = 0; i < n; ++i) {
            const qsizetype k = pick(engine);
            a.append(std::min(program[k], WORST_COUNTED));
            b.append(std::min(flat[k], WORST_COUNTED));
        }
        at_median.append(quantile(a, 0.5) - quantile(b, 0.5));
        at_p95.append(quantile(a, 0.95) - quantile(b, 0.95));
    }
    const auto interval = [](const QList<double>& d) {
        return Interval{quantile(d, 0.025), quantile(d, 0.975)};
    };
    return {interval(at_median), interval(at_p95)};
}

// Of the rising wells with a Cq in both lists (the same curves, corrected two ways), the
// program's value at the Cq relative to the reference's, less 1.
QList<double> lifts_at_cq(const QList<Drawn>& program, const QList<Drawn>& reference) {
    QHash<const AmplificationCurve*, const QList<QPointF>*> by_curve;
    for (const Drawn& d : reference) {
        by_curve.insert(d.curve, &d.points);
    }
    QList<double> out;
    for (const Drawn& d : program) {
        const QList<QPointF>* own = by_curve.value(d.curve);
        if (own == nullptr || !d.curve->cq || !amplifies(*d.curve)) {
            continue;
        }
        const std::optional<double> at = value_at(d.points, *d.curve->cq);
        const std::optional<double> at_own = value_at(*own, *d.curve->cq);
        if (at && at_own && *at_own > 0) {
            out.append(*at / *at_own - 1);
        }
    }
    return out;
}

// The heights at the Cq of the rising wells of each group, each group divided by its
// median, pooled: as they are, per plateau and per early level.
struct Heights {
    QList<double> absolute;
    QList<double> of_plateau;
    QList<double> of_level;
};

constexpr qsizetype SPREAD_GROUP = 3;  // wells a group needs to show a spread

void add_heights(Heights& pooled, const QList<Drawn>& group, bool raw) {
    Heights h;
    for (const Drawn& d : group) {
        if (!d.curve->cq || !amplifies(*d.curve)) {
            continue;
        }
        const std::optional<double> at = value_at(d.points, *d.curve->cq);
        if (!at) {
            continue;
        }
        h.absolute.append(*at);
        h.of_plateau.append(*at / plateau_of(d.points));
        h.of_level.append(*at / early_mean(readable_points(d.curve->points).points));
    }
    if (h.absolute.size() < SPREAD_GROUP) {
        return;
    }
    const auto scaled = [](QList<double>& into, const QList<double>& values) {
        const double middle = median_of(values);
        for (double v : values) {
            into.append(v / middle);
        }
    };
    scaled(pooled.absolute, h.absolute);
    scaled(pooled.of_plateau, h.of_plateau);
    if (raw) {
        scaled(pooled.of_level, h.of_level);
    }
}

// 1.4826 × the median absolute deviation of `values` relative to their median.
double relative_spread(const QList<double>& values) {
    const double middle = median_of(values);
    QList<double> deviations;
    for (double v : values) {
        deviations.append(std::abs(v - middle));
    }
    return 1.4826 * median_of(deviations) / middle;
}

QString group_key(const AmplificationCurve& curve) {
    return curve.target + QChar(u'\0') + curve.dye;
}

}  // namespace

QList<QList<AmplificationCurve>> file_curves(const QString& path, int& refused) {
    refused = 0;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    const std::optional<QByteArray> xml = rdml_xml_of(file.readAll());
    if (!xml) {
        return {};
    }
    const std::optional<QList<RdmlRunId>> runs = list_rdml_runs(*xml);
    if (!runs) {
        return {};
    }
    QList<QList<AmplificationCurve>> out;
    for (qsizetype i = 0; i < runs->size(); ++i) {
        const RdmlContent content = read_rdml_curves(*xml, RdmlChoice{.runs = {i}}, *runs);
        if (content.status != RdmlStatus::ok) {
            ++refused;
            continue;
        }
        QList<AmplificationCurve> curves;
        for (const RdmlRow& row : content.rows) {
            if (!row.points.isEmpty()) {
                curves.append(rdml_row_curve(row));
            }
        }
        out.append(curves);
    }
    return out;
}

double early_mean(const QList<QPointF>& points) {
    double sum = 0;
    int n = 0;
    for (const QPointF& p : points) {
        if (p.x() >= 3 && p.x() <= 15) {
            sum += p.y();
            ++n;
        }
    }
    return n > 0 ? sum / n : 0;
}

QList<QPointF> flat_mean_corrected(const AmplificationCurve& curve) {
    const QList<QPointF> points = readable_points(curve.points).points;
    const double level = early_mean(points);
    QList<QPointF> out;
    for (const QPointF& p : points) {
        out.append(QPointF(p.x(), p.y() - level));
    }
    return out;
}

std::optional<double> crossing(const QList<QPointF>& points, double threshold) {
    for (qsizetype i = 1; i < points.size(); ++i) {
        const QPointF& a = points[i - 1];
        const QPointF& b = points[i];
        if (a.y() < threshold && b.y() >= threshold) {
            return a.x() + (threshold - a.y()) / (b.y() - a.y()) * (b.x() - a.x());
        }
    }
    return std::nullopt;
}

QList<QPointF> less_normalising_baseline(const QList<QPointF>& raw,
                                         const QList<QPointF>& normalised) {
    QHash<double, double> by_cycle;
    for (const QPointF& p : normalised) {
        by_cycle.insert(p.x(), p.y());
    }
    QList<QPointF> out;
    for (const QPointF& p : raw) {
        const auto own = by_cycle.constFind(p.x());
        // A normalised value of −1 or less has no baseline behind it.
        if (own != by_cycle.cend() && *own > -1) {
            out.append(QPointF(p.x(), p.y() - p.y() / (1 + *own)));
        }
    }
    return out;
}

FileFigures measure_file(const QString& path, const Correction& program) {
    FileFigures out;
    out.file = path.section(u'/', -1);
    int refused = 0;
    const QList<QList<AmplificationCurve>> runs = file_curves(path, refused);
    out.runs_read = int(runs.size());
    out.runs_refused = refused;
    QList<double> program_distances;
    QList<double> flat_distances;
    QList<double> instrument_distances;
    QList<double> instrument_baseline_distances;
    QList<double> lifts;
    QList<double> share_distances;
    Heights heights;
    // The instrument's own corrected curves: the file's curves where the run says the
    // instrument subtracted the baseline, else those of a part of the archive of its own.
    const QHash<QString, QList<QPointF>> archive = archive_corrected_curves(path);
    for (const QList<AmplificationCurve>& run : runs) {
        QHash<QString, QList<const AmplificationCurve*>> groups;
        QStringList order;
        for (const AmplificationCurve& curve : run) {
            if (!groups.contains(group_key(curve))) {
                order.append(group_key(curve));
            }
            groups[group_key(curve)].append(&curve);
        }
        for (const QString& key : order) {
            QList<Drawn> by_program;
            QList<Drawn> by_flat;
            QList<Drawn> by_instrument;
            QList<Drawn> by_instrument_baseline;
            std::optional<double> file_threshold;
            bool corrected_by_instrument = false;
            const QList<const AmplificationCurve*>& curves = groups[key];
            // Without a Cq in the group there is no threshold to cross.
            if (std::none_of(curves.cbegin(), curves.cend(),
                             [](const AmplificationCurve* c) { return c->cq.has_value(); })) {
                continue;
            }
            for (const AmplificationCurve* curve : curves) {
                corrected_by_instrument |= background_subtracted_by_instrument(curve->background);
            }
            for (const AmplificationCurve* curve : curves) {
                by_program.append({curve, program(*curve)});
                by_flat.append({curve, flat_mean_corrected(*curve)});
                if (corrected_by_instrument) {
                    by_instrument.append({curve, readable_points(curve->points).points});
                } else if (const auto own =
                               archive.constFind(archive_curve_key(curve->well, curve->target));
                           own != archive.cend()) {
                    by_instrument.append({curve, *own});
                    by_instrument_baseline.append(
                        {curve,
                         less_normalising_baseline(readable_points(curve->points).points, *own)});
                }
                if (curve->threshold) {
                    file_threshold = curve->threshold;
                }
            }
            // The instrument's threshold: the file's, or read off its own corrected curves at
            // their Cq. It applies to the other methods where those curves are the file's
            // (on another scale it says nothing of them); else each has its best single one.
            std::optional<double> own_threshold = file_threshold;
            if (!own_threshold && !by_instrument.isEmpty()) {
                QList<double> at_cq;
                for (const Drawn& d : by_instrument) {
                    if (d.curve->cq) {
                        if (const std::optional<double> y = value_at(d.points, *d.curve->cq)) {
                            at_cq.append(*y);
                        }
                    }
                }
                if (!at_cq.isEmpty()) {
                    own_threshold = median_of(at_cq);
                }
            }
            std::optional<double> threshold;
            if (file_threshold || corrected_by_instrument) {
                threshold = own_threshold;
            }
            if (file_threshold) {
                out.threshold_source = QStringLiteral("quantFluor");
            } else if (threshold) {
                out.threshold_source = QStringLiteral("instrument's curves at their Cq");
            } else if (!by_instrument.isEmpty()) {
                out.threshold_source = QStringLiteral(
                    "best per run and target (instrument's curves: theirs at their Cq)");
            } else {
                out.threshold_source = QStringLiteral("best per run and target");
            }
            count(out.program, program_distances, by_program,
                  threshold.value_or(best_threshold(by_program)));
            count(out.flat_mean, flat_distances, by_flat,
                  threshold.value_or(best_threshold(by_flat)));
            count(out.plateau_share, share_distances, by_program,
                  best_threshold(by_program, plateau_of), plateau_of);
            add_heights(heights, by_program, !corrected_by_instrument);
            if (!by_instrument.isEmpty()) {
                if (!out.instrument) {
                    out.instrument = CrossingFigures{};
                }
                count(*out.instrument, instrument_distances, by_instrument,
                      own_threshold.value_or(best_threshold(by_instrument)));
            }
            if (!by_instrument_baseline.isEmpty()) {
                if (!out.instrument_baseline) {
                    out.instrument_baseline = CrossingFigures{};
                }
                count(*out.instrument_baseline, instrument_baseline_distances,
                      by_instrument_baseline, best_threshold(by_instrument_baseline));
                lifts.append(lifts_at_cq(by_program, by_instrument_baseline));
            }
        }
    }
    const auto finish = [](CrossingFigures& f, const QList<double>& d) {
        f.median = median_of(d);
        f.p95 = quantile(d, 0.95);
    };
    finish(out.program, program_distances);
    finish(out.flat_mean, flat_distances);
    finish(out.plateau_share, share_distances);
    if (!heights.absolute.isEmpty()) {
        out.cq_spread = CqSpread{.wells = int(heights.absolute.size()),
                                 .absolute = relative_spread(heights.absolute),
                                 .of_plateau = relative_spread(heights.of_plateau),
                                 .of_level = std::nullopt};
        if (!heights.of_level.isEmpty()) {
            out.cq_spread->of_level = relative_spread(heights.of_level);
        }
    }
    if (out.instrument) {
        finish(*out.instrument, instrument_distances);
    }
    if (out.instrument_baseline) {
        finish(*out.instrument_baseline, instrument_baseline_distances);
    }
    if (!lifts.isEmpty()) {
        out.lift_median = median_of(lifts);
        for (double& lift : lifts) {
            lift = std::abs(lift);
        }
        out.lift_p90 = quantile(lifts, 0.9);
    }
    std::tie(out.median_difference, out.p95_difference) =
        difference_intervals(program_distances, flat_distances);
    return out;
}

}  // namespace kt::bench
