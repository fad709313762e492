#include "view/well_texts.h"

#include <QLocale>
#include <QStringList>

#include "model/plate_position.h"
#include "model/target_catalogue.h"
#include "model/visible_text.h"
#include "model/well_store.h"

using namespace Qt::StringLiterals;

namespace kt {

namespace {

// The numbers of the results window: Russian whatever the system's locale, and no group
// separator, which would split a four-digit fluorescence.
// Made once: the grid asks for its numbers at every paint of every cell.
const QLocale& window_locale() {
    static const QLocale russian = [] {
        QLocale locale(QLocale::Russian, QLocale::Russia);
        locale.setNumberOptions(QLocale::OmitGroupSeparator);
        return locale;
    }();
    return russian;
}

// The target of a well as its tooltip names it: the report label of a key read, else the
// export's own name of a target whose data it excluded.
QString target_label(const PlateWell& well) {
    if (!well.target.isEmpty()) {
        return targets_names_for_report(well.target);
    }
    for (const ExcludedData& data : well.excluded) {
        if (data.target.compare(TARGET_IPC, Qt::CaseInsensitive) != 0) {
            return visible_text(data.target);
        }
    }
    return {};
}

// "Cq 28,00", or "нет Cq".
QString cq_phrase(double cq) {
    return cq >= NO_CQ ? cq_shown(cq) : u"Cq "_s + cq_shown(cq);
}

QString call_line(const PlateWell& well, bool run_gives_calls) {
    // A control's QC cell stands in every run: it tells why a run failed.
    if (is_control_sample(well.sample) && !well.call.isEmpty()) {
        return u"Результат контроля: %1"_s.arg(well.call);
    }
    if (!run_gives_calls) {
        return u"Результат: не выдаётся, анализ запуска не пройден"_s;
    }
    if (!well.call.isEmpty()) {
        return u"Результат: %1"_s.arg(well.call);
    }
    if (well.target == TARGET_O) {
        return u"Результат: не выдаётся по референсной мишени O"_s;
    }
    return {};
}

}  // namespace

QString well_shows_name(WellShows shows) {
    switch (shows) {
        case WellShows::sample:
            return u"Образец"_s;
        case WellShows::target:
            return u"Мишень"_s;
        case WellShows::cq:
            return u"Cq"_s;
        case WellShows::call:
            break;
    }
    return u"Результат"_s;
}

WellShows well_shows_for_run(WellShows chosen, bool run_gives_calls) {
    return chosen == WellShows::call && !run_gives_calls ? WellShows::cq : chosen;
}

QString window_number(double value, int decimals) {
    return window_locale().toString(value, 'f', decimals);
}

QString window_value(double value) {
    return window_locale().toString(value, 'g', 6);
}

QString cq_shown(double cq) {
    return cq >= NO_CQ ? u"нет Cq"_s : window_number(cq);
}

QString well_text(const PlateWell& well, WellShows shows) {
    if (well.kind == WellKind::empty) {
        return {};
    }
    QString text;
    switch (shows) {
        case WellShows::sample:
            text = visible_text(well.sample);
            break;
        case WellShows::target:
            if (well.target.isEmpty()) {
                text = target_label(well);
            } else {
                // The gene and exon over the codons, as the QC table heads them, without the
                // codons' brackets: two short lines fit a well.
                QStringList lines = targets_names_for_qc_table(well.target).split(u'\n');
                if (lines.size() == 2 && lines[1].startsWith(u'(') && lines[1].endsWith(u')')) {
                    lines[1] = lines[1].mid(1, lines[1].size() - 2);
                }
                lines.removeAll(QString());
                text = lines.isEmpty() ? targets_names_for_report(well.target) : lines.join(u'\n');
            }
            break;
        case WellShows::cq:
            text = well.cq ? cq_shown(*well.cq) : QString();
            break;
        case WellShows::call:
            text = well.call.isEmpty() ? QC_NOT_LOADED : well.call;
            break;
    }
    if (text.isEmpty()) {
        text = QC_NOT_LOADED;
    }
    return well.kind == WellKind::removed ? REMOVED_WELL_MARK + text : text;
}

QString well_tooltip(const PlateWell& well, int row, int column, bool run_gives_calls,
                     const RunDetails& details) {
    const QString position = plate_position_text(row, column);
    if (well.kind == WellKind::empty) {
        return u"Лунка %1: пустая"_s.arg(position);
    }
    QStringList lines;
    QStringList ids;
    for (const QString& id : well.ids) {
        ids.append(visible_text(id));
    }
    lines.append(u"Лунка %1 (%2)"_s.arg(ids.isEmpty() ? position : ids.join(u", "_s),
                                        well_kind_name(well.kind)));
    lines.append(
        u"Образец: %1"_s.arg(well.sample.isEmpty() ? u"не указан"_s : visible_text(well.sample)));
    for (const ExcludedData& data : well.excluded) {
        lines.append(u"Исключены в программе прибора данные Мишени \"%1\": %2"_s.arg(
            visible_text(data.target), data.reason.isEmpty()
                                           ? u"причина не указана"_s
                                           : u"причина \"%1\""_s.arg(visible_text(data.reason))));
    }
    if (!well.target.isEmpty()) {
        lines.append(u"Мишень: %1, канал %2"_s.arg(targets_names_for_report(well.target), FAM) +
                     (well.cq ? u", "_s + cq_phrase(*well.cq) : QString()));
    }
    if (well.ipc_cq) {
        lines.append(u"Внутренний контроль IPC: канал %1, %2"_s.arg(well.ipc_channel,
                                                                    cq_phrase(*well.ipc_cq)));
    }
    if (const QString call = call_line(well, run_gives_calls); !call.isEmpty()) {
        lines.append(call);
    }
    if (well.removed_by) {
        lines.append(
            u"Исключена из анализа на этапе: %1"_s.arg(removing_stage_name(*well.removed_by)));
        details.append_messages_about(lines, well.sample, well.target);
    }
    return lines.join(u'\n');
}

}  // namespace kt
