#pragma once
// The curve plot's legend in a band under the curves, so that the curves keep the plot's whole
// width: its entries in their order down as many columns side by side as the width holds.

#include <QMargins>

class QCPLayoutGrid;
class QCPLegend;

namespace kt {

// A layout cell holding `legend` (taken out of any other) with `margins` around its frame. At
// every layout of the plot, on screen or in a picture of any size, it lays the entries out in
// the fewest rows that fit the width drawn.
QCPLayoutGrid* legend_band(QCPLegend* legend, const QMargins& margins);

}  // namespace kt
