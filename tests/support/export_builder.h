#pragma once
// Builds exports in the 7500 layout, row by row, for tests and benchmarks.

#include <QByteArray>
#include <QList>

namespace kt::test {

// The five cells the reader takes from a row, in the layout's order, as UTF-8.
struct ExportRow {
    QByteArray well, sample, target, dye, cq;
};

// The layout's header row.
ExportRow abi_header_row();

// The row's cells joined by `delimiter`, ending in a line break.
QByteArray export_line(const ExportRow& row, char delimiter = '\t');

// A whole export: the experiment line, an empty line, the header row, then the rows.
QByteArray abi_export(const QList<ExportRow>& rows, const QByteArray& experiment = "test");

}  // namespace kt::test
