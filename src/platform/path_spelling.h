#pragma once
// A path in the spelling that Qt's file classes take.

#include <QString>

namespace kt {

// `path` with Windows' long spelling (\\?\C:\..., \\?\UNC\server\share\...) made plain
// (C:\..., \\server\share\...): Qt reads "\\?\" as a server named "?", and adds that spelling
// itself wherever a path needs it. Every other path, and every path on other systems, is
// returned as it is. On Windows the dots and spaces that end the last name go too, as
// Windows' own calls drop them, so that Qt opens the file that every other call opens.
QString toolkit_path(const QString& path);

}  // namespace kt
