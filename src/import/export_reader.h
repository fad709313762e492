#pragma once
// The export reader: header recognition, data rows, the two verdicts, then load
// consolidation. Returns the stage result of the whole read.

#include <QChar>
#include <QList>
#include <QStringView>
#include <optional>
#include <set>
#include <unordered_map>

#include "messages/status_sink.h"
#include "model/run_model.h"
#include "model/stage_result.h"

namespace kt {

// One data row as the row checks read it: the five cells, each trimmed of white space.
struct ExportRow {
    QStringView well;
    QStringView sample;
    QStringView target;
    QStringView dye;
    QStringView cq;
};

// What the rows of one read collect besides the well store, for the verdicts after them.
struct ExportRowSets {
    std::set<QString> not_our_target_set;
    TargetSet wrong_target_channel_set;
    std::set<QString> pure_wells_set;
    // An export repeats a handful of target texts on every row: each is normalised once.
    std::unordered_map<QString, std::optional<QString>, TextHash, std::equal_to<>> target_keys;
};

// The name under which a non-empty sample cell is stored: "NTC" or "PKO" for the controls
// in any letter case, any other name as written.
QStringView stored_sample_name(QStringView cell);

// Checks one row (well id, dye, Cq, target) and stores it in the well store. Returns a
// result only when the row stops the read. model.HEX must be set before the first row.
std::optional<StageResult> read_export_row(RunModel& model, ExportRowSets& sets,
                                           const ExportRow& row);

// After the last row: the two verdicts (unknown target names, wrong channels), then the
// load consolidation. Returns the stage result of the whole read.
StageResult finish_export_rows(RunModel& model, const WarningSink& warn, const ExportRowSets& sets);

// The fewest fields of a line that the reader acts on: a header has at least five, and a
// well's row of any shape reaches two positions, its well and its dye. Shorter lines
// (blank lines, titles) may be left out before the read.
inline constexpr qsizetype MIN_READ_FIELDS = 2;

// Reads the decoded lines of an export, views into a decoded text that outlives the call,
// handing each warning given on the way to `warn`. A data line too short for a column
// position left by an earlier rejected header candidate is a read failure: the result's
// error is then DATAFILE_LOAD_ERROR, which the pipeline handles as a failure of the
// guarded read.
StageResult tolvane_csv_reader(RunModel& model, const WarningSink& warn,
                               const QList<QStringView>& lines, QChar delimiter = u',');

}  // namespace kt
