#pragma once
// Amplification curves of a run, kept beside the run model for the specialist to look at.
// The analysis never reads them.

#include <QList>
#include <QPointF>
#include <QString>
#include <QStringView>
#include <optional>

namespace kt {

// The fluorescence of one well on one channel, cycle by cycle.
struct AmplificationCurve {
    QString well;              // plate position, as the well store keys it
    QString sample;            // stored sample name ("PKO", "NTC" or as written); may be empty
    QString target;            // target name as written in the file
    QString dye;               // upper-cased channel name ("FAM", "VIC")
    std::optional<double> cq;  // absent when the well did not amplify
    std::optional<double> threshold;  // the fluorescence threshold the file gives, if any
    QList<QPointF> points;            // (cycle, fluorescence) in the order read
    // How the file says the instrument determined the curves' background (RDML's
    // backgroundDeterminationMethod, as written; empty when it says nothing).
    QString background;
};

struct RunCurves {
    QList<AmplificationCurve> curves;

    void clear() { curves.clear(); }
    bool empty() const { return curves.isEmpty(); }
};

// The curves of one sample, in the order they were read.
inline QList<AmplificationCurve> curves_of_sample(const RunCurves& run, QStringView sample) {
    QList<AmplificationCurve> out;
    for (const AmplificationCurve& curve : run.curves) {
        if (curve.sample == sample) {
            out.append(curve);
        }
    }
    return out;
}

}  // namespace kt
