// Feeds arbitrary bytes through load_file under an .rdml name: the container (ZIP archive or
// plain XML), the streaming XML reader, the run choice and the row checks, on a fresh run
// model each time, with the curves kept. A second pass asks for a run by name.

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
    for (const QString& run : {QString(), QStringLiteral("Exp1/Run2")}) {
        kt::RunModel model;
        kt::StatusPanes panes;
        kt::RunCurves curves;
        kt::load_file(model, panes, path, {}, {.rdml_run = run, .curves = &curves});
    }
    return 0;
}
