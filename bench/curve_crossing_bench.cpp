// curve_crossing_bench [FILE.rdml ...]
// For each RDML file (by default the instrument files under tests/data/rdml), the wells with
// a curve and a Cq and how far their corrected curves cross the threshold from the Cq: the
// program's baseline against a flat mean of cycles 3–15, as a Markdown table.

#include <QCoreApplication>
#include <QDir>
#include <QTextStream>
#include <cmath>

#include "curve_crossing.h"
#include "view/curve_baseline.h"

using namespace Qt::StringLiterals;

namespace {

QString cycles(double value) {
    return std::isinf(value) ? u"∞"_s : QString::number(value, 'f', 3);
}

QString signed_cycles(double value) {
    return (value < 0 ? u"−"_s : u"+"_s) + QString::number(std::abs(value), 'f', 3);
}

QString percent(std::optional<double> share) {
    return share ? QString::number(*share * 100, 'f', 1) + u" %"_s : u"—"_s;
}

QString interval(const kt::bench::Interval& i) {
    return signed_cycles(i.low) + u" to "_s + signed_cycles(i.high);
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QStringList files = QCoreApplication::arguments().mid(1);
    if (files.isEmpty()) {
        const QDir dir(QStringLiteral(KT_RDML_DIR));
        for (const QString& name : dir.entryList({u"*.rdml"_s}, QDir::Files, QDir::Name)) {
            files.append(dir.filePath(name));
        }
    }
    QTextStream out(stdout);
    out << "| File | Threshold | Wells | Program median / p95 | Flat mean median / p95 | "
           "Program − flat mean, 95 % interval: median; p95 | Instrument's curves median / p95 | "
           "Early (> 0.5) | No Cq, crossing |\n"
           "|---|---|---|---|---|---|---|---|---|\n";
    QList<kt::bench::FileFigures> measured;
    for (const QString& path : files) {
        const kt::bench::FileFigures& f = measured.emplaceBack(kt::bench::measure_file(
            path, [](const kt::AmplificationCurve& c) { return kt::corrected_curve(c).points; }));
        const QString instrument =
            f.instrument ? cycles(f.instrument->median) + u" / "_s + cycles(f.instrument->p95)
                         : u"—"_s;
        out << "| " << f.file << " | " << f.threshold_source << " | " << f.program.wells << " | "
            << cycles(f.program.median) << " / " << cycles(f.program.p95) << " | "
            << cycles(f.flat_mean.median) << " / " << cycles(f.flat_mean.p95) << " | "
            << interval(f.median_difference) << "; " << interval(f.p95_difference) << " | "
            << instrument << " | " << f.program.early << " (flat " << f.flat_mean.early
            << (f.instrument ? u", instrument %1"_s.arg(f.instrument->early) : QString()) << ") | "
            << f.program.no_cq_crossing << " of " << f.program.no_cq << " (flat "
            << f.flat_mean.no_cq_crossing
            << (f.instrument ? u", instrument %1"_s.arg(f.instrument->no_cq_crossing) : QString())
            << ") |";
        if (f.runs_refused > 0) {
            out << " " << f.runs_refused << " run(s) refused by the reader";
        }
        out << "\n";
    }
    // What a baseline could reach on the file's scale, where the instrument's own baseline is
    // known: subtracted like the program's, with the best single threshold.
    bool header = false;
    for (const kt::bench::FileFigures& f : measured) {
        if (!f.instrument_baseline) {
            continue;
        }
        if (!header) {
            out << "\n| File | Wells | Instrument's baseline subtracted: median / p95 | "
                   "Early (> 0.5) | No Cq, crossing | Program's curve at the Cq above it: median; "
                   "p90 of the size |\n|---|---|---|---|---|---|\n";
            header = true;
        }
        const kt::bench::CrossingFigures& b = *f.instrument_baseline;
        out << "| " << f.file << " | " << b.wells << " | " << cycles(b.median) << " / "
            << cycles(b.p95) << " | " << b.early << " | " << b.no_cq_crossing << " of " << b.no_cq
            << " | " << percent(f.lift_median) << "; " << percent(f.lift_p90) << " |\n";
    }
    // What the Cq follows: a threshold crossing leaves the curves' heights at their Cq alike
    // as they are; a Cq read at a share of the plateau, or off curves divided by their
    // baseline, leaves them alike relative to those.
    out << "\n| File | Rising wells | Height at the Cq, spread: as it is | per plateau | "
           "per early level | Crossing the best share of the plateau: median / p95 |\n"
           "|---|---|---|---|---|---|\n";
    for (const kt::bench::FileFigures& f : measured) {
        if (!f.cq_spread) {
            continue;
        }
        const kt::bench::CqSpread& s = *f.cq_spread;
        out << "| " << f.file << " | " << s.wells << " | " << percent(s.absolute) << " | "
            << percent(s.of_plateau) << " | " << percent(s.of_level) << " | "
            << cycles(f.plateau_share.median) << " / " << cycles(f.plateau_share.p95) << " |\n";
    }
    return 0;
}
