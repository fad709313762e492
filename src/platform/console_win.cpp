/*
 * Writes UTF-8 text to a console or a redirected stream, and names the file that standard output
 * leads to. write_output takes the console path only if the handle has a console mode; ConsoleText
 * gathers text and sends it there on destruction. The stream is flushed before its mode changes or
 * the console is written directly, so earlier output keeps its place.
 */
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <QDir>
#include <algorithm>

#include "platform/console.h"

namespace kt {

void use_utf8_console() {
    ::SetConsoleOutputCP(CP_UTF8);
}

void set_binary_output(std::FILE* stream) {
    std::fflush(stream);
    ::_setmode(::_fileno(stream), _O_BINARY);
}

void write_output(std::FILE* stream, const QByteArray& bytes) {
    std::fflush(stream);
    const HANDLE handle = reinterpret_cast<HANDLE>(::_get_osfhandle(::_fileno(stream)));
    DWORD mode = 0;
    if (handle == INVALID_HANDLE_VALUE || !::GetConsoleMode(handle, &mode)) {
        std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
        std::fflush(stream);
        return;
    }
    const std::wstring text = QString::fromUtf8(bytes).toStdWString();
    // In pieces, as some consoles take no more than a few kilobytes in one call.
    constexpr std::size_t PIECE = 8192;
    for (std::size_t at = 0; at < text.size();) {
        DWORD written = 0;
        const DWORD n = static_cast<DWORD>(std::min(PIECE, text.size() - at));
        if (!::WriteConsoleW(handle, text.data() + at, n, &written, nullptr) || written == 0) {
            return;
        }
        // Advances by what the console took, not by n: 10000 units go out as 8192 and then 1808.
        at += written;
    }
}

ConsoleText::~ConsoleText() {
    flush();
    write_output(stream_, text.toUtf8());
}

QString standard_output_file() {
    const HANDLE out = ::GetStdHandle(STD_OUTPUT_HANDLE);
    if (out == INVALID_HANDLE_VALUE || out == nullptr || ::GetFileType(out) != FILE_TYPE_DISK) {
        return QStringLiteral("-");
    }
    wchar_t name[32768];
    const DWORD n = ::GetFinalPathNameByHandleW(out, name, 32768, FILE_NAME_NORMALIZED);
    // On success n leaves out the closing null; for a buffer too small it is the size needed.
    if (n == 0 || n >= 32768) {
        return QStringLiteral("-");
    }
    QString path = QString::fromWCharArray(name, static_cast<qsizetype>(n));
    // Tested first, because the shorter prefix matches it too: \\?\UNC\srv\share becomes
    // \\srv\share, and \\?\C:\a becomes C:\a.
    if (path.startsWith(QStringLiteral("\\\\?\\UNC\\"))) {
        path = QStringLiteral("\\\\") + path.mid(8);
    } else if (path.startsWith(QStringLiteral("\\\\?\\"))) {
        path = path.mid(4);
    }
    // The form of every other path in the journal: Qt's, with forward slashes.
    return QDir::fromNativeSeparators(path);
}

}  // namespace kt
