#pragma once
// The date of a run as the windows and the pictures of its curves show it.

#include <QString>

namespace kt {

// A date and time as the file writes it, shown the Russian way ("16.12.2026 09:30") when it
// is an ISO 8601 date or date and time; otherwise as written, hidden characters shown.
QString shown_run_date(const QString& date);

}  // namespace kt
