// kestrin-tolvane-cli: the analysis of the desktop program, run from a terminal or a script.
//
//   kestrin-tolvane-cli analyze FILE [--json | --csv | --hl7] [--run N | --run EXPERIMENT/RUN]
//   kestrin-tolvane-cli report FILE --operator NAME --date DATE (--all | --by-sample) -o OUT.pdf
//                      [--run N | --run EXPERIMENT/RUN]
//   kestrin-tolvane-cli journal [--json | --check]
//   kestrin-tolvane-cli journal lot NUMBER
//   kestrin-tolvane-cli journal limits LOT QUANTITY MEAN SD
//   kestrin-tolvane-cli qc-history [--lot N] [--from DATE] [--to DATE] (--json | --csv |
//                      --pdf OUT.pdf) [JOURNAL...]
//   kestrin-tolvane-cli verify-installation [-o RECORD.pdf]
//   kestrin-tolvane-cli --help | --version

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QGuiApplication>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>

#include "analysis/pipeline.h"
#include "cli/journal_command.h"
#include "cli/journal_warning.h"
#include "cli/protocol_verify_command.h"
#include "cli/qc_history_command.h"
#include "cli/report_command.h"
#include "cli/run_choice.h"
#include "cli/run_summary.h"
#include "cli/terminal_text.h"
#include "cli/verify_command.h"
#include "codes/result_codes.h"
#include "import/rdml_container.h"
#include "import/rdml_reader.h"
#include "platform/console.h"
#include "platform/path_spelling.h"
#include "qc/control_warnings.h"
#include "release/csv_release.h"
#include "release/hl7_release.h"
#include "release/load_release.h"
#include "results/journal.h"
#include "version/version.h"

using namespace Qt::StringLiterals;

