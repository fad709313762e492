#pragma once
// The XML of an RDML file, read as a stream: the runs it holds, and the reactions of one
// of them as rows for the row checks, with their amplification curves.

#include <QByteArray>
#include <QList>
#include <QPointF>
#include <QString>
#include <optional>

namespace kt {

inline const QString RDML_NAMESPACE = QStringLiteral("http://www.rdml.org");

// One plate: a run inside an experiment.
struct RdmlRunId {
    QString experiment;
    QString run;

    // "EXPERIMENT/RUN", as the run is chosen on the command line and listed to the user.
    QString label() const { return experiment + u'/' + run; }
    bool operator==(const RdmlRunId&) const = default;
};

// One data element of a reaction, ready for the row checks.
struct RdmlRow {
    QString well;    // plate position from the reaction id and the run's plate format
    QString sample;  // the reaction's sample id, or empty
    QString target;  // the target id
    QString dye;     // the dye id of that target
    QString cq;      // the Cq text; empty when missing or negative (no amplification)
    std::optional<double> threshold;  // quantFluor: the fluorescence threshold of the Cq
    QList<QPointF> points;            // amplification data: (cycle, fluorescence)
};

enum class RdmlStatus {
    ok,           // the rows of the chosen run (or of the only run) are read
    malformed,    // not well-formed XML, not an RDML root, or references that do not resolve
    run_needed,   // several runs and none chosen
    unknown_run,  // the chosen run is not in the file
};

struct RdmlContent {
    RdmlStatus status = RdmlStatus::malformed;
    QList<RdmlRunId> runs;  // every run, in document order
    QList<RdmlRow>
        rows;  // the chosen run's data elements in document order, excluded ones left out
};

// Reads `xml`. `wanted` is a run label ("EXPERIMENT/RUN"); when empty, a file with one run
// reads that run and a file with several gives run_needed. A file without runs reads as
// a run without rows.
RdmlContent read_rdml_document(const QByteArray& xml, const QString& wanted = {});

// Every run of `xml` in document order, keeping no reaction; absent when the file is not
// readable RDML.
std::optional<QList<RdmlRunId>> list_rdml_runs(const QByteArray& xml);

// The well id of reaction `react_id` on a plate of `rows` x `columns`: for the 1-based
// number n, the letter(s) of row (n - 1) div columns and the number (n - 1) mod columns + 1.
// A reaction that is not a positive number or lies beyond the format gives its id after
// a "#", which no plate position matches.
QString rdml_well_id(const QString& react_id, int rows, int columns);

}  // namespace kt
