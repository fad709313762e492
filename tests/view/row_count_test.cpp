// The count of the grid's rows that the name filter lets through.
#include "view/row_count.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kt {
namespace {

// Research samples and controls are counted apart, so the count beside the filter counts what
// the run information above the grid counts.
// Verifies: REQ-WIN-003
TEST(RowCount, SamplesAndControlsApart) {
    const struct {
        ShownRows rows;
        QString text;
    } cases[] = {
        {{10, 10, 2, 2}, u"Образцов: 10 из 10,\nконтролей: 2 из 2"_s},
        {{3, 10, 0, 2}, u"Образцов: 3 из 10,\nконтролей: 0 из 2"_s},
        {{0, 1000, 1, 2}, u"Образцов: 0 из 1000,\nконтролей: 1 из 2"_s},
        {{4, 4, 0, 0}, u"Образцов: 4 из 4"_s},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(shown_count_text(c.rows), c.text) << c.text.toStdString();
    }
}

}  // namespace
}  // namespace kt
