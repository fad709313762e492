// The date check and the refusals of the report commands.
#include <gtest/gtest.h>

#include "report/report_checks.h"
#include "support/refusal_texts.h"

using namespace Qt::StringLiterals;

namespace kt {
namespace {

struct DateCase {
    QString text;
    bool valid;
};

class ValidDate : public ::testing::TestWithParam<DateCase> {};

// Verifies: REQ-PROT-001
TEST_P(ValidDate, AcceptsOnlyWholeRealYearMonthDayDates) {
    // The suite has no name generator, so the text in the message is what identifies a failing
    // date.
    EXPECT_EQ(valid_date(GetParam().text), GetParam().valid) << GetParam().text.toStdString();
}

// The year needs exactly four digits, while month and day may have one or two. Years start at
// 0001. The leap day follows the Gregorian rule: 2000 divides by 400 and has one, 1900 does not.
// White space is refused at either end, including a single trailing newline, which a pattern
// ending in "$" could let through.
INSTANTIATE_TEST_SUITE_P(
    Cases, ValidDate,
    ::testing::Values(DateCase{u"2018-10-10"_s, true}, DateCase{u"2018-1-5"_s, true},
                      DateCase{u"2018-01-05"_s, true}, DateCase{u"2020-02-29"_s, true},
                      DateCase{u"2000-02-29"_s, true}, DateCase{u"0001-01-01"_s, true},
                      DateCase{u"18-10-10"_s, false}, DateCase{u"2018/10/10"_s, false},
                      DateCase{u"2018.10.10"_s, false}, DateCase{u"2018-10-10 12:00"_s, false},
                      DateCase{u"2018-13-01"_s, false}, DateCase{u"2018-00-10"_s, false},
                      DateCase{u"2018-10-00"_s, false}, DateCase{u"2019-02-29"_s, false},
                      DateCase{u"1900-02-29"_s, false}, DateCase{u"2018-04-31"_s, false},
                      DateCase{u"0000-01-01"_s, false}, DateCase{u"2018-010-10"_s, false},
                      DateCase{u"12018-10-10"_s, false}, DateCase{u" 2018-10-10"_s, false},
                      DateCase{u"2018-10-10 "_s, false}, DateCase{u"2018-10-10\n"_s, false},
                      DateCase{u"2018-10- 5"_s, false}, DateCase{u"+2018-10-10"_s, false},
                      // Arabic-Indic digits: decimal digits of another script.
                      DateCase{u"\u0662\u0660\u0661\u0668-10-10"_s, false},
                      DateCase{u""_s, false}));

using test::BAD_DATE;
using test::EMPTY_BACKSLASH;
using test::EMPTY_SLASH;
using test::QC_TEXT;

struct RefusalCase {
    // Shown in failure messages only. The names contain spaces and commas, which GoogleTest does
    // not allow in test names.
    const char* name;
    // 0 lets the later checks run; each other value used in the cases ends in the QC text.
    int last_error;
    QString operator_text;
    QString date_text;
    ReportKind kind;
    // No value means that the report may be written.
    std::optional<QString> expected;
};

class ReportRefusal : public ::testing::TestWithParam<RefusalCase> {};

// Verifies: REQ-PROT-001
TEST_P(ReportRefusal, FirstFailingCheckGivesItsText) {
    const RefusalCase& c = GetParam();
    RunModel model;
    // The rest of the model keeps its defaults, so the error code is the only thing that differs
    // between the models of the cases.
    model.LAST_ERROR = c.last_error;
    const std::optional<QString> refusal =
        report_refusal(model, c.operator_text, c.date_text, c.kind);
    // Has to come first: once both sides agree on having a value, reading c.expected below is
    // valid.
    ASSERT_EQ(refusal.has_value(), c.expected.has_value()) << c.name;
    if (refusal) {
        EXPECT_EQ(refusal->toUtf8(), c.expected->toUtf8()) << c.name;
    }
}

// The cases fix the order of the checks: the error code, then blank fields, then the date. A blank
// operator with the date "garbage" therefore gives the text for empty fields, not BAD_DATE. That
// text depends on the report kind, EMPTY_SLASH for by_sample and EMPTY_BACKSLASH for all_samples,
// while QC_TEXT and BAD_DATE serve both. The padded date passes here although valid_date itself
// refuses outer spaces, so the trimming belongs to report_refusal.
INSTANTIATE_TEST_SUITE_P(Cases, ReportRefusal,
                         ::testing::Values(
                             // The QC text wins whatever the fields hold.
                             RefusalCase{"nothing loaded", -1, u"Иванов"_s, u"2018-10-10"_s,
                                         ReportKind::by_sample, QC_TEXT},
                             RefusalCase{"failed load", 100, u""_s, u"bad"_s,
                                         ReportKind::all_samples, QC_TEXT},
                             RefusalCase{"stage failed", 52, u"Иванов"_s, u"2018-10-10"_s,
                                         ReportKind::all_samples, QC_TEXT},
                             RefusalCase{"blank operator, per sample", 0, u""_s, u"2018-10-10"_s,
                                         ReportKind::by_sample, EMPTY_SLASH},
                             RefusalCase{"blank operator, all samples", 0, u""_s, u"2018-10-10"_s,
                                         ReportKind::all_samples, EMPTY_BACKSLASH},
                             // Spaces only count as empty, and the date is then not examined.
                             RefusalCase{"space-only operator", 0, u"   \t"_s, u"garbage"_s,
                                         ReportKind::by_sample, EMPTY_SLASH},
                             RefusalCase{"space-only date", 0, u"Иванов"_s, u"  "_s,
                                         ReportKind::all_samples, EMPTY_BACKSLASH},
                             RefusalCase{"invalid date, per sample", 0, u"Иванов"_s,
                                         u"2019-02-29"_s, ReportKind::by_sample, BAD_DATE},
                             RefusalCase{"invalid date, all samples", 0, u"Иванов"_s,
                                         u"10.10.2018"_s, ReportKind::all_samples, BAD_DATE},
                             // Surrounding white space is trimmed before the date check.
                             RefusalCase{"padded date accepted", 0, u" Иванов "_s,
                                         u"  2018-1-5 \t"_s, ReportKind::by_sample, std::nullopt},
                             RefusalCase{"all good", 0, u"Иванов"_s, u"2020-02-29"_s,
                                         ReportKind::all_samples, std::nullopt}));

}  // namespace
}  // namespace kt
