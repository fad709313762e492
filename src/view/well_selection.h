#pragma once
// Which wells the curves and the well table show, decided apart from any window: the wells
// the operator picked on the plate or by sample in the grid, with the run's PKO and NTC wells
// of the same targets when the controls are asked for; and back the other way, which grid
// rows belong to picked wells. Wells are named by their plate position as every part of the
// program writes it ("A1", never "A01"), whatever the file wrote.

#include <QSet>
#include <QString>
#include <QStringList>
#include <QStringView>

#include "model/run_model.h"

namespace kt {

// The plate position `id` names, written as "A1"; `id` itself when it names none.
QString well_key(QStringView id);

// Calls `visit(key, id, record)` for the run's wells each once by key (its plate position),
// with the record first stored under it and that record's id as the file wrote it.
template <typename Visit>
void each_well(const RunModel& model, Visit visit) {
    QSet<QString> seen;
    for (const auto& [id, well] : model.read_wells) {
        const QString key = well_key(id);
        if (!seen.contains(key)) {
            seen.insert(key);
            visit(key, id, well);
        }
    }
}

// Where `well` comes on the plate read row by row (A1, A2 … A12, B1 …); a name of no plate
// position after them all.
int plate_order(QStringView well);

// Every well of the run whose sample is one of `samples`, in plate order (row by row).
QStringList wells_of_samples(const RunModel& model, const QStringList& samples);

// The exact names of the samples of `wells`, each once, in the order first met.
QStringList samples_of_wells(const RunModel& model, const QStringList& wells);

// `picked` (in plate order, wells the run does not hold left out) followed by the PKO and NTC
// wells whose FAM target is the FAM target of a picked well, in plate order: what the curves
// compare a sample with. A control well already picked is not given twice.
QStringList wells_with_controls(const RunModel& model, const QStringList& picked);

}  // namespace kt
