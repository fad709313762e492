#include <sys/stat.h>
#include <unistd.h>

#include <QFileInfo>

#include "platform/console.h"

namespace kt {

void use_utf8_console() {}

void set_binary_output(std::FILE*) {}

QString standard_output_file() {
    struct stat st {};
    if (::fstat(STDOUT_FILENO, &st) != 0 || !S_ISREG(st.st_mode)) {
        return QStringLiteral("-");
    }
    // The path of the open descriptor, as the kernel names it.
    const QString path = QFileInfo(QStringLiteral("/proc/self/fd/1")).symLinkTarget();
    return path.isEmpty() ? QStringLiteral("-") : path;
}

}  // namespace kt
