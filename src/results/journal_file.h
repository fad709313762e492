#pragma once
// The journal's file on disk: appending one whole, chained line under the file's lock, and
// reading the chain's head. The algorithm is written once here, over the platform's
// AppendFile (the system calls alone differ).
//
// The chain: every entry carries "prev", the SHA-256 (hex) of the previous line's bytes
// without its line end; the first line of a journal follows CHAIN_START. The previous line
// is whatever the file's last line is when the lock is held, a torn one included, so that the
// chain covers every byte written and two writers never follow the same line.

#include <QByteArray>
#include <QString>
#include <chrono>
#include <functional>
#include <optional>

#include "platform/append_file.h"

namespace kt {

// What the first line of a journal follows: 64 zeros.
inline const QString CHAIN_START = QString(64, u'0');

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

// The line to append (with its line end) for the previous line's SHA-256 `prev`.
using LineMaker = std::function<QByteArray(const QString& prev)>;

// Appends the line `make_line` gives to `file`. Under the exclusive lock (waited for as
// `patience` allows; a file system without locks goes on without one): a last line left
// without its line end gets one first, so that a torn line costs only itself; the entry is
// written whole, a short write followed by the rest; when the rest cannot be written the
// file is cut back to its size before the entry. Returns why nothing was appended.
std::optional<JournalFileFailure> append_whole_line(AppendFile& file, const LineMaker& make_line,
                                                    const LockPatience& patience = {});

// The same for the regular file at `path`, created when missing; nothing else is opened for
// writing.
std::optional<JournalFileFailure> append_whole_line(const QString& path,
                                                    const LineMaker& make_line);

// The SHA-256 (hex) of the last line of the journal at `path`, read under its lock: what the
// next entry will follow. CHAIN_START when there is no journal yet or it is empty; absent
// when it cannot be read.
std::optional<QString> journal_chain_head(const QString& path);

}  // namespace kt
