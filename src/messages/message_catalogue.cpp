/*
 * Turns the code of a stage result into the Russian texts of the two status panes. The code picks
 * one entry of a constant table, and the result's own fields fill the placeholders of that entry's
 * patterns. The filled texts are appended to what the panes already hold, so the order of calls is
 * the order of the texts. On the samples pane, a text that names samples or targets may also be
 * kept as a message of its own, together with the result's name lists. Apart from the table, which
 * is built on first use and never changed, nothing is kept between calls.
 */
#include <QList>
#include <QStringView>
#include <algorithm>

#include "codes/result_codes.h"
#include "messages/status_sink.h"
#include "model/visible_text.h"

namespace kt {

namespace {

// The stage result field that fills a placeholder.
enum class Field { none, value, values, targets, samples, sample, poor };

// One text of a pane. `{}` and `{0}` take the first field, `{1}` the second.
struct Text {
    // A view owns nothing, and the table outlives every call, so this must point at a string
    // literal; a view of a temporary QString would dangle.
    QStringView pattern;
    // Besides filling the placeholder, this decides whether the text can become a message of its
    // own: append_texts tests only the first field, so a text that used just the second would
    // reach the pane but not the message list.
    Field first = Field::none;
    // When this is none, a "{1}" in the pattern is replaced with nothing rather than left
    // standing.
    Field second = Field::none;
    // The text is appended only when its first field holds some text.
    bool needs_first = false;
};

// One entry may serve several codes that read the same to the user. An empty pane list is valid
// and leaves that pane as it was.
struct Entry {
    // A code belongs in one entry only: the lookup takes the first entry that lists it, so a
    // second one would never be reached.
    QList<int> codes;
    QList<Text> samples_pane;
    QList<Text> qc_pane;
};

// Texts that several entries share.
constexpr QStringView kQcNotPassed = u"Контроль качества ПЦР не пройден.";
// The trailing space is part of the text that reaches the pane, so this and kQcNotPassed are not
// interchangeable without changing the output.
constexpr QStringView kQcNotPassedSpace = u"Контроль качества ПЦР не пройден. ";
// The entry for NO_ALL_FIELDS_OR_WRONG_FILE_ERROR spells out the same sentences inside a longer
// literal, so a change of wording here has to be repeated there.
constexpr QStringView kQcWrongFile =
    u"Контроль качества ПЦР не пройден. Убедитесь, что загружен верный файл.";
// Has no field, so it goes to the pane but never to the message list, even where it follows an
// error text that does.
constexpr QStringView kFileAnalysed = u"Файл данных проанализирован.";

// The numbers in the patterns bind to the fields, not to the order of reading: the entry for
// NO_NTC_PKO_FOR_EGFR_TARGET_LOADED_ERROR mentions {1}, the samples, before {0}, the targets. A
// placeholder may also occur twice, and both places get the same text. The static list is
// initialised once, on the first call, and the reference stays valid afterwards.
const QList<Entry>& catalogue() {
    static const QList<Entry> entries = {
        {{DATA_FILE_NAME_LOADED_INFO}, {{u"Загружен файл {}", Field::value}}, {}},
        {{DATA_EXCLUDED_IN_FILE_WARNING},
         {{u"Внимание! В программе прибора из анализа исключены данные: {0}. Эти данные не "
           u"анализируются.",
           Field::values}},
         {}},
        {{DATAFILE_LOAD_ERROR},
         {{u"Ошибка чтения и/или разбора файла данных.\nНеверный формат файла данных."}},
         {{kQcWrongFile}}},
        {{DATAFILE_IN_USE_ERROR},
         {{u"Не удалось прочитать файл данных: файл открыт в другой программе. Закройте его "
           u"в той программе и загрузите файл снова."}},
         {{kQcNotPassed}}},
        {{NO_ALL_FIELDS_OR_WRONG_FILE_ERROR},
         {{u"Неверно экспортированы данные или неверный формат файла. Отсутствуют данные по "
           u"одному или нескольким обязательным полям: {0} .",
           Field::value}},
         {{u"Контроль качества ПЦР не пройден. Убедитесь, что загружен верный файл.\n"
           u"Повторите экспорт данных согласно инструкции по применению."}}},
        {{WRONG_CQ_READED_ERROR, WRONG_WELL_ID_READ_ERROR},
         {{u"Ошибка чтения и/или разбора файла данных.\nНеверно экспортированы данные, "
           u"повторите экспорт согласно инструкции по применению."}},
         {{kQcWrongFile}}},
        {{NO_CHANNEL_FOUND_ERROR},
         {{u"Данные об анализируемых образцах внесены некорректно: укажите каналы "
           u"флуоресценции FAM и VIC в ПЦР-файле согласно инструкции по применению."}},
         {{kQcNotPassed}}},
        {{TARGET_NAME_EMPTY_ERROR},
         {{u"Данные об анализируемых образцах внесены некорректно: внесите названия Мишеней в "
           u"ПЦР-файле в поле \u00ABИмя мишени\u00BB (Target Name) согласно инструкции по "
           u"применению."}},
         {{kQcNotPassed}}},
        {{WRONG_TARGET_FOUND_ERROR},
         {{u"Данные об анализируемых образцах внесены некорректно: в поле \u00ABИмя "
           u"мишени\u00BB (Target Name) указано {0} по одному из каналов. Внесите названия "
           u"Мишеней в ПЦР-файле в поле \u00ABИмя мишени\u00BB (Target Name) согласно "
           u"инструкции по применению.",
           Field::targets}},
         {{kQcNotPassed}}},
        {{WRONG_CHANNEL_FOR_TARGET_FOUND_ERROR},
         {{u"Данные об анализируемых образцах внесены некорректно: в поле \u00ABИмя "
           u"мишени\u00BB (Target Name) для {0} выбран неверный канал флуоресценции. Внесите "
           u"названия Мишеней в ПЦР-файле в поле \u00ABИмя мишени\u00BB (Target Name) согласно "
           u"инструкции по применению.",
           Field::targets}},
         {{kQcNotPassed}}},
        {{SAMPLE_NAME_EMPTY_ERROR},
         {{u"Данные об анализируемых образцах внесены некорректно: для {0} внесите названия "
           u"анализируемых образцов в ПЦР-файле в поле \u00ABИмя пробы\u00BB (Sample Name) "
           u"согласно инструкции по применению.",
           Field::targets}},
         {}},
        {{TOO_FEW_TARGETS_LOADED_ERROR},
         {{u"Данные об анализируемых образцах внесены некорректно: в поле \u00ABИмя "
           u"мишени\u00BB (Target Name) не указано название Мишени {0}.",
           Field::values}},
         {}},
        {{NO_NTC_FOUND_ERROR},
         {},
         {{u"Внимание! В постановку ПЦР не были включены образцы NTC. Результаты анализа "
           u"данных могут быть недостоверными из-за контаминации исследуемых образцов."}}},
        {{NO_NTC_PKO_FOUND_ERROR},
         {{u"Данные о контрольном образце {0} внесены некорректно: внесите названия "
           u"контрольных образцов в ПЦР-файле в поле \u00ABИмя пробы\u00BB (Sample Name) "
           u"согласно инструкции по применению.",
           Field::samples}},
         {}},
        {{NO_NTC_PKO_FOR_EGFR_TARGET_LOADED_ERROR},
         {{u"Данные о контрольном образце {1} внесены некорректно: внесите названия "
           u"контрольных образцов в ПЦР-файле в поле \u00ABИмя пробы\u00BB (Sample Name) по "
           u"Мишени {0} согласно инструкции по применению.",
           Field::targets, Field::samples}},
         {}},
        {{NO_PKO_FOR_TARGET_O_ERROR},
         {{u"Данные о контрольном образце PKO внесены некорректно: внесите названия "
           u"контрольных образцов в ПЦР-файле в поле \u00ABИмя пробы\u00BB (Sample Name) по "
           u"Мишени \"\u041E\" согласно инструкции по применению."},
          {kFileAnalysed}},
         {{kQcNotPassed}}},
        {{NO_O_FOR_SAMPLE_FOUND},
         {{u"По Мишени \"O\" отсутствуют данные об исследуемом образце. Образец(ы) "
           u"{0}\u202Fпроанализировать нельзя.",
           Field::samples}},
         {}},
        {{NO_EGFR_FOR_SAMPLE_FOUND},
         {{u"По анализируемому участку ДНК отсутствуют данные об исследуемом образце. "
           u"Образец(ы) {0}\u202Fпроанализировать нельзя.",
           Field::samples}},
         {}},
        {{PURE_O_BY_IPC_ERROR},
         {{u"Контроль качества по Мишени \"O\" не пройден: контрольный образец {0} не "
           u"соответствует норме по Мишени \"IPC\". Анализ исследуемых образцов по Мишени {1} "
           u"невозможен.",
           Field::samples, Field::targets},
          {kFileAnalysed}},
         {{kQcNotPassed}}},
        {{PURE_EGFR_BY_IPC_ERROR},
         {{u"Контроль качества по Мишени {1} не пройден: контрольный образец {0} не "
           u"соответствует норме по Мишени \"IPC\". Анализ исследуемых образцов по Мишени {1} "
           u"невозможен.",
           Field::sample, Field::targets}},
         {}},
        {{PURE_SAMPLE_TARGET_PAIR_BY_IPC},
         {{u"Анализ исследуемого образца {1} по Мишени {0} невозможен: исследуемый образец не "
           u"соответствует норме по Мишени \"IPC\". Допущена ошибка в разведении исследуемого "
           u"образца или выполнении протокола.",
           Field::targets, Field::samples}},
         {}},
        {{NO_REPETITION_FOR_QC},
         {},
         {{u"Внимание! В постановке ПЦР образцы PKO были выполнены без повторов. Результаты "
           u"анализа данных могут быть недостоверными из-за отсутствия коррекции погрешности "
           u"измерений значений Cq программным обеспечением амплификатора и возможных ошибок "
           u"выполнения подготовки реакционных смесей или внесения в них образца PKO."}}},
        {{PURE_O_BY_NTC_ERROR},
         {{u"Контрольный образец NTC не соответствует норме по Мишени \"\u041E\". Анализ "
           u"результатов по Мишени {0} невозможен.",
           Field::targets},
          {kFileAnalysed}},
         {{kQcNotPassedSpace}}},
        {{PURE_EGFR_BY_NTC_ERROR},
         {{u"Контрольный образец NTC не соответствует норме по Мишени {0}. Анализ результатов "
           u"по Мишени {0} невозможен.",
           Field::targets}},
         {}},
        {{CPCQ_O_PKO_GT_THRESHOLD_ERROR, DCQ_O_PKO_GT_1_ERROR},
         {{u"Контрольный образец PKO не соответствует норме по Мишени \"\u041E\". Анализ "
           u"результатов по Мишени {0} невозможен.",
           Field::targets},
          {kFileAnalysed}},
         {{kQcNotPassed}}},
        {{BAD_PKO_TARGETS_LIST},
         {{u"Контрольный образец PKO не соответствует норме по Мишени {0}. Анализ результатов "
           u"по Мишени {0} невозможен.",
           Field::targets}},
         {}},
        {{PURE_SAMPLE_RESULT_BY_CPCQ_O},
         {{u"Анализ исследуемого образца {0} невозможен. Допущена ошибка в разведении "
           u"исследуемого образца или выполнении протокола.",
           Field::samples}},
         {}},
        {{QC_COMMON_SUCCESS},
         {{kFileAnalysed}},
         {{u"Контроль качества ПЦР НЕ пройден по Мишеням: {0}. ", Field::poor, Field::none, true},
          {u"Контроль качества ПЦР пройден по Мишеням: {0}. ", Field::targets}}},
        {{QC_COMMON_ERROR}, {{kFileAnalysed}}, {{kQcNotPassedSpace}}},
    };
    return entries;
}

// An absent field and an empty one both give an empty string, so callers cannot tell them apart;
// needs_first relies on this to drop a text in either case.
QString field_text(const StageResult& result, Field field) {
    // Pointing at the chosen field lets every case share the escaping at the end. A new Field
    // value needs its own case below: without one this stays null and is then dereferenced.
    const std::optional<QString>* source = nullptr;
    switch (field) {
        // Returns here because there is no field to point at.
        case Field::none:
            return {};
        case Field::value:
            source = &result.value;
            break;
        case Field::values:
            source = &result.values;
            break;
        case Field::targets:
            source = &result.targets;
            break;
        case Field::samples:
            source = &result.samples;
            break;
        case Field::sample:
            source = &result.sample;
            break;
        case Field::poor:
            source = &result.poor;
            break;
    }
    // Names and paths come from the file: shown with their hidden characters escaped, so that
    // a warning never names one sample in the words of another.
    return visible_text(source->value_or(QString()));
}

// One left-to-right pass over the pattern, so that inserted field text is never re-read.
QString fill(QStringView pattern, const QString& first, const QString& second) {
    // For example, with first "{1}" and second "B", the pattern "{0} {1}" gives "{1} B"; two
    // replacements in turn would give "B B" and put one name in place of another.
    QString out;
    // Enough when each field is inserted at most once; a pattern that repeats {0} may need more,
    // and the string then grows by itself.
    out.reserve(pattern.size() + first.size() + second.size());
    qsizetype i = 0;
    while (i < pattern.size()) {
        const QStringView rest = pattern.sliced(i);
        if (rest.startsWith(u"{}")) {
            out += first;
            i += 2;
        } else if (rest.startsWith(u"{0}")) {
            out += first;
            i += 3;
        } else if (rest.startsWith(u"{1}")) {
            out += second;
            i += 3;
        } else {
            // Anything that is not one of the three placeholders is copied unit by unit, so a
            // mistyped one such as "{2}" appears in the pane as written.
            out += pattern[i];
            ++i;
        }
    }
    return out;
}

// Appends the texts to `pane`; those that carry a field also go to `named`, when given and
// the result names samples or targets.
void append_texts(QString& pane, const QList<Text>& texts, const StageResult& result,
                  QList<PaneMessage>* named = nullptr) {
    // Judged on the whole result, not on the text: a result with a filled value but no sample
    // names or target keys adds nothing to the message list. The warning about excluded data, for
    // instance, is listed only if at least one excluded element has a sample name.
    const bool names = !result.sample_names.isEmpty() || !result.target_keys.isEmpty();
    for (const Text& text : texts) {
        const QString first = field_text(result, text.first);
        // Skips the separator as well, so no blank gap is left. With no poor targets,
        // QC_COMMON_SUCCESS gives only the line about the targets that passed, not a "not passed"
        // line with an empty list.
        if (text.needs_first && first.isEmpty()) {
            continue;
        }
        const QString filled = fill(text.pattern, first, field_text(result, text.second));
        pane += filled;
        // The blank line follows every text, the last one included, so the next call can append
        // without looking at what the pane ends with.
        pane += u"\n\n";
        if (named != nullptr && names && text.first != Field::none) {
            // Each message carries the result's full name lists, not just the names in its own
            // text, and its text is without the separator.
            named->append({filled, result.sample_names, result.target_keys});
        }
    }
}

}  // namespace

// Never clears the panes; starting afresh is up to the caller.
void output_error_message(StatusPanes& panes, const StageResult& result) {
    const QList<Entry>& entries = catalogue();
    const auto entry = std::find_if(entries.cbegin(), entries.cend(),
                                    [&](const Entry& e) { return e.codes.contains(result.error); });
    // A code without an entry changes neither pane and reports nothing, so a new code stays
    // invisible to the user until the table has an entry for it.
    if (entry == entries.cend()) {
        return;
    }
    append_texts(panes.samples, entry->samples_pane, result, &panes.samples_messages);
    // No message list is passed here, so the texts of this pane are not recorded even when they
    // carry target names, as those of QC_COMMON_SUCCESS do.
    append_texts(panes.qc, entry->qc_pane, result);
}

}  // namespace kt
