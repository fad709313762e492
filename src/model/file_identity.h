#pragma once
// Which file a path names on disk: its device and inode, the same through every spelling,
// symbolic link or hard link of it.

#include <QString>
#include <QtGlobal>
#include <optional>

namespace kt {

struct FileIdentity {
    quint64 device = 0;
    quint64 inode = 0;

    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// The identity of the file `path` names, following symbolic links; absent when it does
// not exist or cannot be examined.
std::optional<FileIdentity> file_identity(const QString& path);

}  // namespace kt
