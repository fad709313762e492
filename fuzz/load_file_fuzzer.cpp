// Feeds arbitrary bytes through load_file, once under a .txt name (tab-delimited) and once
// under a .csv name (comma-delimited), each on a fresh run model.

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

void load_as(const QString& name, const uint8_t* data, size_t size) {
    const QString path = work_dir().filePath(name);
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            return;
        }
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    kt::RunModel model;
    kt::StatusPanes panes;
    kt::load_file(model, panes, path);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    load_as(QStringLiteral("input.txt"), data, size);
    load_as(QStringLiteral("input.csv"), data, size);
    return 0;
}
