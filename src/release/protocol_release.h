#pragma once
// A protocol leaving the program, written to a file or printed, and its journal entry.

#include <QString>
#include <functional>
#include <optional>

#include "model/run_model.h"
#include "release/release_outcome.h"
#include "report/report_checks.h"

namespace kt {

// The journal's name of a protocol kind: "all" or "by-sample".
QString journal_kind(ReportKind kind);

// Checks the run and the fields as typed (report_refusal), writes the protocol of `kind` to
// `path` with the trimmed fields (never over the loaded export, the journal or a file that is
// not a regular one, and replacing a file only once the protocol is whole), then journals it.
ReleaseOutcome release_protocol(RunModel& model, ReportKind kind, const QString& path,
                                const QString& operator_text, const QString& date_text);

// What printing answered: the printer's name (or the file it printed to), nothing when the
// user cancelled, or the Russian reason why the protocol could not be prepared.
struct Printing {
    std::optional<QString> printer = std::nullopt;
    std::optional<QString> failure = std::nullopt;
};

// Checks as release_protocol does, then has `print` print the protocol of `kind` with the
// trimmed fields (the front end owns the print dialog), then journals what was printed.
ReleaseOutcome release_print(RunModel& model, ReportKind kind, const QString& operator_text,
                             const QString& date_text,
                             const std::function<Printing(const ProtocolFields&)>& print);

}  // namespace kt
