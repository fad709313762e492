#pragma once
// Points the program's data folder (where the journal is kept) at a test's own folder.

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include "results/journal.h"

namespace kt::test {

// Points the data folder at `folder` for the life of the object.
class DataHome {
  public:
    explicit DataHome(const QString& folder) : saved_(qgetenv("XDG_DATA_HOME")) {
        set_program_identity();
        qputenv("XDG_DATA_HOME", folder.toLocal8Bit());
    }
    ~DataHome() { qputenv("XDG_DATA_HOME", saved_); }
    DataHome(const DataHome&) = delete;
    DataHome& operator=(const DataHome&) = delete;

  private:
    QByteArray saved_;
};

}  // namespace kt::test
