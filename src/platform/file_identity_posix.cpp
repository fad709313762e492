/*
 * Asks stat, which follows symbolic links without opening the file, for a file's identity or kind;
 * an empty path or a failed stat counts as nothing there.
 */
#include "platform/file_identity.h"

#include <sys/stat.h>

#include "platform/native_path.h"

namespace kt {

std::optional<FileIdentity> file_identity(const QString& path) {
    struct stat st {};
    if (path.isEmpty() || ::stat(native_path(path).constData(), &st) != 0) {
        return std::nullopt;
    }
    // final_path stays empty here, so comparing two identities comes down to device and inode.
    return FileIdentity{static_cast<quint64>(st.st_dev), static_cast<quint64>(st.st_ino), {}};
}

PathKind path_kind(const QString& path) {
    struct stat st {};
    if (path.isEmpty() || ::stat(native_path(path).constData(), &st) != 0) {
        return PathKind::missing;
    }
    if (S_ISREG(st.st_mode)) {
        return PathKind::regular;
    }
    return S_ISDIR(st.st_mode) ? PathKind::directory : PathKind::other;
}

bool held_open_elsewhere(const QString&) {
    return false;  // a rename replaces a file whoever has it open
}

}  // namespace kt
