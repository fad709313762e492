// docs_results_picture EXPORT OUT.png [--as-opened]
// Loads EXPORT into the main window, opens the results window from its menu command, selects
// the first sample (whose curves show beside the plate when EXPORT is an RDML file) and saves a
// picture of the results window: at 1200 x 900, or with --as-opened at the size it opens at on
// the screen it is shown on. Run it on the offscreen platform, or on a virtual X server of the
// screen's size.

#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QTableView>
#include <QTextStream>

#include "report/report_fonts.h"
#include "ui/main_window.h"
#include "ui/results_window.h"

using namespace Qt::StringLiterals;

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    QTextStream err(stderr);
    const bool as_opened = args.size() == 4 && args.at(3) == u"--as-opened"_s;
    if (args.size() != 3 && !as_opened) {
        err << "usage: docs_results_picture EXPORT OUT.png [--as-opened]\n";
        return 2;
    }
    kt::register_report_fonts();
    kt::MainWindow window;
    window.show();
    window.load_path(args.at(1));
    for (QAction* action : window.menuBar()->actions()) {
        if (action->objectName() == u"actionResults"_s) {
            action->trigger();
        }
    }
    kt::ResultsWindow* results = window.results_window();
    if (results == nullptr) {
        err << "the results window did not open\n";
        return 1;
    }
    if (!as_opened) {
        results->resize(1200, 900);
    }
    if (auto* grid = results->findChild<QTableView*>(u"resultsGrid"_s)) {
        grid->setCurrentIndex(grid->model()->index(0, 0));
    }
    QApplication::processEvents();
    if (!results->grab().save(args.at(2), "PNG")) {
        err << "cannot write " << args.at(2) << '\n';
        return 1;
    }
    return 0;
}