namespace {

// Kept apart from 1, so that a script can tell a wrong command line from an analysis or check that
// did not pass.
constexpr int EXIT_USAGE = 2;
const QString PROGRAM_NAME = u"kestrin-tolvane-cli"_s;

// Returns the exit code, so that a caller can report and leave in one statement. The help goes to
// stderr along with the message and never mixes with results on stdout.
int usage_error(const QCommandLineParser& parser, const QString& message) {
    kt::ConsoleText err(stderr);
    err << kt::terminal_text(message) << u'\n' << parser.helpText();
    return EXIT_USAGE;
}

// --run applies to RDML files only; an RDML file that needs a choice gets it from --run.
kt::RunChoiceOutcome check_run_choice(const QCommandLineParser& parser, const QString& file,
                                      const QString& run) {
    // The caller stops when exit_code is set. The empty outcome returned for a text export means:
    // go on, with no selection.
    if (!kt::is_rdml_path(file)) {
        if (!run.isEmpty()) {
            return {
                .exit_code = usage_error(parser, u"--run applies only to RDML files (.rdml)."_s),
                .selection = std::nullopt};
        }
        return {};
    }
    return kt::choose_rdml_run(file, run);
}

// CSV and HL7 can be refused and get a journal entry of their own after printing; text and JSON
// add none beyond that of the load.
enum class AnalyzeOutput { text, json, csv, hl7 };

// Renders the whole output in memory before writing, so a refused CSV or HL7 leaves stdout empty.
// The exit code follows the model's LAST_ERROR alone: a journal that cannot be written costs a
// warning, not the result.
int analyze(const QString& file, AnalyzeOutput output,
            const std::optional<kt::RdmlSelection>& selection) {
    kt::RunModel model;
    kt::StatusPanes panes;
    // Fills the model and the panes that the forms below are made from. Its journal entry is
    // attempted before the JSON form consults the journal for control warnings by this load's
    // digest and run.
    kt::warn_journal_failure(
        kt::load_and_journal(model, panes, file, {}, {.rdml = selection, .curves = nullptr}));
    QByteArray out;
    switch (output) {
        case AnalyzeOutput::text:
            out = kt::run_summary_text(model, panes);
            break;
        case AnalyzeOutput::json:
            out = kt::run_summary_json(
                model, panes, file,
                kt::journaled_control_warnings({kt::journal_path()}, model.export_sha256,
                                               model.rdml_choice));
            break;
        case AnalyzeOutput::csv: {
            kt::CsvText csv = kt::csv_text(model);
            // Leaves before anything is printed or journaled as CSV; the entry of the load itself
            // is not undone.
            if (csv.refusal) {
                kt::ConsoleText(stderr) << kt::terminal_text(*csv.refusal) << u'\n';
                return 1;
            }
            out = std::move(csv.csv);
            break;
        }
        case AnalyzeOutput::hl7: {
            // The time is handed in as UTC, so the messages do not depend on the machine's time
            // zone for it.
            kt::Hl7Text hl7 = kt::hl7_text(model, QDateTime::currentDateTimeUtc());
            if (hl7.refusal) {
                QTextStream(stderr) << kt::terminal_text(*hl7.refusal) << u'\n';
                return 1;
            }
            out = std::move(hl7.hl7);
            break;
        }
    }
    // These forms are read by other programs and have to leave byte for byte. In text mode Windows
    // would put a carriage return before each newline; the plain text form may have that.
    if (output != AnalyzeOutput::text) {
        kt::set_binary_output(stdout);
    }
    kt::write_output(stdout, out);
    // Journaled after the write and from the same `out` that was printed, so that the entry and
    // the output cannot come from two different renderings.
    if (output == AnalyzeOutput::csv) {
        kt::warn_journal_failure(kt::journal_csv(model, kt::standard_output_file(), out));
    } else if (output == AnalyzeOutput::hl7) {
        kt::warn_journal_failure(kt::journal_hl7(model, kt::standard_output_file(), out));
    }
    return model.LAST_ERROR == kt::SUCCESS ? 0 : 1;
}

// Holds references to options that live in run_tool, so it must not outlast that call. It spares
// qc_history from looking options up by name.
struct QcHistoryOptions {
    const QCommandLineOption &lot, &from, &to, &json, &csv, &pdf;
};

int qc_history(const QCommandLineParser& parser, const QStringList& journals,
               const QcHistoryOptions& o) {
    // Each isSet counts as 0 or 1. No form gives 0 and --json with --csv gives 2, and both are
    // refused; only a sum of 1 goes on.
    if (int(parser.isSet(o.json)) + int(parser.isSet(o.csv)) + int(parser.isSet(o.pdf)) != 1) {
        return usage_error(parser, u"qc-history needs exactly one of --json, --csv and --pdf."_s);
    }
    // Exactly one form is set by now, so neither JSON nor CSV means PDF. For the other two forms
    // pdf_path is empty.
    kt::QcHistoryRequest request{.filter = {},
                                 .output = parser.isSet(o.json)  ? kt::QcHistoryOutput::json
                                           : parser.isSet(o.csv) ? kt::QcHistoryOutput::csv
                                                                 : kt::QcHistoryOutput::pdf,
                                 .pdf_path = parser.value(o.pdf),
                                 .journals = journals};
    // Without --lot the filter is left as it was made; spaces around a given number are dropped.
    if (parser.isSet(o.lot)) {
        request.filter.lot = parser.value(o.lot).trimmed();
    }
    // Both halves of a pair are pointers, so writing through `date` sets the field in the request
    // itself, and one body serves --from and --to.
    for (const auto& [option, date] :
         {std::pair{&o.from, &request.filter.from}, std::pair{&o.to, &request.filter.to}}) {
        if (parser.isSet(*option)) {
            // A day that does not exist, such as 2023-02-30, comes back invalid just like free
            // text, and the message names the option concerned.
            const QDate day = QDate::fromString(parser.value(*option), Qt::ISODate);
            if (!day.isValid()) {
                return usage_error(parser,
                                   u"--%1 takes a date YYYY-MM-DD."_s.arg(option->names().first()));
            }
            *date = day;
        }
    }
    return kt::run_qc_history(request);
}

// Writing a protocol needs fonts and a paint device, hence a GUI application. The tool never
// needs a display, and one that is named but cannot be reached (over ssh, from cron, under
// sudo) would abort it: it runs on the offscreen platform unless the user chose another.
std::unique_ptr<QCoreApplication> make_application(int& argc, char* argv[]) {
    // Has to be set before the application object is made, since Qt picks its platform while
    // constructing QGuiApplication.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // The command is taken straight from argv because the parser runs only once an application
    // exists. A new command that draws a PDF has to be added to this list, or it would run without
    // fonts.
    if (argc > 1 &&
        (std::strcmp(argv[1], "report") == 0 || std::strcmp(argv[1], "qc-history") == 0 ||
         std::strcmp(argv[1], "verify-installation") == 0)) {
        return std::make_unique<QGuiApplication>(argc, argv);
    }
    return std::make_unique<QCoreApplication>(argc, argv);
}

}  // namespace

