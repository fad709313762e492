#pragma once
// What both front ends check before they write a protocol, and the date check.

#include <QString>
#include <optional>

#include "model/run_model.h"
#include "report/report_documents.h"

namespace kt {

inline const QString REPORT_BOX_TITLE = QStringLiteral(u"Сохранить результаты");

// The operator and the date that a protocol, its print and their journal entries carry: the
// fields as typed, without the white space around them.
struct ProtocolFields {
    QString operator_name;
    QString date;
};
ProtocolFields protocol_fields(const QString& operator_text, const QString& date_text);

// True for a whole text of the form YYYY-M[M]-D[D] naming a real Gregorian date, year > 0.
bool valid_date(const QString& date_str);

// The refusal of any release of the run's results (a protocol, printing, the CSV) when the last
// load was not analysed successfully.
std::optional<QString> results_refusal(const RunModel& model);

// The refusal text of the first failing check, or nothing when the report may be written.
// `operator_text` and `date_text` are the fields as typed; they are trimmed here.
std::optional<QString> report_refusal(const RunModel& model, const QString& operator_text,
                                      const QString& date_text, ReportKind kind);

}  // namespace kt
