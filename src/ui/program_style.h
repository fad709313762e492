#pragma once
// The program's style: the application's own style, except that the overflow arrow of menu
// bars and tool bars is only read from its files when it is first drawn.

class QStyle;

namespace kt {

// The program's style drawing with `base`, which it takes ownership of.
QStyle* make_program_style(QStyle* base);

// Wraps the application's current style. Call once, before the first widget is made.
void install_program_style();

}  // namespace kt
