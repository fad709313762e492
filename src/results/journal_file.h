#pragma once
// The journal's file on disk: appending one whole line under the file's lock. The algorithm
// is written once here, over the platform's AppendFile (the system calls alone differ).

#include <QByteArray>
#include <QString>
#include <chrono>
#include <optional>

#include "platform/append_file.h"

namespace kt {

struct JournalFileFailure {
    bool not_regular = false;  // the path names a FIFO, a device, a socket or a folder
    int error_number = 0;      // the system error otherwise, errno or GetLastError() (0: none)
};

// How long a writer waits for another's lock: the others hold it for one short write, and a
// process that keeps it must not freeze the window. About two seconds in all.
struct LockPatience {
    int attempts = 200;
    std::chrono::milliseconds pause{10};
};

// Appends `line` (one entry with its line end) to `file`. Under the exclusive lock (waited
// for as `patience` allows; a file system without locks goes on without one): a last line
// left without its line end gets one first, so that a torn line costs only itself; the entry
// is written whole, a short write followed by the rest; when the rest cannot be written the
// file is cut back to its size before the entry. Returns why nothing was appended.
std::optional<JournalFileFailure> append_whole_line(AppendFile& file, const QByteArray& line,
                                                    const LockPatience& patience = {});

// The same for the regular file at `path`, created when missing; nothing else is opened for
// writing.
std::optional<JournalFileFailure> append_whole_line(const QString& path, const QByteArray& line);

}  // namespace kt
