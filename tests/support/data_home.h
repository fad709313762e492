#pragma once
// Points the program's data folder (where the journal is kept) at a test's own folder.

#include <QString>
#include <QtGlobal>

#include "results/journal.h"

namespace kt::test {

// The environment variable that names the user's data folder: XDG_DATA_HOME on Linux,
// APPDATA on Windows.
#ifdef _WIN32
inline constexpr char DATA_HOME_VARIABLE[] = "APPDATA";
#else
inline constexpr char DATA_HOME_VARIABLE[] = "XDG_DATA_HOME";
#endif

// Points the data folder at `folder` for the life of the object; the tool started by a test
// inherits it.
class DataHome {
  public:
    explicit DataHome(const QString& folder)
        : had_(qEnvironmentVariableIsSet(DATA_HOME_VARIABLE)),
          saved_(qEnvironmentVariable(DATA_HOME_VARIABLE)) {
        set_program_identity();
        qputenv(DATA_HOME_VARIABLE, folder.toUtf8());
    }
    ~DataHome() {
        if (had_) {
            qputenv(DATA_HOME_VARIABLE, saved_.toUtf8());
        } else {
            qunsetenv(DATA_HOME_VARIABLE);
        }
    }
    DataHome(const DataHome&) = delete;
    DataHome& operator=(const DataHome&) = delete;

  private:
    bool had_;
    QString saved_;
};

}  // namespace kt::test
