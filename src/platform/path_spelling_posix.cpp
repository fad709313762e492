#include "platform/path_spelling.h"

namespace kt {

QString toolkit_path(const QString& path) {
    return path;  // a backslash is part of a name here
}

}  // namespace kt
