// The program's icon: compiled into the program at every pre-rendered size, shown by the
// window and by the About box.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>

#include "ui/app_icon.h"
#include "ui/main_window.h"

using namespace Qt::StringLiterals;

namespace {

// The program carries each size as raw pixels made from its PNG (scripts/icon_pixels.py); a
// PNG rendered again without its pixels made anew would show here.
// Verifies: REQ-PLAT-006
TEST(AppIcon, EveryCompiledInSizeIsItsPng) {
    const QIcon icon = kt::application_icon();
    EXPECT_EQ(icon.availableSizes().size(), 7);
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
        SCOPED_TRACE(size);
        const QImage png(QStringLiteral(KT_ICON_PNG_DIR) + u"/kestrin-tolvane-%1.png"_s.arg(size));
        ASSERT_FALSE(png.isNull());
        ASSERT_EQ(png.size(), QSize(size, size));
        // Drawn, not blank: the tile's centre is opaque.
        EXPECT_EQ(qAlpha(png.pixel(size / 2, size / 2)), 255);

        QFile pixels(u":/icons/kestrin-tolvane-%1.rgba"_s.arg(size));
        ASSERT_TRUE(pixels.open(QIODevice::ReadOnly));
        const QImage rgba = png.convertToFormat(QImage::Format_RGBA8888);
        EXPECT_EQ(pixels.readAll(),
                  QByteArray(reinterpret_cast<const char*>(rgba.constBits()), rgba.sizeInBytes()));

        EXPECT_TRUE(icon.availableSizes().contains(QSize(size, size)));
        EXPECT_EQ(icon.pixmap(size).toImage(),
                  png.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    }
}

// Verifies: REQ-PLAT-006, REQ-WIN-001
TEST(AppIcon, WindowAndAboutBoxShowTheIcon) {
    kt::MainWindow window;
    const QImage expected = kt::application_icon().pixmap(64).toImage();
    EXPECT_EQ(window.windowIcon().pixmap(64).toImage(), expected);

    // The About box is modal: inspect it once it is up, then close it.
    QString title;
    QString text;
    QImage shown;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        text = box->text();
        shown = box->iconPixmap().toImage();
        box->accept();
    });
    window.about_programm();

    EXPECT_EQ(title, kt::ABOUT_TITLE);
    EXPECT_EQ(text, kt::msgAboutProgram());
    EXPECT_EQ(shown, expected);
}

}  // namespace
