// Why a file was not saved, told in Russian for each cause that a lab's PC gives, and the
// spellings of a target that must be written. A failed save leaves the old file as it was.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "results/written_file.h"

#ifdef _WIN32
#include <windows.h>
#endif

using namespace Qt::StringLiterals;

namespace kt {
namespace {

// The two contents differ and neither is empty, so a comparison shows whether the old file stayed,
// the new one was written, or nothing could be read.
const QByteArray OLD = "an older protocol";
const QByteArray NEW = "%PDF-1.4 the new protocol";

// A file that cannot be opened reads as empty, which equals neither OLD nor NEW, so the checks
// fail without a separate test for existence.
QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Each round adds 53 characters, so a base of 30 grows to 348 after six rounds. The whole path
// passes the classic Windows limit of 260, while each folder name, at 52 characters, stays within
// the 255 that file systems allow for one name.
QString long_folder(const QString& base) {
    QString path = base;
    for (int n = 0; path.size() <= 300; ++n) {
        path += u"/протоколы_%1_"_s.arg(n) + QString(40, u'x');
    }
    EXPECT_TRUE(QDir().mkpath(path));
    return path;
}

#ifdef _WIN32
// Returns void because ASSERT_TRUE leaves the function with a plain return. The file is closed
// when `file` goes out of scope, before a test opens it again.
void put(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

std::wstring wide(const QString& path) {
    return QDir::toNativeSeparators(path).toStdWString();
}
#endif

// Verifies: REQ-PROT-005
TEST(SaveReasons, EachFailedSaveNamesItsCause) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString too_long = u"слишком длинное имя файла"_s;
    const QString bad_name = u"знаки, которые Windows не допускает в именах файлов"_s;
    struct Case {
        QString name;
        QString reason;  // empty: written
    };
    // 304 characters with the extension, over the 255 that one name may have, so this case fails
    // on Linux as well as on Windows.
    QList<Case> cases = {
        {QString(300, u'п') + u".pdf"_s, too_long},
    };
    for (const QString& name : {u"Протокол 15:30.pdf"_s, u"a?.pdf"_s, u"a*.pdf"_s, u"a<b.pdf"_s,
                                u"a>b.pdf"_s, u"a|b.pdf"_s, u"\"a\".pdf"_s}) {
#ifdef _WIN32
        cases.append({name, bad_name});
#else
        cases.append({name, QString()});  // names that other systems take
#endif
    }
    for (const Case& c : cases) {
        const QString path = dir.filePath(c.name);
        // An empty optional means that the file was written; otherwise it holds the text shown to
        // the user.
        const std::optional<QString> reason = replace_file(path, NEW);
        if (c.reason.isEmpty()) {
            // The message after << is evaluated only when the check fails, that is when `reason`
            // holds a text to dereference.
            EXPECT_FALSE(reason) << c.name.toStdString() << ": " << reason->toStdString();
            EXPECT_EQ(contents(path), NEW) << c.name.toStdString();
        } else {
            ASSERT_TRUE(reason) << c.name.toStdString();
            EXPECT_TRUE(reason->contains(c.reason)) << reason->toStdString();
        }
    }
#ifdef _WIN32
    // Nothing was made in the folder, not even a stream of "Протокол 15".
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
#endif
}

#ifdef _WIN32
// Verifies: REQ-PROT-005
TEST(SaveReasons, AReadOnlyOrHeldProtocolIsNamedAsSuchAndKept) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Case {
        const char* what;
        std::function<HANDLE(const QString&)> hold;  // returns a handle to close, or null
        QString reason;
    };
    // Makes a function that opens the file for reading and keeps it open; `share` says what other
    // openers may do meanwhile.
    const auto holder = [](DWORD share) {
        return [share](const QString& path) {
            return ::CreateFileW(wide(path).c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
        };
    };
    const Case cases[] = {
        {"read-only",
         [](const QString& path) -> HANDLE {
             ::SetFileAttributesW(wide(path).c_str(), FILE_ATTRIBUTE_READONLY);
             // Null means that there is nothing to close. It differs from INVALID_HANDLE_VALUE,
             // which CreateFileW returns on failure and which the loop rejects.
             return nullptr;
         },
         u"файл доступен только для чтения"_s},
        {"held, sharing reading", holder(FILE_SHARE_READ), IN_USE_REASON},
        {"held, sharing everything", holder(FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE),
         IN_USE_REASON},
    };
    // The cases use one file name in turn, so each must release and remove its file before the
    // next one writes it. A holder that shares even writing and deleting must still be reported as
    // in use.
    for (const Case& c : cases) {
        const QString path = dir.filePath(u"протокол.pdf"_s);
        put(path, OLD);
        const HANDLE held = c.hold(path);
        ASSERT_NE(held, INVALID_HANDLE_VALUE) << c.what;
        const std::optional<QString> reason = replace_file(path, NEW);
        // Closed before the checks, since a failed ASSERT leaves the test at once and would keep
        // the file held.
        if (held != nullptr) {
            ::CloseHandle(held);
        }
        ASSERT_TRUE(reason) << c.what;
        EXPECT_EQ(*reason, c.reason) << c.what;
        EXPECT_EQ(contents(path), OLD) << c.what;
        ::SetFileAttributesW(wide(path).c_str(), FILE_ATTRIBUTE_NORMAL);
        // Windows does not delete a read-only file, so the attribute is reset first.
        ASSERT_TRUE(QFile::remove(path));
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList()) << c.what;
    }
}
#endif

// Verifies: REQ-PROT-005, REQ-PLAT-001
TEST(SaveReasons, LongPathsAndWindowsLongSpellingAreWritten) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString deep = long_folder(dir.path());
    QStringList targets = {dir.filePath(u"out.pdf"_s), deep + u"/out.pdf"_s};
#ifdef _WIN32
    for (const QString& plain : QStringList(targets)) {
        targets.append(u"\\\\?\\"_s + QDir::toNativeSeparators(plain));
    }
#endif
    for (const QString& target : targets) {
        const std::optional<QString> reason = replace_file(target, NEW);
        EXPECT_FALSE(reason) << target.toStdString() << ": " << reason->toStdString();
    }
    // On Windows each file has been written twice by now, the second time through its long
    // spelling over the first.
    EXPECT_EQ(contents(dir.filePath(u"out.pdf"_s)), NEW);
    EXPECT_EQ(contents(deep + u"/out.pdf"_s), NEW);
    // Written in place: no file left beside the targets.
    EXPECT_EQ(QDir(deep).entryList(QDir::Files | QDir::Hidden), QStringList{u"out.pdf"_s});
}

}  // namespace
}  // namespace kt
