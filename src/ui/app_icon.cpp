#include "app_icon.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace kt {

QIcon application_icon() {
    QIcon icon;
    const QDir dir(u":/icons"_s);
    for (const QString& name : dir.entryList({u"kestrin-tolvane-*.png"_s}, QDir::Files)) {
        icon.addFile(dir.filePath(name));  // the size is read from the file
    }
    return icon;
}

}  // namespace kt
