#include "ui/results_commands.h"

#include <QDir>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>

#include "report/report_checks.h"
#include "results/results_csv.h"
#include "results/written_file.h"
#include "ui/report_commands.h"

using namespace Qt::StringLiterals;

namespace kt {

QString csv_saved_text(const QString& path) {
    return u"Файл CSV сохранён: %1"_s.arg(QDir::toNativeSeparators(path));
}

QString image_saved_text(const QString& path) {
    return u"Изображение сохранено: %1"_s.arg(QDir::toNativeSeparators(path));
}

std::optional<CsvExport> run_csv_export(RunModel& model, QString& folder,
                                        const UiDialogs& dialogs) {
    std::optional<QString> refusal = results_refusal(model);
    if (!refusal) {
        refusal = results_csv_refusal(model);
    }
    if (refusal) {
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
    const QByteArray csv = results_csv(model);
    if (const std::optional<QString> reason = write_file(model, path, WrittenFile::csv, csv)) {
        dialogs.show_error(REPORT_BOX_TITLE, save_failure_text(path, *reason));
        return std::nullopt;
    }
    return CsvExport{path, csv};
}

void prepare_protocol_printer(QPrinter& printer) {
    printer.setResolution(PROTOCOL_DEVICE_DPI);
    printer.setFullPage(true);
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                      QMarginsF(0, 0, 0, 0), QPageLayout::Point));
    printer.setDocName(u"Протокол"_s);
}

std::optional<QString> run_print_command(RunModel& model, const QString& operator_text,
                                         const QString& date_text, ReportKind kind,
                                         const UiDialogs& dialogs) {
    if (const std::optional<QString> refusal =
            report_refusal(model, operator_text, date_text, kind)) {
        dialogs.show_error(REPORT_BOX_TITLE, *refusal);
        return std::nullopt;
    }
    const QString operator_name = operator_text.trimmed();
    const QString date = date_text.trimmed();
    QPrinter printer(QPrinter::HighResolution);
    prepare_protocol_printer(printer);
    std::optional<QString> failure;
    const bool printed = dialogs.print_preview(printer, [&](QPrinter* target) {
        const WriteOutcome painted = paint_protocol(model, kind, operator_name, date, *target);
        if (!painted.ok) {
            failure = painted.error;
        }
    });
    if (failure) {
        dialogs.show_error(REPORT_BOX_TITLE,
                           u"Не удалось подготовить протокол к печати: "_s + *failure);
        return std::nullopt;
    }
    if (!printed) {
        return std::nullopt;
    }
    return printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName()
                                                         : printer.printerName();
}

}  // namespace kt
