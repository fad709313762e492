/*
 * Picks out of a lot's history the rejection rules that one run breaks and words each as a line
 * for the operator. The journal variants first build that history from the journal files, then use
 * the same selection.
 */
#include "qc/control_warnings.h"

#include "model/target_catalogue.h"
#include "qc/journal_history_reader.h"

using namespace Qt::StringLiterals;

namespace kt {

namespace {

QString warning_text(const QString& quantity, WestgardRule rule) {
    const QString name = rule_name(rule);
    // Only the first colon divides the quantity, so later ones stay in `what`: "ipc:A1" gives the
    // kind "ipc" and the wells "A1".
    const qsizetype colon = quantity.indexOf(u':');
    const QString kind = quantity.left(colon);
    const QString what = quantity.mid(colon + 1);
    if (kind == u"ipc") {
        // Both texts go into one arg call, which fills the places in a single pass: a "%1" inside
        // `what` is not replaced.
        return u"Контроль IPC: нарушено правило %1 в лунках %2"_s.arg(name, what);
    }
    const QString target = u"\"%1\""_s.arg(targets_names_for_report(what));
    return kind == u"pko_dcq"
               ? u"Контроль PKO: нарушено правило %1 по мишени %2 (ΔCq)"_s.arg(name, target)
               : u"Контроль PKO: нарушено правило %1 по мишени %2"_s.arg(name, target);
}

}  // namespace

QStringList control_rule_warnings(const QcHistory& history, const QString& sha256,
                                  const QString& rdml_run) {
    QStringList out;
    if (sha256.isEmpty()) {
        return out;
    }
    for (const Violation& v : history.violations) {
        const HistoryRun& run = history.runs[std::size_t(v.run)];
        // A set of this one rule, made to ask whether it rejects by itself.
        RuleSet rule;
        rule.add(v.rule);
        // The hash alone is not enough: one export may hold several RDML runs.
        if (run.sha256 == sha256 && run.rdml_run == rdml_run && rule.rejects()) {
            out.append(warning_text(v.quantity, v.rule));
        }
    }
    return out;
}

QStringList journaled_control_warnings(const QStringList& journals, const QString& sha256,
                                       const QString& rdml_run) {
    // This reader lives for one call, so the journals are read from their start each time.
    JournalHistoryReader reader;
    return journaled_control_warnings(reader, journals, sha256, rdml_run);
}

QStringList journaled_control_warnings(JournalHistoryReader& reader, const QStringList& journals,
                                       const QString& sha256, const QString& rdml_run) {
    // Checked before the journals are opened, as without a hash no run can match.
    if (sha256.isEmpty()) {
        return {};
    }
    return control_rule_warnings(qc_history(reader.read(existing_journals(journals)), {}), sha256,
                                 rdml_run);
}

}  // namespace kt
