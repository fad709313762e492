// docs_curves_picture RDML SAMPLE OUT.png [--log]
// Loads RDML as the window's load does, shows the amplification curves of SAMPLE in the
// curve view (baseline-corrected; on the logarithmic scale with --log) and saves a picture
// of it, also when the analysis of the plate stops. Run it on the offscreen platform.

#include <QApplication>
#include <QTextStream>

#include "analysis/pipeline.h"
#include "ui/curve_view.h"

using namespace Qt::StringLiterals;

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments();
    const bool log = args.removeAll(u"--log"_s) > 0;
    QTextStream err(stderr);
    if (args.size() != 4) {
        err << "usage: docs_curves_picture RDML SAMPLE OUT.png [--log]\n";
        return 2;
    }
    kt::RunModel model;
    kt::StatusPanes panes;
    kt::RunCurves curves;
    kt::load_file(model, panes, args.at(1), {}, {.rdml = std::nullopt, .curves = &curves});
    // A real instrument's curves under the kit's target names make no complete plate: the
    // analysis may stop, and the curves that were read are shown all the same.
    if (model.LAST_ERROR != kt::SUCCESS) {
        err << "analysis stopped with code " << model.LAST_ERROR << "; showing the curves read\n";
    }
    if (curves.empty()) {
        err << panes.samples << panes.qc;
        return 1;
    }
    kt::CurveView view{kt::UiDialogs{}};
    view.resize(900, 560);
    view.show_sample(curves, args.at(2), model.removed_wells_list);
    view.set_logarithmic(log);
    view.show();
    QApplication::processEvents();
    if (!view.save_png(args.at(3))) {
        err << "cannot write " << args.at(3) << '\n';
        return 1;
    }
    return 0;
}
