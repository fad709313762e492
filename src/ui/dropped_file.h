#pragma once
// The file a drag onto a window carries: both windows load it as the load command would.

#include <QString>

class QMimeData;

namespace kt {

// The first local file a drag carries, or the empty text.
QString dropped_file(const QMimeData* mime);

}  // namespace kt
