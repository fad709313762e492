#include "results/journal_check.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <map>
#include <tuple>
#include <vector>

#include "model/sha256.h"
#include "platform/file_identity.h"
#include "platform/readable_file.h"
#include "results/journal_file.h"
#include "results/journal_reader.h"
#include "results/protocol_metadata.h"

using namespace Qt::StringLiterals;

namespace kt {

namespace {

// How many recent lines a protocol's chain head is looked for among in the first walk: a
// protocol's entry follows the line it was written after within a few lines. One written
// while many others wrote is found by a second walk.
constexpr qsizetype RECENT_LINES = 4096;

struct OpenedJournal {
    JournalState state = JournalState::read;
    std::optional<JournalReader> reader;
};

OpenedJournal open_journal(const QString& path) {
    if (path.isEmpty() || path_kind(path) == PathKind::missing) {
        return {JournalState::missing, std::nullopt};
    }
    std::optional<ReadableFile> file = ReadableFile::open(path);
    if (!file) {
        return {JournalState::unreadable, std::nullopt};
    }
    if (file->size() > MAX_JOURNAL_BYTES) {
        return {JournalState::too_large, std::nullopt};
    }
    if (file->size() == 0) {
        return {JournalState::empty, std::nullopt};
    }
    return {JournalState::read, JournalReader(std::move(*file), KeptEntries::protocols)};
}

// Follows the chain line by line: each chained entry's "prev" must be the SHA-256 of the line
// before it (CHAIN_START before the first). Lines without "prev" before the first chained
// entry were written before entries were chained.
class Chain {
  public:
    std::optional<ChainFault> follow(const JournalLine& line) {
        std::optional<ChainFault> fault;
        if (line.whole && !line.prev.isEmpty()) {
            started_ = true;
            if (line.prev != previous_) {
                fault = line.number == 1 ? ChainFault::not_start : ChainFault::mismatch;
            }
        } else if (!started_) {
            unchained_ = line.number;
        } else if (line.whole) {
            fault = ChainFault::unlinked;
        }
        previous_ = line.sha256;
        return fault;
    }
    qint64 unchained() const { return unchained_; }

  private:
    QByteArray previous_ = CHAIN_START.toLatin1();
    bool started_ = false;
    qint64 unchained_ = 0;
};

// The last RECENT_LINES lines' SHA-256, for a protocol's chain head. Looked up only at a
// protocol's entry, and searched from the newest: the head is nearly always a line or two back.
class RecentLines {
  public:
    RecentLines() : ring_(RECENT_LINES) {}
    void add(const QByteArray& sha256, qint64 number) {
        ring_[static_cast<size_t>(number % RECENT_LINES)] = sha256;
        last_ = number;
    }
    qint64 line_of(const QByteArray& sha256) const {
        for (qint64 n = last_; n > 0 && n > last_ - RECENT_LINES; --n) {
            if (ring_[static_cast<size_t>(n % RECENT_LINES)] == sha256) {
                return n;
            }
        }
        return 0;
    }

