/*
 * Reads the journal back for the terminal as a table, as raw bytes or as a check with findings.
 * run_journal is the way in and turns an exception into exit code 1, while read_journal picks the
 * form. The check works from the path and judges a missing journal itself, so it branches off
 * before the file is looked for. The other two forms share one opened file, which the table reads
 * line by line and the raw form copies in chunks.
 */
#include "cli/journal_command.h"

#include <QJsonObject>
#include <QStringList>
#include <cstdio>
#include <optional>

#include "cli/terminal_text.h"
#include "platform/console.h"
#include "platform/readable_file.h"
#include "results/journal.h"
#include "results/journal_check.h"
#include "results/journal_reader.h"

using namespace Qt::StringLiterals;

namespace kt {

namespace {

// toString() alone would give an empty string for a JSON number. A missing key gives an empty
// string too, which callers take as "not recorded".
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
    // An empty value drops the whole part, so that no bare "run" or "account" is printed.
    if (const QString run = field(entry, u"rdml_choice"_s); !run.isEmpty()) {
        parts << u"run "_s + run;
    }
    if (const QString account = field(entry, u"account"_s); !account.isEmpty()) {
        parts << u"account "_s + account;
    }
    return parts.join(u"  "_s);
}

// The widths 6, 26, 10 and 16 used for the rows are those of the header's columns, so they have to
// change together. Padding does not cut: a longer value pushes the rest of its row to the right.
void print_table(JournalReader& reader) {
    ConsoleText out(stdout);
    out << u"LINE  TIME (UTC)                EVENT     EXPORT SHA-256  TARGET AND DETAILS\n"_s;
    while (const JournalLine* line = reader.next()) {
        out << QString::number(line->number).leftJustified(6);
        // A line that is no entry still gets its row, so the numbering shows no gap.
        if (!line->entry) {
            out << u"(not a whole entry)\n"_s;
            continue;
        }
        // The first 12 characters and the ellipsis take 13 of the column's 16 places; a dash
        // stands for no digest.
        const QString digest = field(*line->entry, u"sha256"_s);
        out << field(*line->entry, u"time"_s).leftJustified(26)
            << terminal_text(field(*line->entry, u"event"_s)).leftJustified(10)
            << (digest.isEmpty() ? u"-"_s : digest.left(12) + u"…"_s).leftJustified(16)
            << terminal_text(entry_details(*line->entry)) << u'\n';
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
        case ProtocolState::anchor_missing:
            return head +
                   u"the journal line this protocol was written after is not in the journal "
                   u"before its entry: lines before it were rewritten"_s;
        case ProtocolState::superseded:
            return head + u"written again later (line %1)"_s.arg(p.superseded_by);
    }
    return head;
}

QString break_finding(const ChainBreak& b) {
    const QString head = u"line %1: the chain breaks here: "_s.arg(b.line);
    switch (b.fault) {
        case ChainFault::not_start:
            return head +
                   u"the first line does not begin the chain (lines before it were "
                   u"removed)"_s;
        case ChainFault::mismatch:
            return head +
                   u"it does not follow line %1 (a line at or before it was changed, "
                   u"inserted, removed or moved)"_s.arg(b.line - 1);
        case ChainFault::unlinked:
            return head +
                   u"it carries no link to the line before it (not written by this "
                   u"program)"_s;
    }
    return head;
}

// The four states other than `read` end with 1, even a missing journal, which the table and raw
// forms answer with 0.
int print_check(const QString& path) {
    const JournalCheck check = check_journal(path);
    ConsoleText out(stdout);
    const QString shown = terminal_text(path);
    switch (check.state) {
        case JournalState::missing:
            out << shown
                << u": no journal here: nothing to check, and no protocol can be "
                   u"confirmed from it\n"_s;
            return 1;
        case JournalState::empty:
            out << shown
                << u": empty: the journal holds no entries, and no protocol can be "
                   u"confirmed from it\n"_s;
            return 1;
        case JournalState::unreadable:
            out << shown
                << u": cannot be read as a journal (not a regular file, or "
                   u"unreadable)\n"_s;
            return 1;
        case JournalState::too_large:
            out << shown << u": larger than any journal (over 1 GiB): not checked\n"_s;
            return 1;
        case JournalState::read:
            break;
    }
    if (check.unchained_lines > 0) {
        out << (check.unchained_lines == 1 ? u"line 1"_s
                                           : u"lines 1-%1"_s.arg(check.unchained_lines))
            << u": written before entries were chained\n"_s;
    }
    for (const qint64 line : check.broken_lines) {
        out << u"line %1: not a whole entry\n"_s.arg(line);
    }
    // The list may hold fewer numbers than were counted: 20 listed of 25 gives "... and 5 more
    // lines".
    if (check.broken_count > check.broken_lines.size()) {
        out << u"... and %1 more lines that are not whole entries\n"_s.arg(
            check.broken_count - check.broken_lines.size());
    }
    if (check.first_break) {
        out << break_finding(*check.first_break) << u'\n';
        // Only the first break is explained; the others are just counted.
        if (check.break_count > 1) {
            out << u"(the chain breaks at %1 lines in all)\n"_s.arg(check.break_count);
        }
    }
    for (const ProtocolCheck& p : check.protocols) {
        out << protocol_finding(p) << u'\n';
    }
    // sound() gives both the printed verdict and the exit code, so the two cannot disagree.
    out << shown << u": %1 lines, "_s.arg(check.lines)
        << (check.sound() ? u"sound\n"_s : u"NOT sound\n"_s);
    return check.sound() ? 0 : 1;
}

// The journal's bytes as they are, a chunk at a time.
int print_json(ReadableFile& file) {
    // Has to come before the first write: in text mode Windows would turn each newline into CR LF
    // and the copy would differ from the file.
    set_binary_output(stdout);
    // One buffer of 1 MiB serves each read, so memory use does not grow with the journal.
    QByteArray chunk(qsizetype{1} << 20, '\0');
    for (;;) {
        const qint64 n = file.read(chunk.data(), chunk.size());
        // Zero is the end of the file and a negative count a failed read; chunks written before a
        // failure stay written.
        if (n <= 0) {
            return n < 0 ? 1 : 0;
        }
        // A read may fill only part of the buffer; left(n) keeps bytes of an earlier read out.
        write_output(stdout, chunk.left(n));
    }
}

// Declared ahead because run_journal uses it before its definition in the second unnamed namespace
// below.
int read_journal(JournalOutput output);

}  // namespace

