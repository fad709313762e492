#pragma once
// The folder where the program keeps its data (the journal): the user's own data folder of
// the system, with one folder named after the program.

#include <QString>

namespace kt {

// <data folder>/<program_name>, or the empty text when the system names none. On Linux
// $XDG_DATA_HOME (ignored when relative, as the XDG rules require) or ~/.local/share; on
// Windows %APPDATA%, the user's roaming application data.
QString program_data_folder(const QString& program_name);

}  // namespace kt
