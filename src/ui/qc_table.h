#pragma once
// The QC table: the verdicts of the two control samples for the ten FAM targets.

#include <QFont>
#include <QString>

#include "model/run_model.h"

class QTableWidget;
class QWidget;

namespace kt {

inline constexpr int NUM_QC_COLUMNS = 11;
inline constexpr int QC_TABLE_ROWS = 3;  // title row, PKO, NTC
inline const QString FONTTBLQC = QStringLiteral("helvetica");
inline constexpr int FONTTBLQCSIZEHEADER = 8;
inline constexpr int FONTTBLQCSIZEVALUE = 9;

QFont qc_title_font();  // "helvetica" 8 pt bold
QFont qc_value_font();  // "helvetica" 9 pt normal
// Height of every row: twice the line spacing of the title font, plus 4 pixels.
int qc_row_height();

// A new table named "tblQC". With `grid` null every verdict is "—"; otherwise the verdicts
// are the cells of the QC grid, which must hold both controls.
QTableWidget* make_qc_table(const CellGrid* grid, QWidget* parent);

}  // namespace kt
