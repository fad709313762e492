/*
 * Puts a plot's legend in a layout cell that works out the number of legend rows anew in the
 * preparation phase of each layout, from the entries' widths and the viewport's current width.
 */
#include "ui/legend_rows.h"

#include <qcustomplot.h>
#include <algorithm>

#include "view/shared_widths.h"

namespace kt {

namespace {

class LegendBand : public QCPLayoutGrid {
  public:
    explicit LegendBand(QCPLegend* legend) : legend_(legend) {}

    void update(UpdatePhase phase) override {
        // Before any size is asked for, so that the rows' height counts in the plot's layout.
        if (phase == upPreparation && mParentPlot != nullptr) {
            wrap(mParentPlot->viewport().width());
        }
        QCPLayoutGrid::update(phase);
    }

  private:
    void wrap(int width) {
        QList<int> widths;
        for (int i = 0; i < legend_->elementCount(); ++i) {
            if (QCPLayoutElement* entry = legend_->elementAt(i)) {
                widths.append(entry->minimumOuterSizeHint().width());
            }
        }
        // What is left for the entries: a width of 800 with band margins of 10 and legend margins
        // of 5 on each side gives 770.
        const int room = width - margins().left() - margins().right() - legend_->margins().left() -
                         legend_->margins().right();
        const int rows = std::max(1, wrapped_rows(widths, legend_->columnSpacing(), room));
        // The legend is touched only when something changes; its entries are then rearranged in
        // the new order.
        if (legend_->fillOrder() != foRowsFirst || legend_->wrap() != rows) {
            legend_->setWrap(rows);
            legend_->setFillOrder(foRowsFirst, true);
        }
    }

    QCPLegend* legend_;
};

}  // namespace

QCPLayoutGrid* legend_band(QCPLegend* legend, const QMargins& margins) {
    if (QCPLayout* holder = legend->layout()) {
        holder->take(legend);
    }
    auto* band = new LegendBand(legend);
    band->setMargins(margins);
    band->addElement(0, 0, legend);
    return band;
}

}  // namespace kt
