#pragma once
// Size and placement of the main window.

#include <QPoint>
#include <QSize>

namespace kt {

inline constexpr int WINDOW_WIDTH = 1000;
inline constexpr int WINDOW_HEIGHT = 700;

// Top-left corner that centres the window on a screen of `screen` pixels: half the screen
// minus half the window, truncated toward zero (a 901 x 701 screen gives -49, 0). On a
// screen smaller than the window the position is negative.
QPoint centred_window_position(const QSize& screen);

}  // namespace kt
