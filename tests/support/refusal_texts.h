#pragma once
// The report commands' refusal texts as an operator sees them, written out once for the
// tests of the checks and of the buttons.

#include <QString>

namespace kt::test {

inline const QString QC_TEXT = QStringLiteral(
    u"Не прошел контроль качества ПЦР или не анализировались данные. Вывести результаты "
    u"невозможно.");
inline const QString EMPTY_SLASH =
    QStringLiteral(u"Не заполнены поля \"Оператор\" и/или \"Дата проведения исследования\"");
inline const QString EMPTY_BACKSLASH =
    QStringLiteral(u"Не заполнены поля \"Оператор\" и\u005Cили \"Дата проведения исследования\"");
inline const QString BAD_DATE = QStringLiteral(
    u"Не верный формат поля \"Дата проведения исследования\"\n"
    u"Введите дату в формате \"\u0413\u0413\u0413\u0413-\u041C\u041C-\u0414\u0414\"");

}  // namespace kt::test
