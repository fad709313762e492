#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

#include "platform/append_file.h"
#include "platform/native_path.h"

namespace kt {

namespace {

class PosixAppendFile final : public AppendFile {
  public:
    explicit PosixAppendFile(int fd) : fd_(fd) {}
    ~PosixAppendFile() override { ::close(fd_); }
    PosixAppendFile(const PosixAppendFile&) = delete;
    PosixAppendFile& operator=(const PosixAppendFile&) = delete;

    LockAttempt try_lock() override {
        if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
            return LockAttempt::locked;
        }
        error_ = errno;
        if (errno == EWOULDBLOCK || errno == EINTR) {
            return LockAttempt::busy;
        }
        return LockAttempt::unsupported;
    }

    qint64 size() override {
        struct stat st {};
        if (::fstat(fd_, &st) != 0) {
            error_ = errno;
            return -1;
        }
        return st.st_size;
    }

    qint64 read_at(qint64 offset, char* buffer, qint64 count) override {
        for (;;) {
            const ssize_t n = ::pread(fd_, buffer, static_cast<size_t>(count), offset);
            if (n < 0 && errno == EINTR) {
                continue;
            }
            error_ = n < 0 ? errno : 0;
            return n;
        }
    }

    qint64 append(const char* data, qint64 count) override {
        for (;;) {
            errno = 0;
            const ssize_t n = ::write(fd_, data, static_cast<size_t>(count));
            if (n < 0 && errno == EINTR) {
                continue;
            }
            error_ = n < 0 ? errno : 0;
            return n;
        }
    }

    bool truncate(qint64 size) override {
        for (;;) {
            if (::ftruncate(fd_, size) == 0) {
                return true;
            }
            if (errno != EINTR) {
                error_ = errno;
                return false;
            }
        }
    }

    int error_number() const override { return error_; }

  private:
    int fd_;
    int error_ = 0;
};

}  // namespace

std::variant<std::unique_ptr<AppendFile>, AppendFileRefusal> open_for_append(const QString& path) {
    // Read and write: the last line is read back, and a FIFO opened so never waits for a
    // reader. O_NONBLOCK: a FIFO opens at once instead of waiting for its other end.
    // O_NOCTTY: a terminal device never becomes the controlling terminal. O_APPEND: every
    // write lands at the end, even on a file system without locks.
    int fd = -1;
    do {
        fd = ::open(native_path(path).constData(),
                    O_RDWR | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        return AppendFileRefusal{.not_regular = errno == ENXIO || errno == ENODEV,
                                 .error_number = errno};
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const int error = errno;
        const bool opened_other = st.st_mode != 0 && !S_ISREG(st.st_mode);
        ::close(fd);
        return AppendFileRefusal{.not_regular = opened_other,
                                 .error_number = opened_other ? 0 : error};
    }
    return std::make_unique<PosixAppendFile>(fd);
}

}  // namespace kt
