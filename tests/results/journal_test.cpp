/*
 * Checks the entries that record a load or a protocol, and the append that puts them on disk as
 * one JSON object per line. A run is loaded into a RunModel, load_entry or protocol_entry turns it
 * into a JSON object, and append_journal writes that object under the data folder and answers with
 * nothing on success or with a reason as text. A DataHome has to be in place before the journal is
 * touched, since the journal's path follows it. Tests that ask only about an entry's fields stop
 * at the object and append nothing.
 */
#include "results/journal.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include "analysis/pipeline.h"
#include "support/data_home.h"
#include "support/test_support.h"
#include "version/version.h"

using namespace Qt::StringLiterals;

namespace kt {
namespace {

using test::DataHome;

// Splitting at the line ends leaves an empty piece after the last one, which is skipped. A line
// that is not a JSON object still adds an empty object, so it counts towards the size and then
// fails the field checks. If the file cannot be opened the list comes back empty.
QList<QJsonObject> journal_lines() {
    QFile file(journal_path());
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << journal_path().toStdString();
    QList<QJsonObject> out;
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (!line.isEmpty()) {
            out.append(QJsonDocument::fromJson(line).object());
        }
    }
    return out;
}

// Hashes the file's bytes afresh, as lowercase hex, so the digests in the model and the entries
// are compared with one worked out apart from them.
QString sha256_of(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QString::fromLatin1(
        QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex());
}

// Verifies: REQ-JOUR-001, REQ-PLAT-004
TEST(Journal, LoadsAndProtocolsAreAppendedAsJsonLines) {
    QTemporaryDir home;
    // Declared after the folder, so it is destroyed before the folder is removed.
    const DataHome data_home(home.path());
    EXPECT_EQ(journal_path(), home.path() + u"/Kestrin Tolvane/journal.jsonl"_s);

    const QString file = test::fixture_path(u"ui/two_samples_abi7500.txt"_s);
    RunModel model;
    StatusPanes panes;
    load_file(model, panes, file);
    EXPECT_EQ(model.export_sha256, sha256_of(file));
    ASSERT_EQ(append_journal(load_entry(model, file)), std::nullopt);

    // The entry holds the digest of the bytes written, not of a file put in their place.
    const QByteArray written = "%PDF-1.4 stand-in";
    const QString pdf = test::write_file(home, u"protocol.pdf"_s, "%PDF-1.4 put in its place");
    ASSERT_EQ(append_journal(protocol_entry(model, u"by-sample"_s, pdf, written, u"Иванова"_s,
                                            u"2026-12-16"_s)),
              std::nullopt);

    const QList<QJsonObject> lines = journal_lines();
    ASSERT_EQ(lines.size(), 2);
    const QJsonObject load = lines[0];
    EXPECT_EQ(load[u"event"_s].toString(), u"load"_s);
    EXPECT_EQ(load[u"path"_s].toString(), file);
    EXPECT_EQ(load[u"sha256"_s].toString(), sha256_of(file));
    // The default of -7 keeps a missing or non-numeric field from passing as 0, the value expected
    // here.
    EXPECT_EQ(load[u"last_error"_s].toInt(-7), 0);
    EXPECT_EQ(load[u"version"_s].toString(), u"1.0"_s);
    EXPECT_EQ(load[u"build"_s].toString(), build_id());
    EXPECT_TRUE(QDateTime::fromString(load[u"time"_s].toString(), Qt::ISODateWithMs).isValid());
    // Checked apart from the parse, which would also accept a time with no offset.
    EXPECT_TRUE(load[u"time"_s].toString().endsWith(u'Z'));

    const QJsonObject protocol = lines[1];
    EXPECT_EQ(protocol[u"event"_s].toString(), u"protocol"_s);
    EXPECT_EQ(protocol[u"kind"_s].toString(), u"by-sample"_s);
    EXPECT_EQ(protocol[u"path"_s].toString(), pdf);
    EXPECT_EQ(protocol[u"operator"_s].toString(), u"Иванова"_s);
    EXPECT_EQ(protocol[u"date"_s].toString(), u"2026-12-16"_s);
    // In a protocol entry this is still the digest of the loaded export; the PDF has its own
    // field.
    EXPECT_EQ(protocol[u"sha256"_s].toString(), sha256_of(file));
    EXPECT_EQ(
        protocol[u"pdf_sha256"_s].toString(),
        QString::fromLatin1(QCryptographicHash::hash(written, QCryptographicHash::Sha256).toHex()));
    EXPECT_FALSE(protocol[u"file_identity"_s].toString().isEmpty());
}

// Verifies: REQ-JOUR-001
TEST(Journal, AFailedReadHasNoDigest) {
    QTemporaryDir home;
    const DataHome data_home(home.path());
    RunModel model;
    StatusPanes panes;
    const QString missing = home.filePath(u"missing.txt"_s);
    load_file(model, panes, missing);
    const QJsonObject entry = load_entry(model, missing);
    EXPECT_EQ(entry[u"path"_s].toString(), missing);
    // The key must be there with a JSON null: a missing key reads as undefined, for which isNull()
    // is false.
    EXPECT_TRUE(entry[u"sha256"_s].isNull());
    EXPECT_EQ(entry[u"last_error"_s].toInt(), -1);
}

// What the file kept out of the analysis is on record beside the load, never in a pane only.
// Verifies: REQ-JOUR-001
TEST(Journal, TheLoadListsTheDataTheFileExcluded) {
    RunModel model;
    // With nothing excluded the key is left out altogether, not written as an empty array.
    EXPECT_FALSE(load_entry(model, u"x.rdml"_s).contains(u"excluded"_s));
    // The second item has a null sample and a null reason; both must come out as empty strings,
    // not as JSON nulls.
    model.excluded_data = {{u"B1"_s, u"NTC"_s, u"O"_s, u"contaminated"_s},
                           {u"B2"_s, QString(), u"IPC"_s, QString()}};
    const QJsonArray excluded = load_entry(model, u"x.rdml"_s)[u"excluded"_s].toArray();
    ASSERT_EQ(excluded.size(), 2);
    EXPECT_EQ(excluded[0].toObject(), (QJsonObject{{u"well"_s, u"B1"_s},
                                                   {u"sample"_s, u"NTC"_s},
                                                   {u"target"_s, u"O"_s},
                                                   {u"reason"_s, u"contaminated"_s}}));
    EXPECT_EQ(excluded[1].toObject(), (QJsonObject{{u"well"_s, u"B2"_s},
                                                   {u"sample"_s, u""_s},
                                                   {u"target"_s, u"IPC"_s},
                                                   {u"reason"_s, u""_s}}));
}

// Verifies: REQ-JOUR-002
TEST(Journal, AnUnwritableFolderIsReportedNotThrown) {
    QTemporaryDir home;
    // A regular file where the data folder should be: no folder can be made under it,
    // whoever runs the test.
    const QString blocker = test::write_file(home, u"not-a-folder"_s, "x");
    const DataHome data_home(blocker + u"/data"_s);
    const std::optional<QString> reason = append_journal(load_entry(RunModel{}, u"x.txt"_s));
    // Stops the test here when there is no reason, because the lines below dereference it.
    ASSERT_TRUE(reason.has_value());
    EXPECT_FALSE(reason->isEmpty());
    EXPECT_TRUE(journal_warning(*reason).startsWith(u"Журнал не записан"_s));
}

}  // namespace
}  // namespace kt
