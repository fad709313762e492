#pragma once
// The HL7 messages for a lab system leaving the program, and their journal entry.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>

#include "model/run_model.h"
#include "release/release_outcome.h"

namespace kt {

// The refusal of the run's messages before anything is asked: the analysis did not succeed,
// or two sample names would be written alike.
std::optional<QString> hl7_export_refusal(const RunModel& model);

// Checks as hl7_export_refusal() does, writes the run's messages made at `time` to `path` as
// every file of the program is written, then journals them under the absolute path.
ReleaseOutcome release_hl7(const RunModel& model, const QString& path, const QDateTime& time);

// The run's messages made at `time` for a stream (the tool's standard output), or the refusal;
// `journal_hl7` then journals what was written to `target`, once it is written. A run whose
// analysis did not succeed has no messages, and nothing is journaled.
struct Hl7Text {
    std::optional<QString> refusal = std::nullopt;
    QByteArray hl7;
};
Hl7Text hl7_text(const RunModel& model, const QDateTime& time);
std::optional<QString> journal_hl7(const RunModel& model, const QString& target,
                                   const QByteArray& hl7);

}  // namespace kt
