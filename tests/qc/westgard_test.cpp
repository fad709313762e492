/*
 * Checks which control rules mark which values in a table of z values, that is, distances from the
 * mean in SDs. The table has a row for each run and a column for each quantity, and an entry may
 * be absent. westgard_rules gives a set of rules for each value, and marks_text turns the result
 * into one line that a case can spell out. A separate test checks which rules reject a run.
 */
#include "qc/westgard.h"

#include <gtest/gtest.h>

#include <QStringList>

using namespace Qt::StringLiterals;

namespace kt {
namespace {

constexpr std::optional<double> NONE = std::nullopt;

// One quantity's values, one run each.
ZTable series(std::initializer_list<std::optional<double>> values) {
    ZTable table;
    for (const std::optional<double>& value : values) {
        table.push_back({value});
    }
    return table;
}

// Parentheses choose the constructor that takes a count, which gives that many rows of one value
// each.
ZTable repeated(double value, int runs) {
    return ZTable(std::size_t(runs), {value});
}

// The marks as text: runs joined by " | ", quantities by " ; ", a value's rules by ",".
QString marks_text(const std::vector<std::vector<RuleSet>>& marks) {
    // A value without rules becomes an empty text but keeps its place, so three quiet runs of one
    // quantity give two bars with nothing around them.
    QStringList runs;
    for (const auto& run : marks) {
        QStringList values;
        for (const RuleSet& value : run) {
            values.append(rule_names(value).remove(u' '));
        }
        runs.append(values.join(u" ; "_s));
    }
    return runs.join(u" | "_s);
}

// Verifies: REQ-QC-008
TEST(Westgard, EachRuleOnSeriesWithKnownViolations) {
    // A streak over runs marks the value that completes it and those that carry it on, not the
    // earlier ones: ten equal signs mark the tenth, an eleventh is marked too. In these cases 1-2s
    // appears only where no other rule does. For 1.5, 1.5, 1.5, 3.5 the last value gets 1-3s and
    // 4-1s, but not 2-2s, because the value before it is within 2 SD.
    const struct {
        const char* what;
        ZTable z;
        const char16_t* marks;
    } cases[] = {
        {"none: inside 2 SD, exactly 2 SD, alternating sides",
         series({0.5, -0.5, 1.9, -2.0, 2.0, -1.2, 1.2, 0.0}), u" |  |  |  |  |  |  | "},
        {"1-2s: one value beyond 2 SD, exactly 3 SD is not beyond 3",
         series({0.0, 2.01, -0.5, -3.0, 0.5}), u" | 1-2s |  | 1-2s | "},
        {"1-3s: one value beyond 3 SD, either side", series({0.0, 3.01, -0.5, -4.0}),
         u" | 1-3s |  | 1-3s"},
        {"2-2s: two in a row beyond the same 2 SD; the first only warns",
         series({2.1, 2.5, 0.0, -2.1, -2.2, -2.3}), u"1-2s | 2-2s |  | 1-2s | 2-2s | 2-2s"},
        {"2-2s: not across the mean, not with a value between",
         series({2.1, -2.1, 0.0, 2.2, 0.5, 2.3}), u"1-2s | 1-2s |  | 1-2s |  | 1-2s"},
        {"2-2s: a run without the quantity does not break the streak", series({2.1, NONE, 2.2}),
         u"1-2s |  | 2-2s"},
        {"4-1s: four in a row beyond the same 1 SD", series({1.1, 1.5, 1.2, 1.01, 1.3, 0.2}),
         u" |  |  | 4-1s | 4-1s | "},
        {"4-1s: exactly 1 SD breaks the streak; the other side too",
         series({1.1, 1.5, 1.0, 1.2, 1.3, -1.5, 1.4}), u" |  |  |  |  |  | "},
        {"10-x: ten in a row on one side of the mean", repeated(-0.3, 11),
         u" |  |  |  |  |  |  |  |  | 10-x | 10-x"},
        {"10-x: nine are not enough", repeated(0.3, 9), u" |  |  |  |  |  |  |  | "},
        {"10-x: a value on the mean breaks the streak",
         series({0.3, 0.3, 0.3, 0.3, 0.3, 0.0, 0.3, 0.3, 0.3, 0.3, 0.3}),
         u" |  |  |  |  |  |  |  |  |  | "},
        {"R-4s: one quantity beyond +2 SD, another beyond -2 SD in one run",
         {{2.1, -2.1, 0.5}, {0.5, -1.9, 2.1}},
         u"R-4s ; R-4s ;  |  ;  ; 1-2s"},
        {"2-2s across two quantities of one run",
         {{2.1, 2.5, 0.0}, {-2.1, 0.0, -2.2}},
         u"2-2s ; 2-2s ;  | 2-2s ;  ; 2-2s"},
        {"several rules at one value", series({1.5, 1.5, 1.5, 3.5}), u" |  |  | 1-3s,4-1s"},
        {"no finite z (limits without spread) is judged by no rule",
         series({std::numeric_limits<double>::infinity(), 2.5}), u" | 1-2s"},
    };
    for (const auto& c : cases) {
        // Both sides become std::string, which the test library prints as readable text when they
        // differ.
        EXPECT_EQ(marks_text(westgard_rules(c.z)).toStdString(),
                  QString::fromUtf16(c.marks).toStdString())
            << c.what;
    }
}

// Verifies: REQ-QC-008
TEST(Westgard, OnlyOneTwoSIsAWarning) {
    for (const WestgardRule rule : ALL_WESTGARD_RULES) {
        // A new set for each rule keeps the rule under test the only one in it.
        RuleSet set;
        set.add(rule);
        EXPECT_EQ(set.rejects(), rule != WestgardRule::rule_1_2s) << rule_name(rule).toStdString();
    }
}

}  // namespace
}  // namespace kt
