#pragma once
// Size and placement of the windows.

#include <QPoint>
#include <QSize>

namespace kt {

inline constexpr int WINDOW_WIDTH = 1000;
inline constexpr int WINDOW_HEIGHT = 700;

// Top-left corner that centres the window on a screen of `screen` pixels: half the screen
// minus half the window, truncated toward zero (a 901 x 701 screen gives -49, 0). On a
// screen smaller than the window the position is negative.
QPoint centred_window_position(const QSize& screen);

// The room a window's title bar and borders take around its contents, at most, on the systems
// the program runs on; a size given to resize() excludes it.
inline constexpr QSize WINDOW_FRAME_ALLOWANCE(16, 40);

// `wanted`, made smaller where a screen whose free area is `available` (taskbars left out)
// has not the room for it with its frame.
QSize fitted_window_size(const QSize& wanted, const QSize& available);

}  // namespace kt
