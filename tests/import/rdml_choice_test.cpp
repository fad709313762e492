// The choice among an RDML file's runs: what each run holds as the walk lists it, which
// choices the file offers, which of them the kit's analysis can read, and which one the
// chooser starts on.

#include <gtest/gtest.h>

#include "import/rdml_choice.h"
#include "import/rdml_document.h"

using namespace kt;
using namespace Qt::StringLiterals;

namespace {

QByteArray file_of(const QByteArray& experiments) {
    return R"(<rdml xmlns="http://www.rdml.org" version="1.3">
  <target id="O"><dyeId id="FAM"/></target><target id="IPC"><dyeId id="VIC"/></target>
  <target id="KRAS ex2"><dyeId id="FAM"/></target><target id="GAPDH"><dyeId id="FAM"/></target>
  <target id="ROX1"><dyeId id="ROX"/></target>
)" + experiments +
           "</rdml>";
}

QByteArray run_of(const QByteArray& id, const QByteArray& inner, const QByteArray& format = {}) {
    return R"(<run id=")" + id + R"(">)" + format + inner + "</run>";
}

QByteArray react_of(int n, const QByteArray& targets) {
    QByteArray data;
    for (const QByteArray& t : targets.split(',')) {
        data += R"(<data><tar id=")" + t + R"("/></data>)";
    }
    return R"(<react id=")" + QByteArray::number(n) + R"(">)" + data + "</react>";
}

const QByteArray PLATE_384 = "<pcrFormat><rows>16</rows><columns>24</columns></pcrFormat>";

}  // namespace

// Verifies: REQ-IMP-008
TEST(RdmlChoice, RunsAreListedWithWhatTheyHold) {
    const QByteArray xml =
        file_of(R"(<experiment id="E">)" +
                run_of("R", "<runDate> 2026-12-16T09:30:00 </runDate>" + react_of(1, "O,IPC") +
                                react_of(2, "KRAS ex2,IPC") + react_of(3, "O,IPC")) +
                run_of("Big", react_of(1, "O"), PLATE_384) + "</experiment>");
    const std::optional<QList<RdmlRunId>> runs = list_rdml_runs(xml);
    ASSERT_TRUE(runs);
    ASSERT_EQ(runs->size(), 2);
    EXPECT_EQ((*runs)[0].targets, (QStringList{u"O"_s, u"IPC"_s, u"KRAS ex2"_s}));
    EXPECT_EQ((*runs)[0].reactions, 3);
    EXPECT_EQ((*runs)[0].date, u"2026-12-16T09:30:00"_s);
    EXPECT_EQ((*runs)[1].rows, 16);
    EXPECT_EQ((*runs)[1].columns, 24);
    EXPECT_TRUE((*runs)[1].date.isEmpty());

    // A run naming more targets than anyone reads lists the first of them.
    QByteArray targets;
    QByteArray reacts;
    for (int i = 0; i < RDML_MAX_LISTED_TARGETS + 5; ++i) {
        const QByteArray id = "T" + QByteArray::number(i);
        targets += R"(<target id=")" + id + R"("><dyeId id="FAM"/></target>)";
        reacts += react_of(i + 1, id);
    }
    const std::optional<QList<RdmlRunId>> many = list_rdml_runs(file_of(
        targets + R"(<experiment id="E">)" + run_of("R", reacts, PLATE_384) + "</experiment>"));
    ASSERT_TRUE(many);
    EXPECT_EQ(many->value(0).targets.size(), RDML_MAX_LISTED_TARGETS);
    EXPECT_EQ(many->value(0).reactions, RDML_MAX_LISTED_TARGETS + 5);
}

// Which choices the analysis can read, and where the chooser starts.
// Verifies: REQ-IMP-008
TEST(RdmlChoice, UnreadableChoicesAreMarkedAndTheFirstReadableIsSuggested) {
    const QByteArray kit = react_of(1, "O,IPC") + react_of(2, "KRAS ex2,IPC");
    const struct {
        const char* what;
        QByteArray experiments;
        QList<bool> readable;  // per choice, in the offered order
        qsizetype suggested;
    } cases[] = {
        {"a 384-well plate first",
         R"(<experiment id="E">)" + run_of("Big", kit, PLATE_384) + run_of("R", kit) +
             "</experiment>",
         {false, true},
         1},
        {"no target of the kit",
         R"(<experiment id="E">)" + run_of("Other", react_of(1, "GAPDH,IPC")) +
             run_of("IpcOnly", react_of(1, "IPC")) + run_of("R", kit) + "</experiment>",
         {false, false, true},
         2},
        {"nothing readable",
         R"(<experiment id="E">)" + run_of("Big", kit, PLATE_384) + run_of("None", "") +
             "</experiment>",
         {false, false},
         0},
        // The channels of one plate as runs, beside another plate: all channels, never one
        // channel alone, is where the chooser starts.
        {"channel runs and another plate",
         R"(<experiment id="C">)" + run_of("FAM", react_of(1, "O")) +
             run_of("VIC", react_of(1, "IPC")) + R"(</experiment><experiment id="E">)" +
             run_of("R", kit, PLATE_384) + "</experiment>",
         {true, false, false, true},
         3},
    };
    for (const auto& c : cases) {
        const std::optional<QList<RdmlRunId>> runs = list_rdml_runs(file_of(c.experiments));
        ASSERT_TRUE(runs) << c.what;
        const QList<RdmlOffer> offers = rdml_offers(*runs);
        QList<bool> readable;
        for (const RdmlOffer& offer : offers) {
            readable.append(offer.readable());
        }
        EXPECT_EQ(readable, c.readable) << c.what;
        EXPECT_EQ(rdml_suggested_offer(offers), c.suggested) << c.what;
        EXPECT_EQ(offers.size(), rdml_choices(*runs).size()) << c.what;
    }
}

// An offer of all channels sums up its runs: the plate's wells once, every target once.
// Verifies: REQ-IMP-008
TEST(RdmlChoice, AllChannelsOfferTheWholePlate) {
    const std::optional<QList<RdmlRunId>> runs = list_rdml_runs(
        file_of(R"(<experiment id="C">)" +
                run_of("FAM", "<runDate>2026-12-16</runDate>" + react_of(1, "O") +
                                  react_of(2, "KRAS ex2")) +
                run_of("VIC", react_of(1, "IPC") + react_of(2, "IPC")) + "</experiment>"));
    ASSERT_TRUE(runs);
    const QList<RdmlOffer> offers = rdml_offers(*runs);
    ASSERT_EQ(offers.size(), 3);
    const RdmlOffer& all = offers[2];
    EXPECT_TRUE(all.choice.channels);
    EXPECT_EQ(all.runs, (QStringList{u"FAM"_s, u"VIC"_s}));
    EXPECT_EQ(all.reactions, 2);
    EXPECT_EQ(all.targets, (QStringList{u"O"_s, u"KRAS ex2"_s, u"IPC"_s}));
    EXPECT_EQ(all.date, u"2026-12-16"_s);
    EXPECT_TRUE(all.readable());
    EXPECT_FALSE(offers[1].readable());  // IPC alone
}
