/*
 * Runs the installation check from the command line and turns it into printed verdicts, a saved
 * record and an exit code. Font registration and the choice of the record's path come first, so a
 * failure in either ends the run before any case is checked. Results go to stdout, failures and
 * warnings to stderr.
 */
#include "cli/verify_command.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include "platform/console.h"

#include "cli/terminal_text.h"
#include "report/report_fonts.h"
#include "results/journal.h"
#include "results/written_file.h"
#include "verification/installation_check.h"

using namespace Qt::StringLiterals;

namespace kt {

int run_verify_installation(const QString& record) {
    ConsoleText out(stdout);
    ConsoleText err(stderr);
    if (!register_report_fonts()) {
        err << u"The report faces could not be registered.\n"_s;
        return 1;
    }
    const QString path =
        record.isEmpty() ? default_record_path(QDateTime::currentDateTime()) : record;
    if (path.isEmpty()) {
        err << u"The system names no documents folder: give the record's path with -o.\n"_s;
        return 1;
    }
    // Skipped when the caller gave a path; the folder is made only for the default one.
    if (record.isEmpty()) {
        QDir().mkpath(QFileInfo(path).path());  // the documents folder of a new account
    }
    const InstallationCheck check = check_installation();
    for (const CheckedCase& c : check.cases) {
        out << c.id << u"  "_s << (c.verdict.passed ? u"PASS"_s : u"FAIL"_s) << u"  "_s
            << terminal_text(c.checks) << u'\n';
        for (const QString& mismatch : c.verdict.mismatches) {
            out << u"      "_s << terminal_text(mismatch) << u'\n';
        }
    }
    out << terminal_text(check_verdict_text(check)) << u'\n';
    const RecordOutcome saved = save_installation_record(check, path);
    // The verdicts are already printed, but an unsaved record gives exit code 1 even when every
    // case passed.
    if (saved.failure) {
        err << terminal_text(save_failure_text(path, *saved.failure)) << u'\n';
        return 1;
    }
    out << u"Протокол проверки: "_s << terminal_text(QDir::toNativeSeparators(path)) << u'\n';
    // A journal failure is only a warning: the exit code still follows the check.
    if (saved.journal_failure) {
        err << u"warning: "_s << terminal_text(journal_warning(*saved.journal_failure)) << u'\n';
    }
    out.flush();
    return check.passed ? 0 : 1;
}

}  // namespace kt
