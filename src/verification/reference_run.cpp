/*
 * Plays one reference case through the export load and both protocol reports, then compares what
 * came out with the expected values. run_reference_case() loads the built-in bytes into a fresh
 * model, so cases share no state, and gathers the calls, the QC table, the panes and the protocols
 * from it. judge_reference_case() compares these one by one and adds a Russian line for each
 * difference; no lines means the case passed. The summaries it also builds are for the reader of
 * the record and decide nothing.
 */
#include "verification/reference_run.h"

#include <QBuffer>
#include <QPdfWriter>

#include "analysis/pipeline.h"
#include "model/name_lists.h"
#include "model/target_catalogue.h"
#include "report/protocol_content.h"
#include "report/report_checks.h"
#include "report/report_documents.h"
#include "results/result_table.h"

using namespace Qt::StringLiterals;

namespace kt {

namespace {

// Gives each control a full row in column order, because rows are later compared cell by cell by
// position. A null grid, or a cell the grid lacks, gives QC_NOT_LOADED.
QMap<QString, QStringList> qc_cells(const CellGrid* grid) {
    QMap<QString, QStringList> out;
    for (const QString& control : QC_LIST) {
        QStringList row;
        for (const QString& key : qc_table_columns_ordered_list) {
            row.append(grid ? grid->value(control).value(key, QC_NOT_LOADED) : QC_NOT_LOADED);
        }
        out[control] = row;
    }
    return out;
}

// The calls of each result sample for the model's targets, without TARGET_O. A target without a
// stored result still gets a cell, QC_NOT_LOADED, so the expected values must list it too. If no
// targets remain, no sample is entered at all, since an entry arises only when a cell is written.
ReferenceCalls shown_calls(const RunModel& model) {
    QStringList keys = get_targets_in_etalon_order(model.fam_targets_set);
    keys.removeAll(TARGET_O);
    ReferenceCalls out;
    for (const QString& sample : result_samples(model)) {
        const CellRow row = model.sample_target_result_dict.value(sample);
        for (const QString& key : keys) {
            out[sample][key] = row.value(key, QC_NOT_LOADED);
        }
    }
    return out;
}

ReferenceProtocol protocol_of(RunModel& model, const ReferenceSet& set, ReportKind kind,
                              QStringList& paint_failures) {
    // A refusal is a result in its own right, which a case may expect: it is returned with no
    // lines, and nothing is composed or painted.
    if (const std::optional<QString> refusal =
            report_refusal(model, set.operator_name, set.date, kind)) {
        return {.refusal = *refusal, .lines = {}};
    }
    ReferenceProtocol out{.refusal = std::nullopt,
                          .lines = protocol_content_lines(
                              protocol_content(model, kind, set.operator_name, set.date))};
    // The writer paints the same content; a protocol that cannot be painted fails the case.
    QBuffer pdf;
    // The painted bytes are dropped with the buffer; only whether painting succeeded is kept, in
    // `paint_failures`, apart from the content that is compared.
    pdf.open(QIODevice::WriteOnly);
    QPdfWriter writer(&pdf);
    writer.setResolution(PROTOCOL_DEVICE_DPI);
    const WriteOutcome painted = paint_protocol(model, kind, set.operator_name, set.date, writer);
    if (!painted.ok) {
        paint_failures.append(painted.error);
    }
    return out;
}

// Builds the text a pane holds after its texts were appended in turn: "a" and "b" give "a", a
// blank line, "b" and two closing line breaks. An empty list gives an empty text.
QString joined_pane(const QStringList& texts) {
    QString out;
    for (const QString& text : texts) {
        out += text + u"\n\n"_s;
    }
    return out;
}

QString calls_summary(const ReferenceCalls& calls) {
    if (calls.isEmpty()) {
        return u"нет образцов"_s;
    }
    QStringList samples;
    for (auto it = calls.begin(); it != calls.end(); ++it) {
        QStringList cells;
        // Cells are listed in the order of the QC table's columns, not in the map's alphabetical
        // order; a key outside that list does not appear in this text, though the comparison of
        // calls covers it.
        for (const QString& key : qc_table_columns_ordered_list) {
            if (it.value().contains(key)) {
                cells.append(targets_names_for_report(key) + u' ' + it.value().value(key));
            }
        }
        samples.append(it.key() + u": "_s + cells.join(u", "_s));
    }
    return samples.join(u"; "_s);
}

// Counts two codes per control: a row with three QC_DONE and one QC_FAILURE reads "КП×3 Н/О×1".
// Cells with other codes are not counted here.
QString qc_summary(const QMap<QString, QStringList>& qc) {
    QStringList parts;
    for (const QString& control : QC_LIST) {
        const QStringList cells = qc.value(control);
        const auto count = [&](const QString& code) { return cells.count(code); };
        parts.append(control + u" КП×"_s + QString::number(count(QC_DONE)) + u" Н/О×"_s +
                     QString::number(count(QC_FAILURE)));
    }
    return parts.join(u", "_s);
}

QString protocol_summary(const ReferenceProtocol& p) {
    return p.refusal ? u"отказ"_s : QString::number(p.lines.size()) + u" строк"_s;
}

QString summary(int last_error, const ReferenceCalls& calls, const QMap<QString, QStringList>& qc,
                const ReferenceProtocol& all, const ReferenceProtocol& by_sample) {
    return u"код "_s + QString::number(last_error) + u"; "_s + calls_summary(calls) + u"; КК: "_s +
           qc_summary(qc) + u"; протоколы: "_s + protocol_summary(all) + u", "_s +
           protocol_summary(by_sample);
}

// The first line where two texts differ, both shown.
QString first_difference(const QString& what, const QString& expected, const QString& obtained) {
    const QStringList a = expected.split(u'\n');
    const QStringList b = obtained.split(u'\n');
    for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i) {
        const QString x = a.value(i);
        const QString y = b.value(i);
        if (x != y) {
            return what + u", строка "_s + QString::number(i + 1) + u": ожидалось «"_s + x +
                   u"», получено «"_s + y + u'»';
        }
    }
    // Reached when the texts differ only by empty lines at the end, which look the same as lines
    // past the end; the name alone then reports the mismatch.
    return what;
}

void compare_protocol(QStringList& mismatches, const QString& what,
                      const ReferenceProtocol& expected, const ReferenceProtocol& obtained) {
    if (expected == obtained) {
        return;
    }
    // When one side refused and the other did not, or the refusals differ, the lines are not
    // compared: they would only repeat the same difference. A side without a refusal is shown as
    // "протокол".
    if (expected.refusal != obtained.refusal) {
        mismatches.append(what + u": ожидалось «"_s + expected.refusal.value_or(u"протокол"_s) +
                          u"», получено «"_s + obtained.refusal.value_or(u"протокол"_s) + u'»');
        return;
    }
    mismatches.append(
        first_difference(what, expected.lines.join(u'\n'), obtained.lines.join(u'\n')));
}

}  // namespace

