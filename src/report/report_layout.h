#pragma once
// Lays page elements out on a QTextDocument bound to a paged device.

#include <QString>

#include "report/report_elements.h"

class QPaintDevice;
class QTextDocument;

namespace kt {

// Lengths stored in text formats are read as logical pixels at the default screen
// resolution and rescaled to the device; font point sizes are not. Every length in a format
// goes through these conversions.
struct LayoutUnits {
    double per_pt = 1;  // format units per point
    double pt(double points) const { return points * per_pt; }
    double mm(double millimetres) const { return millimetres * MM_TO_PT * per_pt; }
};
LayoutUnits layout_units();

struct PageMargins {
    double left_mm = 0;
    double top_mm = 0;
    double right_mm = 0;
    double bottom_mm = 0;
};

// Builds `elements` into the empty `doc` for the whole pages of `device` (which must have no
// margins of its own) with `margins` on every page, and paginates it. `family` is the font
// family of every paragraph.
void compose_document(QTextDocument& doc, QPaintDevice& device, const PageMargins& margins,
                      const PageElements& elements, const QString& family);

}  // namespace kt
