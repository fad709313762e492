#pragma once
// The journal's file on disk: appending one whole line, and reading a file safely. All that
// depends on the operating system's file calls is behind these two functions: the append has a
// POSIX and a Windows implementation (journal_file_posix.cpp, journal_file_win.cpp).

#include <QByteArray>
#include <QString>
#include <optional>

namespace kt {

struct JournalFileFailure {
    bool not_regular = false;  // the path names a FIFO, a device, a socket or a folder
    int error_number = 0;      // the system error otherwise, errno or GetLastError() (0: none)
};

// Appends `line` (one entry with its line end) to the regular file at `path`, creating it when
// missing. The file is opened without blocking and its kind checked before anything is
// written. Under an exclusive lock (other writers wait a moment, never for ever): a last line
// left without its line end gets one first, so that a torn line costs only itself; the entry
// goes in one write; after a short or failed write the file is cut back to its size before
// the entry. Returns why nothing was appended.
std::optional<JournalFileFailure> append_whole_line(const QString& path, const QByteArray& line);

// The bytes of the regular file at `path` when it holds at most `max_bytes`; absent for
// anything else (missing, unreadable, not a regular file, too large). Never blocks on a FIFO.
std::optional<QByteArray> read_regular_file(const QString& path, qint64 max_bytes);

}  // namespace kt
