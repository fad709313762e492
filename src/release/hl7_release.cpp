/*
 * Turns a run into HL7 messages for a file or a stream, the journal entry following the output.
 * The file route checks, builds, writes and journals in one call; the stream route leaves the
 * writing, and the later journaling call, to its caller.
 */
#include "release/hl7_release.h"

#include <QFileInfo>

#include "codes/result_codes.h"
#include "report/report_checks.h"
#include "results/hl7_results.h"
#include "results/journal.h"
#include "results/written_file.h"

namespace kt {

std::optional<QString> hl7_export_refusal(const RunModel& model) {
    if (std::optional<QString> refusal = results_refusal(model)) {
        return refusal;
    }
    return hl7_refusal(model);
}

ReleaseOutcome release_hl7(const RunModel& model, const QString& path, const QDateTime& time) {
    if (std::optional<QString> refusal = hl7_export_refusal(model)) {
        return {.failure = std::move(refusal)};
    }
    // Built once, so the file and the journal entry are given the same bytes.
    const QByteArray hl7 = hl7_messages(model, time);
    if (const std::optional<QString> reason = write_file(model, path, WrittenFile::hl7, hl7)) {
        return {.failure = save_failure_text(path, *reason)};
    }
    return {.released = true,
            .journal_failure = journal_hl7(model, QFileInfo(path).absoluteFilePath(), hl7)};
}

Hl7Text hl7_text(const RunModel& model, const QDateTime& time) {
    if (std::optional<QString> refusal = hl7_refusal(model)) {
        return {.refusal = std::move(refusal), .hl7 = {}};
    }
    return {.refusal = std::nullopt, .hl7 = hl7_messages(model, time)};
}

std::optional<QString> journal_hl7(const RunModel& model, const QString& target,
                                   const QByteArray& hl7) {
    // Keeps a failed run out of the journal. The empty answer then means that there was nothing to
    // journal, not that an entry was written.
    if (model.LAST_ERROR != SUCCESS) {
        return std::nullopt;
    }
    return append_journal(hl7_entry(model, target, hl7));
}

}  // namespace kt
