// The platform layer: what a path names, which file it is, and reading it byte for byte,
// on whichever system the tests run.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <filesystem>

#include "platform/console.h"
#include "platform/device_names.h"
#include "platform/file_identity.h"
#include "platform/path_spelling.h"
#include "platform/readable_file.h"
#include "platform/write_failure.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <sys/stat.h>
#endif

using namespace Qt::StringLiterals;

namespace kt {
namespace {

// The char16_t string tells filesystem::path that the text is UTF-16. A narrow string would be
// read in the system's own encoding, which on Windows may not hold the Cyrillic names used here.
std::filesystem::path fs_path(const QString& path) {
    return std::filesystem::path(path.toStdU16String());
}

QString write_file(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // EXPECT, not ASSERT: the fatal form returns without a value, which a function returning
    // QString does not allow. The QFile closes the file when it goes out of scope, so the caller
    // gets a path whose bytes are written and which is no longer held open here.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
    return path;
}

// A folder under `base` whose path is longer than `length` characters, each name well under
// any file system's limit.
QString long_folder(const QString& base, qsizetype length) {
    QString path = base;
    // Each round adds a name of 48 characters and a slash while the number has one digit. From a
    // base of 20 characters and a length of 300 the path grows to 69, 118, 167, 216, 265 and 314,
    // where the loop ends after six rounds.
    for (int n = 0; path.size() <= length; ++n) {
        path += u"/папка_%1_"_s.arg(n) + QString(40, u'x');
    }
    EXPECT_TRUE(QDir().mkpath(path)) << path.toStdString();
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
    // A FIFO is neither a regular file nor a folder. Opening one for reading normally waits for a
    // writer, so path_kind has to learn its kind without such an open.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_EQ(path_kind(fifo), PathKind::other);
#endif
}

// Verifies: REQ-PLAT-001, REQ-PLAT-002
TEST(FileIdentity, SameFileThroughEveryNameOtherFilesDiffer) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = write_file(dir.filePath(u"Müller_данные.csv"_s), "a");
    // Both files hold the same single byte, so neither content nor size can tell them apart.
    const QString other = write_file(dir.filePath(u"other.csv"_s), "a");
    const QString hard_link = dir.filePath(u"ссылка.csv"_s);
    std::filesystem::create_hard_link(fs_path(file), fs_path(hard_link));

    const std::optional<FileIdentity> id = file_identity(file);
    ASSERT_TRUE(id);
    // A hard link is a second name for the same file, and a ./ in the path is only another
    // spelling, so both must give the identity found through the first name.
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
TEST(FileIdentity, AVolumeWithoutSerialNumberTellsFilesApartByTheirFinalPath) {
#ifndef _WIN32
    GTEST_SKIP() << "volume serial numbers are Windows'";
#else
    // Wine's drive Z: is the Unix root, and its disks report serial number 0. The roots of
    // /dev/shm and /proc are file 1 of two different file systems.
    const QString shm = u"Z:/dev/shm"_s;
    const QString proc = u"Z:/proc"_s;
    if (path_kind(shm) != PathKind::directory || path_kind(proc) != PathKind::directory) {
        GTEST_SKIP() << "no Unix root at Z: (not under Wine)";
    }
    const std::optional<FileIdentity> a = file_identity(shm);
    const std::optional<FileIdentity> b = file_identity(proc);
    ASSERT_TRUE(a && b);
    if (a->device != 0) {
        GTEST_SKIP() << "this Z: reports a serial number";
    }
    // With serial number 0 and file number 1 on both sides, those two numbers alone would make the
    // roots equal; the final path has to part them.
    EXPECT_NE(a, b);
    // Spelling must not split one folder in two: backslashes, a dot, a trailing slash, a small
    // drive letter and a parent step all lead to the same identity.
    EXPECT_EQ(file_identity(u"Z:\\dev\\.\\shm\\"_s), a);
    EXPECT_EQ(file_identity(u"z:/DEV/../dev/shm"_s), a);
#endif
}

// Verifies: REQ-PLAT-001, REQ-PLAT-002
TEST(FileIdentity, PathsOverTheOldLimitOf260Characters) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = long_folder(dir.path(), 300);
    const QString file = write_file(folder + u"/run.txt"_s, "long");
    const QString other = write_file(folder + u"/other.txt"_s, "long");
    // Makes sure the path is really past the limit; otherwise the checks below would prove nothing
    // about long paths.
    ASSERT_GT(file.size(), 300);
    EXPECT_EQ(path_kind(file), PathKind::regular);
    EXPECT_EQ(path_kind(folder), PathKind::directory);
    const std::optional<FileIdentity> id = file_identity(file);
    ASSERT_TRUE(id);
    EXPECT_NE(file_identity(other), id);
    EXPECT_EQ(file_identity(folder + u"/./run.txt"_s), id);
    std::optional<ReadableFile> read = ReadableFile::open(file);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->identity(), id);
    EXPECT_EQ(read->size(), 4);
}

