#pragma once
// Text for a terminal: nothing read from a file or a file name may drive the terminal.

#include <QString>

namespace kt {

// `text` with every control or format character (Unicode categories Cc and Cf: ESC, BEL,
// DEL, the C1 controls, carriage return, zero-width spaces, bidirectional overrides, ...)
// except the line feed and the tab shown as "⟨U+XXXX⟩", as visible_text() shows them.
QString terminal_text(const QString& text);

}  // namespace kt
