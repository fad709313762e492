/*
 * Builds the Russian display texts from a QcHistory; the summary and the row are put together from
 * the smaller functions here, so a change of format reaches both.
 */
#include "qc/qc_texts.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLocale>

#include "model/visible_text.h"
#include "qc/qc_quantities.h"

using namespace Qt::StringLiterals;

namespace kt {

QString qc_number(double value, int decimals) {
    // The locale is fixed, not the system's: 24.1564 with three decimals is "24,156" on any
    // machine.
    return QLocale(QLocale::Russian, QLocale::Russia).toString(value, 'f', decimals);
}

QString run_local_time(const HistoryRun& run) {
    return QDateTime::fromMSecsSinceEpoch(run.time_ms)
        .toLocalTime()
        .toString(u"dd.MM.yyyy HH:mm"_s);
}

QString limits_summary(const QuantityLimits& limits) {
    const QString source = limits_source_text(limits);
    if (limits.source == LimitsSource::none) {
        return source + u'.';
    }
    return u"Среднее %1, SD %2. %3."_s.arg(qc_number(limits.mean, 3), qc_number(limits.sd, 3),
                                           source);
}

QString violation_kind(WestgardRule rule) {
    // Every rule but 1-2s counts as a rejection, including one added to the enum later.
    return rule == WestgardRule::rule_1_2s ? u"предупреждение"_s : u"отклонение"_s;
}

QStringList violation_row(const QcHistory& history, const Violation& violation) {
    // The violation must come from this same history, as its run is an index into it.
    const HistoryRun& run = history.runs[std::size_t(violation.run)];
    return {run_local_time(run), visible_text(QFileInfo(run.file).fileName()),
            qc_quantity_label(violation.quantity), rule_name(violation.rule),
            violation_kind(violation.rule)};
}

}  // namespace kt
