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

// The runs of the RDML file at `path`, in document order; absent when the file cannot be
// read as RDML (or is no regular file of at most MAX_EXPORT_BYTES).
std::optional<QList<RdmlRunId>> rdml_runs(const QString& path);

// Reads run `run` ("EXPERIMENT/RUN"; empty for a file of one run) of the RDML file whose
// bytes are `file`: each data element of its reactions is a row of the export reader's row checks,
// with the second channel VIC; the two verdicts and the load consolidation follow. The
// amplification data of the rows go to `curves` when given. A file that cannot be read
// as RDML, several runs with none chosen, or a run that is not there give
// DATAFILE_LOAD_ERROR.
StageResult tolvane_rdml_reader(RunModel& model, const WarningSink& warn, const QByteArray& file,
                                const QString& run = {}, RunCurves* curves = nullptr);

// The same over the rows already taken from the file.
StageResult read_rdml_rows(RunModel& model, const WarningSink& warn, const QList<RdmlRow>& rows,
                           RunCurves* curves = nullptr);

}  // namespace kt
