#pragma once
// The two report commands behind the buttons of the main window.

#include <QString>
#include <optional>

#include "model/run_model.h"
#include "report/report_checks.h"
#include "ui/window_dialogs.h"

namespace kt {

inline const QString SAVE_DIALOG_TITLE = QStringLiteral(u"Сохранить как...");
inline const QString SAVE_DIALOG_FILTER = QStringLiteral(u"Файлы pdf (*.pdf)");

// Results that a command released and journaled: the file written (or the printer), and the
// reason why the journal entry could not be written, if it could not.
struct Released {
    QString path;
    std::optional<QString> journal_failure;
};

// Refuses with an error box when the run or the fields do not allow a report; otherwise asks
// for a file (the dialog adds ".pdf" to a name typed without it; the path it returns is taken
// as it is), remembers its folder in model.save_dir and releases the protocol of `kind`
// (release_protocol) under the wait cursor. A refused target (the loaded export, a folder, a
// device) or a failed write is shown in an error box with its Russian reason.
std::optional<Released> run_report_command(RunModel& model, const QString& operator_text,
                                           const QString& date_text, ReportKind kind,
                                           const UiDialogs& dialogs);

}  // namespace kt
