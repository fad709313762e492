#pragma once
// A file that lines are appended to under a lock: the few system calls that a shared
// append-only file (the journal) needs, and no more. What to do with them (waiting for the
// lock, repairing a torn line, cutting back a failed write) is written once above this,
// over this interface, so that a fake can stand in for the system in tests.

#include <QString>
#include <QtGlobal>
#include <memory>
#include <variant>

namespace kt {

enum class LockAttempt {
    locked,       // this process now holds the exclusive lock
    busy,         // another holds it; try again
    unsupported,  // no lock to be had here (a file system without locks): go on without
};

class AppendFile {
  public:
    virtual ~AppendFile() = default;

    // One attempt at the exclusive lock of the whole file, never waiting; dropped when the
    // file is closed.
    virtual LockAttempt try_lock() = 0;
    // The file's size in bytes, or -1.
    virtual qint64 size() = 0;
    // Reads up to `count` bytes at `offset`: the number read, or -1.
    virtual qint64 read_at(qint64 offset, char* buffer, qint64 count) = 0;
    // Writes up to `count` bytes at the end of the file: the number written (perhaps fewer,
    // when the disk is full), or -1.
    virtual qint64 append(const char* data, qint64 count) = 0;
    // Cuts the file back to `size` bytes.
    virtual bool truncate(qint64 size) = 0;
    // The system error of the last call that failed (errno or GetLastError()); for a busy
    // lock, the system's "would block" error.
    virtual int error_number() const = 0;
};

struct AppendFileRefusal {
    bool not_regular = false;  // a FIFO, a device, a socket, a folder or a device name
    int error_number = 0;      // the system error otherwise (0: none)
};

// Opens the regular file at `path` for reading and appending, creating it when missing.
// It is opened without blocking and its kind is checked before anything could be written:
// nothing else is ever opened for writing.
std::variant<std::unique_ptr<AppendFile>, AppendFileRefusal> open_for_append(const QString& path);

}  // namespace kt
