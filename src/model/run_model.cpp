#include "model/run_model.h"

#include <QDir>
#include <QSet>

#include "model/target_catalogue.h"

namespace kt {

void clear_run_data(RunModel& model) {
    model.d_res.clear();
    model.fam_targets_set.clear();
    model.all_samples_set.clear();
    model.qc_tagert_result_dict.clear();
    model.sample_target_result_dict.clear();
    model.target_with_epmty_sample_set.clear();
    model.good_targets_list.clear();
    model.poor_targets_set.clear();
    model.good_samples_list.clear();
    model.sample_target_cqs_dict.clear();
    model.sample_o_cpcq_dict.clear();
    model.pko_target_cpcq_dict.clear();
    model.pko_target_dmo_dict.clear();
    model.NO_NTC_OCCURRED = false;
    model.NO_REPETITIONS_PKO_OCCURRED = false;
    model.LAST_ERROR = NOT_YET_ANALYZED;
    model.loaded_file.clear();
    model.loaded_file_identity.reset();
    model.export_sha256.clear();
    model.rdml_choice.clear();
    model.export_layout = ExportLayout::unknown;
    model.export_run_info = {};
    model.read_wells.clear();
    model.removed_wells_list.clear();
    model.excluded_data.clear();
    model.checks_run.clear();
}

QString folder_of(const QString& native_path) {
    // On Windows a path may come with backslashes, as the window shows it.
    const QString path = QDir::fromNativeSeparators(native_path);
    const qsizetype slash = path.lastIndexOf(u'/');
    if (slash < 0) {
        return QStringLiteral("./");
    }
    if (slash == 0) {
        return QStringLiteral("/");
    }
    return path.left(slash);
}

void build_sample_target_cqs_dict(RunModel& model) {
    // Stages rebuild the lists many times per load: refill the existing rows and lists in
    // place (keeping their storage), then drop what no well refilled.
    ReplicateLists& lists = model.sample_target_cqs_dict;
    for (auto row = lists.begin(); row != lists.end(); ++row) {
        for (auto values = row->begin(); values != row->end(); ++values) {
            values->clear();
        }
    }
    // Replicates of one sample and target mostly stand together: look the row and the list
    // up once per run of them (map nodes do not move when others are added).
    const QString* row_sample = nullptr;
    const QString* list_target = nullptr;
    QMap<QString, QList<double>>* row = nullptr;
    QList<double>* values = nullptr;
    for (const auto& [id, well] : model.d_res) {
        if (!well.FAM) {
            continue;
        }
        if (!row_sample || *row_sample != well.SAMPLE) {
            row_sample = &well.SAMPLE;
            row = &lists[well.SAMPLE];
            list_target = nullptr;
        }
        if (!list_target || *list_target != well.FAM->target) {
            list_target = &well.FAM->target;
            values = &(*row)[well.FAM->target];
        }
        values->append(well.FAM->cq);
    }
    for (auto row = lists.begin(); row != lists.end();) {
        row->removeIf([](const auto& entry) { return entry.value().isEmpty(); });
        row = row->isEmpty() ? lists.erase(row) : std::next(row);
    }
}

void build_good_sample_list(RunModel& model) {
    model.good_samples_list.clear();
    build_sample_target_cqs_dict(model);
    for (const QString& sample : model.all_samples_set) {
        const auto entry = model.sample_target_cqs_dict.constFind(sample);
        if (entry == model.sample_target_cqs_dict.cend()) {
            continue;
        }
        if (sample == SAMPLE_NTC) {
            model.good_samples_list.append(sample);
        } else if (entry->contains(TARGET_O) && entry->size() > 1) {
            model.good_samples_list.append(sample);
        }
    }
    const QSet<QString> good(model.good_samples_list.cbegin(), model.good_samples_list.cend());
    model.d_res.remove_if([&good](const WellRecord& well) { return !good.contains(well.SAMPLE); });
}

}  // namespace kt
