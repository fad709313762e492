#include "support/poppler.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>

#ifdef _WIN32
#include <windows.h>
#endif

using namespace Qt::StringLiterals;

namespace kt::test {

namespace {

constexpr int TOOL_TIMEOUT_MS = 60000;

void report_failure(const QString& command, const QString& reason, const QByteArray& errors) {
    // The caller's assertion fails on the empty text; this says why.
    std::fprintf(stderr, "%s: %s\n%s\n", qPrintable(command), qPrintable(reason),
                 errors.constData());
}

#ifdef _WIN32
// Wine's own export: the Linux path of a Windows one. Absent on Windows itself.
using UnixFileName = char*(__cdecl*)(const wchar_t*);

UnixFileName unix_file_name() {
    const HMODULE kernel = ::GetModuleHandleW(L"kernel32.dll");
    return kernel ? reinterpret_cast<UnixFileName>(reinterpret_cast<void*>(
                        ::GetProcAddress(kernel, "wine_get_unix_file_name")))
                  : nullptr;
}

QString shell_quoted(const QString& word) {
    QString quoted = word;
    quoted.replace(u"'"_s, u"'\\''"_s);
    return u'\'' + quoted + u'\'';
}

QByteArray read_all(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Wine starts a Linux program, but the handle it returns never signals its end and its
// standard streams are not the pipes given to it. So the tool runs under the Linux shell,
// which writes the output into files and, last, the exit code under its final name.
QString run_under_wine(const QString& tool, const QStringList& arguments) {
    QTemporaryDir dir;
    const QString out = dir.filePath(u"out"_s);
    const QString err = dir.filePath(u"err"_s);
    const QString code = dir.filePath(u"code"_s);
    QStringList words{tool};
    for (const QString& argument : arguments) {
        words.append(shell_quoted(argument));
    }
    const QString code_unix = poppler_path(code);
    const QString script = words.join(u' ') + u" >"_s + shell_quoted(poppler_path(out)) + u" 2>"_s +
                           shell_quoted(poppler_path(err)) + u"; echo $? >"_s +
                           shell_quoted(code_unix + u".part"_s) + u" && mv "_s +
                           shell_quoted(code_unix + u".part"_s) + u' ' + shell_quoted(code_unix);
    const QString command = tool + u' ' + arguments.join(u' ');
    if (!QProcess::startDetached(u"Z:/bin/sh"_s, {u"-c"_s, script})) {
        report_failure(command, u"the Linux shell did not start"_s, {});
        return {};
    }
    const QDeadlineTimer deadline(TOOL_TIMEOUT_MS);
    while (!QFileInfo::exists(code)) {
        if (deadline.hasExpired()) {
            report_failure(command, u"no answer within the time allowed"_s, {});
            return {};
        }
        QThread::msleep(10);
    }
    if (read_all(code).trimmed() != "0") {
        report_failure(command, u"exit code "_s + QString::fromLatin1(read_all(code).trimmed()),
                       read_all(err));
        return {};
    }
    return QString::fromUtf8(read_all(out));
}
#endif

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
#ifdef _WIN32
    return run_under_wine(tool, mapped);
#else
    QProcess process;
    process.start(tool, mapped);
    if (!process.waitForFinished(TOOL_TIMEOUT_MS) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        report_failure(
            tool + u' ' + mapped.join(u' '),
            process.errorString() + u", exit code "_s + QString::number(process.exitCode()),
            process.readAllStandardError());
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
#endif
}

QString pdf_layout_text(const QString& path) {
    return poppler_output(u"pdftotext"_s, {u"-layout"_s, path, u"-"_s});
}

}  // namespace kt::test
