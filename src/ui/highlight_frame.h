#pragma once
// The frame around the cells a model marks under HighlightRole: the well, grid row or table
// row of the curve last clicked. Drawn over the cell as the style paints it, so that a
// selected or coloured cell keeps its look and the frame still shows.

#include <QStyledItemDelegate>

namespace kt {

// True under this role: the cell is framed.
inline constexpr int HighlightRole = Qt::UserRole + 20;

class HighlightFrame : public QStyledItemDelegate {
  public:
    // `rows`: the frame runs around whole rows (grid, table), not single cells (plate).
    explicit HighlightFrame(bool rows, QObject* parent = nullptr)
        : QStyledItemDelegate(parent), rows_(rows) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

  protected:
    // The frame alone, for a delegate that paints the cell itself.
    void paint_frame(QPainter* painter, const QStyleOptionViewItem& option,
                     const QModelIndex& index) const;

  private:
    bool rows_ = false;
};

}  // namespace kt
