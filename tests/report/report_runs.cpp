/*
 * Builds in-memory runs for tests without reading an export. The target list and the sample names
 * made here can be passed to analysed_run, which fills a RunModel's sets, result cells and flags
 * directly.
 */
#include "report_runs.h"

#include "model/target_catalogue.h"

namespace kt::test {

QStringList first_research_targets(int n) {
    // mid stops at the end of the list, so a larger n yields every research target.
    return research_targets_ordered_list.mid(0, n);
}

RunModel analysed_run(const QStringList& targets, const QStringList& samples, bool no_ntc,
                      bool no_pko_repetitions) {
    RunModel model;
    model.fam_targets_set = {TARGET_O};
    model.good_targets_list = {TARGET_O};
    for (const QString& key : targets) {
        model.fam_targets_set.insert(key);
        model.good_targets_list.append(key);
    }
    // The controls join the sample set but get no result cells; only the given samples do.
    model.all_samples_set = {SAMPLE_PKO, SAMPLE_NTC};
    for (const QString& sample : samples) {
        model.all_samples_set.insert(sample);
        for (const QString& key : targets) {
            model.sample_target_result_dict[sample][key] = QC_REF;
        }
    }
    model.NO_NTC_OCCURRED = no_ntc;
    model.NO_REPETITIONS_PKO_OCCURRED = no_pko_repetitions;
    model.LAST_ERROR = 0;
    return model;
}

QStringList numbered_samples(int count) {
    QStringList names;
    for (int i = 1; i <= count; ++i) {
        // Zero-padding to three digits, 7 becoming S007, keeps text order equal to number order up
        // to 999.
        names.append(QStringLiteral("S%1").arg(i, 3, 10, QLatin1Char('0')));
    }
    return names;
}

}  // namespace kt::test
