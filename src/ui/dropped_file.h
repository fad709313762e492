#pragma once
// The file a drag onto a window carries: both windows load it as the load command would, also
// when it is dropped on one of their entry fields (which would otherwise take its name as text).

#include <QString>
#include <functional>

class QEvent;
class QMimeData;

namespace kt {

// The first local file a drag carries, or the empty text.
QString dropped_file(const QMimeData* mime);

// Takes `event` when it is a drag entering or moving, or a drop, that carries a local file:
// accepts it and, for the drop, hands the file to `load`. False for any other event, which its
// receiver then handles as usual.
bool take_file_drop(QEvent* event, const std::function<void(const QString&)>& load);

}  // namespace kt
