// The platform layer: what a path names, which file it is, and reading it byte for byte,
// on whichever system the tests run.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <filesystem>

#include "platform/device_names.h"
#include "platform/file_identity.h"
#include "platform/readable_file.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

using namespace Qt::StringLiterals;

namespace kt {
namespace {

std::filesystem::path fs_path(const QString& path) {
    return std::filesystem::path(path.toStdU16String());
}

QString write_file(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
    return path;
}

// Verifies: REQ-PLAT-001, REQ-PLAT-002
TEST(WindowsDeviceNames, DevicesWhateverTheFolderOrExtension) {
    struct Case {
        QString path;
        bool device;
    };
    const Case cases[] = {
        {u"NUL"_s, true},
        {u"nul.pdf"_s, true},
        {u"C:\\Users\\lab\\Nul .csv"_s, true},
        {u"C:/protocols/con.txt"_s, true},
        {u"C:nul"_s, true},
        {u"COM1"_s, true},
        {u"lpt9.pdf"_s, true},
        {u"COM\u00B9"_s, true},
        {u"conin$"_s, true},
        {u"\\\\.\\PhysicalDrive0"_s, true},
        {u"//./pipe/x"_s, true},
        {u"\\\\?\\GLOBALROOT\\Device\\Null"_s, true},
        {u"nul:"_s, true},
        // Ordinary files, some of them close to a device's name.
        {u"\\\\?\\C:\\data\\run.txt"_s, false},
        {u"\\\\?\\UNC\\server\\share\\run.txt"_s, false},
        {u"C:\\data\\null.txt"_s, false},
        {u"console.csv"_s, false},
        {u"COM10"_s, false},
        {u"COM0"_s, false},
        {u"nul\\run.txt"_s, false},
        {u"/home/lab/данные.csv"_s, false},
        {u"run.rdml"_s, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(is_windows_device_path(c.path), c.device) << c.path.toStdString();
    }
}

// Verifies: REQ-PLAT-001, REQ-PLAT-002
TEST(PathKind, RegularFolderMissingAndDevice) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = write_file(dir.filePath(u"run.txt"_s), "x");
    EXPECT_EQ(path_kind(file), PathKind::regular);
    EXPECT_EQ(path_kind(dir.path()), PathKind::directory);
    EXPECT_EQ(path_kind(dir.filePath(u"absent.txt"_s)), PathKind::missing);
    EXPECT_EQ(path_kind(QString()), PathKind::missing);
#ifdef _WIN32
    EXPECT_EQ(path_kind(u"NUL"_s), PathKind::other);
    EXPECT_EQ(path_kind(dir.filePath(u"nul.pdf"_s)), PathKind::other);
    EXPECT_EQ(path_kind(u"CON"_s), PathKind::other);
#else
    EXPECT_EQ(path_kind(u"/dev/null"_s), PathKind::other);
    const QString fifo = dir.filePath(u"fifo"_s);
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_EQ(path_kind(fifo), PathKind::other);
#endif
}

// Verifies: REQ-PLAT-001, REQ-PLAT-002
TEST(FileIdentity, SameFileThroughEveryNameOtherFilesDiffer) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = write_file(dir.filePath(u"Müller_данные.csv"_s), "a");
    const QString other = write_file(dir.filePath(u"other.csv"_s), "a");
    const QString hard_link = dir.filePath(u"ссылка.csv"_s);
    std::filesystem::create_hard_link(fs_path(file), fs_path(hard_link));

    const std::optional<FileIdentity> id = file_identity(file);
    ASSERT_TRUE(id);
    EXPECT_EQ(file_identity(hard_link), id);
    EXPECT_EQ(file_identity(QDir(dir.path()).filePath(u"./Müller_данные.csv"_s)), id);
    EXPECT_NE(file_identity(other), id);
    EXPECT_FALSE(file_identity(dir.filePath(u"absent.csv"_s)));
#ifndef _WIN32
    // Symbolic links need a privilege on Windows that a test cannot count on.
    const QString symlink = dir.filePath(u"symlink.csv"_s);
    std::filesystem::create_symlink(fs_path(file), fs_path(symlink));
    EXPECT_EQ(file_identity(symlink), id);
#endif
}

// Verifies: REQ-PLAT-001, REQ-PLAT-002
TEST(ReadableFile, ReadsEveryByteOfAUnicodeName) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // CR LF, a lone LF, 0x1A (the old end-of-file mark) and a NUL all come back as written.
    const QByteArray bytes = QByteArray("Well\tSample\r\nA1\tS\x1A\n", 20) + QByteArray(1, '\0');
    const QString path = write_file(dir.filePath(u"Müller_данные.csv"_s), bytes);
    std::optional<ReadableFile> file = ReadableFile::open(path);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->size(), bytes.size());
    EXPECT_EQ(file->identity(), file_identity(path));
    QByteArray read(64, '\0');
    const qint64 n = file->read(read.data(), read.size());
    ASSERT_EQ(n, bytes.size());
    EXPECT_EQ(read.left(n), bytes);
    EXPECT_EQ(file->read(read.data(), read.size()), 0);
}

// Verifies: REQ-PLAT-001, REQ-PLAT-002
TEST(ReadableFile, RefusesWhatIsNoRegularFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    EXPECT_FALSE(ReadableFile::open(dir.path()));
    EXPECT_FALSE(ReadableFile::open(dir.filePath(u"absent.txt"_s)));
#ifdef _WIN32
    EXPECT_FALSE(ReadableFile::open(u"NUL"_s));
    EXPECT_FALSE(ReadableFile::open(u"CON"_s));
    EXPECT_FALSE(ReadableFile::open(dir.filePath(u"com1.txt"_s)));
#else
    EXPECT_FALSE(ReadableFile::open(u"/dev/zero"_s));
    // A FIFO without a writer: refused at once, never waited on.
    const QString fifo = dir.filePath(u"fifo"_s);
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_FALSE(ReadableFile::open(fifo));
#endif
}

}  // namespace
}  // namespace kt
