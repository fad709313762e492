#pragma once
// What an RDML file offers to be read, and the rule of choosing: which runs it holds, what a
// load reads without asking, what the user may choose from and what the chooser suggests.
// No XML here: the document walker lists the runs, and each front end only words them.

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace kt {

// The most distinct targets listed for one run: a kit's plate names about a dozen.
inline constexpr qsizetype RDML_MAX_LISTED_TARGETS = 32;

// One plate's run inside an experiment, as the run list keeps it: its identity, its plate
// format, the dyes and targets its data elements use, how many reactions it holds and when
// it ran; never its data.
struct RdmlRunId {
    QString experiment;
    QString run;
    int rows = 8;
    int columns = 12;
    QStringList dyes;         // sorted, each once
    QStringList targets;      // in document order, each once, at most RDML_MAX_LISTED_TARGETS
    qsizetype reactions = 0;  // react elements
    QString date;             // runDate as written, trimmed; empty when the file gives none

    // "EXPERIMENT/RUN", as the run is listed to the user and recorded.
    QString label() const { return experiment + u'/' + run; }
    bool operator==(const RdmlRunId&) const = default;
};

// What a load reads: one run, or the channel runs of one plate (runs of one experiment and
// plate format whose data elements use different dyes). `runs` are positions in the run
// list, in document order.
struct RdmlChoice {
    QList<qsizetype> runs;
    bool channels = false;  // the runs are the channels of one plate

    bool operator==(const RdmlChoice&) const = default;
};

// Every choice a file offers: each run on its own, in document order (so that choice n is
// run n), then "all channels" of each plate whose channels were written as separate runs.
QList<RdmlChoice> rdml_choices(const QList<RdmlRunId>& runs);

// The choice made without asking: the only run, or the channel runs when they are all
// the file holds. Absent when the user must choose (or the file has no run).
std::optional<RdmlChoice> rdml_default_choice(const QList<RdmlRunId>& runs);

// The choice as it is recorded: "EXPERIMENT/RUN", or the channel runs joined by " + ".
QString rdml_choice_label(const QList<RdmlRunId>& runs, const RdmlChoice& choice);

// One choice as the chooser shows it: what the runs hold, and whether the kit's analysis
// can read them (a plate of 8 x 12 that names at least one of the kit's targets).
struct RdmlOffer {
    RdmlChoice choice;
    QString experiment;
    QStringList runs;  // the run ids, in document order
    int rows = 8;
    int columns = 12;
    qsizetype reactions = 0;     // of its largest run: the channel runs of a plate share wells
    QStringList targets;         // in document order, each once
    QString date;                // of its first run
    bool plate_readable = true;  // 8 x 12
    bool kit_targets = false;    // names a target of the kit

    bool readable() const { return plate_readable && kit_targets; }
};

// Every choice of rdml_choices(runs), in that order, with what it holds.
QList<RdmlOffer> rdml_offers(const QList<RdmlRunId>& runs);

// The position among `offers` that the chooser starts on: the first readable choice, where
// a single channel of a plate gives way to all channels of that plate; the first choice
// when none is readable.
qsizetype rdml_suggested_offer(const QList<RdmlOffer>& offers);

}  // namespace kt
