#pragma once
// Reading an RDML file through the export reader's row checks, verdicts and consolidation.

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

#include "import/rdml_document.h"
#include "messages/status_sink.h"
#include "model/run_curves.h"
#include "model/run_model.h"
#include "model/stage_result.h"

namespace kt {

// A choice the user made, with the run list it was made from: the load reads it only while
// the file still holds that list.
struct RdmlSelection {
    QList<RdmlRunId> runs;
    RdmlChoice choice;
};

// The runs of the RDML file at `path`, in document order; absent when the file cannot be
// read as RDML (or is no regular file of at most MAX_EXPORT_BYTES), or listing them fails
// in any way (memory included): the load then reports it.
std::optional<QList<RdmlRunId>> rdml_runs(const QString& path);

// The amplification curve of `row` as the reader keeps it, whatever its target and channel:
// well, sample, target and channel as written, the Cq as the row checks read it.
AmplificationCurve rdml_row_curve(const RdmlRow& row);

// Reads the RDML file whose bytes are `file`: the runs of `selection`, or without one the
// only run (or the channel runs of the one plate the file holds). Each data element of
// their reactions is a row of the export reader's row checks, with the second channel
// VIC; the two verdicts and the load consolidation follow. The amplification data of the
// rows go to `curves` when given; model.rdml_choice names what was read. A file that
// cannot be read as RDML, one that needs a choice and got none, or a choice that the file
// no longer offers give DATAFILE_LOAD_ERROR.
StageResult tolvane_rdml_reader(RunModel& model, const WarningSink& warn, const QByteArray& file,
                                const std::optional<RdmlSelection>& selection = std::nullopt,
                                RunCurves* curves = nullptr);

// The same over the rows already taken from the file.
StageResult read_rdml_rows(RunModel& model, const WarningSink& warn, const QList<RdmlRow>& rows,
                           RunCurves* curves = nullptr);

}  // namespace kt
