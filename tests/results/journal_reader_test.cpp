#include "results/journal_reader.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QTemporaryDir>
#include <atomic>

#include "support/test_support.h"

using namespace Qt::StringLiterals;

namespace kt {
namespace {

// Lines that are no entry, whatever part of them looks like one.
const char* const BROKEN[] = {
    R"({"event":"load","ti)",                 // cut short
    R"(["event","load"])",                    // no object
    R"({"time":"2026-01-01T00:00:00Z"})",     // no event
    R"({"event":5})",                         // an event that is no text
    "{\"event\":\"lo\tad\"}",                 // a raw tab inside a string
    "{\"event\":\"load\"}\x01",               // a control character after it
    R"({"event":"load"} {"event":"lot"})",    // two objects on one line
    R"({"event":"protocol","path":"a.pdf")",  // unclosed
    "",                                       // empty
};

// A reader whose step sifts the entries sees the same lines as the reader of the chain: each
// whole entry reaches the step once, and nothing else does, in every share of a block.
// Verifies: REQ-QC-008
TEST(JournalReader, AStepSeesExactlyTheWholeEntries) {
    QByteArray journal;
    int entries = 0;
    for (int i = 0; i < 3000; ++i) {
        journal += QByteArray(i % 2 ? R"({"event":"protocol","n":)" : R"({"event":"load","n":)") +
                   QByteArray::number(i) + "}\n";
        ++entries;
        journal += QByteArray(BROKEN[i % std::size(BROKEN)]) + '\n';
        if (i == 1500) {
            journal += QByteArray(MAX_ENTRY_BYTES + 10, ' ') + R"({"event":"load"})" + '\n';
        }
    }
    journal += R"({"event":"load","n":-1})";  // its line end never written
    QTemporaryDir dir;
    const QString path = test::write_file(dir, u"j.jsonl"_s, journal);

    std::atomic<int> steps = 0;
    std::optional<ReadableFile> chain_file = ReadableFile::open(path);
    std::optional<ReadableFile> step_file = ReadableFile::open(path);
    ASSERT_TRUE(chain_file && step_file);
    JournalReader chain(std::move(*chain_file));
    JournalReader sifted(
        std::move(*step_file),
        [&steps](const JournalLine& line, const QJsonObject& entry) {
            ++steps;
            return std::any(line.event + u' ' + QString::fromUtf8(QJsonDocument(entry).toJson()));
        },
        1);
    int whole = 0;
    for (;;) {
        const JournalLine* a = chain.next();
        const JournalLine* b = sifted.next();
        ASSERT_EQ(a == nullptr, b == nullptr);
        if (!a) {
            break;
        }
        SCOPED_TRACE(a->number);
        EXPECT_EQ(a->number, b->number);
        EXPECT_EQ(a->bytes, b->bytes);
        EXPECT_EQ(a->ended, b->ended);
        EXPECT_EQ(a->too_long, b->too_long);
        EXPECT_EQ(a->fingerprint, b->fingerprint);
        EXPECT_EQ(a->whole, b->whole);
        EXPECT_EQ(a->event, b->event);
        EXPECT_FALSE(b->entry);
        if (!a->too_long) {
            EXPECT_EQ(a->sha256.size(), 64);
            EXPECT_TRUE(b->sha256.isEmpty());
        }
        const auto* made = std::any_cast<QString>(&b->made);
        ASSERT_EQ(made != nullptr, a->whole);
        if (a->whole) {
            ++whole;
            EXPECT_EQ(*made,
                      a->event + u' ' + QString::fromUtf8(QJsonDocument(*a->entry).toJson()));
        }
    }
    EXPECT_FALSE(chain.failed() || sifted.failed());
    EXPECT_EQ(whole, entries);
    EXPECT_EQ(steps, entries);
}

}  // namespace
}  // namespace kt
