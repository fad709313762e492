#include "platform/write_failure.h"

#include <climits>

#include "platform/native_path.h"

namespace kt {

SystemFailure file_name_failure(const QString& path) {
    const qsizetype slash = path.lastIndexOf(u'/');
    if (native_path(path.mid(slash + 1)).size() > NAME_MAX) {
        return SystemFailure::name_too_long;
    }
    return SystemFailure::none;
}

SystemFailure write_failure(const QString&, int error_number) {
    // A rename replaces a file whoever holds it open, and a read-only file in a folder that
    // may be written to.
    return system_failure(error_number);
}

}  // namespace kt
