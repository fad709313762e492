#pragma once
// What the operator is told after a load whose controls break a rejection rule against the
// history of its lot. The analysis and its verdict stay as they are: the operator decides.

#include <QStringList>

#include "qc/qc_history.h"

namespace kt {

// One line per quantity and rejection rule that the run (its export's SHA-256 and RDML run)
// breaks in `history`, such as "Контроль PKO: нарушено правило 2-2s по мишени "KRAS ex2
// (c.12, 13)""; none when the run is not in it.
QStringList control_rule_warnings(const QcHistory& history, const QString& sha256,
                                  const QString& rdml_run);

class JournalHistoryReader;

// The same for the run just journaled, judged in the current lot of the journals named.
QStringList journaled_control_warnings(const QStringList& journals, const QString& sha256,
                                       const QString& rdml_run);

// The same through `reader`, which keeps what it read: a program that loads run after run
// reads only what each load added to the journals.
QStringList journaled_control_warnings(JournalHistoryReader& reader, const QStringList& journals,
                                       const QString& sha256, const QString& rdml_run);

}  // namespace kt
