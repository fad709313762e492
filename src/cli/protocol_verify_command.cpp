/*
 * Turns one call to verify_protocol into a table on stdout and an exit code. The text helpers only
 * put the fields of the ProtocolVerification into words; the decision lies in reasons(), whose
 * empty list is the GENUINE verdict and exit code 0. An unreadable PDF, or one that is no
 * protocol, ends the table early with exit code 1, since the later rows would have nothing to
 * show. Where the journal holds an entry for the PDF, most of the values shown come from that
 * entry and not from the PDF's own metadata.
 */
#include "cli/protocol_verify_command.h"

#include <QFileInfo>
#include <QTextStream>

#include <cstdio>
#include "platform/console.h"

#include "audit/protocol_verification.h"
#include "cli/terminal_text.h"
#include "results/journal.h"

using namespace Qt::StringLiterals;

namespace kt {

namespace {

// The 16 columns match the "Verdict" literals in run_verify, which are padded by hand (7 letters
// and 9 spaces), so both must change together. An empty value shows as "-", and an empty label
// gives 16 spaces, which sets a value under the one above it.
void row(QTextStream& out, const QString& label, const QString& value) {
    out << label.leftJustified(16) << terminal_text(value.isEmpty() ? u"-"_s : value) << u'\n';
}

// Empty text stands for a journal that was read. reasons() depends on this to tell "no entry in a
// readable journal" from "no readable journal", so a new state needs a text of its own here.
QString journal_state_text(const ProtocolRecord& r) {
    switch (r.state) {
        case JournalState::missing:
            return u"no journal here"_s;
        case JournalState::empty:
            return u"the journal is empty"_s;
        case JournalState::unreadable:
            return u"the journal cannot be read"_s;
        case JournalState::too_large:
            return u"the journal is larger than any journal (over 1 GiB)"_s;
        case JournalState::read:
            break;
    }
    return {};
}

QString chain_text(const ProtocolVerification& v) {
    if (v.record.line == 0) {
        return v.record.first_break
                   ? u"broken at line %1"_s.arg(v.record.first_break->line)
                   : u"whole (%1 lines), but it holds no entry for this PDF"_s.arg(v.record.lines);
    }
    if (v.record.first_break) {
        return u"broken at line %1, before the protocol's entry"_s.arg(v.record.first_break->line);
    }
    return u"whole up to line %1"_s.arg(v.record.line);
}

// Serves both the "Export check" row and the reason given by reasons(), so a wording has to read
// well in both places. The digest shown for digest_differs is that of the file given, not the
// recorded one.
QString export_text(const ProtocolVerification& v) {
    switch (v.export_finding) {
        case ExportFinding::not_given:
            return u"not given: only the PDF and the journal were checked"_s;
        case ExportFinding::unreadable:
            return u"cannot be read (not a regular file, unreadable or too large)"_s;
        case ExportFinding::digest_differs:
            return u"SHA-256 %1 is not the recorded one: not the export of this protocol"_s.arg(
                v.export_sha256);
        case ExportFinding::run_missing:
            return u"the recorded RDML run is not in this file"_s;
        case ExportFinding::analysis_failed:
            return u"its SHA-256 is the recorded one, but its analysis does not pass now"_s;
        case ExportFinding::calls_differ:
            return u"its SHA-256 is the recorded one, but analysed again it gives other calls"_s;
        case ExportFinding::consistent:
            return u"its SHA-256 is the recorded one, and analysed again it gives the calls "
                   u"the protocol holds"_s;
    }
    return {};
}

// Collects what speaks against the protocol, in the order it is printed. Anything added to this
// list turns the verdict to NOT GENUINE and the exit code to 1, so mere remarks do not belong
// here.
QStringList reasons(const ProtocolVerification& v) {
    QStringList out;
    // Without an entry there is nothing to hold the chain, the anchor or the metadata against, so
    // this one reason replaces those three checks.
    if (v.record.line == 0) {
        const QString state = journal_state_text(v.record);
        out << (state.isEmpty() ? u"no entry of the journal records this PDF: it was changed, "
                                  u"or the journal was cut back behind it"_s
                                : state + u": no entry records this PDF"_s);
    } else {
        // A false chain_whole() must come with a first_break, which is dereferenced here without a
        // test of its own.
        if (!v.chain_whole()) {
            out << u"the journal's chain is broken at line %1, before this protocol's entry"_s.arg(
                v.record.first_break->line);
        }
        // This looks at anchored alone and not at whether the PDF claims a journal head, so a
        // protocol without a head passes only if verify_protocol sets anchored for it.
        if (!v.anchored) {
            out << u"the journal line this protocol was written after is not in the journal: "
                   u"lines before it were rewritten"_s;
        }
        if (!v.disagreements.isEmpty()) {
            out << u"its metadata and its journal entry differ in: "_s +
                       v.disagreements.join(u", "_s);
        }
    }
    // A missing export is no reason against the PDF: the verdict then rests on the PDF and the
    // journal. An export that was given must be consistent, or the verdict falls even when the
    // journal entry is in order.
    if (v.export_finding != ExportFinding::not_given &&
        v.export_finding != ExportFinding::consistent) {
        out << u"the export: "_s + export_text(v);
    }
    return out;
}

}  // namespace

int run_verify(const QString& pdf_path, const QString& export_path) {
    const ProtocolVerification v = verify_protocol(pdf_path, export_path, journal_path());
    ConsoleText out(stdout);
    row(out, u"Protocol"_s, QFileInfo(pdf_path).absoluteFilePath());
    if (!v.readable) {
        out << u"Verdict         NOT GENUINE: the PDF cannot be read (not a regular file, "
               u"unreadable or too large)\n"_s;
        return 1;
    }
    row(out, u"PDF SHA-256"_s, v.pdf_sha256);
    if (!v.is_protocol) {
        out << u"Verdict         NOT GENUINE: the PDF carries no export SHA-256; it is not a "
               u"protocol of this program\n"_s;
        return 1;
    }
    const bool recorded = v.record.line > 0;
    // Prefers the journal's value once there is an entry. A PDF whose metadata says otherwise is
    // still caught, as the fields that differ are named among the reasons.
    const auto value = [&](const QString& key, const QString& claimed) {
        return recorded ? v.record.entry.value(key).toString() : claimed;
    };
    row(out, u"Journal"_s, v.journal);
    row(out, u"Journal entry"_s,
        recorded ? u"line %1, written %2"_s.arg(v.record.line)
                       .arg(v.record.entry.value(u"time"_s).toString())
                 : u"none (the values below are the PDF's own)"_s);
    // Taken from the PDF's claims even when an entry exists, unlike the rows below.
    row(out, u"Export file"_s, v.claims.export_file);
    row(out, u"Export SHA-256"_s, value(u"sha256"_s, v.claims.export_sha256));
    row(out, u"RDML run"_s, value(u"rdml_choice"_s, v.claims.rdml_choice));
    row(out, u"Operator"_s, value(u"operator"_s, v.claims.operator_name));
    row(out, u"Date"_s, value(u"date"_s, v.claims.date));
    // The account is read from the journal only; without an entry the row shows "-".
    row(out, u"Account"_s, recorded ? v.record.entry.value(u"account"_s).toString() : QString());
    row(out, u"Chain"_s, chain_text(v));
    // The order of the tests matters: a PDF without a journal head is told apart first, and
    // anchor_line is used only when there is both an anchor and an entry.
    row(out, u"Chain head"_s,
        !v.claims.journal_head ? u"none (written before entries were chained)"_s
        : v.anchored && recorded
            ? u"line %1 of the journal, before the entry"_s.arg(v.record.anchor_line)
            : u"not found before the entry"_s);
    if (!export_path.isEmpty()) {
        row(out, u"Export"_s, QFileInfo(export_path).absoluteFilePath());
    }
    row(out, u"Export check"_s, export_text(v));
    // The differences continue the "Export check" row, hence the empty label.
    for (const QString& difference : v.call_differences) {
        row(out, QString(), difference);
    }
    const QStringList why = reasons(v);
    if (why.isEmpty()) {
        // Consistency with the export is added only when an export was checked, so the verdict
        // does not promise more than was looked at.
        out << u"Verdict         GENUINE: byte for byte the PDF that an intact journal "
               u"recorded"_s
            << (v.export_finding == ExportFinding::consistent ? u", consistent with its export\n"_s
                                                              : u"\n"_s);
        return 0;
    }
    out << u"Verdict         NOT GENUINE:\n"_s;
    for (const QString& reason : why) {
        out << u"  - "_s << terminal_text(reason) << u'\n';
    }
    return 1;
}

}  // namespace kt
