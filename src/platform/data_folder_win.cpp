#include <shlobj.h>
#include <windows.h>

#include <QDir>

#include "platform/data_folder.h"

namespace kt {

QString program_data_folder(const QString& program_name) {
    // %APPDATA% as the process was given it, so that a test can point it elsewhere; else the
    // shell's own answer for the same folder.
    QString roaming = qEnvironmentVariable("APPDATA");
    if (roaming.isEmpty() || QDir::isRelativePath(roaming)) {
        roaming.clear();
        wchar_t* known = nullptr;
        if (::SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_DEFAULT, nullptr, &known) ==
            S_OK) {
            roaming = QString::fromWCharArray(known);
        }
        ::CoTaskMemFree(known);
    }
    return roaming.isEmpty() ? QString()
                             : QDir::fromNativeSeparators(roaming) + u'/' + program_name;
}

}  // namespace kt
