/*
 * Writes journal entries as lines of compact JSON, so that tests can lay out a history of loads
 * and lots without running any. Both kinds of line take their time from journal_time(), so the
 * minutes given by the caller place loads and lots on one time scale.
 */
#include "support/qc_journal.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace kt::test {

namespace {

// Compact JSON has no line breaks inside, so the one added here ends the entry.
QByteArray line(const QJsonObject& entry) {
    return QJsonDocument(entry).toJson(QJsonDocument::Compact) + '\n';
}

QJsonObject ipc_well(const QString& well, const QString& sample, const QJsonValue& cq) {
    return {{u"well"_s, well}, {u"sample"_s, sample}, {u"target"_s, u"O"_s}, {u"cq"_s, cq}};
}

}  // namespace

// Minute 90 gives 11:30 UTC of the same day. The product is taken in 64 bits, so a large minute
// does not overflow.
QString journal_time(int minute) {
    return QDateTime(QDate(2026, 3, 1), QTime(10, 0), Qt::UTC)
        .addSecs(qint64{60} * minute)
        .toString(Qt::ISODateWithMs);
}

QByteArray qc_load_line(const QcLoad& l) {
    // The mean of KRAS exon 2 is derived, so it agrees with its dCq: by default 24 + 6 = 30.
    const QJsonObject pko{
        {u"O"_s,
         QJsonObject{{u"mean_cq"_s, l.pko_o}, {u"cell"_s, l.o_cell}, {u"no_cq"_s, l.o_no_cq}}},
        {u"KRASEXON2C1213"_s, QJsonObject{{u"mean_cq"_s, l.pko_o + l.kras_dcq},
                                          {u"dcq"_s, l.kras_dcq},
                                          {u"cell"_s, l.kras_cell},
                                          {u"no_cq"_s, false}}}};
    // `passed` also sets the stop code here and last_error below, so the two cannot disagree: null
    // and 0, or 110 in both.
    const QJsonObject controls{
        {u"passed"_s, l.passed},
        {u"stop_code"_s, l.passed ? QJsonValue(QJsonValue::Null) : QJsonValue(110)},
        {u"pko"_s, pko},
        {u"ipc"_s, QJsonArray{ipc_well(u"A1"_s, u"PKO"_s, 26.0),
                              ipc_well(u"A2"_s, u"NTC"_s, QJsonValue(QJsonValue::Null))}},
        {u"ntc"_s, QJsonValue(QJsonValue::Null)}};
    return line({{u"event"_s, u"load"_s},
                 {u"time"_s, journal_time(l.minute)},
                 {u"path"_s, u"/runs/"_s + l.sha256 + u".txt"_s},
                 {u"sha256"_s, l.sha256},
                 {u"last_error"_s, l.passed ? 0 : 110},
                 {u"rdml_choice"_s,
                  l.rdml_run.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(l.rdml_run)},
                 {u"controls"_s, controls}});
}

QByteArray qc_lot_line(int minute, const QString& lot) {
    return line({{u"event"_s, u"lot"_s}, {u"time"_s, journal_time(minute)}, {u"lot"_s, lot}});
}

}  // namespace kt::test
