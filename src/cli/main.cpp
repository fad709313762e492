// kestrin-tolvane-cli: the analysis of the desktop program, run from a terminal or a script.
//
//   kestrin-tolvane-cli analyze FILE [--json]
//   kestrin-tolvane-cli --help | --version

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>

#include "pipeline.h"
#include "result_codes.h"
#include "run_summary.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int EXIT_USAGE = 2;

int usage_error(const QCommandLineParser& parser, const QString& message) {
    QTextStream err(stderr);
    err << message << u'\n' << parser.helpText();
    return EXIT_USAGE;
}

int analyze(const QString& file, bool json) {
    kt::RunModel model;
    kt::StatusPanes panes;
    kt::load_file(model, panes, file);
    const QByteArray out =
        json ? kt::run_summary_json(model, panes, file) : kt::run_summary_text(model, panes);
    std::fwrite(out.constData(), 1, static_cast<size_t>(out.size()), stdout);
    return model.LAST_ERROR == kt::SUCCESS ? 0 : 1;
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(u"kestrin-tolvane-cli"_s);
    QCoreApplication::setApplicationVersion(u"1.0"_s);

    QCommandLineParser parser;
    parser.setApplicationDescription(
        u"Analyses a real-time PCR export (ABI 7500, CFX 96 or Russian CFX 96 layout) exactly "
        u"as the desktop program does.\n\n"
        u"Commands:\n"
        u"  analyze FILE [--json]   run the analysis; exit 0 when every stage passed, 1 otherwise"_s);
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(u"command"_s, u"analyze"_s);
    parser.addPositionalArgument(u"FILE"_s, u"the exported results table"_s);
    const QCommandLineOption json_option(u"json"_s, u"print one JSON object instead of text"_s);
    parser.addOption(json_option);

    if (!parser.parse(QCoreApplication::arguments())) {
        return usage_error(parser, parser.errorText());
    }
    if (parser.isSet(u"help"_s)) {
        QTextStream(stdout) << parser.helpText();
        return 0;
    }
    if (parser.isSet(u"version"_s)) {
        QTextStream(stdout) << QCoreApplication::applicationName() << u' '
                            << QCoreApplication::applicationVersion() << u'\n';
        return 0;
    }

    const QStringList args = parser.positionalArguments();
    if (args.isEmpty()) {
        return usage_error(parser, u"A command is required."_s);
    }
    const QString command = args.first();
    if (command == u"analyze") {
        if (args.size() != 2) {
            return usage_error(parser, u"analyze takes exactly one FILE."_s);
        }
        return analyze(args[1], parser.isSet(json_option));
    }
    return usage_error(parser, u"Unknown command: "_s + command);
}
