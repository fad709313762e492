/*
 * Turns the list of runs in a file into the choices a load can make, and ranks them for display.
 * The grouping in rdml_choices feeds both the default choice and the offers, and the suggestion
 * then works on the offers alone. Choices hold positions in the run list rather than copies, so a
 * choice is only meaningful together with the list it was built from.
 */
#include "import/rdml_choice.h"

#include <algorithm>

#include "model/plate_position.h"
#include "model/target_catalogue.h"

using namespace Qt::StringLiterals;

namespace kt {

QList<RdmlChoice> rdml_choices(const QList<RdmlRunId>& runs) {
    QList<RdmlChoice> choices;
    for (qsizetype i = 0; i < runs.size(); ++i) {
        choices.append({.runs = {i}, .channels = false});
    }
    // Runs of one experiment and plate format whose dyes differ are the channels of one
    // plate, each written as a run of its own.
    QList<bool> grouped(runs.size(), false);
    for (qsizetype i = 0; i < runs.size(); ++i) {
        if (grouped[i]) {
            continue;
        }
        RdmlChoice group{.runs = {i}, .channels = true};
        // Comparing with run i alone is enough: a later run already grouped matched an earlier
        // leader, which run i would then have matched too.
        for (qsizetype j = i + 1; j < runs.size(); ++j) {
            if (runs[j].experiment == runs[i].experiment && runs[j].rows == runs[i].rows &&
                runs[j].columns == runs[i].columns) {
                group.runs.append(j);
            }
        }
        QStringList dyes;
        bool distinct = true;
        for (const qsizetype k : group.runs) {
            // Members are marked even when the group fails the dye test, so no smaller group is
            // tried: runs with FAM, VIC and FAM on one plate format offer no channel choice at
            // all. A run without dyes also rules out its whole group.
            grouped[k] = true;
            distinct = distinct && !runs[k].dyes.isEmpty();
            for (const QString& dye : runs[k].dyes) {
                distinct = distinct && !dyes.contains(dye, Qt::CaseInsensitive);
                dyes.append(dye);
            }
        }
        if (group.runs.size() > 1 && distinct) {
            choices.append(group);
        }
    }
    return choices;
}

std::optional<RdmlChoice> rdml_default_choice(const QList<RdmlRunId>& runs) {
    if (runs.size() <= 1) {
        return RdmlChoice{.runs = runs.isEmpty() ? QList<qsizetype>{} : QList<qsizetype>{0},
                          .channels = false};
    }
    const QList<RdmlChoice> choices = rdml_choices(runs);
    // Two runs, FAM and VIC, give three choices, the last covering both, and that one is returned.
    // With a third run from another experiment the last choice covers two of three, so the user
    // must choose.
    if (choices.size() == runs.size() + 1 && choices.last().runs.size() == runs.size()) {
        return choices.last();
    }
    return std::nullopt;
}

QString rdml_choice_label(const QList<RdmlRunId>& runs, const RdmlChoice& choice) {
    QStringList labels;
    for (const qsizetype i : choice.runs) {
        // Positions outside the list are skipped, which shortens the label or leaves it empty.
        if (i >= 0 && i < runs.size()) {
            labels.append(runs[i].label());
        }
    }
    return labels.join(u" + "_s);
}

QList<RdmlOffer> rdml_offers(const QList<RdmlRunId>& runs) {
    QList<RdmlOffer> offers;
    for (const RdmlChoice& choice : rdml_choices(runs)) {
        const RdmlRunId& first = runs[choice.runs.first()];
        RdmlOffer offer{
            .choice = choice,
            .experiment = first.experiment,
            .runs = {},
            .rows = first.rows,
            .columns = first.columns,
            .reactions = 0,
            .targets = {},
            .date = first.date,
            .plate_readable = first.rows == PLATE_ROWS && first.columns == PLATE_COLUMNS,
            .kit_targets = false};
        for (const qsizetype i : choice.runs) {
            offer.runs.append(runs[i].run);
            // Channel runs repeat the same wells, so 96 and 94 reactions count as 96, not 190.
            offer.reactions = std::max(offer.reactions, runs[i].reactions);
            for (const QString& target : runs[i].targets) {
                if (!offer.targets.contains(target)) {
                    offer.targets.append(target);
                }
            }
        }
        offer.kit_targets =
            std::any_of(offer.targets.cbegin(), offer.targets.cend(), [](const QString& t) {
                const std::optional<QString> key = search_target(t);
                return key && *key != TARGET_IPC;  // the internal control alone calls nothing
            });
        offers.append(std::move(offer));
    }
    return offers;
}

qsizetype rdml_suggested_offer(const QList<RdmlOffer>& offers) {
    // A run that is one channel of a plate lacks the other channel's data on its own.
    const auto in_readable_plate = [&offers](qsizetype run) {
        return std::any_of(offers.cbegin(), offers.cend(), [run](const RdmlOffer& o) {
            return o.choice.channels && o.readable() && o.choice.runs.contains(run);
        });
    };
    for (qsizetype n = 0; n < offers.size(); ++n) {
        const RdmlOffer& offer = offers[n];
        // With offers FAM, VIC and both, all readable, the first two are passed over and 2 is
        // returned.
        if (offer.readable() &&
            (offer.choice.channels || !in_readable_plate(offer.choice.runs[0]))) {
            return n;
        }
    }
    // An empty list also gives 0, so check for offers before indexing.
    return 0;
}

}  // namespace kt
