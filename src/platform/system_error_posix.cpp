/*
 * Reads, clears and sorts errno, which each thread has for itself. A caller clears it before a
 * file call, reads it straight after a failure, before another call can overwrite it, and hands
 * the number to system_failure().
 */
#include <cerrno>

#include "platform/system_error.h"

namespace kt {

int last_system_error() {
    return errno;
}

void clear_system_error() {
    errno = 0;
}

SystemFailure system_failure(int code) {
    switch (code) {
        case 0:
            return SystemFailure::none;
        case ENOSPC:
        case EDQUOT:
            return SystemFailure::no_space;
        case EACCES:
        case EPERM:
            return SystemFailure::no_permission;
        case EROFS:
            return SystemFailure::read_only;
        case EISDIR:
            return SystemFailure::is_directory;
        // ENOTDIR means that a part of the path before the last name is not a folder, so the
        // folder asked for does not exist either.
        case ENOENT:
        case ENOTDIR:
            return SystemFailure::no_folder;
        case ENAMETOOLONG:
            return SystemFailure::name_too_long;
        case EFBIG:
            return SystemFailure::too_big;
        case ETXTBSY:
        case EBUSY:
        case EWOULDBLOCK:  // a lock that another writer kept
            return SystemFailure::busy;
        case ENXIO:
        case ENODEV:
            return SystemFailure::not_regular;
        case EIO:
            return SystemFailure::io_error;
        default:
            return SystemFailure::other;
    }
}

}  // namespace kt