#ifdef _WIN32
// Verifies: REQ-PLAT-001, REQ-PROT-005
TEST(HeldOpenElsewhere, WhateverTheHolderLetsOthersDo) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = write_file(dir.filePath(u"протокол.pdf"_s), "%PDF-");
    EXPECT_FALSE(held_open_elsewhere(file));
    const std::wstring native = QDir::toNativeSeparators(file).toStdWString();
    // Six holders: three sharing modes by two access rights. With share 0 another open fails, but
    // with all three sharing flags a plain shared open succeeds, so that alone could not tell that
    // the file is held.
    for (const DWORD share : {DWORD{0}, DWORD{FILE_SHARE_READ},
                              DWORD{FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE}}) {
        for (const DWORD access : {DWORD{GENERIC_READ}, DWORD{GENERIC_READ | GENERIC_WRITE}}) {
            const HANDLE holder = ::CreateFileW(native.c_str(), access, share, nullptr,
                                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
            ASSERT_NE(holder, INVALID_HANDLE_VALUE);
            EXPECT_TRUE(held_open_elsewhere(file)) << "share " << share << " access " << access;
            ::CloseHandle(holder);
        }
    }
    // The last holder is closed by now, so the answer must change back. A file that does not exist
    // counts as not held.
    EXPECT_FALSE(held_open_elsewhere(file));
    EXPECT_FALSE(held_open_elsewhere(dir.filePath(u"absent.pdf"_s)));
}

// Verifies: REQ-PLAT-002
TEST(ReadableFile, AFileHeldWithoutSharingIsInUse) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = write_file(dir.filePath(u"run.txt"_s), "x");
    const HANDLE holder =
        ::CreateFileW(QDir::toNativeSeparators(file).toStdWString().c_str(), GENERIC_READ, 0,
                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    SystemFailure why = SystemFailure::none;
    EXPECT_FALSE(ReadableFile::open(file, &why));
    EXPECT_EQ(why, SystemFailure::in_use);
    ::CloseHandle(holder);
    // The same file opens once the handle is gone, which ties the failure above to the holder.
    EXPECT_TRUE(ReadableFile::open(file, &why));
}

