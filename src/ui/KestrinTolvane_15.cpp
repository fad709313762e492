// The desktop program: one window over one run.

#include <QApplication>

#include "ui/program_start.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const auto window = kt::start_main_window();
    return QApplication::exec();
}
