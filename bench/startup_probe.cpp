// Starts the program's window, or one of two floors to compare it with, and quits as soon as
// the window is exposed. Run by startup_bench, which times whole processes.
//   startup_probe program | text | bare
// `text` is the floor that any window of this program pays: a 1000 x 700 QMainWindow that
// registers the report faces as the program does and shows a line of text in each of the
// three fonts the program's window shows. `bare` is the same window empty, which never
// initialises the font machinery at all.

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QMainWindow>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <cstring>

#include "report/report_fonts.h"
#include "ui/program_start.h"
#include "ui/qc_table.h"

using namespace Qt::StringLiterals;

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

std::unique_ptr<QMainWindow> bare_window() {
    auto window = std::make_unique<QMainWindow>();
    window->resize(1000, 700);
    return window;
}

// The work any window of the program does before its contents: the report faces registered,
// then a line of text in each of the three fonts the window shows text in at start-up (the
// default font of labels, buttons and menus, and the QC table's title and value fonts).
std::unique_ptr<QMainWindow> text_window() {
    kt::register_report_fonts();
    auto window = bare_window();
    auto* frame = new QWidget(window.get());
    auto* layout = new QVBoxLayout(frame);
    for (const QFont& font : {QFont(), kt::qc_title_font(), kt::qc_value_font()}) {
        auto* label = new QLabel(u"Контроль качества ПЦР: PKO, NTC \u2014 КП, Н/О"_s, frame);
        label->setFont(font);
        layout->addWidget(label);
    }
    layout->addStretch(1);
    window->setCentralWidget(frame);
    return window;
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QuitWhenExposed quit;
    const char* mode = argc > 1 ? argv[1] : "program";
    std::unique_ptr<QMainWindow> window;
    if (std::strcmp(mode, "bare") == 0) {
        window = bare_window();
        window->show();
    } else if (std::strcmp(mode, "text") == 0) {
        window = text_window();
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
