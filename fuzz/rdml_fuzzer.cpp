// Feeds arbitrary bytes through load_file under an .rdml name: the container (ZIP archive or
// plain XML), the streaming XML reader, the run choice and the row checks, on a fresh run
// model each time, with the curves kept. A second pass takes the file's last choice.

#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

#include "analysis/pipeline.h"

namespace {

const QTemporaryDir& work_dir() {
    static const QTemporaryDir dir;
    return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString path = work_dir().filePath(QStringLiteral("input.rdml"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            return 0;
        }
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    // The load without a choice, then with the last choice the file offers (the second run,
    // or all channels of a plate), as the window and the tool pass it.
    std::optional<kt::RdmlSelection> last;
    if (const std::optional<QList<kt::RdmlRunId>> runs = kt::rdml_runs(path)) {
        const QList<kt::RdmlChoice> choices = kt::rdml_choices(*runs);
        if (!choices.isEmpty()) {
            last = kt::RdmlSelection{.runs = *runs, .choice = choices.last()};
        }
    }
    for (const std::optional<kt::RdmlSelection>& selection :
         {std::optional<kt::RdmlSelection>(), last}) {
        kt::RunModel model;
        kt::StatusPanes panes;
        kt::RunCurves curves;
        kt::load_file(model, panes, path, {}, {.rdml = selection, .curves = &curves});
    }
    return 0;
}