ReferenceObtained run_reference_case(const ReferenceSet& set, const ReferenceCase& reference) {
    ReferenceObtained out;
    const std::optional<QByteArray> bytes = builtin_reference_export(reference.file);
    // An export that is not built in leaves the case with placeholder results. The entry in
    // `paint_failures` makes it fail for certain, whatever values the case expects, because any
    // such entry counts as a mismatch.
    if (!bytes) {
        out.last_error = NOT_YET_ANALYZED;
        out.qc_table = qc_cells(nullptr);
        out.paint_failures.append(u"файл набора отсутствует в программе"_s);
        return out;
    }
    RunModel model;
    StatusPanes panes;
    // The QC table as the window draws it, through the same calls of the load.
    const WindowHooks hooks{
        .reset_window = {},
        .draw_clean_tblQC = [&out] { out.qc_table = qc_cells(nullptr); },
        .draw_QC_result_table = [&] { out.qc_table = qc_cells(&model.qc_tagert_result_dict); },
    };
    // The table for a load that calls neither drawing hook. Each hook replaces the whole table, so
    // the last drawing is the one compared. The hooks hold references to `out` and `model`, which
    // must outlive the load.
    out.qc_table = qc_cells(nullptr);
    load_export_bytes(model, panes, reference.file, *bytes, hooks);
    // Nothing stops here on an error code: a case may expect a failed load, and its calls, panes
    // and refusals are then compared like those of a good one.
    out.last_error = model.LAST_ERROR;
    out.calls = shown_calls(model);
    out.samples_pane = panes.samples;
    out.qc_pane = panes.qc;
    // Both protocols come from the same loaded model and add to one list of paint failures.
    out.all_samples = protocol_of(model, set, ReportKind::all_samples, out.paint_failures);
    out.by_sample = protocol_of(model, set, ReportKind::by_sample, out.paint_failures);
    return out;
}

ReferenceVerdict judge_reference_case(const ReferenceCase& reference,
                                      const ReferenceObtained& obtained) {
    ReferenceVerdict out;
    QStringList& m = out.mismatches;
    if (obtained.last_error != reference.last_error) {
        m.append(u"код результата: ожидался "_s + QString::number(reference.last_error) +
                 u", получен "_s + QString::number(obtained.last_error));
    }
    if (obtained.calls != reference.calls) {
        m.append(u"вызовы: ожидалось «"_s + calls_summary(reference.calls) + u"», получено «"_s +
                 calls_summary(obtained.calls) + u'»');
    }
    for (const QString& control : QC_LIST) {
        // Only the controls in QC_LIST are compared. A control that the case does not describe has
        // an empty expected row, which differs from a drawn row of cells.
        if (obtained.qc_table.value(control) != reference.qc_table.value(control)) {
            m.append(u"таблица КК, "_s + control + u": ожидалось «"_s +
                     reference.qc_table.value(control).join(u' ') + u"», получено «"_s +
                     obtained.qc_table.value(control).join(u' ') + u'»');
        }
    }
    // The case stores separate texts while the run gives one string, so the expected texts are
    // joined the way the pane grows before the two are compared.
    const QString samples = joined_pane(reference.samples_pane);
    if (obtained.samples_pane != samples) {
        m.append(first_difference(u"панель образцов"_s, samples, obtained.samples_pane));
    }
    const QString qc = joined_pane(reference.qc_pane);
    if (obtained.qc_pane != qc) {
        m.append(first_difference(u"панель КК"_s, qc, obtained.qc_pane));
    }
    compare_protocol(m, u"протокол по всем образцам"_s, reference.all_samples,
                     obtained.all_samples);
    compare_protocol(m, u"протокол по каждому образцу"_s, reference.by_sample, obtained.by_sample);
    // A case has no way to expect a paint failure, so each one counts against it even when the
    // content matched.
    for (const QString& failure : obtained.paint_failures) {
        m.append(u"протокол не выведен: "_s + failure);
    }
    // Must follow every comparison above, since `m` is the list inside `out` that they fill.
    out.passed = m.isEmpty();
    // Both summaries are made for passed cases too, as the record shows them in each row.
    out.expected = summary(reference.last_error, reference.calls, reference.qc_table,
                           reference.all_samples, reference.by_sample);
    out.obtained = summary(obtained.last_error, obtained.calls, obtained.qc_table,
                           obtained.all_samples, obtained.by_sample);
    return out;
}

}  // namespace kt
