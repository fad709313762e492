// The journal's append over a fake file: what the lock, a torn last line and a full disk do
// to the file and to the chain, the same on every system, whatever the disk underneath.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QCryptographicHash>
#include <QList>

#include "results/journal_file.h"

namespace kt {
namespace {

constexpr int WOULD_BLOCK = 11;
constexpr int NO_SPACE = 28;
constexpr int IO_ERROR = 5;

// A file in memory. Each call may be told to fail; appends take at most `room` more bytes,
// then fail with NO_SPACE.
class FakeFile final : public AppendFile {
  public:
    QByteArray bytes;
    QList<LockAttempt> locks;   // the answers to the lock attempts in turn; then `locked`
    qint64 room = -1;           // -1: no limit
    bool room_returns = false;  // after a short write there is room again
    bool read_fails = false;
    int lock_attempts = 0;
    int appends = 0;

    LockAttempt try_lock() override {
        ++lock_attempts;
        const LockAttempt a = locks.isEmpty() ? LockAttempt::locked : locks.takeFirst();
        error_ = a == LockAttempt::busy ? WOULD_BLOCK : 0;
        return a;
    }
    qint64 size() override { return bytes.size(); }
    qint64 read_at(qint64 offset, char* buffer, qint64 count) override {
        if (read_fails) {
            error_ = IO_ERROR;
            return -1;
        }
        const QByteArray part = bytes.mid(offset, count);
        std::copy(part.begin(), part.end(), buffer);
        return part.size();
    }
    qint64 append(const char* data, qint64 count) override {
        ++appends;
        if (room == 0) {
            error_ = NO_SPACE;
            return -1;
        }
        const qint64 n = room < 0 ? count : std::min(count, room);
        if (room >= 0) {
            room = room - n == 0 && room_returns ? -1 : room - n;
        }
        bytes.append(data, n);
        return n;
    }
    bool truncate(qint64 size) override {
        bytes.truncate(size);
        return true;
    }
    int error_number() const override { return error_; }

  private:
    int error_ = 0;
};

const QByteArray LINE = R"({"event":"load"})"
                        "\n";

struct AppendCase {
    const char* name;
    QByteArray before;
    std::function<void(FakeFile&)> setup;
    QByteArray after;  // the file's bytes afterwards
    int error = -1;    // -1: appended; otherwise the failure's error number
};

// Verifies: REQ-JOUR-002, REQ-JOUR-003
TEST(JournalAppend, EachFileStateAndFailureGivesAWholeJournal) {
    const QByteArray old = R"({"event":"csv"})"
                           "\n";
    const std::vector<AppendCase> cases = {
        {"an empty file", "", {}, LINE},
        {"after whole lines", old, {}, old + LINE},
        {"after lines that end in an empty one", old + "\n", {}, old + "\n" + LINE},
        {"a torn last line gets its line end first",
         R"({"event":"lo)",
         {},
         R"({"event":"lo)"
         "\n" +
             LINE},
        {"a lock held a while is waited for", old,
         [](FakeFile& f) {
             f.locks = {LockAttempt::busy, LockAttempt::busy};
         },
         old + LINE},
        {"a lock held for ever: nothing written", old,
         [](FakeFile& f) { f.locks = QList<LockAttempt>(50, LockAttempt::busy); }, old,
         WOULD_BLOCK},
        {"no locks on this file system: written without", old,
         [](FakeFile& f) { f.locks = {LockAttempt::unsupported}; }, old + LINE},
        {"a short write, then room for the rest", old,
         [](FakeFile& f) {
             f.room = 5;
             f.room_returns = true;
         },
         old + LINE},
        {"a short write, then no room: cut back", old, [](FakeFile& f) { f.room = 5; }, old,
         NO_SPACE},
        {"a torn line and no room: cut back, torn line kept as it was", "{\"ev",
         [](FakeFile& f) { f.room = 1; }, "{\"ev", NO_SPACE},
        {"no room at all", old, [](FakeFile& f) { f.room = 0; }, old, NO_SPACE},
        {"the last byte cannot be read", old, [](FakeFile& f) { f.read_fails = true; }, old,
         IO_ERROR},
    };
    for (const AppendCase& c : cases) {
        SCOPED_TRACE(c.name);
        FakeFile file;
        file.bytes = c.before;
        if (c.setup) {
            c.setup(file);
        }
        QString prev;
        const std::optional<JournalFileFailure> failure =
            append_whole_line(file,
                              [&prev](const QString& p) {
                                  prev = p;
                                  return LINE;
                              },
                              {.attempts = 40, .pause = std::chrono::milliseconds(0)});
        EXPECT_EQ(file.bytes, c.after);
        if (c.error < 0) {
            EXPECT_EQ(failure, std::nullopt);
            // The entry follows the last line as it was, a torn one included.
            const QList<QByteArray> lines = c.before.split('\n');
            const QByteArray last =
                c.before.endsWith('\n') ? lines[lines.size() - 2] : lines.last();
            EXPECT_EQ(
                prev,
                c.before.isEmpty()
                    ? CHAIN_START
                    : QString::fromLatin1(
                          QCryptographicHash::hash(last, QCryptographicHash::Sha256).toHex()));
        } else {
            ASSERT_TRUE(failure.has_value());
            EXPECT_FALSE(failure->not_regular);
            EXPECT_EQ(failure->error_number, c.error);
        }
    }
}

}  // namespace
}  // namespace kt
