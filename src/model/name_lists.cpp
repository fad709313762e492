/*
 * Joins names into the text lists that messages show, and turns target keys into report labels
 * after the target catalogue has ordered them.
 */
#include "model/name_lists.h"

#include "model/target_catalogue.h"

namespace kt {

QString quoted_list(const QStringList& names) {
    QStringList quoted;
    quoted.reserve(names.size());
    for (const QString& name : names) {
        // Quotes inside a name are not escaped.
        quoted.append(u'"' + name + u'"');
    }
    return quoted.join(u", ");
}

QString unquoted_list(const QStringList& names) {
    return names.join(u", ");
}

QStringList report_labels_in_etalon_order(const QStringList& targets) {
    QStringList out;
    for (const QString& key : get_targets_in_etalon_order(targets)) {
        out.append(targets_names_for_report(key));
    }
    return out;
}

}  // namespace kt
