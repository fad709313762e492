#pragma once
// Shared helpers for the tests: fixture paths and temporary files.

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace kt::test {

// Path of a committed fixture under tests/data.
QString fixture_path(const QString& name);
// Path of a file under examples/.
QString example_path(const QString& name);

// Writes `bytes` to `dir`/`name` and returns the path.
QString write_file(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes);

}  // namespace kt::test
