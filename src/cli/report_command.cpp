/*
 * Analyses an export and releases a protocol from it, with the obstacle to a release going to
 * stderr as exit code 1, while a failure to journal is only a warning.
 */
#include "cli/report_command.h"

#include "platform/console.h"

#include "cli/journal_warning.h"
#include "cli/terminal_text.h"
#include "release/load_release.h"
#include "release/protocol_release.h"
#include "report/report_fonts.h"

namespace kt {

int run_report(const ReportRequest& request) {
    ConsoleText err(stderr);
    if (!register_report_fonts()) {
        err << QStringLiteral("The report faces could not be registered.\n");
        return 1;
    }
    RunModel model;
    StatusPanes panes;
    // Only a journal failure is handled here; whether the loaded model may become a protocol is
    // left to release_protocol.
    warn_journal_failure(load_and_journal(model, panes, request.file, {},
                                          {.rdml = request.rdml, .curves = nullptr}));
    const ReleaseOutcome outcome = release_protocol(model, request.kind, request.output,
                                                    request.operator_text, request.date_text);
    if (outcome.failure) {
        err << terminal_text(*outcome.failure) << u'\n';
        return 1;
    }
    // The release has succeeded by now, so this warning leaves the exit code at 0.
    warn_journal_failure(outcome.journal_failure);
    return 0;
}

}  // namespace kt
