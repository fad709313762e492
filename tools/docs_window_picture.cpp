// docs_window_picture EXPORT OPERATOR DATE OUT.png [DIALOG.png]
// Loads EXPORT into the main window as the load command does, types OPERATOR and DATE into
// their fields and saves a picture of the whole window; with DIALOG.png, also a picture of the
// open dialog as the load command shows it, opened in EXPORT's folder.

#include <QApplication>
#include <QLineEdit>
#include <QTextStream>
#include <QThread>

#include "report/report_fonts.h"
#include "ui/main_window.h"
#include "ui/qt_translations.h"
#include "ui/window_dialogs.h"

using namespace Qt::StringLiterals;

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    QTextStream err(stderr);
    if (args.size() != 5 && args.size() != 6) {
        err << "usage: docs_window_picture EXPORT OPERATOR DATE OUT.png [DIALOG.png]\n";
        return 2;
    }
    kt::install_qt_translations(app);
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
    if (args.size() == 6) {
        QFileDialog dialog(&window);
        kt::setup_file_dialog(dialog, kt::OPEN_DIALOG_TITLE, window.model().load_dir,
                              kt::OPEN_DIALOG_FILTERS.join(u";;"_s), QFileDialog::AcceptOpen);
        dialog.resize(800, 500);
        dialog.show();
        QApplication::processEvents();
        // The folder's listing is read in the background; give it a moment to arrive.
        for (int i = 0; i < 50; ++i) {
            QThread::msleep(20);
            QApplication::processEvents();
        }
        if (!dialog.grab().save(args.at(5), "PNG")) {
            err << "cannot write " << args.at(5) << '\n';
            return 1;
        }
    }
    return 0;
}
