#pragma once
// The XML of an RDML file, read as a stream: the runs it holds, and the reactions of the
// chosen run (or of the channel runs of one plate) as rows for the row checks, with their
// amplification curves. What may be chosen is rdml_choice's rule.

#include <QByteArray>
#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <optional>

#include "import/rdml_choice.h"
#include "model/load_record.h"
#include "model/stage_result.h"

namespace kt {

inline const QString RDML_NAMESPACE = QStringLiteral("http://www.rdml.org");

// The most runs one file may hold; more cannot be a plate's export, and the list of them
// is kept in memory.
inline constexpr qsizetype RDML_MAX_RUNS = 1000;

// One data element of a reaction, ready for the row checks.
struct RdmlRow {
    QString well;    // plate position from the reaction id and the run's plate format
    QString sample;  // the reaction's sample id, or empty
    QString target;  // the target id
    QString dye;     // the dye id of that target
    QString cq;      // the Cq as a plain number; empty when there is none
    std::optional<double> threshold;  // quantFluor: the fluorescence threshold of the Cq
    QList<QPointF> points;            // amplification data: (cycle, fluorescence)
    QString background;  // the run's backgroundDeterminationMethod, as written; may be empty
};

enum class RdmlStatus {
    ok,         // the rows of the choice are read
    malformed,  // not readable RDML: see RdmlContent
    stopped,    // a reaction or data element stopped the read: see RdmlContent::stop
};

struct RdmlContent {
    RdmlStatus status = RdmlStatus::malformed;
    QList<RdmlRunId> runs;  // every run, in document order
    QList<RdmlRow> rows;    // the choice's data elements in document order, excluded ones left out
    QList<ExcludedData> excluded;  // the excluded ones on FAM or VIC, in document order
    StageResult stop;              // for `stopped`: the code and the well that stopped it
};

// Every run of `xml` in document order, keeping no reaction. Absent when the file is not
// readable RDML: not well-formed, a DOCTYPE or an entity of its own, an element of more
// than RDML_MAX_ATTRIBUTES attributes, two runs of the same experiment and run ids, more
// than RDML_MAX_RUNS runs, or a data element naming a target defined nowhere before it.
std::optional<QList<RdmlRunId>> list_rdml_runs(const QByteArray& xml);

// Reads the runs of `choice` from `xml`; `expected` is the run list the choice was made
// from, which the file must still hold. The read stops at the first reaction that is no
// plate position, repeats a well or names a second sample (WRONG_WELL_ID_READ_ERROR), the
// first data element that
// repeats a target or channel of its reaction or whose well holds another sample in
// another channel run (the same), or whose Cq is not a plain number
// (WRONG_CQ_READED_ERROR). A negative Cq, a missing one, or one equal to the last cycle of
// the data element's own curve (how some instruments write "undetermined") is no Cq. A data
// element with an excl element is excluded unless that holds "false" or "0" (in any letter
// case), as some writers put it; excluded data are checked as a well's other data are, but
// never become rows.
RdmlContent read_rdml_document(const QByteArray& xml, const RdmlChoice& choice,
                               const QList<RdmlRunId>& expected);

// The same for looking at the curves alone: reactions of every plate format the run states
// are read (a 384-well plate among them), which the row checks would refuse.
RdmlContent read_rdml_curves(const QByteArray& xml, const RdmlChoice& choice,
                             const QList<RdmlRunId>& expected);

// The same over every run of `xml` as if they were one choice, in one pass: what a load
// reads when the file needs no choice (its only run, or the channel runs of its one plate).
// `runs` is complete when the status is ok.
RdmlContent read_rdml_all_runs(const QByteArray& xml);

// The well id of reaction `react_id` on a plate of `rows` x `columns`: for the 1-based
// number n, the letter(s) of row (n - 1) div columns and the number (n - 1) mod columns + 1.
// When `positions` is set (a plate of 8 x 12, or of no given format), a plate position
// such as "A1" or "h12" reads as itself ("A1", "H12"). A reaction that is neither, or
// lies beyond the format, gives its id after a "#", which no plate position matches.
QString rdml_well_id(const QString& react_id, int rows, int columns, bool positions = false);

}  // namespace kt
