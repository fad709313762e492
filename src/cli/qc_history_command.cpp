/*
 * Reads QC journals into a filtered history and writes it as JSON or CSV to stdout or as a PDF to
 * a path; two further commands append a lot or a quantity's limits to the journal. Notices and
 * errors go to stderr, so redirected JSON or CSV holds the data alone. The appending commands
 * check their arguments first and touch the journal only when nothing was refused.
 */
#include "cli/qc_history_command.h"

#include <QFileInfo>
#include <cstdio>
#include "platform/console.h"

#include "cli/terminal_text.h"
#include "qc/lot_number.h"
#include "qc/qc_history_output.h"
#include "qc/qc_quantities.h"
#include "report/qc_history_report.h"
#include "report/report_fonts.h"
#include "results/journal.h"
#include "results/written_file.h"

using namespace Qt::StringLiterals;

namespace kt {

namespace {

// For arguments that were refused before anything was written, as opposed to 1 for an append that
// failed.
constexpr int EXIT_USAGE = 2;

// append_journal returns a reason only on failure. The entry is the whole purpose of the calling
// commands, so a failed append is their exit code and not just a warning.
int journal_entry(const QJsonObject& entry) {
    if (const std::optional<QString> reason = append_journal(entry)) {
        ConsoleText(stderr) << terminal_text(journal_warning(*reason)) << u'\n';
        return 1;
    }
    return 0;
}

// Binary mode has to be set before the first byte: a text-mode stdout on Windows would turn line
// feeds into CR LF and change the bytes.
void write_out(const QByteArray& bytes) {
    set_binary_output(stdout);
    write_output(stdout, bytes);
}

}  // namespace

int run_qc_history(const QcHistoryRequest& request) {
    ConsoleText err(stderr);
    QStringList journals = request.journals;
    // Journals named in the request replace the program's own. Having none yet is only a notice:
    // the empty list goes on, and an output is still written.
    if (journals.isEmpty()) {
        const QString own = journal_path();
        if (!own.isEmpty() && QFileInfo::exists(own)) {
            journals.append(own);
        } else {
            err << u"No journal yet"_s
                << (own.isEmpty() ? QString() : u" at "_s + terminal_text(own)) << u".\n"_s;
        }
    }
    const JournalHistory read = read_journals(journals);
    for (const QString& unreadable : read.unreadable_journals) {
        err << terminal_text(unreadable) << u'\n';
    }
    // Skipped loads and lines are counted on stderr but leave the exit code alone; only unreadable
    // journals change it at the end.
    if (read.loads_without_controls > 0) {
        err << read.loads_without_controls
            << u" load(s) journaled without their controls (before they were kept) skipped.\n"_s;
    }
    if (read.unreadable_lines > 0) {
        err << read.unreadable_lines << u" line(s) that are not whole entries skipped.\n"_s;
    }
    const QcHistory history = qc_history(read, request.filter);
    switch (request.output) {
        case QcHistoryOutput::json:
            write_out(qc_history_json(read, history, request.filter));
            break;
        case QcHistoryOutput::csv:
            write_out(qc_history_csv(history));
            break;
        case QcHistoryOutput::pdf:
            // Only the PDF needs fonts, so JSON and CSV still work where they cannot be
            // registered.
            if (!register_report_fonts()) {
                err << u"The report's fonts could not be registered.\n"_s;
                return 1;
            }
            if (const std::optional<QString> reason =
                    write_qc_history_report(history, request.filter, journals, request.pdf_path)) {
                err << terminal_text(save_failure_text(request.pdf_path, *reason)) << u'\n';
                return 1;
            }
            break;
    }
    // The output was written from what could be read; 1 tells a calling script that a journal is
    // missing from it.
    return read.unreadable_journals.isEmpty() ? 0 : 1;
}

int run_journal_lot(const QString& lot) {
    if (const std::optional<QString> refusal = lot_number_refusal(lot)) {
        ConsoleText(stderr) << terminal_text(*refusal) << u'\n';
        return EXIT_USAGE;
    }
    return journal_entry(lot_entry(lot_number(lot)));
}

int run_journal_limits(const QStringList& args) {
    ConsoleText err(stderr);
    // The count is checked before any args[i] is read, since indexing a QStringList out of range
    // is not allowed.
    if (args.size() != 4) {
        err << u"journal limits takes LOT QUANTITY MEAN SD; QUANTITY is one of: "_s
            << qc_quantity_keys().join(u", "_s) << u".\n"_s;
        return EXIT_USAGE;
    }
    bool mean_ok = false;
    bool sd_ok = false;
    const double mean = args[2].toDouble(&mean_ok);
    const double sd = args[3].toDouble(&sd_ok);
    std::optional<QString> refusal = lot_number_refusal(args[0]);
    if (!refusal) {
        // A number that did not parse is handed over as NAN, so that one function words the
        // refusals. It must refuse NAN: for a mean of "abc", the variable mean holds 0, and that
        // is what would be journaled below.
        refusal = lab_limits_refusal(args[1], mean_ok ? mean : NAN, sd_ok ? sd : NAN);
    }
    if (refusal) {
        err << terminal_text(*refusal) << u'\n';
        return EXIT_USAGE;
    }
    return journal_entry(limits_entry(lot_number(args[0]), args[1], mean, sd));
}

}  // namespace kt
