/*
 * Checks the Russian texts that output_error_message appends to the samples and qc panes of a
 * StatusPanes. The error code of a StageResult picks the texts, and its other fields fill the gaps
 * in them. A table test passes a result full of distinct markers for each listed code and compares
 * both panes; the other tests cover codes without a text, field values that look like
 * placeholders, unset fields, the optional poor list and several calls in a row. The expected
 * strings are exact, down to spaces and look-alike letters, so a change of wording needs the same
 * change here.
 */
#include <gtest/gtest.h>

#include <QString>

#include "codes/result_codes.h"
#include "messages/status_sink.h"

using namespace Qt::StringLiterals;

namespace kt {
namespace {

// Every field carries its own marker, so a text that takes the wrong field shows it.
StageResult marked(int code) {
    StageResult r;
    // value and values, or sample and samples, differ by one letter. The bracketed markers keep
    // such a mix-up from passing: a row that expects [samples] fails when [sample] turns up.
    r.error = code;
    r.value = u"[value]"_s;
    r.values = u"[values]"_s;
    r.targets = u"[targets]"_s;
    r.samples = u"[samples]"_s;
    r.sample = u"[sample]"_s;
    r.poor = u"[poor]"_s;
    return r;
}

// One row of the table: a code and the whole text each pane must hold after a single call on empty
// panes. An empty string is a claim too: that pane must get nothing.
struct PaneCase {
    int code;
    QString samples;
    QString qc;
};

const QString kNotPassed = u"Контроль качества ПЦР не пройден.\n\n"_s;
// Differs from kNotPassed only by the space before the line breaks. The PURE_O_BY_NTC_ERROR and
// QC_COMMON_ERROR rows need this spelling, so merging the two constants would fail the comparison.
const QString kNotPassedSpace = u"Контроль качества ПЦР не пройден. \n\n"_s;
const QString kWrongFile =
    u"Контроль качества ПЦР не пройден. Убедитесь, что загружен верный файл.\n\n"_s;
const QString kAnalysed = u"Файл данных проанализирован.\n\n"_s;
// Shared by the rows for WRONG_WELL_ID_READ_ERROR and WRONG_CQ_READED_ERROR, which must give the
// same words in both panes.
const QString kReadError =
    u"Ошибка чтения и/или разбора файла данных.\nНеверно экспортированы данные, повторите "
    u"экспорт согласно инструкции по применению.\n\n"_s;
// U+041E is the Cyrillic O, which looks like the Latin one on screen but is another character, so
// a Latin O in its place would fail the comparison. [targets] is the marker set by marked(), not a
// gap to be filled here.
const QString kPkoOnO =
    u"Контрольный образец PKO не соответствует норме по Мишени \"\u041E\". Анализ результатов "
    u"по Мишени [targets] невозможен.\n\n"_s;

// Verifies: REQ-MSG-001
TEST(StatusSink, EveryCatalogueCodeWritesItsTextsToItsPanes) {
    // The markers show which field a text takes: DATA_FILE_NAME_LOADED_INFO takes value,
    // DATA_EXCLUDED_IN_FILE_WARNING takes values. A code may write to one pane or to both:
    // NO_NTC_FOUND_ERROR reaches only qc, BAD_PKO_TARGETS_LIST only samples, QC_COMMON_ERROR both.
    // A field may be used twice, as [targets] is for PURE_EGFR_BY_NTC_ERROR. U+202F after
    // [samples] is a narrow no-break space and counts in the comparison. A code newly given a text
    // needs its own row, since the loop sees only what is listed here.
    const PaneCase cases[] = {
        {DATA_FILE_NAME_LOADED_INFO, u"Загружен файл [value]\n\n"_s, u""_s},
        {DATA_EXCLUDED_IN_FILE_WARNING,
         u"Внимание! В программе прибора из анализа исключены данные: [values]. Эти данные не "
         u"анализируются.\n\n"_s,
         u""_s},
        {DATAFILE_LOAD_ERROR,
         u"Ошибка чтения и/или разбора файла данных.\nНеверный формат файла данных.\n\n"_s,
         kWrongFile},
        {DATAFILE_IN_USE_ERROR,
         u"Не удалось прочитать файл данных: файл открыт в другой программе. Закройте его в "
         u"той программе и загрузите файл снова.\n\n"_s,
         kNotPassed},
        {NO_ALL_FIELDS_OR_WRONG_FILE_ERROR,
         u"Неверно экспортированы данные или неверный формат файла. Отсутствуют данные по одному "
         u"или нескольким обязательным полям: [value] .\n\n"_s,
         u"Контроль качества ПЦР не пройден. Убедитесь, что загружен верный файл.\nПовторите "
         u"экспорт данных согласно инструкции по применению.\n\n"_s},
        {WRONG_WELL_ID_READ_ERROR, kReadError, kWrongFile},
        {WRONG_CQ_READED_ERROR, kReadError, kWrongFile},
        {TARGET_NAME_EMPTY_ERROR,
         u"Данные об анализируемых образцах внесены некорректно: внесите названия Мишеней в "
         u"ПЦР-файле в поле \u00ABИмя мишени\u00BB (Target Name) согласно инструкции по "
         u"применению.\n\n"_s,
         kNotPassed},
        {WRONG_TARGET_FOUND_ERROR,
         u"Данные об анализируемых образцах внесены некорректно: в поле \u00ABИмя мишени\u00BB "
         u"(Target Name) указано [targets] по одному из каналов. Внесите названия Мишеней в "
         u"ПЦР-файле в поле \u00ABИмя мишени\u00BB (Target Name) согласно инструкции по "
         u"применению.\n\n"_s,
         kNotPassed},
        {WRONG_CHANNEL_FOR_TARGET_FOUND_ERROR,
         u"Данные об анализируемых образцах внесены некорректно: в поле \u00ABИмя мишени\u00BB "
         u"(Target Name) для [targets] выбран неверный канал флуоресценции. Внесите названия "
         u"Мишеней в ПЦР-файле в поле \u00ABИмя мишени\u00BB (Target Name) согласно инструкции "
         u"по применению.\n\n"_s,
         kNotPassed},
        {NO_CHANNEL_FOUND_ERROR,
         u"Данные об анализируемых образцах внесены некорректно: укажите каналы флуоресценции "
         u"FAM и VIC в ПЦР-файле согласно инструкции по применению.\n\n"_s,
         kNotPassed},
        {SAMPLE_NAME_EMPTY_ERROR,
         u"Данные об анализируемых образцах внесены некорректно: для [targets] внесите названия "
         u"анализируемых образцов в ПЦР-файле в поле \u00ABИмя пробы\u00BB (Sample Name) "
         u"согласно инструкции по применению.\n\n"_s,
         u""_s},
        {TOO_FEW_TARGETS_LOADED_ERROR,
         u"Данные об анализируемых образцах внесены некорректно: в поле \u00ABИмя мишени\u00BB "
         u"(Target Name) не указано название Мишени [values].\n\n"_s,
         u""_s},
        {NO_NTC_FOUND_ERROR, u""_s,
         u"Внимание! В постановку ПЦР не были включены образцы NTC. Результаты анализа данных "
         u"могут быть недостоверными из-за контаминации исследуемых образцов.\n\n"_s},
        {NO_NTC_PKO_FOUND_ERROR,
         u"Данные о контрольном образце [samples] внесены некорректно: внесите названия "
         u"контрольных образцов в ПЦР-файле в поле \u00ABИмя пробы\u00BB (Sample Name) согласно "
         u"инструкции по применению.\n\n"_s,
         u""_s},
        {NO_NTC_PKO_FOR_EGFR_TARGET_LOADED_ERROR,
         u"Данные о контрольном образце [samples] внесены некорректно: внесите названия "
         u"контрольных образцов в ПЦР-файле в поле \u00ABИмя пробы\u00BB (Sample Name) по Мишени "
         u"[targets] согласно инструкции по применению.\n\n"_s,
         u""_s},
        {NO_PKO_FOR_TARGET_O_ERROR,
         u"Данные о контрольном образце PKO внесены некорректно: внесите названия контрольных "
         u"образцов в ПЦР-файле в поле \u00ABИмя пробы\u00BB (Sample Name) по Мишени \"\u041E\" "
         u"согласно инструкции по применению.\n\n"_s +
             kAnalysed,
         kNotPassed},
        {NO_O_FOR_SAMPLE_FOUND,
         u"По Мишени \"O\" отсутствуют данные об исследуемом образце. Образец(ы) "
         u"[samples]\u202Fпроанализировать нельзя.\n\n"_s,
         u""_s},
        {NO_EGFR_FOR_SAMPLE_FOUND,
         u"По анализируемому участку ДНК отсутствуют данные об исследуемом образце. Образец(ы) "
         u"[samples]\u202Fпроанализировать нельзя.\n\n"_s,
         u""_s},
        {PURE_O_BY_IPC_ERROR,
         u"Контроль качества по Мишени \"O\" не пройден: контрольный образец [samples] не "
         u"соответствует норме по Мишени \"IPC\". Анализ исследуемых образцов по Мишени "
         u"[targets] невозможен.\n\n"_s +
             kAnalysed,
         kNotPassed},
        {PURE_EGFR_BY_IPC_ERROR,
         u"Контроль качества по Мишени [targets] не пройден: контрольный образец [sample] не "
         u"соответствует норме по Мишени \"IPC\". Анализ исследуемых образцов по Мишени "
         u"[targets] невозможен.\n\n"_s,
         u""_s},
        {PURE_SAMPLE_TARGET_PAIR_BY_IPC,
         u"Анализ исследуемого образца [samples] по Мишени [targets] невозможен: исследуемый "
         u"образец не соответствует норме по Мишени \"IPC\". Допущена ошибка в разведении "
         u"исследуемого образца или выполнении протокола.\n\n"_s,
         u""_s},
        {NO_REPETITION_FOR_QC, u""_s,
         u"Внимание! В постановке ПЦР образцы PKO были выполнены без повторов. Результаты "
         u"анализа данных могут быть недостоверными из-за отсутствия коррекции погрешности "
         u"измерений значений Cq программным обеспечением амплификатора и возможных ошибок "
         u"выполнения подготовки реакционных смесей или внесения в них образца PKO.\n\n"_s},
        {PURE_O_BY_NTC_ERROR,
         u"Контрольный образец NTC не соответствует норме по Мишени \"\u041E\". Анализ "
         u"результатов по Мишени [targets] невозможен.\n\n"_s +
             kAnalysed,
         kNotPassedSpace},
        {PURE_EGFR_BY_NTC_ERROR,
         u"Контрольный образец NTC не соответствует норме по Мишени [targets]. Анализ "
         u"результатов по Мишени [targets] невозможен.\n\n"_s,
         u""_s},
        {CPCQ_O_PKO_GT_THRESHOLD_ERROR, kPkoOnO + kAnalysed, kNotPassed},
        {DCQ_O_PKO_GT_1_ERROR, kPkoOnO + kAnalysed, kNotPassed},
        {BAD_PKO_TARGETS_LIST,
         u"Контрольный образец PKO не соответствует норме по Мишени [targets]. Анализ "
         u"результатов по Мишени [targets] невозможен.\n\n"_s,
         u""_s},
        {PURE_SAMPLE_RESULT_BY_CPCQ_O,
         u"Анализ исследуемого образца [samples] невозможен. Допущена ошибка в разведении "
         u"исследуемого образца или выполнении протокола.\n\n"_s,
         u""_s},
        {QC_COMMON_SUCCESS, kAnalysed,
         u"Контроль качества ПЦР НЕ пройден по Мишеням: [poor]. \n\n"
         u"Контроль качества ПЦР пройден по Мишеням: [targets]. \n\n"_s},
        {QC_COMMON_ERROR, kAnalysed, kNotPassedSpace},
    };
    for (const PaneCase& c : cases) {
        SCOPED_TRACE(c.code);
        // Fresh panes for each row, because output_error_message appends; shared ones would carry
        // the texts of earlier rows into this comparison.
        StatusPanes panes;
        output_error_message(panes, marked(c.code));
        // Both panes are compared in every row, so a text that lands in the wrong one fails twice:
        // once as missing and once as unexpected.
        EXPECT_EQ(panes.samples.toUtf8(), c.samples.toUtf8());
        EXPECT_EQ(panes.qc.toUtf8(), c.qc.toUtf8());
    }
}

// Verifies: REQ-MSG-001
TEST(StatusSink, CodesOutsideTheCatalogueAppendNothing) {
    for (int code : {SUCCESS, NOT_YET_ANALYZED, 999}) {
        SCOPED_TRACE(code);
        // Both panes start with text, so clearing or overwriting them would show as well as
        // appending. With empty panes a wipe would go unnoticed.
        StatusPanes panes{u"before\n\n"_s, u"qc\n\n"_s};
        output_error_message(panes, marked(code));
        EXPECT_EQ(panes.samples, u"before\n\n"_s);
        EXPECT_EQ(panes.qc, u"qc\n\n"_s);
    }
}

// Verifies: REQ-MSG-001
TEST(StatusSink, FieldTextIsInsertedLiterally) {
    StatusPanes panes;
    StageResult r;
    r.error = PURE_SAMPLE_TARGET_PAIR_BY_IPC;
    // Values that look like numbered or empty placeholders. If the text were filled in several
    // passes, a {0} or {1} brought in by one field could be taken for a gap and replaced by
    // another field's text.
    r.targets = u"\"{1}\""_s;
    r.samples = u"\"S{0}\", \"{}\""_s;
    output_error_message(panes, r);
    EXPECT_EQ(panes.samples,
              u"Анализ исследуемого образца \"S{0}\", \"{}\" по Мишени \"{1}\" невозможен: "
              u"исследуемый образец не соответствует норме по Мишени \"IPC\". Допущена ошибка в "
              u"разведении исследуемого образца или выполнении протокола.\n\n"_s);
}

// Verifies: REQ-MSG-001
TEST(StatusSink, MissingFieldInsertsEmptyText) {
    StatusPanes panes;
    output_error_message(panes, StageResult{DATA_FILE_NAME_LOADED_INFO});
    // The gap for value closes to nothing while the words around it stay, so the space after the
    // last word remains in front of the line breaks.
    EXPECT_EQ(panes.samples, u"Загружен файл \n\n"_s);
}

// Verifies: REQ-MSG-003
TEST(StatusSink, FinalVerdictNamesPoorTargetsOnlyWhenThereAreAny) {
    const QString passed = u"Контроль качества ПЦР пройден по Мишеням: \"O\". \n\n"_s;
    // No list at all and an empty string must read alike: the sentence naming failed targets is
    // left out whole, not printed with a blank name. The QC_COMMON_SUCCESS row of the table covers
    // the other case, where poor is [poor] and both sentences appear, failed targets first.
    for (const std::optional<QString>& poor : {std::optional<QString>{}, std::optional(u""_s)}) {
        StatusPanes panes;
        const StageResult r{.error = QC_COMMON_SUCCESS, .targets = u"\"O\""_s, .poor = poor};
        output_error_message(panes, r);
        EXPECT_EQ(panes.samples, kAnalysed);
        EXPECT_EQ(panes.qc, passed);
    }
}

// Verifies: REQ-MSG-001
TEST(StatusSink, TextsAccumulateInArrivalOrder) {
    // The four calls reach the panes unevenly: the first and third write to samples, the second to
    // qc, the last to both. Each pane keeps its own order of arrival, so samples ends with
    // kAnalysed and qc with kNotPassedSpace.
    StatusPanes panes;
    output_error_message(panes, marked(DATA_FILE_NAME_LOADED_INFO));
    output_error_message(panes, marked(NO_NTC_FOUND_ERROR));
    output_error_message(panes, marked(BAD_PKO_TARGETS_LIST));
    output_error_message(panes, marked(QC_COMMON_ERROR));
    EXPECT_EQ(panes.samples,
              u"Загружен файл [value]\n\n"
              u"Контрольный образец PKO не соответствует норме по Мишени [targets]. Анализ "
              u"результатов по Мишени [targets] невозможен.\n\n"_s +
                  kAnalysed);
    EXPECT_EQ(panes.qc,
              u"Внимание! В постановку ПЦР не были включены образцы NTC. Результаты анализа "
              u"данных могут быть недостоверными из-за контаминации исследуемых образцов.\n\n"_s +
                  kNotPassedSpace);
}

}  // namespace
}  // namespace kt
