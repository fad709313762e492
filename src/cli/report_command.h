#pragma once
// `report`: analyse an export, then write a protocol after the report commands' checks.

#include <QString>
#include <optional>

#include "import/rdml_reader.h"
#include "report/report_checks.h"

namespace kt {

struct ReportRequest {
    QString file;
    QString operator_text;
    QString date_text;
    ReportKind kind = ReportKind::all_samples;
    QString output;
    std::optional<RdmlSelection> rdml;  // the choice from an RDML file of several runs
};

// Exit code: 0 when the protocol was written, 1 when the analysis or a check refused or the
// write failed (the reason goes to stderr). Needs a QGuiApplication.
int run_report(const ReportRequest& request);

}  // namespace kt
