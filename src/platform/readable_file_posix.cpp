/*
 * Opens the path without blocking and keeps the descriptor only once fstat shows a regular file.
 * Size and identity come from the open descriptor, not from the path, so they describe the very
 * file that read() reads, even if the name passes to another file meanwhile.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

#include "platform/native_path.h"
#include "platform/readable_file.h"

namespace kt {

std::optional<ReadableFile> ReadableFile::open(const QString& path, SystemFailure* why) {
    const auto refuse = [why](SystemFailure failure) -> std::optional<ReadableFile> {
        if (why) {
            *why = failure;
        }
        return std::nullopt;
    };
    // O_NONBLOCK: opening a FIFO without a writer returns at once instead of waiting for one.
    // O_NOCTTY: a terminal device never becomes the controlling terminal.
    const int fd =
        ::open(native_path(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return refuse(system_failure(errno));
    }
    struct stat st {};
    // A folder opens with O_RDONLY too, so it is turned away here. No object owns the descriptor
    // yet, hence the explicit close.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return refuse(SystemFailure::not_regular);
    }
    return ReadableFile(fd, static_cast<qint64>(st.st_size),
                        {static_cast<quint64>(st.st_dev), static_cast<quint64>(st.st_ino), {}});
}

ReadableFile::ReadableFile(ReadableFile&& other) noexcept
    : handle_(other.handle_), size_(other.size_), identity_(other.identity_) {
    // Otherwise both destructors would close the same descriptor.
    other.handle_ = -1;
}

ReadableFile::~ReadableFile() {
    if (handle_ >= 0) {
        ::close(static_cast<int>(handle_));
    }
}

qint64 ReadableFile::read(char* buffer, qint64 max) {
    for (;;) {
        const ssize_t n = ::read(static_cast<int>(handle_), buffer, static_cast<size_t>(max));
        // A signal came before any byte was read: not a failure, so the call is repeated.
        if (n < 0 && errno == EINTR) {
            continue;
        }
        return n;
    }
}

}  // namespace kt
