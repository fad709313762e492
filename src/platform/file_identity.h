#pragma once
// Which file a path names on disk, and what kind of thing it is, the same through every
// spelling, symbolic link or hard link of it. On POSIX systems a file is its device and
// inode; on Windows its volume serial number and file index. A Windows volume without a
// serial number (network and FAT drives may have none, and Wine's drives have none) tells
// nothing by its index: two disks may both hold a file 2. There a file is its final path, so
// that only spellings of one name compare equal and hard links are taken for other files.

#include <QString>
#include <QtGlobal>
#include <optional>

namespace kt {

struct FileIdentity {
    quint64 device = 0;  // device, or volume serial number
    quint64 inode = 0;   // inode, or file index
    QString final_path;  // on a volume without a serial number: the path the system resolves

    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// The identity of the file `path` names, following symbolic links; absent when it does
// not exist or cannot be examined.
std::optional<FileIdentity> file_identity(const QString& path);

enum class PathKind {
    missing,    // nothing there, or it cannot be examined
    regular,    // a regular file
    directory,  // a folder
    other,      // a device, FIFO, socket, or a name the system keeps for a device
};

// What `path` names, following symbolic links. Examining it never blocks and never opens
// a device.
PathKind path_kind(const QString& path);

// Whether another program holds the file at `path` open so that it cannot be replaced (as a
// PDF viewer does on Windows), whatever that program lets others do with it. Always false
// where an open file can be replaced.
bool held_open_elsewhere(const QString& path);

}  // namespace kt
