// docs_qc_chart_picture OUT.png
// Journals a lot of 45 synthetic runs (the PKO on O and two research targets, the IPC of the
// controls), drifting upwards at the end, opens the chart window "Контроль по запускам" over
// that journal and saves a picture of it. Run it on the offscreen platform.

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTextStream>
#include <random>

#include "model/target_catalogue.h"
#include "results/journal.h"
#include "results/run_controls.h"
#include "ui/qc_chart_window.h"

using namespace Qt::StringLiterals;

namespace {

// Takes the entry by value, so the time is added to a copy. Compact JSON has no line breaks of its
// own, so the added one ends the entry: one journal entry per line.
QByteArray line(QJsonObject entry, const QDateTime& time) {
    entry.insert(u"time"_s, time.toString(Qt::ISODateWithMs));
    return QJsonDocument(entry).toJson(QJsonDocument::Compact) + '\n';
}

// The lot entry comes first, an hour before the first run; the 45 runs follow in time order.
QByteArray demo_journal() {
    // The fixed seed repeats the same values at each run of the tool; adding, removing or
    // reordering a noise() call changes all the values drawn after it.
    std::mt19937 random(15189);
    std::normal_distribution<double> noise(0, 1);
    const QDateTime start(QDate(2026, 2, 2), QTime(9, 0), Qt::UTC);
    QByteArray journal = line(kt::lot_entry(u"2026-017"_s), start.addSecs(-3600));
    for (int i = 0; i < 45; ++i) {
        // The last runs drift: four beyond +1 SD, then two beyond +2 SD.
        const double drift = i >= 38 ? 1.4 + 0.25 * (i - 38) : 0;
        kt::RunControls controls;
        controls.last_error = kt::SUCCESS;
        // The drift counts in steps of 0.22 Cq: 1.4 at i = 38 centres O on 24.51, 2.9 at i = 44 on
        // 24.84. The noise shrinks to 0.3 there so that it does not hide the rise.
        const double o = 24.2 + 0.22 * (noise(random) * (i >= 38 ? 0.3 : 1) + drift);
        controls.pko.insert(
            kt::TARGET_O, {.mean_cq = o, .dcq = std::nullopt, .cell = kt::QC_DONE, .no_cq = false});
        // Drawn around fixed centres: the targets' mean Cq follows O upwards, their dCq does not
        // drift.
        const double dcq[] = {6.1 + 0.25 * noise(random), 7.0 + 0.3 * noise(random)};
        const QString targets[] = {kt::KRASEXON2C1213, kt::BRAFC600};
        for (int t = 0; t < 2; ++t) {
            controls.pko.insert(
                targets[t],
                {.mean_cq = o + dcq[t], .dcq = dcq[t], .cell = kt::QC_DONE, .no_cq = false});
        }
        for (const QString& control : kt::QC_LIST) {
            // Three wells a control, A to C: column 1 for the PKO, column 2 otherwise.
            for (int w = 0; w < 3; ++w) {
                controls.ipc.append(
                    {.well = u"%1%2"_s.arg(QChar(u'A' + w)).arg(control == kt::SAMPLE_PKO ? 1 : 2),
                     .sample = control,
                     .target = kt::TARGET_O,
                     .cq = 26.3 + 0.3 * noise(random)});
            }
        }
        controls.ntc = kt::CellRow{{kt::TARGET_O, kt::QC_DONE}};
        // Path and hash are made from the run's number, so they differ between runs: i = 9 gives
        // run_010.txt and a hash of 63 zeros and "a".
        const QJsonObject entry{
            {u"event"_s, u"load"_s},
            {u"path"_s, u"/lab/exports/run_%1.txt"_s.arg(i + 1, 3, 10, QChar(u'0'))},
            {u"sha256"_s, u"%1"_s.arg(i + 1, 64, 16, QChar(u'0'))},
            {u"last_error"_s, 0},
            {u"rdml_choice"_s, QJsonValue(QJsonValue::Null)},
            {u"controls"_s, kt::controls_json(controls)}};
        // One run a day at 09:00 UTC, the last 44 days after the first.
        journal += line(entry, start.addSecs(qint64{86400} * i));
    }
    return journal;
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    QTextStream err(stderr);
    if (args.size() != 2) {
        err << "usage: docs_qc_chart_picture OUT.png\n";
        return 2;
    }
    // Declared before the window, so the folder is deleted only after the window is gone.
    QTemporaryDir dir;
    QFile journal(dir.filePath(u"journal.jsonl"_s));
    if (!journal.open(QIODevice::WriteOnly) || journal.write(demo_journal()) < 0) {
        err << "cannot write the demo journal\n";
        return 1;
    }
    // Closing flushes the buffered entries to disk before the window gets the file by its name.
    journal.close();
    kt::QcChartWindow window({journal.fileName()}, {});
    window.resize(1100, 1000);
    window.show();
    // Lets the pending layout and paint events run before the grab.
    QApplication::processEvents();
    if (!window.grab().save(args.at(1), "PNG")) {
        err << "cannot write " << args.at(1) << '\n';
        return 1;
    }
    return 0;
}
