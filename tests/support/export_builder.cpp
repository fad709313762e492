/*
 * Builds a tab-separated export in memory; the header row goes through the same export_line as the
 * data, which keeps their cells in one order. Cells are joined unquoted, so none may contain the
 * delimiter.
 */
#include "support/export_builder.h"

namespace kt::test {

ExportRow abi_header_row() {
    return {"Well", "Sample Name", "Target Name", "Reporter", "Cq"};
}

QByteArray export_line(const ExportRow& row, char delimiter) {
    return QByteArrayList{row.well, row.sample, row.target, row.dye, row.cq}.join(delimiter) + '\n';
}

QByteArray abi_export(const QList<ExportRow>& rows, const QByteArray& experiment) {
    QByteArray text = "* Experiment Name = " + experiment + "\n\n" + export_line(abi_header_row());
    for (const ExportRow& row : rows) {
        text += export_line(row);
    }
    return text;
}

}  // namespace kt::test
