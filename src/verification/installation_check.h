#pragma once
// The installation check: every case of the reference set through the real pipeline and both
// protocol writers, compared with its expected values; the record of it as a Russian A4 PDF;
// one journal entry for the record. Both front ends run it.

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

#include "verification/installation_facts.h"
#include "verification/reference_run.h"
#include "verification/reference_set.h"

namespace kt {

struct CheckedCase {
    QString id;
    QString checks;
    ReferenceVerdict verdict;
};

struct InstallationCheck {
    bool passed = false;
    QList<CheckedCase> cases;
    double seconds = 0;  // how long the cases took
    InstallationFacts facts;
};

// Runs the cases of `set`; the built-in set when none is given. A set that cannot be read
// fails the check as a case of its own. Writes nothing and journals nothing.
InstallationCheck check_installation(const std::optional<ReferenceSet>& set = std::nullopt);

// "ПРОЙДЕНА" / "НЕ ПРОЙДЕНА" with the counts, for the window and the terminal.
QString check_verdict_text(const InstallationCheck& check);

// The record: a Russian A4 PDF (needs a QGuiApplication and the report faces).
QByteArray installation_record_pdf(const InstallationCheck& check);

// Where the record goes when the user names no file: the user's documents folder, with the
// date and time in the name, so that no earlier record is replaced. Empty when the system
// names no documents folder.
QString default_record_path(const QDateTime& now);

struct RecordOutcome {
    std::optional<QString> failure;          // why the record was not written, in Russian
    std::optional<QString> journal_failure;  // why its journal entry was not written
};

// Writes the record to `path` (replacing a file there only once it is whole; never the
// journal, nor anything that is no regular file), then journals one "verification" entry
// with its SHA-256.
RecordOutcome save_installation_record(const InstallationCheck& check, const QString& path);

}  // namespace kt
