#pragma once
// The window's "Проверка установки": the installation check, its verdict and its record.

#include "ui/window_dialogs.h"

namespace kt {

inline const QString INSTALLATION_CHECK_TITLE = QStringLiteral(u"Проверка установки");

// Runs the check, asks where to save the record (starting in the user's documents folder),
// writes and journals it, then shows the verdict with where the record went. A cancelled save
// dialog still shows the verdict, saying that no record was saved.
void installation_check_command(const UiDialogs& dialogs);

}  // namespace kt
