#include "support/test_support.h"

#include <QFile>

namespace kt::test {

QString fixture_path(const QString& name) {
    return QStringLiteral(KT_TEST_DATA_DIR) + u'/' + name;
}

QString example_path(const QString& name) {
    return QStringLiteral(KT_EXAMPLES_DIR) + u'/' + name;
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
