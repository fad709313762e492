/*
 * Finds the local file in a drag's data and answers drag events by it, so that accepting a drag
 * and loading its file rest on the same lookup.
 */
#include "ui/dropped_file.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

namespace kt {

QString dropped_file(const QMimeData* mime) {
    if (mime == nullptr || !mime->hasUrls()) {
        return {};
    }
    for (const QUrl& url : mime->urls()) {
        // Other URLs are skipped: a web link followed by two local files gives the first file.
        if (url.isLocalFile()) {
            return url.toLocalFile();
        }
    }
    return {};
}

bool take_file_drop(QEvent* event, const std::function<void(const QString&)>& load) {
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop) {
        return false;
    }
    // Entering and moving are drag-move events, a drop is their base: all carry the data.
    auto* drop = static_cast<QDropEvent*>(event);
    const QString path = dropped_file(drop->mimeData());
    if (path.isEmpty()) {
        return false;
    }
    drop->acceptProposedAction();
    // An empty `load` still takes the drop.
    if (type == QEvent::Drop && load) {
        load(path);
    }
    return true;
}

}  // namespace kt
