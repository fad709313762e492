#pragma once
// The two report commands behind the buttons of the main window.

#include <QString>

#include "model/run_model.h"
#include "report/report_checks.h"
#include "ui/window_dialogs.h"

namespace kt {

inline const QString SAVE_DIALOG_TITLE = QStringLiteral(u"Сохранить как...");
inline const QString SAVE_DIALOG_FILTER = QStringLiteral(u"Файлы pdf (*.pdf)");

// The journal's name of a protocol kind: "all" or "by-sample".
QString journal_kind(ReportKind kind);

// Refuses with an error box when the run or the fields do not allow a report; otherwise asks
// for a file (the dialog adds ".pdf" to a name typed without it; the path it returns is taken
// as it is), remembers its folder in model.save_dir and writes the protocol of `kind` with the
// trimmed operator and date, under the wait cursor. A refused target (the loaded export, a
// folder, a device) or a failed write is shown in an error box with its Russian reason.
// Returns the path of the written protocol, or the empty text when none was written.
QString run_report_command(RunModel& model, const QString& operator_text, const QString& date_text,
                           ReportKind kind, const UiDialogs& dialogs);

}  // namespace kt
