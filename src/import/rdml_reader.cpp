#include "import/rdml_reader.h"

#include "codes/result_codes.h"
#include "import/cq_value.h"
#include "import/export_file.h"
#include "import/export_reader.h"
#include "import/rdml_container.h"
#include "model/target_catalogue.h"
#include "model/visible_text.h"

using namespace Qt::StringLiterals;

namespace kt {

namespace {

// Curves are kept for the two channels that the analysis reads.
void keep_curve(RunCurves& curves, const RdmlRow& row, const ExportRow& cells) {
    const QString dye = cells.dye.toString().toUpper();
    if (dye != FAM && dye != VIC) {
        return;
    }
    AmplificationCurve curve = rdml_row_curve(row);
    curve.sample = cells.sample.isEmpty() ? QString() : stored_sample_name(cells.sample).toString();
    curve.target = cells.target.toString();
    curve.dye = dye;
    curves.curves.append(std::move(curve));
}

// Each excluded data element as the warning names it: its well, sample, target and reason.
QString excluded_item(const ExcludedData& data) {
    QString item = u"лунка "_s + data.well;
    item += data.sample.isEmpty() ? u", образец не указан"_s
                                  : u", образец \""_s + visible_text(data.sample) + u'"';
    item += u", Мишень \""_s + visible_text(data.target) + u'"';
    item += data.reason.isEmpty() ? u", причина не указана"_s
                                  : u", причина: \""_s + visible_text(data.reason) + u'"';
    return item;
}

// Keeps the file's exclusions with the run and says them first, before anything the rows
// give: what is missing from the analysis, and why, comes before what follows from it.
void note_excluded(RunModel& model, const WarningSink& warn, QList<ExcludedData> excluded) {
    model.excluded_data = std::move(excluded);
    if (model.excluded_data.isEmpty()) {
        return;
    }
    QStringList items;
    StageResult warning{.error = DATA_EXCLUDED_IN_FILE_WARNING};
    for (const ExcludedData& data : model.excluded_data) {
        items.append(excluded_item(data));
        const QString sample = stored_sample_name(data.sample).toString();
        if (!sample.isEmpty() && !warning.sample_names.contains(sample)) {
            warning.sample_names.append(sample);
        }
    }
    warning.values = items.join(u"; "_s);
    warn(warning);
}

// What is read is named with the run, and dated as its first run is, where the file says.
void note_choice(RunModel& model, const QList<RdmlRunId>& runs, const RdmlChoice& choice) {
    model.rdml_choice = rdml_choice_label(runs, choice);
    if (!choice.runs.isEmpty() && choice.runs.first() < runs.size()) {
        model.export_run_info.run_date = runs[choice.runs.first()].date;
    }
}

}  // namespace

AmplificationCurve rdml_row_curve(const RdmlRow& row) {
    const std::optional<double> cq = read_cq(row.cq);
    return AmplificationCurve{
        .well = row.well,
        .sample = row.sample,
        .target = row.target,
        .dye = row.dye.toUpper(),
        .cq = cq && *cq != NO_CQ ? cq : std::nullopt,
        .threshold = row.threshold,
        .points = row.points,
        .background = row.background,
    };
}

std::optional<QList<RdmlRunId>> rdml_runs(const QString& path) {
    try {
        std::optional<QByteArray> xml;
        {
            const std::optional<ExportBytes> file = read_export_bytes(path);
            if (!file) {
                return std::nullopt;
            }
            xml = rdml_xml_of(file->bytes);
        }
        if (!xml) {
            return std::nullopt;
        }
        return list_rdml_runs(*xml);
    } catch (...) {
        // Out of memory or any other failure: the load that follows reports the file.
        return std::nullopt;
    }
}

StageResult read_rdml_rows(RunModel& model, const WarningSink& warn, const QList<RdmlRow>& rows,
                           RunCurves* curves) {
    // RDML names its channels by dye; the second one is VIC, as in every text layout.
    model.HEX = VIC;
    ExportRowSets sets;
    for (const RdmlRow& row : rows) {
        const ExportRow cells{.well = QStringView(row.well).trimmed(),
                              .sample = QStringView(row.sample).trimmed(),
                              .target = QStringView(row.target).trimmed(),
                              .dye = QStringView(row.dye).trimmed(),
                              .cq = QStringView(row.cq).trimmed()};
        if (auto stop = read_export_row(model, sets, cells)) {
            return *stop;
        }
        if (curves && !row.points.isEmpty()) {
            keep_curve(*curves, row, cells);
        }
    }
    return finish_export_rows(model, warn, sets);
}

StageResult tolvane_rdml_reader(RunModel& model, const WarningSink& warn, const QByteArray& file,
                                const std::optional<RdmlSelection>& selection, RunCurves* curves) {
    // RDML names its channels by dye; the second one is VIC, as in every text layout.
    model.HEX = VIC;
    std::optional<QByteArray> xml = rdml_xml_of(file);
    if (!xml) {
        return {.error = DATAFILE_LOAD_ERROR};
    }
    RdmlSelection chosen;
    if (selection) {
        chosen = *selection;
    } else if (RdmlContent all = read_rdml_all_runs(*xml); all.status == RdmlStatus::ok) {
        // One pass for the usual file: every run read, and they are all the file's choice.
        const std::optional<RdmlChoice> choice = rdml_default_choice(all.runs);
        if (!choice) {
            return {.error = DATAFILE_LOAD_ERROR};
        }
        note_choice(model, all.runs, *choice);
        xml.reset();
        note_excluded(model, warn, std::move(all.excluded));
        return read_rdml_rows(model, warn, all.rows, curves);
    } else {
        // A read that stopped may have mixed runs that are not one plate: the run list
        // decides what the file's choice is, and that choice alone is read.
        std::optional<QList<RdmlRunId>> runs = list_rdml_runs(*xml);
        if (!runs) {
            return {.error = DATAFILE_LOAD_ERROR};
        }
        const std::optional<RdmlChoice> choice = rdml_default_choice(*runs);
        if (!choice) {
            return {.error = DATAFILE_LOAD_ERROR};
        }
        chosen = {.runs = std::move(*runs), .choice = *choice};
    }
    // A file without runs reads as a run without rows; otherwise the choice must be one that
    // the file offers.
    if (chosen.choice.runs.isEmpty() ? !chosen.runs.isEmpty()
                                     : !rdml_choices(chosen.runs).contains(chosen.choice)) {
        return {.error = DATAFILE_LOAD_ERROR};
    }
    note_choice(model, chosen.runs, chosen.choice);
    RdmlContent content = read_rdml_document(*xml, chosen.choice, chosen.runs);
    xml.reset();
    if (content.status == RdmlStatus::stopped) {
        return content.stop;
    }
    if (content.status != RdmlStatus::ok) {
        return {.error = DATAFILE_LOAD_ERROR};
    }
    note_excluded(model, warn, std::move(content.excluded));
    return read_rdml_rows(model, warn, content.rows, curves);
}

}  // namespace kt
