#pragma once
// The texts the chart window and the auditor's report both show of the history: numbers with
// the Russian decimal comma, a run's local time, a quantity's limits and a violation's row.

#include <QString>
#include <QStringList>

#include "qc/qc_history.h"

namespace kt {

QString qc_number(double value, int decimals);
// "dd.MM.yyyy HH:mm", local time.
QString run_local_time(const HistoryRun& run);
// "Среднее 24,156, SD 0,224. Границы рассчитаны ...", or only the source when there are none.
QString limits_summary(const QuantityLimits& limits);
// "предупреждение" for 1-2s, "отклонение" for the rejection rules.
QString violation_kind(WestgardRule rule);
// Date, the export's file name (invisible characters shown), quantity, rule, kind.
QStringList violation_row(const QcHistory& history, const Violation& violation);

}  // namespace kt
