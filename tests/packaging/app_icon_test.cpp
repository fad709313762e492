// The program's icon: compiled into the program at every pre-rendered size, shown by the
// window and by the About box.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>

#include "ui/app_icon.h"
#include "ui/main_window.h"

using namespace Qt::StringLiterals;

namespace {

TEST(AppIcon, EveryCompiledInSizeDecodesAtItsOwnSize) {
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
        SCOPED_TRACE(size);
        const QImage image(u":/icons/kestrin-tolvane-%1.png"_s.arg(size));
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), QSize(size, size));
        // Drawn, not blank: the tile's centre is opaque.
        EXPECT_EQ(qAlpha(image.pixel(size / 2, size / 2)), 255);
    }
    const QIcon icon = kt::application_icon();
    EXPECT_EQ(icon.availableSizes().size(), 7);
}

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
