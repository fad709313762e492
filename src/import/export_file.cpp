#include "import/export_file.h"

#include <algorithm>

#include "platform/readable_file.h"

namespace kt {

std::optional<ExportBytes> read_export_bytes(const QString& path) {
    std::optional<ReadableFile> file = ReadableFile::open(path);
    if (!file || file->size() > MAX_EXPORT_BYTES) {
        return std::nullopt;
    }
    ExportBytes out{{}, file->identity()};
    // Read to the end rather than to the size seen, but never past the limit: the file may
    // change while it is read.
    out.bytes.resize(static_cast<qsizetype>(file->size()) + 1);
    qsizetype used = 0;
    for (;;) {
        if (used == out.bytes.size()) {
            if (used > MAX_EXPORT_BYTES) {
                return std::nullopt;
            }
            out.bytes.resize(std::min<qsizetype>(used * 2 + 4096, MAX_EXPORT_BYTES + 1));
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
