/*
 * Builds a table of wells by arithmetic on the well index alone, so the same count gives the same
 * bytes on every call. Each index yields a well id, a sample, a target and a Cq, written as one
 * FAM row and one VIC row, and abi_export turns the rows into the file.
 */
#include "plate_exports.h"

#include <QString>
#include <QStringList>

#include "support/export_builder.h"

namespace kt::bench {

QByteArray plate_export(int wells) {
    static const QStringList targets = {
        QStringLiteral("O"),          QStringLiteral("KRAS ex2"),
        QStringLiteral("KRAS ex3"),   QStringLiteral("KRAS ex4 c.117"),
        QStringLiteral("BRAF c.600"), QStringLiteral("NRAS ex2"),
    };
    QList<test::ExportRow> rows;
    for (int i = 0; i < wells; ++i) {
        const int plate_pos = i % 96;
        const int variant = i / 96;  // 0: A1, 1: a1, 2: A01, 3: a01
        QString row(QChar(u'A' + plate_pos / 12));
        if (variant % 2 == 1) {
            row = row.toLower();
        }
        const int col = plate_pos % 12 + 1;
        const QString well =
            row + (variant >= 2 ? QString::asprintf("%02d", col) : QString::number(col));
        // Neighbouring wells are replicates, and six targets of two wells fill twelve wells per
        // sample. Well 100 is "a5": pair 50, sample 8, target index 2, so S8 on KRAS ex3.
        const int pair = i / 2;
        const int sample_no = pair / static_cast<int>(targets.size());
        const QString& target = targets[pair % targets.size()];
        const QString sample = sample_no == 0   ? QStringLiteral("PKO")
                               : sample_no == 1 ? QStringLiteral("NTC")
                                                : QStringLiteral("S%1").arg(sample_no);
        QString cq;
        if (sample_no == 1) {
            cq = QStringLiteral("Undetermined");
        } else if (target == targets[0]) {
            // Replicates differ slightly: 24.0 for the even well, 24.3 for the odd one.
            cq = QStringLiteral("24.%1").arg(i % 2 * 3);
        } else {
            cq = QStringLiteral("30.%1").arg(i % 2 * 3);
        }
        rows.append({well.toUtf8(), sample.toUtf8(), target.toUtf8(), "FAM", cq.toUtf8()});
        rows.append({well.toUtf8(), sample.toUtf8(), "IPC", "VIC", "26.5"});
    }
    return test::abi_export(rows, "bench");
}

}  // namespace kt::bench
