#!/usr/bin/env python3
"""Writes cases.json, the reference set's cases and the values expected of each.

The calls, the QC tables and the pane texts below are derived by hand from the rules of the
analysis (thresholds, ranges, the order of the stages) and the fixed Russian texts of the
status messages; each case's comment says how. The protocols' laid-out content cannot be
worked out by hand to the character: it is taken from the output of a reviewed build
(protocols.json, written by `kestrin-tolvane-cli verify-installation --dump-protocols`) and
marked as such in every case ("protocols_source"). Its sample rows, though, must agree with
the hand-derived calls, which this script checks.

Run it from this folder after changing a case: python3 derive_expected.py
"""
import json

# Report labels of the targets, as the catalogue gives them (note the Cyrillic "с" in
# "KRAS ex3 (с.59, 61)" and "BRAF с.600", and the Latin "c" in "KRAS ex2 (c.12, 13)").
O, K2, K3, BR = "O", "KRAS ex2 (c.12, 13)", "KRAS ex3 (с.59, 61)", "BRAF с.600"
KEYS = ["O", "KRASEXON2C1213", "KRASEXON3C5961", "KRASEXON4C117", "KRASEXON4C146",
        "NRASEXON2C1213", "NRASEXON3C5961", "NRASEXON4C117", "NRASEXON4C146", "BRAFC600"]
KP, NO, NL, M, P = "КП", "Н/О", "—", "M", "P"


def q(*names):
    return ", ".join('"%s"' % n for n in names)


def qc_row(**cells):
    return [cells.get(k, NL) for k in KEYS]


BLANK = {"PKO": qc_row(), "NTC": qc_row()}

LOADED = "Загружен файл {}"
ANALYSED = "Файл данных проанализирован."
QC_FAILED = "Контроль качества ПЦР не пройден."
QC_FAILED_SPACE = "Контроль качества ПЦР не пройден. "


def passed(*targets):
    return "Контроль качества ПЦР пройден по Мишеням: %s. " % q(*targets)


def not_passed(*targets):
    return "Контроль качества ПЦР НЕ пройден по Мишеням: %s. " % q(*targets)


def late_o(sample):  # 51
    return ("Анализ исследуемого образца %s невозможен. Допущена ошибка в разведении "
            "исследуемого образца или выполнении протокола." % q(sample))


def ipc_control_target(control, target):  # 35
    return ("Контроль качества по Мишени %s не пройден: контрольный образец %s не соответствует "
            "норме по Мишени \"IPC\". Анализ исследуемых образцов по Мишени %s невозможен."
            % (q(target), q(control), q(target)))


def ipc_sample(sample, *targets):  # 37
    return ("Анализ исследуемого образца %s по Мишени %s невозможен: исследуемый образец не "
            "соответствует норме по Мишени \"IPC\". Допущена ошибка в разведении исследуемого "
            "образца или выполнении протокола." % (q(sample), q(*targets)))


def ipc_control_o(control, *targets):  # 34 (Latin O in the first quotes)
    return ("Контроль качества по Мишени \"O\" не пройден: контрольный образец %s не соответствует "
            "норме по Мишени \"IPC\". Анализ исследуемых образцов по Мишени %s невозможен."
            % (q(control), q(*targets)))


def ntc_o(*targets):  # 49 (Cyrillic О)
    return ("Контрольный образец NTC не соответствует норме по Мишени \"\u041e\". Анализ "
            "результатов по Мишени %s невозможен." % q(*targets))


def ntc_target(*targets):  # 50
    return ("Контрольный образец NTC не соответствует норме по Мишени %s. Анализ результатов по "
            "Мишени %s невозможен." % (q(*targets), q(*targets)))


def pko_o(*targets):  # 110 and 111 (Cyrillic О)
    return ("Контрольный образец PKO не соответствует норме по Мишени \"\u041e\". Анализ "
            "результатов по Мишени %s невозможен." % q(*targets))


def pko_targets(*targets):  # 30
    return ("Контрольный образец PKO не соответствует норме по Мишени %s. Анализ результатов по "
            "Мишени %s невозможен." % (q(*targets), q(*targets)))


