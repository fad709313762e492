#include "support/test_support.h"

#include <QFile>
#include <QFileInfo>

namespace kt::test {

// Absolute in the system's own form: on Windows the source folder's path gains its drive, as
// every path the program records does.
QString fixture_path(const QString& name) {
    return QFileInfo(QStringLiteral(KT_TEST_DATA_DIR) + u'/' + name).absoluteFilePath();
}

QString example_path(const QString& name) {
    return QFileInfo(QStringLiteral(KT_EXAMPLES_DIR) + u'/' + name).absoluteFilePath();
}

QString write_file(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(bytes);
    }
    return path;
}

}  // namespace kt::test
