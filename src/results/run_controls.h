#pragma once
// The controls of one load as the history of runs keeps them: the PKO's mean Cq and dCq per
// target, the IPC's Cq in every control well, the NTC's verdict per target and the load's
// verdict. The journal's load entry and the tool's JSON carry them as "controls".

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>
#include <optional>

#include "model/run_model.h"

namespace kt {

struct PkoTargetControl {
    double mean_cq = 0;
    std::optional<double> dcq;  // research targets, once the PKO was calibrated
    QString cell;               // the PKO's QC cell ("КП", "Н/О" or "—")
    bool no_cq = false;         // a replicate without Cq (255) is in the mean
};

struct IpcWellControl {
    QString well;    // A1 to H12
    QString sample;  // "PKO" or "NTC"
    QString target;  // the well's FAM target
    double cq = 0;   // 255 without Cq
};

struct RunControls {
    int last_error = NOT_YET_ANALYZED;          // 0: the load passed; else the stopping code
    QMap<QString, PkoTargetControl> pko;        // canonical key; empty before the means
    QList<IpcWellControl> ipc;                  // every control well read, in file order
    std::optional<QMap<QString, QString>> ntc;  // the NTC's cell per target, once judged
};

// The controls of the load just finished; absent when the file's read did not pass (there
// is nothing of the run to record then).
std::optional<RunControls> run_controls(const RunModel& model);

QJsonObject controls_json(const RunControls& controls);

}  // namespace kt
