/*
 * Appends an entry to the journal and turns a failure into a warning on stderr, so the caller
 * carries on.
 */
#include "cli/journal_warning.h"

#include <QTextStream>

#include "results/journal.h"

namespace kt {

void journal_or_warn(const QJsonObject& entry) {
    if (const std::optional<QString> reason = append_journal(entry)) {
        QTextStream(stderr) << QStringLiteral("warning: ") << journal_warning(*reason) << u'\n';
    }
}

}  // namespace kt
