#include "cli/journal_command.h"

#include <QFileInfo>
#include <QJsonObject>
#include <QStringList>
#include <QTextStream>
#include <cstdio>
#include <optional>

#include "cli/terminal_text.h"
#include "platform/console.h"
#include "platform/readable_file.h"
#include "results/journal.h"
#include "results/journal_check.h"

using namespace Qt::StringLiterals;

namespace kt {

namespace {

constexpr qint64 MAX_JOURNAL_BYTES = qint64{1} << 30;

QString field(const QJsonObject& entry, const QString& key) {
    const QJsonValue value = entry.value(key);
    return value.isDouble() ? QString::number(value.toInteger()) : value.toString();
}

// What the entry released or read, and how: the target's path (or printer) and the details.
QString entry_details(const QJsonObject& entry) {
    const QString event = field(entry, u"event"_s);
    QStringList parts;
    if (event == u"print") {
        parts << field(entry, u"printer"_s);
    } else {
        parts << field(entry, u"path"_s);
    }
    if (event == u"load") {
        parts << u"last_error "_s + field(entry, u"last_error"_s);
    } else if (event == u"protocol" || event == u"print") {
        parts << field(entry, u"kind"_s) << field(entry, u"operator"_s) << field(entry, u"date"_s);
    }
    if (const QString run = field(entry, u"rdml_choice"_s); !run.isEmpty()) {
        parts << u"run "_s + run;
    }
    return parts.join(u"  "_s);
}

void print_table(const QList<JournalLine>& lines) {
    QTextStream out(stdout);
    out << u"LINE  TIME (UTC)                EVENT     EXPORT SHA-256  TARGET AND DETAILS\n"_s;
    for (const JournalLine& line : lines) {
        out << QString::number(line.number).leftJustified(6);
        if (!line.entry) {
            out << u"(not a whole entry)\n"_s;
            continue;
        }
        const QString digest = field(*line.entry, u"sha256"_s);
        out << field(*line.entry, u"time"_s).leftJustified(26)
            << terminal_text(field(*line.entry, u"event"_s)).leftJustified(10)
            << (digest.isEmpty() ? u"-"_s : digest.left(12) + u"…"_s).leftJustified(16)
            << terminal_text(entry_details(*line.entry)) << u'\n';
    }
}

QString protocol_finding(const ProtocolCheck& p) {
    const QString run =
        p.rdml_choice.isEmpty() ? QString() : u" (run "_s + terminal_text(p.rdml_choice) + u')';
    const QString head = u"line %1: %2%3: "_s.arg(p.line).arg(terminal_text(p.path), run);
    switch (p.state) {
        case ProtocolState::matches:
            return head + u"the export SHA-256 in the PDF is the one recorded"_s;
        case ProtocolState::export_differs:
            return head +
                   u"the export SHA-256 in the PDF is %1, the journal records %2"_s.arg(
                       p.found_sha256, p.recorded_sha256.isEmpty() ? u"none"_s : p.recorded_sha256);
        case ProtocolState::no_export_digest:
            return head + u"the file carries no export SHA-256 (not a protocol of this program)"_s;
        case ProtocolState::file_differs:
            return head +
                   u"the export SHA-256 is the one recorded, but the PDF is not the file "
                   u"that was written"_s;
        case ProtocolState::superseded:
            return head + u"written again later (line %1)"_s.arg(p.superseded_by);
    }
    return head;
}

int print_check(const QString& path, const QByteArray& contents) {
    const JournalCheck check = check_journal(contents);
    QTextStream out(stdout);
    for (const int line : check.broken_lines) {
        out << u"line %1: not a whole entry\n"_s.arg(line);
    }
    for (const ProtocolCheck& p : check.protocols) {
        out << protocol_finding(p) << u'\n';
    }
    out << terminal_text(path) << (check.sound() ? u": sound\n"_s : u": NOT sound\n"_s);
    return check.sound() ? 0 : 1;
}

}  // namespace

int run_journal(JournalOutput output) {
    QTextStream err(stderr);
    const QString path = journal_path();
    if (path.isEmpty() || !QFileInfo(path).exists()) {
        err << u"No journal yet"_s << (path.isEmpty() ? QString() : u" at "_s + terminal_text(path))
            << u".\n"_s;
        return 0;
    }
    const std::optional<WholeFile> file = read_whole_file(path, MAX_JOURNAL_BYTES);
    const std::optional<QByteArray> contents =
        file ? std::optional<QByteArray>(file->bytes) : std::nullopt;
    if (!contents) {
        err << terminal_text(path)
            << u": cannot be read as a journal (not a regular file, or "
               u"unreadable).\n"_s;
        return 1;
    }
    switch (output) {
        case JournalOutput::json:
            set_binary_output(stdout);  // the lines as they are in the file
            std::fwrite(contents->constData(), 1, static_cast<size_t>(contents->size()), stdout);
            return 0;
        case JournalOutput::table:
            print_table(journal_lines(*contents));
            return 0;
        case JournalOutput::check:
            return print_check(path, *contents);
    }
    return 1;
}

}  // namespace kt
