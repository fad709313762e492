#include "support/poppler.h"

#include <QFileInfo>
#include <QProcess>

#ifdef _WIN32
#include <windows.h>
#endif

using namespace Qt::StringLiterals;

namespace kt::test {

namespace {

#ifdef _WIN32
// Wine's own export: the Linux path of a Windows one. Absent on Windows itself.
using UnixFileName = char*(__cdecl*)(const wchar_t*);

UnixFileName unix_file_name() {
    const HMODULE kernel = ::GetModuleHandleW(L"kernel32.dll");
    return kernel ? reinterpret_cast<UnixFileName>(reinterpret_cast<void*>(
                        ::GetProcAddress(kernel, "wine_get_unix_file_name")))
                  : nullptr;
}
#endif

QString program(const QString& tool) {
#ifdef _WIN32
    return u"Z:/usr/bin/"_s + tool;
#else
    return tool;
#endif
}

}  // namespace

bool poppler_available() {
#ifdef _WIN32
    return unix_file_name() != nullptr;
#else
    return true;
#endif
}

QString poppler_path(const QString& path) {
#ifdef _WIN32
    const UnixFileName convert = unix_file_name();
    if (!convert) {
        return path;
    }
    const std::wstring wide =
        QFileInfo(path).absoluteFilePath().replace(u'/', u'\\').toStdWString();
    char* unix_path = convert(wide.c_str());
    if (!unix_path) {
        return path;
    }
    const QString out = QString::fromUtf8(unix_path);
    ::HeapFree(::GetProcessHeap(), 0, unix_path);
    return out;
#else
    return path;
#endif
}

QString poppler_output(const QString& tool, const QStringList& arguments) {
    QStringList mapped;
    for (const QString& argument : arguments) {
        // Options and page numbers pass as they are; "-" is standard output.
        const bool path =
            !argument.startsWith(u'-') && (argument.contains(u'/') || argument.contains(u'\\'));
        mapped.append(path ? poppler_path(argument) : argument);
    }
    QProcess process;
    process.start(program(tool), mapped);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString pdf_layout_text(const QString& path) {
    return poppler_output(u"pdftotext"_s, {u"-layout"_s, path, u"-"_s});
}

}  // namespace kt::test
