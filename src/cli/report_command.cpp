#include "cli/report_command.h"

#include <QTextStream>

#include "analysis/pipeline.h"
#include "cli/journal_warning.h"
#include "cli/terminal_text.h"
#include "results/written_file.h"
#include "report/report_documents.h"
#include "report/report_fonts.h"
#include "results/journal.h"

namespace kt {

int run_report(const ReportRequest& request) {
    QTextStream err(stderr);
    if (!register_report_fonts()) {
        err << QStringLiteral("The report faces could not be registered.\n");
        return 1;
    }
    RunModel model;
    StatusPanes panes;
    load_file(model, panes, request.file, {}, {.rdml = request.rdml, .curves = nullptr});
    journal_or_warn(load_entry(model, request.file));

    if (const std::optional<QString> refusal =
            report_refusal(model, request.operator_text, request.date_text, request.kind)) {
        err << *refusal << u'\n';
        return 1;
    }
    const WriteOutcome outcome =
        write_report(model, request.kind, request.output, request.operator_text.trimmed(),
                     request.date_text.trimmed());
    if (!outcome.ok) {
        err << terminal_text(save_failure_text(request.output, outcome.error)) << u'\n';
        return 1;
    }
    journal_or_warn(protocol_entry(
        model,
        request.kind == ReportKind::by_sample ? QStringLiteral("by-sample") : QStringLiteral("all"),
        request.output, request.operator_text.trimmed(), request.date_text.trimmed()));
    return 0;
}

}  // namespace kt
