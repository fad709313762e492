/*
 * Reads a chosen export whole, up to the export size limit.
 */
#include "import/export_file.h"

namespace kt {

std::optional<ExportBytes> read_export_bytes(const QString& path, SystemFailure* why) {
    return read_whole_file(path, MAX_EXPORT_BYTES, why);
}

}  // namespace kt
