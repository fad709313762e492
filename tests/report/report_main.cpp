// The report tests need a QGuiApplication (fonts, QPdfWriter). Fontconfig is pointed at a
// configuration that hides any system copy of the report faces, so that only the faces
// compiled into the program can end up in the documents.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdio>

#include "report/report_fonts.h"

int main(int argc, char** argv) {
    QTemporaryDir fontconfig_dir;
    const QString conf = fontconfig_dir.filePath(QStringLiteral("fonts.conf"));
    QFile file(conf);
    if (!file.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(conf));
        return 1;
    }
    file.write(R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <include ignore_missing="yes">/etc/fonts/fonts.conf</include>
  <selectfont>
    <rejectfont>
      <pattern><patelt name="family"><string>Carlito</string></patelt></pattern>
    </rejectfont>
  </selectfont>
</fontconfig>
)");
    file.close();
    qputenv("FONTCONFIG_FILE", QFile::encodeName(conf));
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }

    QGuiApplication app(argc, argv);
    if (!kt::register_report_fonts()) {
        std::fprintf(stderr, "the embedded report faces could not be registered\n");
        return 1;
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