def pko_missing_for(labels):  # 40 (unquoted list of labels; "PKO" quoted)
    return ("Данные о контрольном образце \"PKO\" внесены некорректно: внесите названия "
            "контрольных образцов в ПЦР-файле в поле «Имя пробы» (Sample Name) по Мишени %s "
            "согласно инструкции по применению." % labels)


PKO_O_MISSING = ("Данные о контрольном образце PKO внесены некорректно: внесите названия "
                 "контрольных образцов в ПЦР-файле в поле «Имя пробы» (Sample Name) по Мишени "
                 "\"\u041e\" согласно инструкции по применению.")  # 38
NO_NTC = ("Внимание! В постановку ПЦР не были включены образцы NTC. Результаты анализа данных "
          "могут быть недостоверными из-за контаминации исследуемых образцов.")  # 43
NO_REPLICATES = ("Внимание! В постановке ПЦР образцы PKO были выполнены без повторов. Результаты "
                 "анализа данных могут быть недостоверными из-за отсутствия коррекции "
                 "погрешности измерений значений Cq программным обеспечением амплификатора и "
                 "возможных ошибок выполнения подготовки реакционных смесей или внесения в них "
                 "образца PKO.")  # 48
REFUSED = ("Неверно экспортированы данные или неверный формат файла. Отсутствуют данные по "
           "одному или нескольким обязательным полям: \"Лунка\" (Well), \"Флуорофор\" "
           "(Fluorophore/Reporter), \"Имя пробы\" (Sample Name), \"Имя мишени\" (Target Name), "
           "\"Cq\"/\"C\u0442\" .")  # 52
REFUSED_QC = ("Контроль качества ПЦР не пройден. Убедитесь, что загружен верный файл.\n"
              "Повторите экспорт данных согласно инструкции по применению.")
REPORT_REFUSAL = ("Не прошел контроль качества ПЦР или не анализировались данные. Вывести "
                  "результаты невозможно.")

# The plate of the call cases, the same in every layout. PKO: O 24.0/24.2 (mean 24.1, spread
# 0.2); KRAS ex2 31.0/31.2 (dCq 7.0, range 3.5-11.0); BRAF 32.0/32.2 (dCq 8.0, range 4.0-14.0).
# S1: O 25/25; KRAS dCq 5.0, 5.5 <= 7.0 -> M; BRAF dCq 9.0, 9.5 > 8.0 -> P.
# S2: KRAS dCq 8.5, 9.0 -> P; BRAF without Cq (255) in both replicates -> P.
# S3: KRAS dCq 5.0 (M) then 8.0 (P) -> Н/О; no BRAF well -> "—".
# S4: mean Cq of O 34.0 > 33.5: set aside (51); its KRAS well was loaded -> Н/О; no BRAF -> "—".
CALLS_PLATE = {
    "last_error": 0,
    "calls": {"S1": {"KRASEXON2C1213": M, "BRAFC600": P},
              "S2": {"KRASEXON2C1213": P, "BRAFC600": P},
              "S3": {"KRASEXON2C1213": NO, "BRAFC600": NL},
              "S4": {"KRASEXON2C1213": NO, "BRAFC600": NL}},
    "qc_table": {"PKO": qc_row(O=KP, KRASEXON2C1213=KP, BRAFC600=KP),
                 "NTC": qc_row(O=KP, KRASEXON2C1213=KP, BRAFC600=KP)},
    "samples_pane": [LOADED, late_o("S4"), ANALYSED],
    "qc_pane": [passed(O, K2, BR)],
}


def calls_case(case_id, file, checks):
    return dict(CALLS_PLATE, id=case_id, file=file, checks=checks)


def failed(case_id, file, checks, code, calls, samples_pane, qc_pane):
    return {"id": case_id, "file": file, "checks": checks, "last_error": code, "calls": calls,
            "qc_table": BLANK, "samples_pane": samples_pane, "qc_pane": qc_pane}


