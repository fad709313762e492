/*
 * Asks the file system, through stat, which device and inode a path leads to, giving nothing for
 * an empty path or a failed call.
 */
#include "model/file_identity.h"

#include <sys/stat.h>
#include <QFile>

namespace kt {

std::optional<FileIdentity> file_identity(const QString& path) {
    struct stat st {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &st) != 0) {
        return std::nullopt;
    }
    return FileIdentity{static_cast<quint64>(st.st_dev), static_cast<quint64>(st.st_ino)};
}

}  // namespace kt
