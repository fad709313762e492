// The program's style: the overflow arrow it hands out late looks exactly like the base
// style's, in either direction, at every size and mode; everything else is the base style's.
#include <gtest/gtest.h>

#include <QIcon>
#include <QImage>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <memory>

#include "ui/program_style.h"

using namespace Qt::StringLiterals;

namespace kt {
namespace {

QList<QImage> renderings(const QIcon& icon) {
    QList<QImage> images;
    for (const int side : {8, 16, 20, 32, 64}) {
        for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Selected}) {
            images.append(icon.pixmap(side, mode).toImage());
            images.append(icon.pixmap(QSize(side, side), 2.0, mode).toImage());
        }
    }
    return images;
}

// Verifies: REQ-WIN-005
TEST(ProgramStyle, StandardIconsLookAsTheBaseStyleDrawsThem) {
    std::unique_ptr<QStyle> reference(QStyleFactory::create(u"Fusion"_s));
    std::unique_ptr<QStyle> style(make_program_style(QStyleFactory::create(u"Fusion"_s)));
    ASSERT_NE(reference, nullptr);
    for (const QStyle::StandardPixmap icon :
         {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton,
          QStyle::SP_MessageBoxWarning, QStyle::SP_FileDialogBack}) {
        for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
            SCOPED_TRACE(testing::Message() << icon << " " << direction);
            QStyleOption option;
            option.direction = direction;
            const QIcon shown = style->standardIcon(icon, &option);
            const QIcon expected = reference->standardIcon(icon, &option);
            EXPECT_FALSE(shown.isNull());
            EXPECT_EQ(renderings(shown), renderings(expected));
            EXPECT_EQ(shown.availableSizes(), expected.availableSizes());
            EXPECT_EQ(shown.actualSize(QSize(24, 24)), expected.actualSize(QSize(24, 24)));
        }
    }
    // The right-to-left arrow is another picture, so the direction does reach it.
    QStyleOption rtl;
    rtl.direction = Qt::RightToLeft;
    EXPECT_NE(renderings(style->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, &rtl)),
              renderings(style->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton)));
}

}  // namespace
}  // namespace kt
