#pragma once
// Names as a reader may trust them: control and format characters (Unicode categories Cc and
// Cf: zero-width spaces and joiners, bidirectional overrides, the soft hyphen, ESC, ...) are
// shown as escapes such as "⟨U+200B⟩", so that two different names never look the same.

#include <QString>

namespace kt {

// `text` with every Cc and Cf code point replaced by "⟨U+XXXX⟩" (at least four upper-case
// hexadecimal digits). A lone surrogate is escaped as well.
QString visible_text(const QString& text);

}  // namespace kt
