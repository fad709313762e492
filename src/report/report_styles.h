#pragma once
// Paragraph styles of the protocols and the page geometry they are laid out on.

#include <QString>
#include <Qt>

namespace kt {

struct ParagraphStyle {
    double size_pt = 0;
    double leading_pt = 0;      // 0: the font's own line spacing
    Qt::Alignment alignment{};  // empty: left, as the layout does by default
};

inline constexpr ParagraphStyle title_style{11, 12, Qt::AlignHCenter};
inline constexpr ParagraphStyle data_style_t{11, 12, Qt::AlignJustify};
inline constexpr ParagraphStyle data_style_0{9, 10, {}};
inline constexpr ParagraphStyle data_style_6_7{8, 9, {}};
inline constexpr ParagraphStyle data_style_8{6, 7, {}};
inline constexpr ParagraphStyle legend_style{9, 0, {}};
// The sample rows of the all-samples protocol.
inline constexpr ParagraphStyle sample_row_style{9, 0, {}};

inline constexpr double MM_TO_PT = 72.0 / 25.4;

// Both protocols print on A4 with a 20 mm left margin. The text width is exactly 180 mm;
// the page Qt lays out is 595 pt wide (not 595.28), which leaves a right margin of about
// 9.9 mm rather than 10 mm.
inline constexpr double REPORT_LEFT_MARGIN_MM = 20;
inline constexpr double REPORT_TOP_MARGIN_MM = 10;
inline constexpr double REPORT_BOTTOM_MARGIN_MM = 10;
inline constexpr double REPORT_WIDTH_MM = 180;
inline constexpr double REPORT_WIDTH_PT = REPORT_WIDTH_MM * MM_TO_PT;

}  // namespace kt
