/*
 * Sets up the Windows console and finds the file behind standard output.
 */
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <QDir>

#include "platform/console.h"

namespace kt {

void use_utf8_console() {
    ::SetConsoleOutputCP(CP_UTF8);
}

void set_binary_output(std::FILE* stream) {
    // Text still in the buffer has to go out under the old mode before the switch.
    std::fflush(stream);
    ::_setmode(::_fileno(stream), _O_BINARY);
}

QString standard_output_file() {
    const HANDLE out = ::GetStdHandle(STD_OUTPUT_HANDLE);
    if (out == INVALID_HANDLE_VALUE || out == nullptr || ::GetFileType(out) != FILE_TYPE_DISK) {
        return QStringLiteral("-");
    }
    wchar_t name[32768];
    const DWORD n = ::GetFinalPathNameByHandleW(out, name, 32768, FILE_NAME_NORMALIZED);
    // A result of the buffer's size or more means that the path did not fit.
    if (n == 0 || n >= 32768) {
        return QStringLiteral("-");
    }
    QString path = QString::fromWCharArray(name, static_cast<qsizetype>(n));
    // This must be tested before the shorter prefix, which it also begins with: \\?\UNC\srv\dir
    // becomes \\srv\dir, and \\?\C:\a becomes C:\a.
    if (path.startsWith(QStringLiteral("\\\\?\\UNC\\"))) {
        path = QStringLiteral("\\\\") + path.mid(8);
    } else if (path.startsWith(QStringLiteral("\\\\?\\"))) {
        path = path.mid(4);
    }
    // The form of every other path in the journal: Qt's, with forward slashes.
    return QDir::fromNativeSeparators(path);
}

}  // namespace kt
