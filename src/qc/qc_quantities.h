#pragma once
// The quantities charted across runs, and the one valid value of each that a load's
// recorded controls give.

#include <QJsonObject>
#include <QMap>
#include <QString>
#include <QStringList>

namespace kt {

// "pko_cq:O", "pko_dcq:<research target>" in canonical order, "ipc:PKO", "ipc:NTC".
QStringList qc_quantity_keys();
bool is_qc_quantity(const QString& key);
// The quantity's name as the chart and the report show it, in Russian.
QString qc_quantity_label(const QString& key);

// The valid values in a load entry's "controls": no value of a target whose PKO cell is
// "Н/О" or whose mean (or that of O, for a dCq) took in a replicate without Cq, and no IPC
// mean of a control with a well without Cq.
QMap<QString, double> qc_values(const QJsonObject& controls);

}  // namespace kt
