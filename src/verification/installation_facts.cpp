/*
 * Collects the texts that identify an installation: build, library versions, system, account, time
 * and digests of the executables. installation_facts() fills them in one pass, and a value the
 * system does not give is replaced by a readable text rather than left empty. The executables are
 * looked for in the folder of the running one.
 */
#include "verification/installation_facts.h"

#include <zlib.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSysInfo>

#include "platform/account_name.h"
#include "results/journal.h"
#include "version/version.h"

using namespace Qt::StringLiterals;

namespace kt {

namespace {

// The bracket opened here is closed by the caller, after the version known at build time.
const QString AT_RUN_TIME = u" (во время работы; при сборке "_s;
const QString AS_BUILT = u" (при сборке)"_s;
const QString UNNAMED = u"не определено"_s;

// Trimming serves the test only; a text that is not blank is returned with its spaces.
QString or_unnamed(const QString& text) {
    return text.trimmed().isEmpty() ? UNNAMED : text;
}

// The window's and the tool's executables, as they lie beside the running one.
NamedTexts executable_digests() {
    const QString running = QCoreApplication::applicationFilePath();
    const QFileInfo info(running);
    // Gives the other executable the running one's ending: ".exe" where there is one, nothing
    // where there is none.
    const QString suffix = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
    NamedTexts out;
    for (const QString& name : {u"kestrin-tolvane"_s, u"kestrin-tolvane-cli"_s}) {
        const QString path = info.dir().filePath(name + suffix);
        // A missing file or a folder of that name is not hashed, but its row stays, so the record
        // lists both names either way.
        const QString digest = QFileInfo(path).isFile() ? file_sha256(path) : QString();
        out.append({QDir::toNativeSeparators(path),
                    digest.isEmpty() ? u"нет рядом с запущенной программой"_s : digest});
    }
    // A running program under another name would be missing from the list, so it is put first.
    // Both sides of the comparison use native separators, as the stored paths do.
    if (std::none_of(out.begin(), out.end(), [&](const auto& entry) {
            return entry.first == QDir::toNativeSeparators(running);
        })) {
        out.prepend({QDir::toNativeSeparators(running), or_unnamed(file_sha256(running))});
    }
    return out;
}

}  // namespace

InstallationFacts installation_facts() {
    InstallationFacts facts;
    facts.program = u"ПО Kestrin Tolvane "_s + version_with_build();
    facts.compiler = QString::fromUtf16(BUILD_COMPILER);
    // The first version comes from the loaded library and the second from the headers compiled
    // against; they can differ when a shared library is replaced.
    facts.libraries = {
        {u"Qt"_s, QString::fromLatin1(qVersion()) + AT_RUN_TIME +
                      QString::fromLatin1(QT_VERSION_STR) + u')'},
        {u"zlib"_s, QString::fromLatin1(zlibVersion()) + AT_RUN_TIME +
                        QString::fromLatin1(ZLIB_VERSION) + u')'},
        {u"minizip"_s, QString::fromUtf16(BUILT_MINIZIP) + AS_BUILT},
        {u"QCustomPlot"_s, QString::fromUtf16(BUILT_QCUSTOMPLOT) + AS_BUILT},
    };
    facts.system = QSysInfo::prettyProductName() + u" ("_s + QSysInfo::kernelType() + u' ' +
                   QSysInfo::kernelVersion() + u", "_s + QSysInfo::currentCpuArchitecture() + u')';
    facts.computer = or_unnamed(QSysInfo::machineHostName());
    facts.account = or_unnamed(account_name());
    // A plain local time is printed in ISO form without its offset; fixing the offset first makes
    // it appear, as in "+03:00".
    facts.time = QDateTime::currentDateTime()
                     .toOffsetFromUtc(QDateTime::currentDateTime().offsetFromUtc())
                     .toString(Qt::ISODate)
                     .replace(u'T', u' ');
    facts.executables = executable_digests();
    return facts;
}

}  // namespace kt
