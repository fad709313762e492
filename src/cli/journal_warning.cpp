#include "cli/journal_warning.h"

#include <sys/stat.h>
#include <unistd.h>
#include <QFileInfo>
#include <QTextStream>

#include "results/journal.h"

namespace kt {

void journal_or_warn(const QJsonObject& entry) {
    if (const std::optional<QString> reason = append_journal(entry)) {
        QTextStream(stderr) << QStringLiteral("warning: ") << journal_warning(*reason) << u'\n';
    }
}

QString standard_output_target() {
    struct stat st {};
    if (::fstat(STDOUT_FILENO, &st) != 0 || !S_ISREG(st.st_mode)) {
        return QStringLiteral("-");
    }
    // The path of the open descriptor, as the kernel names it.
    const QString path = QFileInfo(QStringLiteral("/proc/self/fd/1")).symLinkTarget();
    return path.isEmpty() ? QStringLiteral("-") : path;
}

}  // namespace kt
