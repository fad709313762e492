#include "platform/readable_file.h"

#include <algorithm>

namespace kt {

std::optional<WholeFile> read_whole_file(const QString& path, qint64 max_bytes,
                                         SystemFailure* why) {
    std::optional<ReadableFile> file = ReadableFile::open(path, why);
    if (!file || file->size() > max_bytes) {
        return std::nullopt;
    }
    WholeFile out{{}, file->identity()};
    // Read to the end rather than to the size seen, but never past the limit: the file may
    // change while it is read.
    out.bytes.resize(static_cast<qsizetype>(file->size()) + 1);
    qsizetype used = 0;
    for (;;) {
        if (used == out.bytes.size()) {
            if (used > max_bytes) {
                return std::nullopt;
            }
            out.bytes.resize(std::min<qsizetype>(used * 2 + 4096, max_bytes + 1));
        }
        const qint64 n = file->read(out.bytes.data() + used, out.bytes.size() - used);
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
