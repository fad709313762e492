#include "ui/app_icon.h"

#include <QDir>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace kt {

QIcon application_icon() {
    // Each size is named in its file name (kestrin-tolvane-48.png), so giving it here lets
    // Qt decode a picture only when that size is drawn, not at start-up.
    static const QRegularExpression sized(u"^kestrin-tolvane-(\\d+)\\.png$"_s);
    QIcon icon;
    const QDir dir(u":/icons"_s);
    for (const QString& name : dir.entryList({u"kestrin-tolvane-*.png"_s}, QDir::Files)) {
        const QRegularExpressionMatch match = sized.match(name);
        const int side = match.hasMatch() ? match.captured(1).toInt() : 0;
        icon.addFile(dir.filePath(name), side > 0 ? QSize(side, side) : QSize());
    }
    return icon;
}

}  // namespace kt
