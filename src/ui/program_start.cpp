/*
 * Prepares the application-wide state first and builds the window last.
 */
#include "ui/program_start.h"

#include <QCoreApplication>

#include "report/report_fonts.h"
#include "results/journal.h"
#include "ui/program_style.h"
#include "ui/qt_translations.h"

using namespace Qt::StringLiterals;

namespace kt {

std::unique_ptr<MainWindow> start_main_window() {
    set_program_identity();
    QCoreApplication::setApplicationVersion(version);

    // The application object must already exist, since its instance is dereferenced here.
    install_qt_translations(*QCoreApplication::instance());
    install_program_style();
    register_report_fonts();
    auto window = std::make_unique<MainWindow>();
    window->show();
    // The caller owns the window.
    return window;
}

}  // namespace kt
