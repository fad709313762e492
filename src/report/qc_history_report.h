#pragma once
// The report of the controls across runs for an auditor: for the lot and period chosen, each
// quantity's Levey-Jennings chart with its limits and their source, and every rule broken
// with its date. A4, in Russian, the period in its title.

#include <QString>
#include <QStringList>
#include <optional>

#include "qc/qc_history.h"

namespace kt {

// Writes the report to `path` once it is whole, never over the program's journal or one of
// the `journals` read. Returns the Russian reason when it was not written. Needs a
// QGuiApplication with the report's fonts registered.
std::optional<QString> write_qc_history_report(const QcHistory& history,
                                               const HistoryFilter& filter,
                                               const QStringList& journals, const QString& path);

// The report's title: the lot and the period.
QString qc_history_title(const QcHistory& history, const HistoryFilter& filter);

}  // namespace kt
