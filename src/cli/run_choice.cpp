/*
 * Settles which run of an RDML file is loaded, from the text given with --run. The outcome has
 * three forms: an exit code when the choice was refused, a selection when it was resolved, or
 * neither, which leaves the decision to the load. Refusals print the numbered list, and those
 * numbers are what a later --run N is looked up by.
 */
#include "cli/run_choice.h"

#include "platform/console.h"

#include "cli/terminal_text.h"
#include "model/visible_text.h"

using namespace Qt::StringLiterals;

namespace kt {

namespace {

RunChoiceOutcome refuse(const QString& file, const QString& why, const QList<RdmlRunId>& runs) {
    ConsoleText err(stderr);
    // The file name and the ids come from outside: nothing in them drives the terminal.
    err << terminal_text(visible_text(file) + why) << u'\n'
        << terminal_text(numbered_choices(runs));
    return {.exit_code = 2, .selection = std::nullopt};
}

}  // namespace

// The position in rdml_offers is the number the user types, and choose_rdml_run uses it to index
// rdml_choices, so both must keep the same order. Choices that cannot be analysed therefore stay
// in the list and keep their number.
QString numbered_choices(const QList<RdmlRunId>& runs) {
    QString out;
    const QList<RdmlOffer> offers = rdml_offers(runs);
    for (qsizetype n = 0; n < offers.size(); ++n) {
        const RdmlOffer& offer = offers[n];
        QString line;
        if (offer.choice.channels) {
            QStringList names;
            for (const QString& run : offer.runs) {
                names.append(visible_text(run));
            }
            line = visible_text(offer.experiment) + u": all channels ("_s + names.join(u" + "_s) +
                   u')';
        } else {
            // Relies on an offer holding at least one run.
            line = visible_text(offer.experiment) + u'/' + visible_text(offer.runs.first());
        }
        QStringList why;
        // Both causes may apply: an unreadable 16 x 24 plate without kit targets ends in "(cannot
        // be analysed: a 16 x 24 plate, no target of the kit)".
        if (!offer.plate_readable) {
            why.append(u"a %1 x %2 plate"_s.arg(offer.rows).arg(offer.columns));
        }
        if (!offer.kit_targets) {
            why.append(u"no target of the kit"_s);
        }
        if (!why.isEmpty()) {
            line += u"  (cannot be analysed: "_s + why.join(u", "_s) + u')';
        }
        out += u"  "_s + QString::number(n + 1) + u"  "_s + line + u'\n';
    }
    return out;
}

RunChoiceOutcome choose_rdml_run(const QString& file, const QString& run) {
    const std::optional<QList<RdmlRunId>> runs = rdml_runs(file);
    if (!runs) {
        return {};
    }
    const QList<RdmlChoice> choices = rdml_choices(*runs);
    if (run.isEmpty()) {
        // A file with a default choice needs no question, so the load may decide.
        if (rdml_default_choice(*runs)) {
            return {};
        }
        return refuse(file, u" holds several runs; choose one with --run N:"_s, *runs);
    }
    bool is_number = false;
    const qsizetype number = run.toLongLong(&is_number);
    if (is_number && !run.contains(u'/')) {
        // Numbers count from 1: with three choices, 3 takes choices[2], while 0 and 4 are refused.
        if (number < 1 || number > choices.size()) {
            return refuse(file, u" has no choice "_s + run + u"; its choices are:"_s, *runs);
        }
        return {.exit_code = std::nullopt,
                .selection = RdmlSelection{.runs = *runs, .choice = choices[number - 1]}};
    }
    // Ids may hold "/": a label may name more than one run.
    QList<qsizetype> named;
    for (qsizetype i = 0; i < runs->size(); ++i) {
        if ((*runs)[i].label() == run) {
            named.append(i);
        }
    }
    // Exactly one match is needed. Run "C" of experiment "A/B" and run "B/C" of experiment "A"
    // both read "A/B/C", and only a number can tell them apart.
    if (named.size() != 1) {
        return refuse(
            file,
            named.isEmpty()
                ? u" holds no run "_s + visible_text(run) + u"; its choices are:"_s
                : u": "_s + visible_text(run) + u" names several runs; choose one with --run N:"_s,
            *runs);
    }
    return {.exit_code = std::nullopt,
            .selection = RdmlSelection{.runs = *runs,
                                       .choice = RdmlChoice{.runs = named, .channels = false}}};
}

}  // namespace kt
