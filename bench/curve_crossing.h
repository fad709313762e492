#pragma once
// How faithfully corrected curves cross their threshold at the instrument's Cq, measured on
// the curves of real RDML files as the reader keeps them: for each file, the wells with a
// curve and a Cq, and the distance |crossing − Cq| for the program's baseline and for a flat
// mean of cycles 3–15 (the simplest instrument-style baseline), with the same thresholds.

#include <QList>
#include <QPointF>
#include <QString>
#include <functional>
#include <optional>

#include "model/run_curves.h"

namespace kt::bench {

// A method of correction: the curve as drawn, from the curve as read.
using Correction = std::function<QList<QPointF>(const AmplificationCurve&)>;

struct CrossingFigures {
    int wells = 0;           // wells with a curve and a Cq
    double median = 0;       // of |crossing − Cq|, cycles; a curve that never crosses counts
    double p95 = 0;          // as infinitely far
    int early = 0;           // curves that cross more than 0.5 cycle before their Cq
    int no_cq_crossing = 0;  // curves without a Cq that cross
    int no_cq = 0;           // curves without a Cq
};

struct Interval {
    double low = 0;
    double high = 0;
};

// What the height of the curves at their Cq follows, over the rising wells of each run and
// target with at least three: its spread from well to well (1.4826 × the median absolute
// deviation, each group's heights divided by their median first, pooled), taken as it is,
// relative to the curve's plateau (its highest point) and relative to its early level (the
// mean of cycles 3–15 as read). A Cq read where a curve crosses one threshold leaves the
// first the smallest; one read at a share of the plateau (a second-derivative maximum, a
// fitted sigmoid) the second; one read off curves divided by their baseline the third.
struct CqSpread {
    int wells = 0;
    double absolute = 0;
    double of_plateau = 0;
    std::optional<double> of_level;  // none where the file's curves are corrected already
};

struct FileFigures {
    QString file;
    QString threshold_source;  // "quantFluor", "instrument", "best per run and target"
    int runs_read = 0;
    int runs_refused = 0;  // runs the reader stopped at (none of their curves are counted)
    CrossingFigures program;
    CrossingFigures flat_mean;
    // The instrument's own corrected curves: the file's where its run says they are
    // baseline-subtracted, else those of a part of the archive of the instrument's own.
    std::optional<CrossingFigures> instrument;
    // The instrument's own baseline on the scale of the file's curves, where its own curves
    // are normalised to that baseline (own = raw / baseline − 1, as the archive's are): the
    // curve as read less raw / (1 + own), with its best single threshold as the program's has.
    // What the program's figures could reach with the instrument's baseline.
    std::optional<CrossingFigures> instrument_baseline;
    // How far the program's curves lie above those less the instrument's baseline, at the Cq
    // and relative to the latter there (which is the instrument's threshold on the file's
    // scale): over the rising wells, the median and the 90th percentile of its size. A baseline
    // below the instrument's lifts the curve under its rise; a lift common to every well a
    // single threshold takes up, one that varies from well to well it cannot.
    std::optional<double> lift_median;
    std::optional<double> lift_p90;
    // How far the program's figures may lie from the flat mean's by chance: the 95 %
    // interval of (program − flat mean) at the median and at the 95th percentile, over
    // resamplings of the wells (each well's two distances kept together, a miss counted
    // as 5 cycles). An interval holding zero means the file cannot tell the two apart.
    Interval median_difference;
    Interval p95_difference;
    // Of the program's curves, that spread, and how close they come to their Cq crossing
    // the one share of their plateau per run and target that brings them closest: what
    // would be reached if the Cq were read at a share of the plateau.
    std::optional<CqSpread> cq_spread;
    CrossingFigures plateau_share;
};

// The curves of every run of the RDML file at `path` that the reader reads, by run; the
// runs it refuses are counted in `refused`.
QList<QList<AmplificationCurve>> file_curves(const QString& path, int& refused);

// The mean of cycles 3–15 of `points`.
double early_mean(const QList<QPointF>& points);

// The mean of cycles 3–15 subtracted.
QList<QPointF> flat_mean_corrected(const AmplificationCurve& curve);

// Where `points` first climb through `threshold` from below (linear between cycles).
std::optional<double> crossing(const QList<QPointF>& points, double threshold);

// `raw` less the baseline that `normalised` (the same curve divided by its baseline, less 1)
// was taken to, at the cycles both hold.
QList<QPointF> less_normalising_baseline(const QList<QPointF>& raw,
                                         const QList<QPointF>& normalised);

// The figures of `program` against the flat mean on the file at `path`.
FileFigures measure_file(const QString& path, const Correction& program);

}  // namespace kt::bench
