/*
 * Sorts the thread's last Windows error into the kinds of SystemFailure. The code travels as an
 * int and is cast back to DWORD for the switch, which keeps its value. Any API call in between may
 * overwrite the thread's error, so it has to be fetched right after the call that failed.
 */
#include <windows.h>

#include "platform/system_error.h"

namespace kt {

int last_system_error() {
    return static_cast<int>(::GetLastError());
}

void clear_system_error() {
    ::SetLastError(ERROR_SUCCESS);
}

SystemFailure system_failure(int code) {
    switch (static_cast<DWORD>(code)) {
        case ERROR_SUCCESS:
            return SystemFailure::none;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return SystemFailure::no_space;
        case ERROR_ACCESS_DENIED:
        case ERROR_PRIVILEGE_NOT_HELD:
            // write_failure looks further into the file's state only for no_permission, none and
            // other; a code moved into or out of these kinds changes which errors get that second
            // look.
            return SystemFailure::no_permission;
        case ERROR_WRITE_PROTECT:
            return SystemFailure::read_only;
        case ERROR_DIRECTORY:
            return SystemFailure::is_directory;
        case ERROR_PATH_NOT_FOUND:
        case ERROR_FILE_NOT_FOUND:
        case ERROR_BAD_NETPATH:
        case ERROR_INVALID_DRIVE:
            // A missing file and a missing folder are not told apart: both give no_folder.
            return SystemFailure::no_folder;
        case ERROR_FILENAME_EXCED_RANGE:
        case ERROR_BUFFER_OVERFLOW:
            return SystemFailure::name_too_long;
        case ERROR_INVALID_NAME:
            return SystemFailure::bad_name;
        case ERROR_FILE_TOO_LARGE:
            return SystemFailure::too_big;
        case ERROR_BUSY:
            return SystemFailure::busy;
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
        case ERROR_USER_MAPPED_FILE:
            return SystemFailure::in_use;
        case ERROR_CRC:
        case ERROR_IO_DEVICE:
        case ERROR_NOT_READY:
        case ERROR_GEN_FAILURE:
            return SystemFailure::io_error;
        default:
            return SystemFailure::other;
    }
}

}  // namespace kt
