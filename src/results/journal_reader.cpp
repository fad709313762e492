#include "results/journal_reader.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <cstring>

using namespace Qt::StringLiterals;

namespace kt {

namespace {

constexpr qsizetype READ_BYTES = qsizetype{1} << 20;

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

JournalLine finished(qint64 number, QByteArray text, QCryptographicHash& hash, bool ended,
                     bool too_long) {
    JournalLine line{.number = number,
                     .text = std::move(text),
                     .sha256 = hash.result().toHex(),
                     .ended = ended,
                     .too_long = too_long,
                     .entry = std::nullopt};
    if (ended && !too_long) {
        line.entry = whole_entry(line.text);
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

JournalReader::JournalReader(ReadableFile file)
    : file_(std::move(file)), buffer_(READ_BYTES, '\0') {}

bool JournalReader::refill() {
    at_ = 0;
    used_ = 0;
    const qint64 n = file_.read(buffer_.data(), buffer_.size());
    if (n < 0) {
        failed_ = true;
    }
    if (n <= 0) {
        at_end_ = true;
        return false;
    }
    used_ = static_cast<qsizetype>(n);
    return true;
}

std::optional<JournalLine> JournalReader::next() {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    QByteArray text;
    bool too_long = false;
    bool any = false;
    for (;;) {
        if (at_ == used_ && (at_end_ || !refill())) {
            if (!any || failed_) {
                return std::nullopt;
            }
            return finished(++number_, std::move(text), hash, false, too_long);
        }
        any = true;
        const char* start = buffer_.constData() + at_;
        const auto* end = static_cast<const char*>(std::memchr(start, '\n', used_ - at_));
        const qsizetype length = end ? end - start : used_ - at_;
        hash.addData(QByteArrayView(start, length));
        if (!too_long && text.size() + length > MAX_ENTRY_BYTES) {
            too_long = true;
            text = QByteArray();
        }
        if (!too_long) {
            text.append(start, length);
        }
        at_ += length;
        if (end) {
            ++at_;
            return finished(++number_, std::move(text), hash, true, too_long);
        }
    }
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
