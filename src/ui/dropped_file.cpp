#include "ui/dropped_file.h"

#include <QMimeData>
#include <QUrl>

namespace kt {

QString dropped_file(const QMimeData* mime) {
    if (mime == nullptr || !mime->hasUrls()) {
        return {};
    }
    for (const QUrl& url : mime->urls()) {
        if (url.isLocalFile()) {
            return url.toLocalFile();
        }
    }
    return {};
}

}  // namespace kt