  private:
    std::vector<QByteArray> ring_;
    qint64 last_ = 0;
};

struct Candidate {
    qint64 line = 0;
    QJsonObject entry;
    qint64 head_line = 0;  // where the entry's chain head was found among recent lines
};

QString text_of(const QJsonObject& entry, const QString& key) {
    return entry.value(key).toString();
}

ProtocolCheck protocol_check(const Candidate& c, ProtocolState state) {
    return {.line = c.line,
            .path = text_of(c.entry, u"path"_s),
            .rdml_choice = text_of(c.entry, u"rdml_choice"_s),
            .state = state,
            .recorded_sha256 = text_of(c.entry, u"sha256"_s),
            .found_sha256 = {},
            .superseded_by = 0};
}

// The file a protocol entry names: its canonical path when recorded, else the path.
QString protocol_file(const QJsonObject& entry) {
    const QString canonical = text_of(entry, u"canonical_path"_s);
    return canonical.isEmpty() ? text_of(entry, u"path"_s) : canonical;
}

void note_line(JournalCheck& out, const JournalLine& line, Chain& chain) {
    out.lines = line.number;
    if (!line.whole) {
        ++out.broken_count;
        if (out.broken_lines.size() < MAX_NAMED_LINES) {
            out.broken_lines.append(line.number);
        }
    }
    if (const std::optional<ChainFault> fault = chain.follow(line)) {
        ++out.break_count;
        if (!out.first_break) {
            out.first_break = ChainBreak{line.number, *fault};
        }
    }
}

// The first line of the journal at each wanted SHA-256.
QHash<QString, qint64> find_lines(const QString& path, const QSet<QString>& wanted) {
    QHash<QString, qint64> found;
    OpenedJournal journal = open_journal(path);
    while (journal.reader && found.size() < wanted.size()) {
        const JournalLine* line = journal.reader->next();
        if (!line) {
            break;
        }
        const QString sha = QString::fromLatin1(line->sha256);
        if (wanted.contains(sha) && !found.contains(sha)) {
            found.insert(sha, line->number);
        }
    }
    return found;
}

}  // namespace

bool JournalCheck::sound() const {
    if (state != JournalState::read || broken_count > 0 || first_break) {
        return false;
    }
    for (const ProtocolCheck& p : protocols) {
        if (p.state != ProtocolState::matches && p.state != ProtocolState::superseded) {
            return false;
        }
    }
    return true;
}

JournalCheck check_journal(const QString& path) {
    JournalCheck out;
    OpenedJournal journal = open_journal(path);
    out.state = journal.state;
    if (!journal.reader) {
        return out;
    }
    Chain chain;
    RecentLines recent;
    // By the file's identity: on a volume without serial numbers, its final path tells it.
    std::map<std::tuple<quint64, quint64, QString>, Candidate> latest;
    while (const JournalLine* line = journal.reader->next()) {
        note_line(out, *line, chain);
        if (line->entry && line->event == u"protocol") {
            // Only a PDF still on disk can be compared; any spelling of its path is the file.
            if (const std::optional<FileIdentity> id = file_identity(protocol_file(*line->entry))) {
                Candidate c{.line = line->number,
                            .entry = *line->entry,
                            .head_line = recent.line_of(
                                text_of(*line->entry, u"journal_head"_s).toLatin1())};
                auto [at, fresh] = latest.try_emplace({id->device, id->inode, id->final_path}, c);
                if (!fresh) {
                    ProtocolCheck earlier = protocol_check(at->second, ProtocolState::superseded);
                    earlier.superseded_by = line->number;
                    out.protocols.append(earlier);
                    at->second = c;
                }
            }
        }
        recent.add(line->sha256, line->number);
    }
    if (journal.reader->failed()) {
        out.state = JournalState::unreadable;
        return out;
    }
    out.unchained_lines = chain.unchained();

    QList<std::pair<ProtocolCheck, QString>> unanchored;  // with the chain head to look for
    for (const auto& [id, c] : latest) {
        const std::optional<WholeFile> pdf = read_whole_file(protocol_file(c.entry));
        const QByteArray bytes = pdf ? pdf->bytes : QByteArray();
        ProtocolCheck check = protocol_check(c, ProtocolState::matches);
        const std::optional<QString> found = protocol_xmp_field(bytes, u"ExportSHA256"_s);
        const std::optional<QString> head = protocol_xmp_field(bytes, PROTOCOL_JOURNAL_HEAD);
        // Another file, put in its place since it was identified, is not the file written.
        const bool replaced = pdf && std::tuple(pdf->identity.device, pdf->identity.inode,
                                                pdf->identity.final_path) != id;
        if (!found) {
            check.state = ProtocolState::no_export_digest;
        } else if (check.found_sha256 = *found; *found != check.recorded_sha256) {
            check.state = ProtocolState::export_differs;
        } else if (replaced || sha256_hex(bytes) != text_of(c.entry, u"pdf_sha256"_s)) {
            check.state = ProtocolState::file_differs;
        } else if (head && *head != CHAIN_START &&
                   !(*head == text_of(c.entry, u"journal_head"_s) && c.head_line > 0 &&
                     c.head_line < c.line)) {
            unanchored.append({check, *head});
            continue;
        }
        out.protocols.append(check);
    }
    if (!unanchored.isEmpty()) {
        QSet<QString> wanted;
        for (const auto& [check, head] : unanchored) {
            wanted.insert(head);
        }
        const QHash<QString, qint64> lines = find_lines(path, wanted);
        for (auto [check, head] : unanchored) {
            const qint64 at = lines.value(head, 0);
            check.state =
                at > 0 && at < check.line ? ProtocolState::matches : ProtocolState::anchor_missing;
            out.protocols.append(check);
        }
    }
    std::sort(out.protocols.begin(), out.protocols.end(),
              [](const ProtocolCheck& a, const ProtocolCheck& b) { return a.line < b.line; });
    return out;
}

ProtocolRecord find_protocol_record(const QString& path, const QString& pdf_sha256,
                                    const QString& anchor) {
    ProtocolRecord out;
    OpenedJournal journal = open_journal(path);
    out.state = journal.state;
    if (!journal.reader) {
        return out;
    }
    Chain chain;
    std::optional<ChainBreak> first_break;
    qint64 anchor_seen = 0;
    const QByteArray anchor_bytes = anchor.toLatin1();
    while (const JournalLine* line = journal.reader->next()) {
        out.lines = line->number;
        if (const std::optional<ChainFault> fault = chain.follow(*line); fault && !first_break) {
            first_break = ChainBreak{line->number, *fault};
        }
        if (line->entry && line->event == u"protocol" &&
            text_of(*line->entry, u"pdf_sha256"_s) == pdf_sha256) {
            out.line = line->number;
            out.entry = *line->entry;
            out.first_break = first_break;
            out.anchor_line = anchor_seen;
        }
        if (line->sha256 == anchor_bytes) {
            anchor_seen = line->number;
        }
    }
    if (journal.reader->failed()) {
        out.state = JournalState::unreadable;
    }
    if (out.line == 0) {
        out.first_break = first_break;
    }
    return out;
}

}  // namespace kt
