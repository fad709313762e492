// The window tests need a QApplication (offscreen under ctest) and the report faces.
#include <gtest/gtest.h>

#include <QApplication>

#include "report/report_fonts.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    kt::register_report_fonts();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
