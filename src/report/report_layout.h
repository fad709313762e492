#pragma once
// Lays page elements out on QTextDocuments bound to a paged device, one part at a time: a
// part (the title block, the header rows, one sample row, the legend) is laid out once and
// painted wherever a page needs it, so no layout ever spans more than one part.

#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QRectF>
#include <QString>
#include <memory>
#include <optional>

#include "report/report_elements.h"

class QPainter;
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

// Page elements laid out for the page width of one device, without pagination. Lengths are
// in device pixels, measured from the part's top.
class PagePart {
  public:
    explicit PagePart(std::unique_ptr<QTextDocument> doc);
    PagePart(PagePart&&) noexcept;
    PagePart& operator=(PagePart&&) noexcept;
    ~PagePart();

    double height() const { return height_; }

    // The lowest point at or above `limit`, and below `from`, where the part can be cut
    // without cutting through a line of text; `from` when there is none.
    double cut_at_or_above(double from, double limit) const;

    // Paints the part, or the stretch [from, to) of it, with its top at `top` on the current
    // page.
    void paint(QPainter& painter, double top) const;
    void paint_stretch(QPainter& painter, double top, double from, double to) const;

    // For a part painted on many pages: takes its glyphs and rules out of the layout once, so
    // that each page only draws them. Without this every painting walks the layout again.
    void keep_drawing();

  private:
    struct Drawing {
        QList<QGlyphRun> runs;
        QList<QRectF> rules;  // filled black
    };
    std::unique_ptr<QTextDocument> doc_;
    double height_ = 0;
    std::optional<Drawing> drawing_;
};

// What every part of one document shares: the device it is laid out for, the font family,
// the side margins and the units. Lays parts out on demand.
class PartLayout {
  public:
    // `device` must have no margins of its own; the part spans its whole width less the side
    // margins.
    PartLayout(QPaintDevice& device, const QString& family, double left_mm, double right_mm);

    PagePart lay_out(const PageElements& elements) const;

    QPaintDevice& device() const { return device_; }
    const LayoutUnits& units() const { return units_; }
    const QString& family() const { return family_; }

    // With a fixed line height Qt puts the baseline at 0.8 of the line height less the
    // font's line gap, so the glyphs ride high. The shift in points that centres them.
    double baseline_shift_pt(const ParagraphStyle& style) const;

  private:
    QPaintDevice& device_;
    QString family_;
    double left_mm_ = 0;
    double right_mm_ = 0;
    LayoutUnits units_;
    mutable QHash<QPair<double, double>, double> shifts_;
};

}  // namespace kt
