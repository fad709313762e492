#pragma once
// The commands of the results window: the CSV for a lab system, and printing a protocol.

#include <QByteArray>
#include <QString>
#include <optional>

class QPrinter;

#include "model/run_model.h"
#include "report/report_documents.h"
#include "ui/report_commands.h"
#include "ui/window_dialogs.h"

namespace kt {

inline const QString CSV_DIALOG_FILTER = QStringLiteral(u"Файлы CSV (*.csv)");

// Refuses in an error box, before any dialog, a run whose analysis did not succeed (with the
// save buttons' text) or whose CSV would write two sample names alike. Otherwise asks for a
// file, starting in `folder` (the folder of the loaded export while `folder` is empty), which
// then follows the choice (the dialog adds ".csv" to a name typed without it); and saves the
// run's CSV there as a protocol is saved: never over the loaded export, the journal or a
// non-regular file, and replacing the file only once the whole CSV is written; and journals it
// (release_csv). A refusal or failure is shown in an error box.
std::optional<Released> run_csv_export(RunModel& model, QString& folder, const UiDialogs& dialogs);

// "Файл CSV сохранён: PATH".
QString csv_saved_text(const QString& path);
// "Изображение сохранено: PATH".
QString image_saved_text(const QString& path);

// Sets `printer` up for a protocol: A4 portrait, and no margins of its own (the protocol keeps
// its margins), at the resolution of the PDF writer.
void prepare_protocol_printer(QPrinter& printer);

// Runs the save buttons' checks, in their order and with their error boxes; then shows the
// protocol of `kind` in the print preview, laid out as the PDF writer lays it out, and journals
// what the user printed (release_print): the printer's name (or the file it printed to).
std::optional<Released> run_print_command(RunModel& model, const QString& operator_text,
                                          const QString& date_text, ReportKind kind,
                                          const UiDialogs& dialogs);

}  // namespace kt
