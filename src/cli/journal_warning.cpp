/*
 * Turns a journal failure into one warning line on stderr; exit codes stay untouched.
 */
#include "cli/journal_warning.h"

#include "platform/console.h"

#include "results/journal.h"

namespace kt {

void warn_journal_failure(const std::optional<QString>& reason) {
    if (reason) {
        ConsoleText(stderr) << QStringLiteral("warning: ") << journal_warning(*reason) << u'\n';
    }
}

}  // namespace kt
