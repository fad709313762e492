#pragma once
// The research samples' results as the protocols print them: one row per research sample in
// the protocols' order, one column per research target of the run, the cell codes of the
// result grid. The results window, the CSV and the protocols all read it.

#include <QList>
#include <QString>
#include <QStringList>

#include "model/run_model.h"

namespace kt {

struct ResultColumn {
    QString key;    // canonical target key
    QString label;  // the target's report label
};

struct ResultRow {
    QString sample;     // the name exactly as read from the export
    QStringList cells;  // one cell code per column
};

struct ResultTable {
    QList<ResultColumn> columns;
    QList<ResultRow> rows;
};

// The research targets of the run: its FAM targets other than O, in canonical order.
QStringList result_targets(const RunModel& model);

// The research samples (every loaded sample name but the controls), sorted by code point.
// Samples that the analysis dropped are listed too.
QStringList result_samples(const RunModel& model);

// The table of the run model as it stands. A sample without a row in the result grid reads
// "—" in every column. Only a run whose LAST_ERROR is SUCCESS has results to show.
ResultTable result_table(const RunModel& model);

}  // namespace kt
