#pragma once
// The export reader: header recognition, data rows, the two verdicts, then load
// consolidation. Returns the stage result of the whole read.

#include <QChar>
#include <QList>
#include <QStringView>

#include "messages/status_sink.h"
#include "model/run_model.h"
#include "model/stage_result.h"

namespace kt {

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
