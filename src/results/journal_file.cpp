#include "results/journal_file.h"

#include <thread>

namespace kt {

namespace {

JournalFileFailure failure_of(const AppendFile& file) {
    return {.not_regular = false, .error_number = file.error_number()};
}

bool lock_patiently(AppendFile& file, const LockPatience& patience) {
    for (int attempt = 0; attempt < patience.attempts; ++attempt) {
        switch (file.try_lock()) {
            case LockAttempt::locked:
            case LockAttempt::unsupported:
                // Without locks, appends still land whole at the end; only the repair of a
                // torn line and the cut after a failed write are no longer shielded from
                // another writer.
                return true;
            case LockAttempt::busy:
                break;
        }
        std::this_thread::sleep_for(patience.pause);
    }
    return false;
}

// Writes all of `bytes`, the rest after a short write: a short write to a regular file means
// there was no room for the rest, and the write of the rest says why (no space, or the file
// size limit), or finds room again.
bool append_all(AppendFile& file, const QByteArray& bytes) {
    qint64 done = 0;
    while (done < bytes.size()) {
        const qint64 n = file.append(bytes.constData() + done, bytes.size() - done);
        if (n <= 0) {
            return false;
        }
        done += n;
    }
    return true;
}

}  // namespace

std::optional<JournalFileFailure> append_whole_line(AppendFile& file, const QByteArray& line,
                                                    const LockPatience& patience) {
    if (!lock_patiently(file, patience)) {
        return failure_of(file);
    }
    const qint64 size_before = file.size();
    if (size_before < 0) {
        return failure_of(file);
    }
    char last = '\n';
    if (size_before > 0 && file.read_at(size_before - 1, &last, 1) != 1) {
        return failure_of(file);
    }
    const QByteArray entry = last == '\n' ? line : '\n' + line;
    if (append_all(file, entry)) {
        return std::nullopt;
    }
    const JournalFileFailure failure = failure_of(file);
    // Never leave part of an entry behind.
    file.truncate(size_before);
    return failure;
}

std::optional<JournalFileFailure> append_whole_line(const QString& path, const QByteArray& line) {
    auto opened = open_for_append(path);
    if (const auto* refusal = std::get_if<AppendFileRefusal>(&opened)) {
        return JournalFileFailure{.not_regular = refusal->not_regular,
                                  .error_number = refusal->error_number};
    }
    return append_whole_line(*std::get<std::unique_ptr<AppendFile>>(opened), line);
}

}  // namespace kt
