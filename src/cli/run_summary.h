#pragma once
// What the command-line tool prints about one analysed run: plain text for a person,
// or one JSON object for a script.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "messages/status_sink.h"
#include "model/run_model.h"

namespace kt {

// The QC table as the window shows it: every cell "—" unless the load passed every stage.
CellGrid shown_qc_table(const RunModel& model);

QByteArray run_summary_text(const RunModel& model, const StatusPanes& panes);
// `control_warnings`: the rejection rules the run's controls break in the history of its lot.
QByteArray run_summary_json(const RunModel& model, const StatusPanes& panes, const QString& file,
                            const QStringList& control_warnings = {});

}  // namespace kt
