#pragma once
// What the report commands check before they write a protocol, and the date check.
// QtCore only, so the command-line tool shares it with the window.

#include <QString>
#include <optional>

#include "run_model.h"

namespace kt {

enum class ReportKind { by_sample, all_samples };

inline const QString REPORT_BOX_TITLE = QStringLiteral(u"Сохранить результаты");

// True for a whole text of the form YYYY-M[M]-D[D] naming a real Gregorian date, year > 0.
bool valid_date(const QString& date_str);

// The refusal text of the first failing check, or nothing when the report may be written.
// `operator_text` and `date_text` are the fields as typed; they are trimmed here.
std::optional<QString> report_refusal(const RunModel& model, const QString& operator_text,
                                      const QString& date_text, ReportKind kind);

}  // namespace kt
