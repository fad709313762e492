#include "results/journal_check.h"

#include <QFileInfo>
#include <QHash>
#include <QJsonDocument>
#include <QRegularExpression>

#include "model/sha256.h"
#include "platform/readable_file.h"

using namespace Qt::StringLiterals;

namespace kt {

namespace {

std::optional<QJsonObject> whole_entry(const QByteArray& text) {
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject() ||
        !doc.object().value(u"event"_s).isString()) {
        return std::nullopt;
    }
    return doc.object();
}

ProtocolCheck check_protocol(int line, const QJsonObject& entry, const QByteArray& pdf) {
    ProtocolCheck check{.line = line,
                        .path = entry.value(u"path"_s).toString(),
                        .rdml_choice = entry.value(u"rdml_choice"_s).toString(),
                        .state = ProtocolState::matches,
                        .recorded_sha256 = entry.value(u"sha256"_s).toString(),
                        .found_sha256 = {},
                        .superseded_by = 0};
    const std::optional<QString> found = protocol_export_sha256(pdf);
    if (!found) {
        check.state = ProtocolState::no_export_digest;
        return check;
    }
    check.found_sha256 = *found;
    if (*found != check.recorded_sha256) {
        check.state = ProtocolState::export_differs;
    } else if (sha256_hex(pdf) != entry.value(u"pdf_sha256"_s).toString()) {
        check.state = ProtocolState::file_differs;
    }
    return check;
}

}  // namespace

bool JournalCheck::sound() const {
    if (!broken_lines.isEmpty()) {
        return false;
    }
    for (const ProtocolCheck& p : protocols) {
        if (p.state != ProtocolState::matches && p.state != ProtocolState::superseded) {
            return false;
        }
    }
    return true;
}

QList<JournalLine> journal_lines(const QByteArray& contents) {
    QList<JournalLine> out;
    qsizetype start = 0;
    int number = 0;
    while (start < contents.size()) {
        const qsizetype end = contents.indexOf('\n', start);
        const bool ended = end >= 0;
        const QByteArray text = contents.mid(start, (ended ? end : contents.size()) - start);
        out.append({++number, text, ended ? whole_entry(text) : std::nullopt});
        start = ended ? end + 1 : contents.size();
    }
    return out;
}

std::optional<QString> protocol_export_sha256(const QByteArray& pdf) {
    // The protocols keep their metadata as an uncompressed XMP packet.
    static const QRegularExpression tag(u"<kt:ExportSHA256>([0-9a-f]*)</kt:ExportSHA256>"_s);
    const QString text = QString::fromLatin1(pdf);
    QRegularExpressionMatch last;
    for (QRegularExpressionMatchIterator it = tag.globalMatch(text); it.hasNext();) {
        last = it.next();
    }
    if (!last.hasMatch()) {
        return std::nullopt;
    }
    return last.captured(1);
}

JournalCheck check_journal(const QByteArray& contents) {
    JournalCheck out;
    const QList<JournalLine> lines = journal_lines(contents);
    QHash<QString, int> latest;  // protocol path -> line of its last entry
    for (const JournalLine& line : lines) {
        if (!line.entry) {
            out.broken_lines.append(line.number);
        } else if (line.entry->value(u"event"_s).toString() == u"protocol") {
            latest.insert(line.entry->value(u"path"_s).toString(), line.number);
        }
    }
    for (const JournalLine& line : lines) {
        if (!line.entry || line.entry->value(u"event"_s).toString() != u"protocol") {
            continue;
        }
        const QString path = line.entry->value(u"path"_s).toString();
        if (path.isEmpty() || !QFileInfo::exists(path)) {
            continue;
        }
        const int last = latest.value(path);
        if (last != line.number) {
            ProtocolCheck superseded{.line = line.number,
                                     .path = path,
                                     .rdml_choice = line.entry->value(u"rdml_choice"_s).toString(),
                                     .state = ProtocolState::superseded,
                                     .recorded_sha256 = line.entry->value(u"sha256"_s).toString(),
                                     .found_sha256 = {},
                                     .superseded_by = last};
            out.protocols.append(superseded);
            continue;
        }
        const std::optional<WholeFile> pdf = read_whole_file(path);
        out.protocols.append(
            check_protocol(line.number, *line.entry, pdf ? pdf->bytes : QByteArray()));
    }
    return out;
}

}  // namespace kt
