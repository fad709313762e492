#include "ui/highlight_frame.h"

#include <QPainter>

namespace kt {

namespace {

// Orange of the colour-blind-safe palette: seen on the selection's blue and on every fill.
const QColor FRAME_COLOUR(0xE6, 0x9F, 0x00);
constexpr int FRAME_WIDTH = 3;

}  // namespace

void HighlightFrame::paint(QPainter* painter, const QStyleOptionViewItem& option,
                           const QModelIndex& index) const {
    QStyledItemDelegate::paint(painter, option, index);
    paint_frame(painter, option, index);
}

void HighlightFrame::paint_frame(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
    if (!index.data(HighlightRole).toBool()) {
        return;
    }
    painter->save();
    painter->setPen(QPen(FRAME_COLOUR, FRAME_WIDTH));
    const int inset = FRAME_WIDTH / 2;
    const QRect r = option.rect.adjusted(inset, inset, -inset - 1, -inset - 1);
    if (!rows_) {
        painter->drawRect(r);
    } else {
        // One frame along the row: the cells' lines meet, the ends close it.
        const bool first = index.column() == 0;
        const bool last = index.column() == index.model()->columnCount(index.parent()) - 1;
        const int left = first ? r.left() : option.rect.left();
        const int right = last ? r.right() : option.rect.right();
        painter->drawLine(left, r.top(), right, r.top());
        painter->drawLine(left, r.bottom(), right, r.bottom());
        if (first) {
            painter->drawLine(r.topLeft(), r.bottomLeft());
        }
        if (last) {
            painter->drawLine(r.topRight(), r.bottomRight());
        }
    }
    painter->restore();
}

}  // namespace kt
