// How a table's columns share the room they are given, and how many rows a legend's entries
// take.
#include "view/shared_widths.h"

#include <gtest/gtest.h>

#include <numeric>

namespace kt {
namespace {

// Verifies: REQ-WIN-003
TEST(SharedWidths, NarrowColumnsWholeTheWidestCutTheRoomUsed) {
    // The table of wells: well, sample, target, channel, Cq, ΔCq, status.
    const auto wells = [](int sample, int target, int status) {
        return QList<ColumnNeed>{{50, 50, false},   {sample, 60, true}, {target, 60, true},
                                 {45, 45, false},   {40, 20, false},    {45, 30, false},
                                 {status, 55, true}};
    };
    const struct {
        const char* what;
        QList<ColumnNeed> columns;
        int room;
        QList<int> widths;
    } cases[] = {
        {"all fit: the growing columns share the rest, the first a pixel more",
         wells(30, 130, 20),
         501,
         {50, 86, 155, 45, 40, 45, 80}},
        {"exactly the room", wells(60, 130, 55), 425, {50, 60, 130, 45, 40, 45, 55}},
        {"one long name: cut alone, the others whole",
         wells(900, 130, 55),
         500,
         {50, 135, 130, 45, 40, 45, 55}},
        {"two long texts: cut to one width",
         wells(900, 200, 400),
         500,
         {50, 107, 107, 45, 40, 45, 106}},
        // As the table of a 120-letter sample's wells: the name takes all the rest.
        {"a long name beside columns wanted in full",
         {{67, 67, false},
          {1581, 64, true},
          {126, 126, true},
          {48, 48, false},
          {42, 42, false},
          {42, 42, false},
          {50, 50, true}},
         517,
         {67, 142, 126, 48, 42, 42, 50}},
        {"too little room: no column below its least",
         wells(900, 200, 400),
         200,
         {50, 60, 60, 45, 20, 30, 55}},
        {"no columns", {}, 300, {}},
        {"no columns, no room", {}, -5, {}},
    };
    for (const auto& c : cases) {
        const QList<int> widths = shared_widths(c.columns, c.room);
        EXPECT_EQ(widths, c.widths) << c.what;
        const int used = std::accumulate(widths.cbegin(), widths.cend(), 0);
        const int least =
            std::accumulate(c.columns.cbegin(), c.columns.cend(), 0,
                            [](int sum, const ColumnNeed& n) { return sum + n.least; });
        if (least <= c.room && !c.columns.isEmpty()) {
            EXPECT_EQ(used, c.room) << c.what;
        }
    }
}

// Verifies: REQ-WIN-003
TEST(SharedWidths, LegendEntriesTakeTheFewestRowsThatFit) {
    // A legend's widths: four targets, the IPC, PKO, NTC, the removed wells and Cq.
    const QList<int> legend{80, 190, 190, 135, 90, 60, 60, 150, 45};
    const struct {
        const char* what;
        QList<int> widths;
        int room;
        int rows;
    } cases[] = {
        {"one row", {40, 150, 150, 100}, 470, 1},
        {"a pixel short of one row", {40, 150, 150, 100}, 463, 2},
        // Two rows: 190 + 190 + 90 + 150 + 45 and four spacings, 697.
        {"the widest entry of each column counts", legend, 697, 2},
        {"three rows", legend, 696, 3},
        {"one entry wider than the room: one column", {40, 600, 150}, 500, 3},
        {"no entries", {}, 500, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(wrapped_rows(c.widths, 8, c.room), c.rows) << c.what;
    }
}

}  // namespace
}  // namespace kt
