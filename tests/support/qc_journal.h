#pragma once
// Journal lines of loads with their recorded controls, and of lots, for the tests and the
// benchmark of the history across runs.

#include <QByteArray>
#include <QString>

namespace kt::test {

// The journaled time of minute `minute` after 1 March 2026, 10:00 UTC.
QString journal_time(int minute);

struct QcLoad {
    int minute = 0;
    QString sha256;
    double pko_o = 24;  // the PKO's mean Cq of O
    bool passed = true;
    QString o_cell = QStringLiteral(u"КП");
    bool o_no_cq = false;
    QString rdml_run = {};
    double kras_dcq = 6;
    QString kras_cell = QStringLiteral(u"Н/О");
};

// A load entry: the PKO on O and KRAS exon 2, the IPC of one PKO well (26) and one NTC well
// (no Cq).
QByteArray qc_load_line(const QcLoad& load);
QByteArray qc_lot_line(int minute, const QString& lot);

}  // namespace kt::test
