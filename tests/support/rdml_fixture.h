#pragma once
// RDML files for the tests, built from the project's text exports: each data row of the
// export becomes a data element of the reaction of its well, with a made-up amplification
// curve that crosses its threshold at the row's Cq (FIXTURE_THRESHOLD above its baseline).

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <optional>

namespace kt::test {

struct FixtureRow {
    QString well;
    QString sample;
    QString target;
    QString dye;
    QString cq;  // as written in the export; empty or a "no Cq" spelling leaves out the cq
};

// The data rows of the text export at `path`, found as the export reader finds them.
QList<FixtureRow> export_rows(const QString& path);

struct FixtureRun {
    QString experiment = QStringLiteral("Exp1");
    QString run = QStringLiteral("Run1");
    QList<FixtureRow> rows;
    int rows_format = 8;
    int columns_format = 12;
    bool curves = true;
    // As RDML 1.0 writers put it: a free-text plate format, reactions named by plate position
    // ("A1"), and a well without a Cq written with the last cycle (40.0) as its Cq.
    bool rdml10 = false;
    std::optional<double> threshold;  // written as every data element's quantFluor
    QString date;                     // written as the run's runDate when given
};

// The fluorescence above the baseline at which the made-up curves pass their Cq.
inline constexpr double FIXTURE_THRESHOLD = 504.5;

// `run` as one instrument writes the channels of a plate: one run per dye, named
// "RUN_DYE", each holding that dye's rows.
QList<FixtureRun> channel_runs(const FixtureRun& run);

// An archive as that instrument writes it: the spanning marker "PK\7\8" before it, and the
// XML named after the experiment.
QByteArray cfx_archive(const QByteArray& xml, const QString& experiment);

// An rdml_data.xml holding `runs`, with a target element for every target name (its dye
// taken from the first row that names it). Reactions come in the order of each well's
// first row; a well id that is no plate position becomes the reaction id "0".
QByteArray rdml_xml(const QList<FixtureRun>& runs, const QString& version = QStringLiteral("1.2"));

// A ZIP archive holding `xml` under `entry`.
QByteArray rdml_zip(const QByteArray& xml, const QString& entry = QStringLiteral("rdml_data.xml"));

// A ZIP archive of the given members (name, bytes), in that order; names may repeat.
QByteArray rdml_zip_members(const QList<std::pair<QString, QByteArray>>& members);

// The text export at `text_path` written as an RDML archive (or as plain XML) to
// `dir`/`name`, with `threshold` as quantFluor when given; returns the path.
QString rdml_from_export(const QTemporaryDir& dir, const QString& text_path, const QString& name,
                         bool zip = true, bool curves = true,
                         std::optional<double> threshold = std::nullopt);

// `xml` (as rdml_xml writes it) with `excl` added to the data element of `target` in the
// reaction of id `react_id`.
QByteArray with_excl(QByteArray xml, const QByteArray& react_id, const QByteArray& target,
                     const QByteArray& excl);

// The made-up fluorescence of cycle `cycle` for a well of Cq `cq` (none: a flat baseline).
double fixture_fluorescence(double cycle, std::optional<double> cq);

}  // namespace kt::test
