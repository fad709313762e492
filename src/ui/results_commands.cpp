/*
 * Words the confirmations shown after a file is saved, each with its path in the platform's own
 * separators, and sets up a printer that the caller owns.
 */
#include "ui/results_commands.h"

#include <QDir>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>

#include "report/report_documents.h"

using namespace Qt::StringLiterals;

namespace kt {

// The path goes in by a single arg() call, so a "%1" within it stays as typed.
QString csv_saved_text(const QString& path) {
    return u"Файл CSV сохранён: %1"_s.arg(QDir::toNativeSeparators(path));
}

QString hl7_saved_text(const QString& path) {
    return u"Файл HL7 сохранён: %1"_s.arg(QDir::toNativeSeparators(path));
}

QString image_saved_text(const QString& path) {
    return u"Изображение сохранено: %1"_s.arg(QDir::toNativeSeparators(path));
}

void prepare_protocol_printer(QPrinter& printer) {
    printer.setResolution(PROTOCOL_DEVICE_DPI);
    printer.setFullPage(true);
    // With zero margins, the layout asks for the whole A4 sheet as the paint area.
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                      QMarginsF(0, 0, 0, 0), QPageLayout::Point));
    // Print queues list the job under this name.
    printer.setDocName(u"Протокол"_s);
}

}  // namespace kt