CASES = [
    calls_case("R01", "abi7500_calls.txt",
               "ABI 7500: вызовы «M», «P», «Н/О», «—»; образец с поздним Cq мишени O"),
    calls_case("R02", "cfx96_calls.csv", "CFX 96: тот же планшет, те же результаты"),
    calls_case("R03", "cfx96_rus_utf8_calls.csv",
               "CFX 96, русский интерфейс, UTF-8: тот же планшет"),
    calls_case("R04", "cfx96_rus_cp1251_calls.csv",
               "CFX 96, русский интерфейс, Windows-1251: тот же планшет"),
    calls_case("R05", "cfx96_channel_runs_calls.rdml",
               "RDML: каналы CFX 96 отдельными запусками, архив с маркером PK\\x07\\x08"),
    calls_case("R06", "rdml10_positions_calls.rdml",
               "RDML 1.0: реакции по позициям планшета, «нет Cq» как последний цикл"),
    # PKO's BRAF well: IPC without Cq -> 35 for PKO, BRAF leaves the run (QC "—", poor).
    # S2's O well: IPC 35 > 30 -> one 37 naming all of S2's targets, O first; S2 is dropped.
    # S1's KRAS well: IPC 31 > 30 -> 37 for KRAS ex2; S1 keeps O alone and is dropped.
    # S3: KRAS dCq 8.5, 9.0 > 7.0 -> P; BRAF failed a control -> its loaded well reads Н/О.
    {"id": "R07", "file": "ipc_warnings.txt",
     "checks": "IPC: отказ PKO по исследуемой мишени, отказ образцов по O и по мишени",
     "last_error": 0,
     "calls": {"S1": {"KRASEXON2C1213": NO, "BRAFC600": NO},
               "S2": {"KRASEXON2C1213": NO, "BRAFC600": NO},
               "S3": {"KRASEXON2C1213": P, "BRAFC600": NO}},
     "qc_table": {"PKO": qc_row(O=KP, KRASEXON2C1213=KP), "NTC": qc_row(O=KP, KRASEXON2C1213=KP)},
     "samples_pane": [LOADED, ipc_control_target("PKO", BR), ipc_sample("S2", O, K2, BR),
                      ipc_sample("S1", K2), ANALYSED],
     "qc_pane": [not_passed(BR), passed(O, K2)]},
    # The NTC's O well: IPC without Cq -> 34 naming NTC and O, then every other target.
    failed("R08", "ipc_ntc_o.txt", "IPC: отказ NTC по мишени O — остановка", 34,
           {"S1": {"KRASEXON2C1213": NO, "BRAFC600": NO}},
           [LOADED, ipc_control_o("NTC", O, K2, BR), ANALYSED], [QC_FAILED]),
    # The NTC's O well at Cq 38 <= 45 -> 49 naming the other targets.
    failed("R09", "ntc_o.txt", "Контаминация NTC по мишени O — остановка", 49,
           {"S1": {"KRASEXON2C1213": NO, "BRAFC600": NO}},
           [LOADED, ntc_o(K2, BR), ANALYSED], [QC_FAILED_SPACE]),
    # The NTC's BRAF well at exactly 45 -> contaminated: 50, NTC cell Н/О, PKO cell stays КП;
    # S1: KRAS dCq 5.0, 5.5 -> M; BRAF not analysed -> its loaded well reads Н/О.
    {"id": "R10", "file": "ntc_braf.txt",
     "checks": "Контаминация NTC по исследуемой мишени (Cq ровно 45) — предупреждение",
     "last_error": 0,
     "calls": {"S1": {"KRASEXON2C1213": M, "BRAFC600": NO}},
     "qc_table": {"PKO": qc_row(O=KP, KRASEXON2C1213=KP, BRAFC600=KP),
                  "NTC": qc_row(O=KP, KRASEXON2C1213=KP, BRAFC600=NO)},
     "samples_pane": [LOADED, ntc_target(BR), ANALYSED],
     "qc_pane": [not_passed(BR), passed(O, K2)]},
    # No PKO well of O (38), and none of BRAF: 40 (unquoted label) comes first.
    failed("R11", "pko_no_o.txt", "Нет PKO по мишени O и по исследуемой мишени — остановка", 38,
           {"S1": {"KRASEXON2C1213": NO, "BRAFC600": NO}},
           [LOADED, pko_missing_for(BR), PKO_O_MISSING, ANALYSED], [QC_FAILED]),
    # PKO: BRAF dCq 38.2 - 24.1 = 14.1 > 14.0 (range); KRAS ex3 30.0/32.2 spread 2.2 > 2 -> 30.
    # S1: KRAS ex2 M as in R10; the failed targets' loaded wells read Н/О.
    {"id": "R12", "file": "pko_range.txt",
     "checks": "PKO вне диапазона dCq и с большим разбросом повторов — предупреждение",
     "last_error": 0,
     "calls": {"S1": {"KRASEXON2C1213": M, "KRASEXON3C5961": NO, "BRAFC600": NO}},
     "qc_table": {"PKO": qc_row(O=KP, KRASEXON2C1213=KP, KRASEXON3C5961=NO, BRAFC600=NO),
                  "NTC": qc_row(O=KP, KRASEXON2C1213=KP, KRASEXON3C5961=KP, BRAFC600=KP)},
     "samples_pane": [LOADED, pko_targets(K3, BR), ANALYSED],
     "qc_pane": [not_passed(K3, BR), passed(O, K2)]},
    # PKO O 30.0/30.4: mean 30.2 > 30 -> 110.
    failed("R13", "pko_o_late.txt", "Средний Cq PKO по мишени O выше 30 — остановка", 110,
           {"S1": {"KRASEXON2C1213": NO}}, [LOADED, pko_o(K2), ANALYSED], [QC_FAILED]),
    # PKO O 24.0/25.01: spread 1.01 > 1 -> 111, the same texts as 110.
    failed("R14", "pko_o_spread.txt", "Разброс повторов PKO по мишени O больше 1 — остановка", 111,
           {"S1": {"KRASEXON2C1213": NO}}, [LOADED, pko_o(K2), ANALYSED], [QC_FAILED]),
    # One PKO well per target -> 48; no NTC at all -> 43 (load consolidation) before it. Both
    # warnings shorten the all-samples page. S1: KRAS dCq 5.0, 5.5 <= 7.0 -> M.
    {"id": "R15", "file": "pko_single_no_ntc.txt",
     "checks": "PKO без повторов и нет NTC — предупреждения в панели и в протоколе",
     "last_error": 0,
     "calls": {"S1": {"KRASEXON2C1213": M}},
     "qc_table": {"PKO": qc_row(O=KP, KRASEXON2C1213=KP), "NTC": qc_row()},
     "samples_pane": [LOADED, ANALYSED],
     "qc_pane": [NO_NTC, NO_REPLICATES, passed(O, K2)]},
    # The NTC amplifies KRAS ex2 (35), the only research target: 50, then 500.
    failed("R16", "no_target_left.txt", "Не осталось исследуемых мишеней — остановка", 500,
           {"S1": {"KRASEXON2C1213": NO}}, [LOADED, ntc_target(K2), ANALYSED],
           [QC_FAILED_SPACE]),
    # No header line with the five columns -> 52; nothing is loaded, no results.
    failed("R17", "refused.txt", "Файл без таблицы результатов — отказ", 52, {}, [LOADED, REFUSED],
           [REFUSED_QC]),
]

