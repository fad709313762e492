#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <chrono>
#include <thread>

#include "platform/native_path.h"
#include "results/journal_file.h"

namespace kt {

namespace {

// Closes a descriptor (and so drops its lock) however the call ends.
struct Descriptor {
    int fd;
    explicit Descriptor(int descriptor) : fd(descriptor) {}
    ~Descriptor() {
        if (fd >= 0) {
            ::close(fd);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
};

// O_NONBLOCK: a FIFO opens at once instead of waiting for its other end.
// O_NOCTTY: a terminal device never becomes the controlling terminal.
int open_without_blocking(const QString& path, int flags) {
    int fd = -1;
    do {
        fd = ::open(native_path(path).constData(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// The exclusive lock, waited for at most about two seconds: the other writers hold it for one
// short write, and a process that keeps it must not freeze the window. A file system without
// locks goes on without one: appends stay whole lines there too, only the repair of a torn
// line and the cut after a failed write are no longer shielded from another writer.
bool lock_briefly(int fd) {
    for (int attempt = 0; attempt < 200; ++attempt) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            return true;
        }
        if (errno != EWOULDBLOCK && errno != EINTR) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    errno = EWOULDBLOCK;
    return false;
}

JournalFileFailure system_failure() {
    return {.not_regular = errno == ENXIO || errno == ENODEV, .error_number = errno};
}

}  // namespace

std::optional<JournalFileFailure> append_whole_line(const QString& path, const QByteArray& line) {
    // Read and write: the last byte is read back, and a FIFO opened so never waits for a reader.
    const Descriptor file(open_without_blocking(path, O_RDWR | O_APPEND | O_CREAT));
    if (file.fd < 0) {
        return system_failure();
    }
    struct stat st {};
    if (::fstat(file.fd, &st) != 0) {
        return system_failure();
    }
    if (!S_ISREG(st.st_mode)) {
        return JournalFileFailure{.not_regular = true, .error_number = 0};
    }
    if (!lock_briefly(file.fd) || ::fstat(file.fd, &st) != 0) {
        return system_failure();
    }
    const off_t size_before = st.st_size;
    QByteArray entry;
    char last = '\n';
    if (size_before > 0 && ::pread(file.fd, &last, 1, size_before - 1) != 1) {
        return system_failure();
    }
    if (last != '\n') {
        entry.append('\n');
    }
    entry.append(line);

    errno = 0;
    const ssize_t written = ::write(file.fd, entry.constData(), static_cast<size_t>(entry.size()));
    if (written == entry.size()) {
        return std::nullopt;
    }
    int error_number = errno;
    if (written >= 0) {
        // A short write to a regular file means there was no room for the rest; the write of
        // the rest says why (no space, or the file size limit).
        errno = 0;
        if (::write(file.fd, entry.constData() + written,
                    static_cast<size_t>(entry.size() - written)) == entry.size() - written) {
            return std::nullopt;  // room again: the entry is whole after all
        }
        error_number = errno;
    }
    // Never leave part of an entry behind.
    while (::ftruncate(file.fd, size_before) != 0 && errno == EINTR) {
    }
    return JournalFileFailure{.not_regular = false, .error_number = error_number};
}

}  // namespace kt
