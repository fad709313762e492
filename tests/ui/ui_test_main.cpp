// The window tests need a QApplication (offscreen under ctest), Qt's Russian texts and the
// report faces, as the program starts them.
#include <gtest/gtest.h>

#include <QApplication>

#include "report/report_fonts.h"
#include "ui/qt_translations.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (!kt::install_qt_translations(app)) {
        return 1;
    }
    kt::register_report_fonts();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
