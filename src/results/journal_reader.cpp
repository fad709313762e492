#include "results/journal_reader.h"

#include <QCryptographicHash>
#include <QHash>
#include <QJsonDocument>
#include <algorithm>
#include <cstring>
#include <thread>
#include <vector>

using namespace Qt::StringLiterals;

namespace kt {

namespace {

// A block: enough lines to share among the threads, few enough to keep memory small.
constexpr qsizetype BLOCK_BYTES = qsizetype{4} << 20;
constexpr qsizetype MAX_WORKERS = 8;

// RFC 8259 allows no raw control character inside a string; Qt's parser lets them through.
// Outside strings the program writes none either.
bool has_raw_control_character(const QByteArray& text) {
    for (const char c : text) {
        if (static_cast<unsigned char>(c) < 0x20) {
            return true;
        }
    }
    return false;
}

size_t fingerprint_of(QByteArrayView bytes) {
    return qHashBits(bytes.data(), size_t(bytes.size()), QHashSeed::globalSeed());
}

// A whole entry's event and link, and the entry itself when it is to be kept, or what the step
// makes of it.
void describe(JournalLine& line, std::optional<QJsonObject> entry, KeptEntries kept,
              const EntryStep& step = {}) {
    if (!entry) {
        return;
    }
    line.whole = true;
    line.event = entry->value(u"event"_s).toString();
    line.prev = entry->value(u"prev"_s).toString().toLatin1();
    if (step) {
        line.made = step(line, *entry);
    } else if (kept == KeptEntries::all || line.event == u"protocol") {
        line.entry = std::move(entry);
    }
}

JournalLine finished(qint64 number, QByteArray text, QCryptographicHash& hash, bool ended,
                     bool too_long) {
    JournalLine line;
    line.number = number;
    line.text = std::move(text);
    line.bytes = line.text.size();
    line.sha256 = hash.result().toHex();
    line.fingerprint = too_long ? fingerprint_of(line.sha256) : fingerprint_of(line.text);
    line.ended = ended;
    line.too_long = too_long;
    if (ended && !too_long) {
        describe(line, whole_entry(line.text), KeptEntries::all);
    }
    return line;
}

}  // namespace

std::optional<QJsonObject> whole_entry(const QByteArray& text) {
    if (has_raw_control_character(text)) {
        return std::nullopt;
    }
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject() ||
        !doc.object().value(u"event"_s).isString()) {
        return std::nullopt;
    }
    return doc.object();
}

JournalReader::JournalReader(ReadableFile file, KeptEntries kept, qint64 described_from)
    : file_(std::move(file)),
      kept_(kept),
      described_from_(described_from),
      buffer_(BLOCK_BYTES + MAX_ENTRY_BYTES + 1, '\0'),
      shares_(static_cast<size_t>(std::clamp<qsizetype>(
          static_cast<qsizetype>(std::thread::hardware_concurrency()), 1, MAX_WORKERS))) {}

JournalReader::JournalReader(ReadableFile file, EntryStep step, qint64 described_from)
    : JournalReader(std::move(file), KeptEntries::all, described_from) {
    step_ = std::move(step);
}

// Appends up to a block to the buffer; false at the end of the file or on an error.
bool JournalReader::read_more() {
    const qint64 room = std::min<qint64>(BLOCK_BYTES, buffer_.size() - used_);
    const qint64 n = room > 0 ? file_.read(buffer_.data() + used_, room) : 0;
    if (n < 0) {
        failed_ = true;
    }
    if (n <= 0) {
        at_end_ = true;
        return false;
    }
    used_ += static_cast<qsizetype>(n);
    return true;
}

// The line the buffer begins with is longer than any entry: hashed to its end, a block at a
// time, and handed out alone.
void JournalReader::read_long_line() {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    JournalLine line;
    line.too_long = true;
    for (;;) {
        const auto* end = static_cast<const char*>(std::memchr(buffer_.constData(), '\n', used_));
        const qsizetype length = end ? end - buffer_.constData() : used_;
        hash.addData(QByteArrayView(buffer_.constData(), length));
        line.bytes += length;
        if (end) {
            line.ended = true;
            used_ -= length + 1;
            std::memmove(buffer_.data(), end + 1, static_cast<size_t>(used_));
            break;
        }
        used_ = 0;
        if (at_end_ || !read_more()) {
            break;
        }
    }
    // Its fingerprint is taken from its SHA-256: the blocks it was read in need not be the
    // same from one read to the next.
    line.sha256 = hash.result().toHex();
    line.fingerprint = fingerprint_of(line.sha256);
    shares_.front().push_back(std::move(line));
}

