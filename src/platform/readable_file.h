#pragma once
// Opening a file that the user chose for reading, safely for whatever the path names.

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <cstdint>
#include <optional>

#include "platform/file_identity.h"
#include "platform/system_error.h"

namespace kt {

// A regular file open for reading, in binary: bytes come as they are on disk.
class ReadableFile {
  public:
    // Opens `path` when it names a regular file. Nothing that is not one is ever waited
    // for: a FIFO without a writer, a device or a name the system keeps for a device are
    // refused before anything could block. Absent when it cannot be opened or is no
    // regular file; `why`, when given, then tells the reason (SystemFailure::in_use: another
    // program holds the file open and shares no reading of it).
    static std::optional<ReadableFile> open(const QString& path, SystemFailure* why = nullptr);

    ReadableFile(ReadableFile&& other) noexcept;
    ReadableFile& operator=(ReadableFile&&) = delete;
    ReadableFile(const ReadableFile&) = delete;
    ReadableFile& operator=(const ReadableFile&) = delete;
    ~ReadableFile();

    qint64 size() const { return size_; }
    FileIdentity identity() const { return identity_; }

    // Reads at most `max` bytes into `buffer`: the number read, 0 at the end, -1 on error.
    qint64 read(char* buffer, qint64 max);

  private:
    ReadableFile(std::intptr_t handle, qint64 size, FileIdentity identity)
        : handle_(handle), size_(size), identity_(identity) {}

    std::intptr_t handle_;  // a descriptor, or a Windows HANDLE; -1 when none
    qint64 size_;
    FileIdentity identity_;
};

// Far above any export, RDML document or protocol: nothing larger is read whole into memory.
inline constexpr qint64 MAX_WHOLE_FILE_BYTES = qint64{256} * 1024 * 1024;

struct WholeFile {
    QByteArray bytes;
    FileIdentity identity;  // of the file that was read
};

// The whole content of the regular file at `path`, read to its end (it may grow while it is
// read) but never past `max_bytes`. Absent when it cannot be opened or read, is no regular
// file (see ReadableFile::open) or holds more than `max_bytes`; `why`, when given, then tells
// why it could not be opened.
std::optional<WholeFile> read_whole_file(const QString& path,
                                         qint64 max_bytes = MAX_WHOLE_FILE_BYTES,
                                         SystemFailure* why = nullptr);

}  // namespace kt
