#pragma once
// The instrument's own corrected curves, where an RDML archive carries them beside the RDML:
// a LightCycler 96 writes them into a part of its own, calculated_data.xml, which RDML does
// not define. Read for the benchmark only: the program draws the RDML's curves.

#include <QHash>
#include <QList>
#include <QPointF>
#include <QString>

namespace kt::bench {

// The instrument's corrected curves of the archive at `path`, by well ("A1") and target as
// the RDML names them; empty when the archive holds no such part. Reactions are numbered
// along the rows of a plate of `columns` columns (1 is A1, columns + 1 is B1).
QHash<QString, QList<QPointF>> archive_corrected_curves(const QString& path, int columns = 12);

// The key of a curve in that table.
QString archive_curve_key(const QString& well, const QString& target);

}  // namespace kt::bench
