/*
 * Reads a whole file into memory, turning down one over the caller's limit before any buffer is
 * allocated.
 */
#include "results/journal_file.h"

#include "platform/readable_file.h"

namespace kt {

std::optional<QByteArray> read_regular_file(const QString& path, qint64 max_bytes) {
    std::optional<ReadableFile> file = ReadableFile::open(path);
    if (!file || file->size() > max_bytes) {
        return std::nullopt;
    }
    QByteArray bytes(static_cast<qsizetype>(file->size()), '\0');
    qsizetype used = 0;
    while (used < bytes.size()) {
        const qint64 n = file->read(bytes.data() + used, bytes.size() - used);
        if (n < 0) {
            return std::nullopt;
        }
        if (n == 0) {
            break;
        }
        used += n;
    }
    // The file can end before the size taken at the start; the unfilled zero bytes are cut off
    // here.
    bytes.truncate(used);
    return bytes;
}

}  // namespace kt