int run_journal(JournalOutput output) {
    // Out of memory or threads: the journal's own words, never the export's failed read.
    try {
        return read_journal(output);
    } catch (...) {
        ConsoleText(stderr) << terminal_text(journal_path())
                            << u": the journal could not be read to its end (out of memory)\n"_s;
        return 1;
    }
}

namespace {

int read_journal(JournalOutput output) {
    ConsoleText err(stderr);
    const QString path = journal_path();
    if (output == JournalOutput::check) {
        return print_check(path);
    }
    if (path.isEmpty() || path_kind(path) == PathKind::missing) {
        err << u"No journal yet"_s << (path.isEmpty() ? QString() : u" at "_s + terminal_text(path))
            << u".\n"_s;
        return 0;
    }
    std::optional<ReadableFile> file = ReadableFile::open(path);
    if (!file) {
        err << terminal_text(path)
            << u": cannot be read as a journal (not a regular file, or "
               u"unreadable).\n"_s;
        return 1;
    }
    if (output == JournalOutput::json) {
        return print_json(*file);
    }
    // The reader takes the file over, so `file` must not be used from here on.
    JournalReader reader(std::move(*file));
    print_table(reader);
    // The table's loop stops at a null line, which does not say why; failed() tells a read error
    // from the end.
    return reader.failed() ? 1 : 0;
}

}  // namespace

}  // namespace kt
