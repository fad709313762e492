#pragma once
// The controls across runs, read from one or several journals: the runs in time order (each
// run once, its latest load standing), the lots, the lab's limits, each quantity's limits and
// the Westgard rules its values break.

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "qc/westgard.h"

namespace kt {

// A run needs this many passed runs of its lot before limits can come from the runs.
inline constexpr int LIMIT_RUNS = 20;

struct HistoryRun {
    qint64 time_ms = 0;  // of its latest load, since the epoch
    QString time;        // as journaled (UTC)
    QString file;        // the export's path
    QString sha256;
    QString rdml_run;  // the RDML run read; empty for a text export
    QString lot;       // empty before the first lot
    int last_error = 0;
    QMap<QString, double> values;  // quantity -> its valid value
};

struct LotStart {
    qint64 time_ms = 0;
    QString time;
    QString lot;
    QString account;
};

struct LabLimits {
    QString lot;
    QString quantity;
    double mean = 0;
    double sd = 0;
    QString time;
};

// Everything the journals hold that the history needs, in time order.
struct JournalHistory {
    std::vector<HistoryRun> runs;
    QList<LotStart> lots;
    QList<LabLimits> limits;          // later entries win
    int loads_without_controls = 0;   // of readable files, journaled before controls were kept
    int unreadable_lines = 0;         // not whole entries
    QStringList unreadable_journals;  // with the reason, in Russian
};

// The journals of `paths` that exist: the program's own journal before its first entry is no
// journal yet, not an unreadable one.
QStringList existing_journals(const QStringList& paths);

// Reads the journals line by line (a line longer than any entry is skipped unread), each
// from its start.
JournalHistory read_journals(const QStringList& paths);

enum class LimitsSource { none, runs, lab };

struct QuantityLimits {
    LimitsSource source = LimitsSource::none;
    double mean = 0;
    double sd = 0;
    int runs_used = 0;    // from the runs: how many
    int runs_needed = 0;  // none yet: how many more passed runs
};

struct HistoryPoint {
    int run = 0;  // index into QcHistory::runs
    double value = 0;
    RuleSet rules;
};

struct QuantitySeries {
    QString key;
    QString label;
    QuantityLimits limits;
    std::vector<HistoryPoint> points;  // in run order
};

struct Violation {
    int run = 0;
    QString quantity;
    WestgardRule rule;
};

struct HistoryFilter {
    std::optional<QString> lot;  // none: the current lot (the latest one started)
    std::optional<QDate> from;   // local dates, both inclusive
    std::optional<QDate> to;
};

struct QcHistory {
    QString lot;                   // empty: the runs before the first lot
    std::vector<HistoryRun> runs;  // of the lot and period, in time order
    std::vector<QuantitySeries> quantities;
    std::vector<Violation> violations;  // in time order
};

// The lot's runs in the period, each quantity's limits (from the lab, else from the lot's
// first LIMIT_RUNS passed runs that have a value of it) and the rules broken, judged over the
// whole lot so that the period chosen never changes a verdict.
QcHistory qc_history(const JournalHistory& journals, const HistoryFilter& filter);

QString limits_source_text(const QuantityLimits& limits);

}  // namespace kt
