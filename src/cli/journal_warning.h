#pragma once
// The tool's side of the journal: an entry that could not be written is a warning on stderr.

#include <QString>
#include <optional>

namespace kt {

// Prints the warning for `reason`, the journal's failure; nothing when there is none.
void warn_journal_failure(const std::optional<QString>& reason);

}  // namespace kt
