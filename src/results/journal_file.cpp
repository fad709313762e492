#include "results/journal_file.h"

#include <QCryptographicHash>
#include <thread>

#include "platform/file_identity.h"

namespace kt {

namespace {

constexpr qint64 CHUNK_BYTES = qint64{64} * 1024;

JournalFileFailure failure_of(const AppendFile& file) {
    return {.not_regular = false, .error_number = file.error_number()};
}

bool lock_patiently(AppendFile& file, const LockPatience& patience) {
    for (int attempt = 0; attempt < patience.attempts; ++attempt) {
        switch (file.try_lock()) {
            case LockAttempt::locked:
            case LockAttempt::unsupported:
                // Without locks, appends still land whole at the end; only the repair of a
                // torn line, the chain and the cut after a failed write are no longer shielded
                // from another writer.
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

struct LastLine {
    QString sha256;  // of its bytes without the line end
    bool ended = true;
};

// The last line of the `size` bytes of `file`, found from the end a chunk at a time and
// hashed from its start, so that a long line never needs its length in memory.
std::optional<LastLine> last_line(AppendFile& file, qint64 size) {
    if (size == 0) {
        return LastLine{CHAIN_START, true};
    }
    QByteArray chunk(CHUNK_BYTES, '\0');
    char last = '\n';
    if (file.read_at(size - 1, &last, 1) != 1) {
        return std::nullopt;
    }
    const bool ended = last == '\n';
    const qint64 end = ended ? size - 1 : size;
    qint64 start = 0;
    for (qint64 at = end; at > 0;) {
        const qint64 from = std::max<qint64>(0, at - CHUNK_BYTES);
        if (file.read_at(from, chunk.data(), at - from) != at - from) {
            return std::nullopt;
        }
        const qsizetype found = QByteArrayView(chunk.constData(), at - from).lastIndexOf('\n');
        if (found >= 0) {
            start = from + found + 1;
            break;
        }
        at = from;
    }
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (qint64 at = start; at < end;) {
        const qint64 n = file.read_at(at, chunk.data(), std::min(CHUNK_BYTES, end - at));
        if (n <= 0) {
            return std::nullopt;
        }
        hash.addData(QByteArrayView(chunk.constData(), n));
        at += n;
    }
    return LastLine{QString::fromLatin1(hash.result().toHex()), ended};
}

}  // namespace

std::optional<JournalFileFailure> append_whole_line(AppendFile& file, const LineMaker& make_line,
                                                    const LockPatience& patience) {
    if (!lock_patiently(file, patience)) {
        return failure_of(file);
    }
    const qint64 size_before = file.size();
    if (size_before < 0) {
        return failure_of(file);
    }
    const std::optional<LastLine> previous = last_line(file, size_before);
    if (!previous) {
        return failure_of(file);
    }
    const QByteArray line = make_line(previous->sha256);
    if (append_all(file, previous->ended ? line : '\n' + line)) {
        return std::nullopt;
    }
    const JournalFileFailure failure = failure_of(file);
    // Never leave part of an entry behind.
    file.truncate(size_before);
    return failure;
}

std::optional<JournalFileFailure> append_whole_line(const QString& path,
                                                    const LineMaker& make_line) {
    auto opened = open_for_append(path);
    if (const auto* refusal = std::get_if<AppendFileRefusal>(&opened)) {
        return JournalFileFailure{.not_regular = refusal->not_regular,
                                  .error_number = refusal->error_number};
    }
    return append_whole_line(*std::get<std::unique_ptr<AppendFile>>(opened), make_line);
}

std::optional<QString> journal_chain_head(const QString& path) {
    if (path_kind(path) == PathKind::missing) {
        return CHAIN_START;
    }
    auto opened = open_for_append(path);
    auto* file = std::get_if<std::unique_ptr<AppendFile>>(&opened);
    if (!file || !lock_patiently(**file, {})) {
        return std::nullopt;
    }
    const qint64 size = (*file)->size();
    const std::optional<LastLine> last = size < 0 ? std::nullopt : last_line(**file, size);
    return last ? std::optional<QString>(last->sha256) : std::nullopt;
}

}  // namespace kt
