/*
 * Releases a protocol to a file or through the caller's print function, in the same order both
 * times: check the fields as typed, take their trimmed form, produce the output, then journal it.
 * A refusal or a failed output ends the call before the journal is touched, so an entry is made
 * only for a protocol that left the program.
 */
#include "release/protocol_release.h"

#include "report/report_documents.h"
#include "results/journal.h"
#include "results/written_file.h"

using namespace Qt::StringLiterals;

namespace kt {

QString journal_kind(ReportKind kind) {
    return kind == ReportKind::by_sample ? u"by-sample"_s : u"all"_s;
}

ReleaseOutcome release_protocol(RunModel& model, ReportKind kind, const QString& path,
                                const QString& operator_text, const QString& date_text) {
    if (std::optional<QString> refusal = report_refusal(model, operator_text, date_text, kind)) {
        return {.failure = std::move(refusal)};
    }
    const ProtocolFields fields = protocol_fields(operator_text, date_text);
    const WriteOutcome written = write_report(model, kind, path, fields.operator_name, fields.date);
    if (!written.ok) {
        return {.failure = save_failure_text(path, written.error)};
    }
    // The entry takes the bytes that write_report gave back, not a second rendering of the
    // protocol.
    return {
        .released = true,
        .journal_failure = append_journal(protocol_entry(
            model, journal_kind(kind), path, written.bytes, fields.operator_name, fields.date))};
}

ReleaseOutcome release_print(RunModel& model, ReportKind kind, const QString& operator_text,
                             const QString& date_text,
                             const std::function<Printing(const ProtocolFields&)>& print) {
    if (std::optional<QString> refusal = report_refusal(model, operator_text, date_text, kind)) {
        return {.failure = std::move(refusal)};
    }
    const ProtocolFields fields = protocol_fields(operator_text, date_text);
    const Printing printed = print(fields);
    // Looked at before the printer, so an answer that holds both counts as a failure.
    if (printed.failure) {
        return {.failure = u"Не удалось подготовить протокол к печати: "_s + *printed.failure};
    }
    if (!printed.printer) {
        // The user cancelled: the default outcome has neither failure nor released set, and no
        // entry is made.
        return {};
    }
    return {.released = true,
            .journal_failure = append_journal(print_entry(
                model, journal_kind(kind), *printed.printer, fields.operator_name, fields.date))};
}

}  // namespace kt