// Makes the application, declares the options, then dispatches on the first positional argument.
// One parser knows the options of all the commands, so each branch has to check its own argument
// count and refuse the combinations it cannot carry out.
int run_tool(int argc, char* argv[]) {
    // Qt keeps a reference to argc, which is why make_application takes it by reference: this
    // function's own argc outlives the object. The application has to stay alive until the command
    // has returned.
    const std::unique_ptr<QCoreApplication> app = make_application(argc, argv);
    // The same application name as the window's.
    kt::set_program_identity();
    // Set before parsing, because --version below prints it from the application.
    QCoreApplication::setApplicationVersion(kt::version_with_build());

    QCommandLineParser parser;
    parser.setApplicationDescription(
        u"Analyses a real-time PCR export (ABI 7500, CFX 96 or Russian CFX 96 layout, or an RDML "
        u"file) exactly as the desktop program does.\n\n"
        u"Commands:\n"
        u"  analyze FILE [--json | --csv | --hl7]\n"
        u"                          run the analysis; exit 0 when every stage passed, 1 "
        u"otherwise;\n"
        u"                          --csv prints the results for a lab system (UTF-8 with BOM, "
        u"';');\n"
        u"                          --hl7 prints them as HL7 v2.5 ORU^R01 messages, one per "
        u"sample\n"
        u"  report FILE --operator NAME --date YYYY-MM-DD (--all | --by-sample) -o OUT.pdf\n"
        u"                          analyse, then write the protocol as the window's buttons do\n"
        u"  journal [--json | --check]\n"
        u"                          print the journal of loads and released results as a "
        u"table;\n"
        u"                          --json prints its lines as they are; --check follows the "
        u"chain of\n"
        u"                          entries, names the first line where it breaks and every "
        u"line that\n"
        u"                          is not a whole entry, and compares each protocol that "
        u"still exists\n"
        u"                          with its entry; exit 0 when all is sound, 1 otherwise\n"
        u"  journal lot NUMBER      journal the start of a new lot of the kit\n"
        u"  journal limits LOT QUANTITY MEAN SD\n"
        u"                          journal the lab's limits of one charted quantity of a lot\n"
        u"  qc-history [--lot N] [--from DATE] [--to DATE] (--json | --csv | --pdf OUT.pdf)\n"
        u"             [JOURNAL...]\n"
        u"                          the controls across runs (Levey-Jennings series, limits,\n"
        u"                          Westgard violations) of the current or the named lot, from\n"
        u"                          the journals named, else from the program's own\n"
        u"  verify-installation [-o RECORD.pdf]\n"
        u"                          run the built-in reference set through the analysis and "
        u"both\n"
        u"                          protocols, compare every case with its expected values and "
        u"write\n"
        u"                          the record (Russian PDF; default: the documents folder); "
        u"exit 0\n"
        u"                          when every case passed, 1 otherwise\n"
        u"  verify PROTOCOL.pdf [EXPORT]\n"
        u"                          tell whether a protocol is byte for byte the one an intact "
        u"journal\n"
        u"                          recorded, and, given its export, whether analysing it "
        u"again gives\n"
        u"                          the protocol's calls; exit 0 genuine and consistent, 1 "
        u"otherwise\n"
        u"An RDML file of several runs needs --run N (the number of a run, or of all channels "
        u"of one plate, in the listed order) or --run EXPERIMENT/RUN; without it the tool "
        u"exits 2 and lists the numbered choices."_s);
    parser.addHelpOption();
    parser.addVersionOption();
    // Positional arguments are declared for the help text only. The parser does not enforce their
    // number, hence the size checks in the branches below.
    parser.addPositionalArgument(
        u"command"_s, u"analyze, report, journal, qc-history, verify or verify-installation"_s);
    parser.addPositionalArgument(u"FILE"_s, u"the exported results table"_s);
    // Shared by analyze, journal and qc-history, each of which gives it its own meaning.
    const QCommandLineOption json_option(u"json"_s, u"print one JSON object instead of text"_s);
    parser.addOption(json_option);
    const QCommandLineOption csv_option(u"csv"_s, u"print the results as CSV (analyze)"_s);
    parser.addOption(csv_option);
    const QCommandLineOption hl7_option(u"hl7"_s,
                                        u"print the results as HL7 v2.5 messages (analyze)"_s);
    parser.addOption(hl7_option);
    const QCommandLineOption check_option(u"check"_s, u"check every entry (journal)"_s);
    parser.addOption(check_option);
    const QCommandLineOption operator_option(u"operator"_s, u"operator's name (report)"_s,
                                             u"NAME"_s);
    const QCommandLineOption date_option(u"date"_s, u"date of the study, YYYY-MM-DD (report)"_s,
                                         u"DATE"_s);
    const QCommandLineOption all_option(u"all"_s, u"all samples in one table (report)"_s);
    const QCommandLineOption by_sample_option(u"by-sample"_s, u"one page per sample (report)"_s);
    // Two names for one option, so either -o or --output sets it. The PDF of qc-history has an
    // option of its own, --pdf.
    const QCommandLineOption output_option(
        {u"o"_s, u"output"_s}, u"the PDF to write (report, verify-installation)"_s, u"OUT.pdf"_s);
    const QCommandLineOption run_option(
        u"run"_s, u"the run of an RDML file that holds several (analyze, report)"_s,
        u"N|EXPERIMENT/RUN"_s);
    parser.addOptions(
        {operator_option, date_option, all_option, by_sample_option, output_option, run_option});
    const QCommandLineOption lot_option(u"lot"_s, u"the kit lot (qc-history)"_s, u"N"_s);
    const QCommandLineOption from_option(u"from"_s, u"first day, YYYY-MM-DD (qc-history)"_s,
                                         u"DATE"_s);
    const QCommandLineOption to_option(u"to"_s, u"last day, YYYY-MM-DD (qc-history)"_s, u"DATE"_s);
    const QCommandLineOption pdf_option(u"pdf"_s, u"the report to write (qc-history)"_s,
                                        u"OUT.pdf"_s);
    parser.addOptions({lot_option, from_option, to_option, pdf_option});

    // parse() only reports, whereas process() would print and end the program by itself, past the
    // exit code and the console handling used here.
    if (!parser.parse(QCoreApplication::arguments())) {
        return usage_error(parser, parser.errorText());
    }
    // Help and version are answered before a command is asked for, so they work alone.
    if (parser.isSet(u"help"_s)) {
        kt::ConsoleText(stdout) << parser.helpText();
        return 0;
    }
    if (parser.isSet(u"version"_s)) {
        kt::ConsoleText(stdout) << PROGRAM_NAME << u' ' << QCoreApplication::applicationVersion()
                                << u'\n';
        return 0;
    }

    // The files in the spelling that Qt's file classes take (Windows' \\?\ form made plain).
    QStringList args = parser.positionalArguments();
    if (args.size() == 2) {
        args[1] = kt::toolkit_path(args[1]);
    }
    if (args.isEmpty()) {
        return usage_error(parser, u"A command is required."_s);
    }
    const QString command = args.first();
    if (command == u"analyze") {
        // The command itself is args[0], so one FILE makes a size of 2.
        if (args.size() != 2) {
            return usage_error(parser, u"analyze takes exactly one FILE."_s);
        }
        // Unlike qc-history, analyze may go without a form: a sum of 0 is allowed and means text.
        if (int(parser.isSet(json_option)) + int(parser.isSet(csv_option)) +
                int(parser.isSet(hl7_option)) >
            1) {
            return usage_error(parser, u"analyze takes one of --json, --csv and --hl7."_s);
        }
        // Settled before the load, so a file that still needs a choice ends here with its exit
        // code and is neither analysed nor journaled by analyze.
        const kt::RunChoiceOutcome choice =
            check_run_choice(parser, args[1], parser.value(run_option));
        if (choice.exit_code) {
            return *choice.exit_code;
        }
        // At most one of the three is set by now, so the order of the tests does not matter.
        return analyze(args[1],
                       parser.isSet(json_option)  ? AnalyzeOutput::json
                       : parser.isSet(csv_option) ? AnalyzeOutput::csv
                       : parser.isSet(hl7_option) ? AnalyzeOutput::hl7
                                                  : AnalyzeOutput::text,
                       choice.selection);
    }
    if (command == u"report") {
        if (args.size() != 2) {
            return usage_error(parser, u"report takes exactly one FILE."_s);
        }
        // Equal means that both were given or neither, and in both cases the kind of report is
        // open.
        if (parser.isSet(all_option) == parser.isSet(by_sample_option)) {
            return usage_error(parser, u"report needs exactly one of --all and --by-sample."_s);
        }
        // Tests only that the options were given; their values go on to run_report as typed.
        if (!parser.isSet(operator_option) || !parser.isSet(date_option) ||
            !parser.isSet(output_option)) {
            return usage_error(parser, u"report needs --operator, --date and -o."_s);
        }
        const kt::RunChoiceOutcome choice =
            check_run_choice(parser, args[1], parser.value(run_option));
        if (choice.exit_code) {
            return *choice.exit_code;
        }
        // Exactly one kind is set by now, so the absence of --by-sample means --all.
        return kt::run_report({args[1], parser.value(operator_option), parser.value(date_option),
                               parser.isSet(by_sample_option) ? kt::ReportKind::by_sample
                                                              : kt::ReportKind::all_samples,
                               kt::toolkit_path(parser.value(output_option)), choice.selection});
    }
    // This branch and the next have to stand before the plain `journal` branch, which refuses
    // further arguments: `journal lot 123` would end there as a usage error.
    if (command == u"journal" && args.size() >= 2 && args[1] == u"lot") {
        if (args.size() != 3) {
            return usage_error(parser, u"journal lot takes exactly one NUMBER."_s);
        }
        return kt::run_journal_lot(args[2]);
    }
    // Dropping the first two words leaves the lot, quantity, mean and SD. Their number is not
    // checked here but left to the callee.
    if (command == u"journal" && args.size() >= 2 && args[1] == u"limits") {
        return kt::run_journal_limits(args.mid(2));
    }
    // What follows the command is the list of journals, empty when none is named. The braces fill
    // QcHistoryOptions by position, and since its fields share one type, a swapped pair would
    // still compile.
    if (command == u"qc-history") {
        return qc_history(
            parser, args.mid(1),
            {lot_option, from_option, to_option, json_option, csv_option, pdf_option});
    }
    // The subcommands are gone by now, so any second word is a mistake.
    if (command == u"journal") {
        if (args.size() != 1) {
            return usage_error(parser, u"journal takes no FILE."_s);
        }
        // Neither option is fine and gives the table; both together would ask for two outputs at
        // once.
        if (parser.isSet(json_option) && parser.isSet(check_option)) {
            return usage_error(parser, u"journal takes one of --json and --check."_s);
        }
        return kt::run_journal(parser.isSet(check_option)  ? kt::JournalOutput::check
                               : parser.isSet(json_option) ? kt::JournalOutput::json
                                                           : kt::JournalOutput::table);
    }
    if (command == u"verify-installation") {
        if (args.size() != 1) {
            return usage_error(parser, u"verify-installation takes no FILE."_s);
        }
        // Without -o the value is empty, for which the help text promises the documents folder.
        return kt::run_verify_installation(parser.value(output_option));
    }
    if (command == u"verify") {
        if (args.size() != 2 && args.size() != 3) {
            return usage_error(parser, u"verify takes PROTOCOL.pdf and, optionally, EXPORT."_s);
        }
        // With two arguments an empty path stands for no export, and only the protocol is
        // verified.
        return kt::run_verify(args[1], args.size() == 3 ? kt::toolkit_path(args[2]) : QString());
    }
    // Reached only when no branch above took the command, as each of them returns.
    return usage_error(parser, u"Unknown command: "_s + command);
}

int main(int argc, char* argv[]) {
    // Comes before the try block, so that messages printed by the handler below use the same
    // console setup.
    kt::use_utf8_console();
    try {
        return run_tool(argc, argv);
    } catch (...) {
        // Out of memory, or any other failure while listing, loading or writing the summary,
        // ends as a failed read of the file: never as an abort.
        kt::StatusPanes panes;
        // Uses panes of its own, because those of the failed command went when the stack was
        // unwound. The message is written into them first and then printed from both, so it reads
        // as the analysis itself would put it.
        kt::output_error_message(panes, {.error = kt::DATAFILE_LOAD_ERROR});
        kt::write_output(stderr, (panes.samples + panes.qc).toUtf8());
        return 1;
    }
}
