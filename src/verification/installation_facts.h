#pragma once
// What the record of an installation check says about the installation it ran on: the
// program's build, the libraries it runs with, the system, the account, the time and the
// digests of the executables.

#include <QList>
#include <QString>
#include <utility>

namespace kt {

using NamedTexts = QList<std::pair<QString, QString>>;

struct InstallationFacts {
    QString program;       // version and build
    QString compiler;      // the compiler the build was made with
    NamedTexts libraries;  // library -> its version, at run time or as built (said which)
    QString system;
    QString computer;
    QString account;
    QString time;            // local date and time with the UTC offset
    NamedTexts executables;  // path -> SHA-256, or why there is none
};

InstallationFacts installation_facts();

}  // namespace kt