// Verifies: REQ-PLAT-001, REQ-OUT-002
TEST(Console, AConsoleShowsRussianTextAsWritten) {
    // A console of the test's own, read back cell by cell.
    ::FreeConsole();
    // AllocConsole fails while the process still has a console, so the FreeConsole above has to
    // come first.
    if (!::AllocConsole()) {
        GTEST_SKIP() << "no console can be made here (error " << ::GetLastError() << ")";
    }
    const HANDLE screen = ::CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE,
                                                      FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                                      CONSOLE_TEXTMODE_BUFFER, nullptr);
    ASSERT_NE(screen, INVALID_HANDLE_VALUE) << ::GetLastError();
    // The stream owns the handle from here on.
    std::FILE* stream =
        ::_fdopen(::_open_osfhandle(reinterpret_cast<intptr_t>(screen), _O_WRONLY), "w");
    ASSERT_NE(stream, nullptr);
    // Taken before writing, since the write moves the cursor; its row is where the text will
    // start.
    CONSOLE_SCREEN_BUFFER_INFO before{};
    if (!::GetConsoleScreenBufferInfo(screen, &before)) {
        // Wine's console without a window of its own keeps no screen to read back.
        std::fclose(stream);
        GTEST_SKIP() << "this console keeps no screen buffer (error " << ::GetLastError() << ")";
    }
    const QString text = u"Ошибка чтения: Müller_данные.csv"_s;
    write_output(stream, text.toUtf8() + "\n");
    // One cell for each UTF-16 unit: every character of this text is a single unit, 32 in all. The
    // line break sent after the text is not among the cells read back.
    std::wstring cells(static_cast<std::size_t>(text.size()), L' ');
    DWORD read = 0;
    const COORD start{0, before.dwCursorPosition.Y};
    ASSERT_TRUE(::ReadConsoleOutputCharacterW(screen, cells.data(),
                                              static_cast<DWORD>(cells.size()), start, &read));
    EXPECT_EQ(QString::fromWCharArray(cells.data(), static_cast<qsizetype>(read)), text);
    std::fclose(stream);
}
#endif

// Verifies: REQ-PLAT-001, REQ-OUT-002
TEST(Console, AFileGetsTheBytesAsTheyAre) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(u"out.csv"_s);
    // Binary mode, so that on Windows the C library does not turn LF into CR LF on its own.
    std::FILE* stream = std::fopen(QFile::encodeName(path).constData(), "wb");
    ASSERT_NE(stream, nullptr);
    // A byte order mark, CR LF and a lone LF, one Cyrillic letter in UTF-8, 0x1A, and 0xFF, which
    // valid UTF-8 never contains: bytes decoded as text and encoded again would come back changed.
    // sizeof counts the literal's terminating NUL, which the minus one below drops.
    static const char raw[] = "\xEF\xBB\xBFsample;result\r\nS01 \xD0\x9C\x1A\n\xFF";
    const QByteArray bytes(raw, sizeof raw - 1);
    write_output(stream, bytes);
    std::fclose(stream);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), bytes);
}

// Verifies: REQ-PLAT-001, REQ-PROT-005
TEST(FileNames, WhatTheSystemCannotTakeInAName) {
    struct Case {
        QString path;
        SystemFailure windows;
        SystemFailure elsewhere;
    };
    // 300 letters and .pdf make 304 characters, or 604 bytes in UTF-8, past a limit of 255
    // whichever way it is counted. The row of 255 letters sits exactly on the limit and passes.
    const QString long_name = QString(300, u'п') + u".pdf"_s;
    // In the row that starts with C: and no slash, the first colon belongs to the drive and the
    // second to the name, so Windows refuses it. Elsewhere a colon, a question mark or a control
    // character is an ordinary part of a name, and only the length can fail.
    const Case cases[] = {
        {u"C:/протоколы/Протокол 15-30.pdf"_s, SystemFailure::none, SystemFailure::none},
        {u"C:/протоколы/Протокол 15:30.pdf"_s, SystemFailure::bad_name, SystemFailure::none},
        {u"C:Протокол 15:30.pdf"_s, SystemFailure::bad_name, SystemFailure::none},
        {u"a?.pdf"_s, SystemFailure::bad_name, SystemFailure::none},
        {u"a*.pdf"_s, SystemFailure::bad_name, SystemFailure::none},
        {u"a<b.pdf"_s, SystemFailure::bad_name, SystemFailure::none},
        {u"a>b.pdf"_s, SystemFailure::bad_name, SystemFailure::none},
        {u"a|b.pdf"_s, SystemFailure::bad_name, SystemFailure::none},
        {u"\"a\".pdf"_s, SystemFailure::bad_name, SystemFailure::none},
        {u"a\u0001b.pdf"_s, SystemFailure::bad_name, SystemFailure::none},
        {u"D:/"_s + long_name, SystemFailure::name_too_long, SystemFailure::name_too_long},
        {QString(255, u'a'), SystemFailure::none, SystemFailure::none},
        // A drive's colon, and the colon of a folder, are not in the file's name.
        {u"C:/data:old/run.pdf"_s, SystemFailure::none, SystemFailure::none},
        {u"\\\\?\\C:\\data\\run.pdf"_s, SystemFailure::none, SystemFailure::none},
    };
    for (const Case& c : cases) {
#ifdef _WIN32
        EXPECT_EQ(file_name_failure(c.path), c.windows) << c.path.toStdString();
#else
        EXPECT_EQ(file_name_failure(c.path), c.elsewhere) << c.path.toStdString();
#endif
    }
}

