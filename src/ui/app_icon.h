#pragma once
// The program's icon, compiled in at its pre-rendered sizes (no SVG support or image decoding
// needed at run time).

#include <QIcon>

namespace kt {

// Every compiled-in size of the icon; the window, its dialogs and the About box show it.
QIcon application_icon();

}  // namespace kt
