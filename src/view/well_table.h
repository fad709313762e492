#pragma once
// The table of the shown wells, one row per well and channel: its well, sample, target,
// channel, Cq, ΔCq and status, as the results window lists them and copies them to the
// clipboard, decided apart from any window.
//
// ΔCq is the value the calls are made on: a research target's Cq minus the same sample's
// mean Cq of target O (the PKO's too); target O, the internal control, the NTC and a well
// without a Cq have none. The status is the well's call, the control's QC code, or the step
// that took the well out of the analysis. Numbers carry the Russian decimal comma.

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "model/run_model.h"

namespace kt {

enum class WellColumn { well, sample, target, channel, cq, dcq, status };
inline constexpr int WELL_COLUMN_COUNT = 7;

// The columns' headers, in WellColumn's order.
QString well_column_title(WellColumn column);

struct WellRow {
    QString well;     // "A1"
    QString sample;   // exactly as read
    QString target;   // the target's label
    QString channel;  // "FAM", or the run's second channel
    std::optional<double> cq;
    std::optional<double> dcq;
    QString status;
    bool control = false;  // a PKO's or NTC's well
};

// The rows of `wells` (plate positions as "A1"), in the order given, FAM before the second
// channel; wells the run does not hold give none. `calls_shown` is false for a run whose
// analysis stopped: its wells give no call.
QList<WellRow> well_rows(const RunModel& model, const QStringList& wells, bool calls_shown);

// A cell's text as shown and copied: names with hidden characters as visible escapes, numbers
// with two decimals and a comma, nothing for a missing number.
QString well_cell_text(const WellRow& row, WellColumn column);

// Sorts `rows` by `column`, stably: wells by plate position (A1, A2, … A10), numbers by value,
// texts alphabetically whatever the letter case; rows without a number last either way.
void sort_well_rows(QList<WellRow>& rows, WellColumn column, Qt::SortOrder order);

// The headers and `rows` as tab-separated lines (CRLF ends), as a spreadsheet takes them
// pasted: a text it would run as a formula is kept as text.
QString well_rows_tsv(const QList<WellRow>& rows);

}  // namespace kt
