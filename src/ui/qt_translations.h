#pragma once
// Qt's own texts (file dialogs, message box buttons, context menus) in Russian, whatever the
// system locale.

class QCoreApplication;

namespace kt {

// Installs Qt's Russian catalogue, compiled into the program, on `app` and makes Russian the
// default locale. Call it before the window is built. Returns false if the catalogue could not
// be loaded.
bool install_qt_translations(QCoreApplication& app);

}  // namespace kt
