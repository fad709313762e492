#pragma once
// The CSV for a lab system leaving the program, and its journal entry.

#include <QByteArray>
#include <QString>
#include <optional>

#include "model/run_model.h"
#include "release/release_outcome.h"

namespace kt {

// The refusal of the run's CSV before anything is asked: the analysis did not succeed, or two
// sample names would be written alike.
std::optional<QString> csv_refusal(const RunModel& model);

// Checks as csv_refusal() does, writes the run's CSV to `path` as every file of the program
// is written (never over the loaded export, the journal or a file that is not a regular one,
// replacing a file only once the whole CSV is written), then journals it under the absolute
// path.
ReleaseOutcome release_csv(const RunModel& model, const QString& path);

// The run's CSV for a stream (the tool's standard output), or the refusal; `journal_csv`
// then journals what was written to `target`, once it is written. The CSV of a run whose
// analysis did not succeed holds the header alone and releases nothing: it is not journaled.
struct CsvText {
    std::optional<QString> refusal = std::nullopt;
    QByteArray csv;
};
CsvText csv_text(const RunModel& model);
std::optional<QString> journal_csv(const RunModel& model, const QString& target,
                                   const QByteArray& csv);

}  // namespace kt
