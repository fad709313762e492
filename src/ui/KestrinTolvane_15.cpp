// The desktop program: one window over one run.

#include <QApplication>

#include "main_window.h"
#include "report_fonts.h"

using namespace Qt::StringLiterals;

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(u"Kestrin Tolvane"_s);
    QCoreApplication::setApplicationVersion(kt::version);
    QCoreApplication::setOrganizationName(u"Kestrin Tolvane"_s);

    kt::register_report_fonts();
    kt::MainWindow window;
    window.show();
    return QApplication::exec();
}