// Cuts the buffer's first `end` bytes (whole lines, or the file's last line) into one share
// per thread, and has the threads make their lines.
void JournalReader::split(qsizetype end) {
    const char* data = buffer_.constData();
    const size_t count = shares_.size();
    std::vector<qsizetype> bounds{0};
    for (size_t k = 1; k < count; ++k) {
        qsizetype at = std::max(bounds.back(), static_cast<qsizetype>(end * k / count));
        const auto* nl =
            at < end ? static_cast<const char*>(std::memchr(data + at, '\n', end - at)) : nullptr;
        bounds.push_back(nl ? nl - data + 1 : end);
    }
    bounds.push_back(end);
    // The number of each share's first line, where some lines of the block are not to be
    // described.
    std::vector<qint64> firsts(count, number_ + 1);
    if (described_from_ > number_ + 1) {
        for (size_t k = 1; k < count; ++k) {
            firsts[k] = firsts[k - 1];
            for (const char* at = data + bounds[k - 1]; at < data + bounds[k]; ++firsts[k]) {
                at = static_cast<const char*>(std::memchr(at, '\n', size_t(data + bounds[k] - at)));
                at = at ? at + 1 : data + bounds[k];
            }
        }
    }
    const auto make = [this, data, &bounds, &firsts](size_t k) {
        // The share's lines of the block before are freed here, on the share's thread.
        std::vector<JournalLine>& out = shares_[k];
        out.clear();
        qint64 number = firsts[k];
        for (qsizetype at = bounds[k]; at < bounds[k + 1]; ++number) {
            const auto* nl =
                static_cast<const char*>(std::memchr(data + at, '\n', bounds[k + 1] - at));
            const qsizetype length = (nl ? nl - data : bounds[k + 1]) - at;
            const QByteArray text = QByteArray::fromRawData(data + at, length);
            JournalLine line;
            line.bytes = length;
            line.ended = nl != nullptr;
            line.too_long = length > MAX_ENTRY_BYTES;
            line.fingerprint = fingerprint_of(text);
            if (number >= described_from_) {
                // A step's reader follows no chain, and SHA-256 is much of a line's cost.
                if (!step_) {
                    line.sha256 =
                        QCryptographicHash::hash(text, QCryptographicHash::Sha256).toHex();
                }
                if (line.ended && !line.too_long) {
                    describe(line, whole_entry(text), kept_, step_);
                }
            }
            out.push_back(std::move(line));
            at += length + (nl ? 1 : 0);
        }
    };
    std::vector<std::thread> threads;
    for (size_t k = 1; k < count; ++k) {
        threads.emplace_back(make, k);
    }
    make(0);
    for (std::thread& t : threads) {
        t.join();
    }
}

bool JournalReader::fill() {
    share_ = 0;
    index_ = 0;
    for (;;) {
        if (used_ > MAX_ENTRY_BYTES) {
            for (std::vector<JournalLine>& share : shares_) {
                share.clear();
            }
            read_long_line();
            return true;
        }
        if (!at_end_) {
            read_more();
        }
        if (used_ == 0) {
            shares_.assign(shares_.size(), {});
            return false;
        }
        const char* data = buffer_.constData();
        const qsizetype last = QByteArrayView(data, used_).lastIndexOf('\n');
        if (last < 0 && !at_end_) {
            continue;  // a line not yet whole, and short enough to wait for
        }
        const qsizetype end = last >= 0 && !at_end_ ? last + 1 : used_;
        split(end);
        used_ -= end;
        std::memmove(buffer_.data(), data + end, static_cast<size_t>(used_));
        return true;
    }
}

const JournalLine* JournalReader::next() {
    while (share_ < shares_.size() && index_ >= shares_[share_].size()) {
        ++share_;
        index_ = 0;
    }
    if (share_ == shares_.size()) {
        if (!fill()) {
            return nullptr;
        }
        return next();
    }
    JournalLine& line = shares_[share_][index_++];
    line.number = ++number_;
    return &line;
}

QList<JournalLine> journal_lines(const QByteArray& contents) {
    QList<JournalLine> out;
    qsizetype start = 0;
    while (start < contents.size()) {
        const qsizetype end = contents.indexOf('\n', start);
        const bool ended = end >= 0;
        const QByteArray text = contents.mid(start, (ended ? end : contents.size()) - start);
        QCryptographicHash hash(QCryptographicHash::Sha256);
        hash.addData(text);
        out.append(finished(out.size() + 1, text, hash, ended, text.size() > MAX_ENTRY_BYTES));
        start = ended ? end + 1 : contents.size();
    }
    return out;
}

}  // namespace kt
