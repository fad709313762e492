#pragma once
// The history of the controls as the tool prints it: one JSON object, or CSV with one row
// per value charted.

#include <QByteArray>

#include "qc/qc_history.h"

namespace kt {

QByteArray qc_history_json(const JournalHistory& journals, const QcHistory& history,
                           const HistoryFilter& filter);

// UTF-8 with a byte-order mark, ';' between fields, the decimal point; a row per value.
QByteArray qc_history_csv(const QcHistory& history);

}  // namespace kt
