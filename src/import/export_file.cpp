#include "import/export_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QFile>
#include <algorithm>
#include <cerrno>

namespace kt {

namespace {

// Closes a descriptor when the read ends, however it ends.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0) {
            ::close(fd);
        }
    }
};

}  // namespace

std::optional<ExportBytes> read_export_bytes(const QString& path) {
    // O_NONBLOCK: opening a FIFO without a writer returns at once instead of waiting for one.
    // O_NOCTTY: a terminal device never becomes the controlling terminal.
    const Descriptor file{
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
    if (file.fd < 0) {
        return std::nullopt;
    }
    struct stat st {};
    if (::fstat(file.fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > MAX_EXPORT_BYTES) {
        return std::nullopt;
    }
    ExportBytes out{{}, {static_cast<quint64>(st.st_dev), static_cast<quint64>(st.st_ino)}};
    // Read to the end rather than to the size seen, but never past the limit: the file may
    // change while it is read.
    out.bytes.resize(static_cast<qsizetype>(st.st_size) + 1);
    qsizetype used = 0;
    for (;;) {
        if (used == out.bytes.size()) {
            if (used > MAX_EXPORT_BYTES) {
                return std::nullopt;
            }
            out.bytes.resize(std::min<qsizetype>(used * 2 + 4096, MAX_EXPORT_BYTES + 1));
        }
        const ssize_t n =
            ::read(file.fd, out.bytes.data() + used, static_cast<size_t>(out.bytes.size() - used));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return std::nullopt;
        }
        if (n == 0) {
            break;
        }
        used += n;
    }
    out.bytes.truncate(used);
    return out;
}

}  // namespace kt
