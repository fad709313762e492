#include <QDir>

#include "platform/data_folder.h"

using namespace Qt::StringLiterals;

namespace kt {

QString program_data_folder(const QString& program_name) {
    // Qt takes XDG_DATA_HOME as it is; a relative one names no fixed place and is ignored.
    const QString xdg_data_home = qEnvironmentVariable("XDG_DATA_HOME");
    if (!xdg_data_home.isEmpty() && !QDir::isRelativePath(xdg_data_home)) {
        return xdg_data_home + u'/' + program_name;
    }
    const QString home = QDir::homePath();
    return home.isEmpty() ? QString() : home + u"/.local/share/"_s + program_name;
}

}  // namespace kt
