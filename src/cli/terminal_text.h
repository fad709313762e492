#pragma once
// Text for a terminal: nothing read from a file or a file name may drive the terminal.

#include <QString>

namespace kt {

// `text` with every control character (Unicode category Cc: ESC, BEL, DEL, the C1 controls,
// carriage return, ...) except the line feed and the tab shown as "⟨U+XXXX⟩", the escape
// form of visible_text().
QString terminal_text(const QString& text);

}  // namespace kt
