#pragma once
// Finding the header line of an export: layout markers and the five column positions.

#include <QChar>
#include <QList>
#include <QString>
#include <QStringView>
#include <array>

#include "model/run_model.h"

namespace kt {

enum ExportColumn : int { COLUMN_ID, COLUMN_DYE, COLUMN_SAMPLE, COLUMN_TARGET, COLUMN_CQ };
inline constexpr int EXPORT_COLUMN_COUNT = 5;
// A header line has at least this many fields, so every data line has too.
inline constexpr qsizetype MIN_HEADER_FIELDS = 5;
using ColumnPositions = std::array<qsizetype, EXPORT_COLUMN_COUNT>;

struct ExportHeader {
    // Field position of each column, -1 while not found. Positions found on a rejected
    // candidate line that carried a layout marker stay for the later candidates.
    ColumnPositions data_fields_position_dict{-1, -1, -1, -1, -1};
    qsizetype header_line = -1;  // index of the accepted header line; -1 when there is none
    qsizetype HOW_MUCH_FIELDS = 0;
    ExportLayout layout = ExportLayout::unknown;  // by the marker of the accepted line

    bool found() const { return header_line >= 0; }
};

// Scans the lines from the start. Sets model.HEX whenever a layout marker is recognised.
ExportHeader scan_export_header(RunModel& model, const QList<QStringView>& lines, QChar delimiter);

// What the lines above the table (those before the first line of at least MIN_HEADER_FIELDS
// fields) say of the instrument, the experiment and the run date: "Key = Value" lines, with or
// without a leading "*", and "Key<delimiter>Value" lines, keys in any letter case. The first
// line of a kind wins; a run's end time wins over its start time.
ExportRunInfo read_export_run_info(QStringView text, QChar delimiter);

// The `value` of code 52: the descriptions of the five required columns.
QString required_columns_description();

}  // namespace kt
