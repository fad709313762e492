// reference_protocols OUT.json: the laid-out content of both protocols of every successful
// case of the built-in reference set, as this build composes it. resources/reference/
// derive_expected.py takes it into cases.json as values taken from a reviewed build's output.
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "report/report_fonts.h"
#include "verification/reference_run.h"

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    const std::optional<kt::ReferenceSet> set = kt::builtin_reference_set();
    if (argc != 2 || !set || !kt::register_report_fonts()) {
        return 2;
    }
    QJsonObject out;
    for (const kt::ReferenceCase& reference : set->cases) {
        const kt::ReferenceObtained obtained = kt::run_reference_case(*set, reference);
        if (obtained.all_samples.refusal || obtained.by_sample.refusal) {
            continue;
        }
        out.insert(reference.id,
                   QJsonObject{{QStringLiteral("all"),
                                QJsonArray::fromStringList(obtained.all_samples.lines)},
                               {QStringLiteral("by_sample"),
                                QJsonArray::fromStringList(obtained.by_sample.lines)}});
    }
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly)) {
        return 1;
    }
    file.write(QJsonDocument(out).toJson(QJsonDocument::Indented));
    return 0;
}
