// docs_window_picture EXPORT OPERATOR DATE OUT.png
// Loads EXPORT into the main window as the load command does, types OPERATOR and DATE into
// their fields and saves a picture of the whole window. Run it on the offscreen platform.

#include <QApplication>
#include <QLineEdit>
#include <QTextStream>

#include "report/report_fonts.h"
#include "ui/main_window.h"

using namespace Qt::StringLiterals;

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    QTextStream err(stderr);
    if (args.size() != 5) {
        err << "usage: docs_window_picture EXPORT OPERATOR DATE OUT.png\n";
        return 2;
    }
    kt::register_report_fonts();
    kt::MainWindow window;
    window.show();
    window.load_path(args.at(1));

    auto* user = window.findChild<QLineEdit*>(u"userEntry"_s);
    auto* date = window.findChild<QLineEdit*>(u"dateEntry"_s);
    if (user == nullptr || date == nullptr) {
        err << "the operator or date field was not found\n";
        return 1;
    }
    user->setText(args.at(2));
    date->setText(args.at(3));
    // No text cursor in the picture: the focus goes to the window itself.
    user->clearFocus();
    window.setFocus();
    QApplication::processEvents();

    if (!window.grab().save(args.at(4), "PNG")) {
        err << "cannot write " << args.at(4) << '\n';
        return 1;
    }
    return 0;
}
