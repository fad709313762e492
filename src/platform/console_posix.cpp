/*
 * Passes bytes unchanged to a stdio stream, flushing after each write, and finds the file behind
 * standard output through its descriptor.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <QFileInfo>

#include "platform/console.h"

namespace kt {

void use_utf8_console() {}

void set_binary_output(std::FILE*) {}

void write_output(std::FILE* stream, const QByteArray& bytes) {
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
    std::fflush(stream);
}

ConsoleText::~ConsoleText() {
    // Moves what QTextStream still buffers into text, so it must come before text is read.
    flush();
    write_output(stream_, text.toUtf8());
}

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
