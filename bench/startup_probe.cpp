// Starts either the program's window or a bare QMainWindow, and quits as soon as the
// window is exposed. Run by startup_bench, which times whole processes.
//   startup_probe program | bare

#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QTimer>
#include <QWindow>
#include <cstring>

#include "ui/program_start.h"

namespace {

class QuitWhenExposed : public QObject {
  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose) {
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QuitWhenExposed quit;
    std::unique_ptr<QMainWindow> window;
    if (argc > 1 && std::strcmp(argv[1], "bare") == 0) {
        window = std::make_unique<QMainWindow>();
        window->resize(1000, 700);
        window->show();
    } else {
        window = kt::start_main_window();
    }
    window->windowHandle()->installEventFilter(&quit);
    if (window->windowHandle()->isExposed()) {
        return 0;
    }
    return QApplication::exec();
}
