#include "ui/window_geometry.h"

namespace kt {

QPoint centred_window_position(const QSize& screen) {
    // static_cast truncates toward zero, also for negative values.
    const int x = static_cast<int>(screen.width() / 2.0 - WINDOW_WIDTH / 2.0);
    const int y = static_cast<int>(screen.height() / 2.0 - WINDOW_HEIGHT / 2.0);
    return {x, y};
}

QSize fitted_window_size(const QSize& wanted, const QSize& available) {
    return wanted.boundedTo(available - WINDOW_FRAME_ALLOWANCE);
}

}  // namespace kt
