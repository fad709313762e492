#pragma once
// Start-up of the desktop program, shared by its entry and the start-up benchmark.

#include <memory>

#include "ui/main_window.h"

namespace kt {

// Names the application, installs Qt's Russian texts and the program's style, registers the
// report faces, then builds and shows the window.
std::unique_ptr<MainWindow> start_main_window();

}  // namespace kt
