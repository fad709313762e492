#pragma once
// What the commands of the results window show: the dialog filters of the files for a lab
// system, the confirmations,
// and the printer set up for a protocol.

#include <QString>

class QPrinter;

namespace kt {

inline const QString CSV_DIALOG_FILTER = QStringLiteral(u"Файлы CSV (*.csv)");
inline const QString HL7_DIALOG_FILTER = QStringLiteral(u"Файлы HL7 (*.hl7)");

// "Файл CSV сохранён: PATH".
QString csv_saved_text(const QString& path);
// "Файл HL7 сохранён: PATH".
QString hl7_saved_text(const QString& path);
// "Изображение сохранено: PATH".
QString image_saved_text(const QString& path);

// Sets `printer` up for a protocol: A4 portrait, and no margins of its own (the protocol keeps
// its margins), at the resolution of the PDF writer.
void prepare_protocol_printer(QPrinter& printer);

}  // namespace kt