// Verifies: REQ-PLAT-001
TEST(PathSpelling, TheLongSpellingOfWindowsIsMadePlainAndItsNamesTidied) {
    struct Case {
        QString path;
        QString windows;
    };
    const Case cases[] = {
        {u"\\\\?\\Z:\\tmp\\out.pdf"_s, u"Z:\\tmp\\out.pdf"_s},
        {u"//?/Z:/tmp/out.pdf"_s, u"Z:\\tmp\\out.pdf"_s},
        {u"\\\\?\\UNC\\server\\share\\out.pdf"_s, u"\\\\server\\share\\out.pdf"_s},
        {u"C:/tmp/out.pdf"_s, u"C:/tmp/out.pdf"_s},
        {u"\\\\.\\PhysicalDrive0"_s, u"\\\\.\\PhysicalDrive0"_s},
        {u"\\\\?\\GLOBALROOT\\Device\\Null"_s, u"\\\\?\\GLOBALROOT\\Device\\Null"_s},
        // Windows drops the dots and spaces that end a name; Qt would keep a space.
        {u"C:/tmp/out.pdf "_s, u"C:/tmp/out.pdf"_s},
        {u"C:\\tmp\\out.pdf. . "_s, u"C:\\tmp\\out.pdf"_s},
        {u"out.pdf."_s, u"out.pdf"_s},
        {u"\\\\?\\Z:\\tmp\\out.pdf "_s, u"Z:\\tmp\\out.pdf"_s},
        {u"\\\\?\\UNC\\server\\share\\out.pdf."_s, u"\\\\server\\share\\out.pdf"_s},
        // Only the last name's end, and never a name of dots alone.
        {u"C:/tmp. /out.pdf"_s, u"C:/tmp. /out.pdf"_s},
        {u"C:/tmp/.."_s, u"C:/tmp/.."_s},
    };
    for (const Case& c : cases) {
#ifdef _WIN32
        EXPECT_EQ(toolkit_path(c.path), c.windows) << c.path.toStdString();
#else
        EXPECT_EQ(toolkit_path(c.path), c.path) << c.path.toStdString();
#endif
    }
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
    // 21 bytes: the 19 characters of the literal, its own terminating NUL, which the length 20
    // takes in, and the NUL appended.
    EXPECT_EQ(file->size(), bytes.size());
    EXPECT_EQ(file->identity(), file_identity(path));
    // Room for more than the file holds, so one read can return it whole and the next must report
    // the end with 0.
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
    // /dev/zero never reports an end, so reading it to the end would never finish.
    EXPECT_FALSE(ReadableFile::open(u"/dev/zero"_s));
    // A FIFO without a writer: refused at once, never waited on.
    const QString fifo = dir.filePath(u"fifo"_s);
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_FALSE(ReadableFile::open(fifo));
#endif
}

}  // namespace
}  // namespace kt
