#pragma once
// A path as the system's own file calls take it. Used only by the platform files.

#include <QString>

#ifdef _WIN32
#include <string>
#else
#include <QByteArray>
#include <QFile>
#endif

namespace kt {

#ifdef _WIN32
// UTF-16 with backslashes, for the wide-character calls: no code page ever narrows it. A path
// too long for the system's old limit of MAX_PATH characters comes in its \\?\ spelling, which
// opens whether or not the system's long paths are turned on.
std::wstring native_path(const QString& path);
#else
// The bytes of the name in the file system's encoding.
inline QByteArray native_path(const QString& path) {
    return QFile::encodeName(path);
}
#endif

}  // namespace kt
