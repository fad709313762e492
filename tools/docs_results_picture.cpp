// docs_results_picture EXPORT OUT.png [--as-opened] [--wells A1,B2,...] [--controls]
//                      [--highlight WELL]
// Loads EXPORT into the main window, opens the results window from its menu command, selects
// the first sample (whose curves show beside the plate when EXPORT is an RDML file), or with
// --wells those wells on the plate (with --controls their PKO and NTC too, and with --highlight
// one of them framed as a clicked curve frames it), and saves a picture of the results window:
// at 1200 x 900, or with --as-opened at the size it opens at on the screen it is shown on. Run
// it on the offscreen platform, or on a virtual X server of the screen's size.

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QItemSelectionModel>
#include <QMenuBar>
#include <QTableView>
#include <QTextStream>

#include "model/plate_position.h"
#include "report/report_fonts.h"
#include "ui/main_window.h"
#include "ui/results_window.h"

using namespace Qt::StringLiterals;

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    QTextStream err(stderr);
    bool as_opened = false;
    bool controls = false;
    QStringList wells;
    QString highlight;
    bool usable = args.size() >= 3;
    for (qsizetype i = 3; i < args.size() && usable; ++i) {
        if (args.at(i) == u"--as-opened"_s) {
            as_opened = true;
        } else if (args.at(i) == u"--controls"_s) {
            controls = true;
        } else if (args.at(i) == u"--wells"_s && i + 1 < args.size()) {
            wells = args.at(++i).split(u',', Qt::SkipEmptyParts);
        } else if (args.at(i) == u"--highlight"_s && i + 1 < args.size()) {
            highlight = args.at(++i);
        } else {
            usable = false;
        }
    }
    if (!usable) {
        err << "usage: docs_results_picture EXPORT OUT.png [--as-opened] [--wells A1,B2,...] "
               "[--controls] [--highlight WELL]\n";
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
    auto* grid = results->findChild<QTableView*>(u"resultsGrid"_s);
    auto* plate = results->findChild<QTableView*>(u"plateMap"_s);
    if (wells.isEmpty() && grid != nullptr) {
        grid->setCurrentIndex(grid->model()->index(0, 0));
    } else if (plate != nullptr) {
        // As the operator chooses them on the plate.
        QItemSelection chosen;
        for (const QString& well : wells) {
            if (const std::optional<kt::PlatePosition> at = kt::plate_position(well)) {
                const QModelIndex index = plate->model()->index(at->row, at->column);
                chosen.select(index, index);
            }
        }
        plate->selectionModel()->select(chosen, QItemSelectionModel::ClearAndSelect);
    }
    if (auto* with_controls = results->findChild<QCheckBox*>(u"resultsWithControls"_s)) {
        with_controls->setChecked(controls);
    }
    if (!highlight.isEmpty()) {
        results->highlight_well(highlight);
    }
    QApplication::processEvents();
    if (!results->grab().save(args.at(2), "PNG")) {
        err << "cannot write " << args.at(2) << '\n';
        return 1;
    }
    return 0;
}