OPERATOR = "Проверка установки"
DATE = "2027-01-01"


def main():
    try:
        with open("protocols.json", encoding="utf-8") as f:
            protocols = json.load(f)
    except FileNotFoundError:
        protocols = {}
    for case in CASES:
        case["samples_pane"] = [t.format(case["file"]) for t in case["samples_pane"]]
        if case["last_error"] != 0:
            case["protocols"] = {"all": {"refusal": REPORT_REFUSAL},
                                 "by_sample": {"refusal": REPORT_REFUSAL}}
            case["protocols_source"] = "отказ: текст задан правилами"
            continue
        laid_out = protocols.get(case["id"], {})
        for kind in ("all", "by_sample"):
            lines = laid_out.get(kind, [])
            for sample, cells in case["calls"].items():
                row = [l for l in lines if l.startswith(sample + " | ")]
                if lines and len(row) != 1:
                    raise SystemExit("%s %s: no single row of %s" % (case["id"], kind, sample))
                if row and row[0].split(" | ")[1:] != [cells[k] for k in KEYS if k in cells]:
                    raise SystemExit("%s %s: the row of %s disagrees with its calls"
                                     % (case["id"], kind, sample))
        case["protocols"] = {kind: {"lines": laid_out.get(kind, [])} for kind in ("all", "by_sample")}
        case["protocols_source"] = "вывод проверенной сборки; строки образцов сверены с вызовами"
    with open("cases.json", "w", encoding="utf-8") as f:
        json.dump({"operator": OPERATOR, "date": DATE, "cases": CASES}, f, ensure_ascii=False,
                  indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
