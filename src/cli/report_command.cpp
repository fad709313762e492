#include "report_command.h"

#include <QTextStream>

#include "pipeline.h"
#include "report_documents.h"
#include "report_fonts.h"

namespace kt {

int run_report(const ReportRequest& request) {
    QTextStream err(stderr);
    if (!register_report_fonts()) {
        err << QStringLiteral("The report faces could not be registered.\n");
        return 1;
    }
    RunModel model;
    StatusPanes panes;
    load_file(model, panes, request.file);

    if (const std::optional<QString> refusal =
            report_refusal(model, request.operator_text, request.date_text, request.kind)) {
        err << *refusal << u'\n';
        return 1;
    }
    const QString op = request.operator_text.trimmed();
    const QString date = request.date_text.trimmed();
    const WriteOutcome outcome =
        request.kind == ReportKind::by_sample
            ? write_result_by_sample_to_pdf(model, request.output, op, date)
            : write_result_to_pdf(model, request.output, op, date);
    if (!outcome.ok) {
        err << request.output << QStringLiteral(": ") << outcome.error << u'\n';
        return 1;
    }
    return 0;
}

}  // namespace kt
