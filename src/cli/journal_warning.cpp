#include "cli/journal_warning.h"

#include <QTextStream>

#include "platform/console.h"
#include "results/journal.h"

namespace kt {

void journal_or_warn(const QJsonObject& entry) {
    if (const std::optional<QString> reason = append_journal(entry)) {
        QTextStream(stderr) << QStringLiteral("warning: ") << journal_warning(*reason) << u'\n';
    }
}

QString standard_output_target() {
    return standard_output_file();
}

}  // namespace kt
