#pragma once
// Why a file call failed, as the system said it: errno on POSIX systems, GetLastError() on
// Windows, sorted into the few kinds that a user is told about.

namespace kt {

enum class SystemFailure {
    none,            // no error was recorded
    no_space,        // the disk or the user's quota is full
    no_permission,   // access denied
    read_only,       // a read-only file system or medium
    read_only_file,  // the file itself is marked read-only
    bad_name,        // the name holds characters that the system forbids in names
    is_directory,    // the name is a folder
    no_folder,       // the folder does not exist
    name_too_long,   // the name or path is too long
    too_big,         // larger than the file system or a limit allows
    busy,            // a running program or the system holds it
    in_use,          // another program has it open (Windows: a sharing or lock violation)
    io_error,        // the device failed
    not_regular,     // the name is a device, FIFO or socket, not a file
    other,           // anything else: the code is shown
};

// The error of the last failing system call of this thread.
int last_system_error();

// Forgets it, so that a later failure that sets none is not blamed on an old one.
void clear_system_error();

SystemFailure system_failure(int code);

}  // namespace kt
