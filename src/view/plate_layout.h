#pragma once
// The 96-well plate as read: at each position the well the file named there, its sample,
// target and call, and whether it is a sample's, a control's, empty, taken out by a check, or
// excluded in the export.

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

#include "model/plate_position.h"
#include "model/run_model.h"

namespace kt {

// `excluded`: the export itself keeps (some of) the well's data out, as the operator chose on
// the instrument; whatever else the well holds, that is what it shows.
enum class WellKind { empty, sample, pko, ntc, removed, excluded };

struct PlateWell {
    QStringList ids;               // the well ids the file wrote for this position, in store order
    QString sample;                // the exact sample name of the first of them
    QString target;                // its canonical FAM key, or empty
    std::optional<double> cq;      // its FAM Cq (255: none)
    std::optional<double> ipc_cq;  // its VIC Cq
    QString ipc_channel;           // the run's name of the channel the VIC Cq was read on
    QString call;                  // well_call of its sample and target

    WellKind kind = WellKind::empty;
    std::optional<RemovingStage> removed_by;
    QList<ExcludedData> excluded;  // the data of this position that the export excluded
};

// The call the results grid gives `sample` on `target`, as a well's text, tooltip and table row
// give it: "M", "P", "Н/О" or "—" for a research sample, the QC cell code ("КП", "Н/О", "—")
// for a control. A control's code is given whatever the run, since it says why a run failed; a
// research sample's call only where `calls_given`, and none on target O, the reference. Empty
// where there is none.
QString well_call(const RunModel& model, const QString& sample, const QString& target,
                  bool calls_given);

// The wells read, by position, row by row (PLATE_ROWS * PLATE_COLUMNS entries).
QList<PlateWell> plate_wells(const RunModel& model);

// The name of each kind of well, as the plate's legend and tooltips give it.
QString well_kind_name(WellKind kind);
// Put before the texts of a well that a check removed (and its legend entry).
inline const QString REMOVED_WELL_MARK = QStringLiteral(u"\u2715 ");  // ✕

// The step of the load that removed the well of `id` (as the well store keys it), if one did.
std::optional<RemovingStage> removing_stage_of(const RunModel& model, QStringView id);

// The name of the step of a load that removes wells, as the plate map and the curves give it.
QString removing_stage_name(RemovingStage stage);

}  // namespace kt
