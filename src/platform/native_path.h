#pragma once
// A path as the system's own file calls take it. Used only by the platform files.

#include <QString>

#ifdef _WIN32
#include <QDir>
#include <string>
#else
#include <QByteArray>
#include <QFile>
#endif

namespace kt {

#ifdef _WIN32
// UTF-16 with backslashes, for the wide-character calls: no code page ever narrows it.
inline std::wstring native_path(const QString& path) {
    return QDir::toNativeSeparators(path).toStdWString();
}
#else
// The bytes of the name in the file system's encoding.
inline QByteArray native_path(const QString& path) {
    return QFile::encodeName(path);
}
#endif

}  // namespace kt
