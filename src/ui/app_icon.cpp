#include "ui/app_icon.h"

#include <QImage>
#include <QPixmap>
#include <QResource>

using namespace Qt::StringLiterals;

namespace kt {

namespace {

// The sizes that packaging/icons.cmake lists.
constexpr int ICON_SIDES[] = {KT_ICON_SIZES};

}  // namespace

QIcon application_icon() {
    // Each size is compiled in, uncompressed, as the RGBA pixels of its PNG
    // (scripts/icon_pixels.py), so the pixmaps are made straight from the program's own data.
    // Decoding the seven PNGs took about a tenth of the instructions of the window's start-up.
    QIcon icon;
    for (const int side : ICON_SIDES) {
        const QResource pixels(u":/icons/kestrin-tolvane-%1.rgba"_s.arg(side));
        if (pixels.compressionAlgorithm() != QResource::NoCompression ||
            pixels.size() != qint64{side} * side * 4) {
            continue;
        }
        // The pixmap premultiplies the pixels as it did those of the decoded PNG: every size
        // and mode that Qt derives from it comes out as before, pixel for pixel.
        icon.addPixmap(QPixmap::fromImage(
            QImage(pixels.data(), side, side, side * 4, QImage::Format_RGBA8888)));
    }
    return icon;
}

}  // namespace kt
