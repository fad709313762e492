/*
 * Carries a run's results out as CSV by two routes and journals what went out. For a file, one
 * call does the checks, the write and the journal entry; for a stream, the caller takes the text,
 * writes it and then asks for the entry.
 */
#include "release/csv_release.h"

#include <QFileInfo>

#include "codes/result_codes.h"
#include "report/report_checks.h"
#include "results/journal.h"
#include "results/results_csv.h"
#include "results/written_file.h"

namespace kt {

std::optional<QString> csv_refusal(const RunModel& model) {
    if (std::optional<QString> refusal = results_refusal(model)) {
        return refusal;
    }
    return results_csv_refusal(model);
}

ReleaseOutcome release_csv(const RunModel& model, const QString& path) {
    if (std::optional<QString> refusal = csv_refusal(model)) {
        return {.failure = std::move(refusal)};
    }
    const QByteArray csv = results_csv(model);
    if (const std::optional<QString> reason = write_file(model, path, WrittenFile::csv, csv)) {
        return {.failure = save_failure_text(path, *reason)};
    }
    // Reached only after a successful write. A journal failure is returned beside released = true,
    // since the file is already in place.
    return {.released = true,
            .journal_failure = journal_csv(model, QFileInfo(path).absoluteFilePath(), csv)};
}

CsvText csv_text(const RunModel& model) {
    // results_refusal is not asked here, so a run whose analysis failed still gets its header.
    if (std::optional<QString> refusal = results_csv_refusal(model)) {
        return {.refusal = std::move(refusal), .csv = {}};
    }
    return {.refusal = std::nullopt, .csv = results_csv(model)};
}

std::optional<QString> journal_csv(const RunModel& model, const QString& target,
                                   const QByteArray& csv) {
    if (model.LAST_ERROR != SUCCESS) {
        return std::nullopt;
    }
    return append_journal(csv_entry(model, target, csv));
}

}  // namespace kt
