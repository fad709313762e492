#include "ui/results_commands.h"

#include <QDir>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>

#include "release/csv_release.h"
#include "release/protocol_release.h"
#include "report/report_checks.h"

using namespace Qt::StringLiterals;

namespace kt {

QString csv_saved_text(const QString& path) {
    return u"Файл CSV сохранён: %1"_s.arg(QDir::toNativeSeparators(path));
}

QString image_saved_text(const QString& path) {
    return u"Изображение сохранено: %1"_s.arg(QDir::toNativeSeparators(path));
}

std::optional<Released> run_csv_export(RunModel& model, QString& folder, const UiDialogs& dialogs) {
    if (const std::optional<QString> refusal = csv_refusal(model)) {
        dialogs.show_error(REPORT_BOX_TITLE, *refusal);
        return std::nullopt;
    }
    const QString start = !folder.isEmpty()             ? folder
                          : model.loaded_file.isEmpty() ? u"./"_s
                                                        : folder_of(model.loaded_file);
    const QString path = dialogs.save_file(SAVE_DIALOG_TITLE, start, CSV_DIALOG_FILTER);
    if (path.isEmpty()) {
        return std::nullopt;
    }
    folder = folder_of(path);
    const ReleaseOutcome outcome = release_csv(model, path);
    if (outcome.failure) {
        dialogs.show_error(REPORT_BOX_TITLE, *outcome.failure);
        return std::nullopt;
    }
    return Released{path, outcome.journal_failure};
}

void prepare_protocol_printer(QPrinter& printer) {
    printer.setResolution(PROTOCOL_DEVICE_DPI);
    printer.setFullPage(true);
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                      QMarginsF(0, 0, 0, 0), QPageLayout::Point));
    printer.setDocName(u"Протокол"_s);
}

std::optional<Released> run_print_command(RunModel& model, const QString& operator_text,
                                          const QString& date_text, ReportKind kind,
                                          const UiDialogs& dialogs) {
    if (const std::optional<QString> refusal =
            report_refusal(model, operator_text, date_text, kind)) {
        dialogs.show_error(REPORT_BOX_TITLE, *refusal);
        return std::nullopt;
    }
    QString printer_name;
    const ReleaseOutcome outcome =
        release_print(model, kind, operator_text, date_text, [&](const ProtocolFields& fields) {
            QPrinter printer(QPrinter::HighResolution);
            prepare_protocol_printer(printer);
            Printing printing;
            const bool printed = dialogs.print_preview(printer, [&](QPrinter* target) {
                const WriteOutcome painted =
                    paint_protocol(model, kind, fields.operator_name, fields.date, *target);
                if (!painted.ok) {
                    printing.failure = painted.error;
                }
            });
            if (printed && !printing.failure) {
                printer_name = printer.outputFormat() == QPrinter::PdfFormat
                                   ? printer.outputFileName()
                                   : printer.printerName();
                printing.printer = printer_name;
            }
            return printing;
        });
    if (outcome.failure) {
        dialogs.show_error(REPORT_BOX_TITLE, *outcome.failure);
    }
    if (!outcome.released) {
        return std::nullopt;
    }
    return Released{printer_name, outcome.journal_failure};
}

}  // namespace kt
