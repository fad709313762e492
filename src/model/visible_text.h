#pragma once
// Names as a reader may trust them: every code point that prints as nothing or as a blank the
// width of a letter is shown as an escape such as "⟨U+200B⟩", so that two different names
// never look the same.

#include <QString>

namespace kt {

// `text` with every hidden code point replaced by "⟨U+XXXX⟩" (at least four upper-case
// hexadecimal digits). Hidden are the code points that Unicode calls default-ignorable
// (zero-width spaces and joiners, variation selectors, the combining grapheme joiner, tags,
// ...), the control and format characters (ESC, bidirectional overrides, the soft hyphen,
// ...), the line and paragraph separators, the Hangul fillers, the blank Braille pattern and
// a lone surrogate. Their table comes from the Unicode Character Database at build time.
QString visible_text(const QString& text);

}  // namespace kt
