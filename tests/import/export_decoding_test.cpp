#include <gtest/gtest.h>

#include <QStringDecoder>

#include "import/export_decoding.h"

using namespace Qt::StringLiterals;

namespace kt {
namespace {

const QString LUNKA = u"\u041B\u0443\u043D\u043A\u0430"_s;  // Лунка

// Verifies: REQ-IMP-002
TEST(ExportDecoding, ReadsUtf8AndKeepsTheByteOrderMarkAsACharacter) {
    const QByteArray plain = LUNKA.toUtf8() + ",Cq";
    EXPECT_EQ(decode_export(plain), LUNKA + u",Cq"_s);
    EXPECT_EQ(decode_export("\xEF\xBB\xBF" + plain), u"\uFEFF"_s + LUNKA + u",Cq"_s);
    EXPECT_EQ(decode_export(QByteArray()), QString());
}

// Verifies: REQ-IMP-002
TEST(ExportDecoding, FallsBackToWindows1251WhenUtf8Fails) {
    // "Лунка" in code page 1251 is not valid UTF-8.
    EXPECT_EQ(decode_export("\xCB\xF3\xED\xEA\xE0,Cq"), LUNKA + u",Cq"_s);
    // Valid UTF-8 up to a sequence cut off at the very end: the whole file is 1251.
    EXPECT_EQ(decode_export("A1,\xD0"), u"A1,\u0420"_s);
    // 0xD0 0x9F is "П" in UTF-8 but two characters in 1251; UTF-8 comes first.
    EXPECT_EQ(decode_export("\xD0\x9F"), u"\u041F"_s);
}

// Verifies: REQ-IMP-002
TEST(ExportDecoding, Byte0x98DecodesInNeitherEncoding) {
    EXPECT_FALSE(decode_export("\x98").has_value());
    EXPECT_FALSE(decode_export("\xCB\xF3\xED\xEA\xE0\x98").has_value());
    EXPECT_FALSE(decode_export("Well,Fluor\r\n" + QByteArray(1000, 'x') + "\x98").has_value());
}

// Verifies: REQ-IMP-002
TEST(ExportDecoding, Windows1251TableAgreesWithTheSystemConverter) {
    QStringDecoder system("windows-1251", QStringConverter::Flag::Stateless);
    if (!system.isValid()) {
        GTEST_SKIP() << "no system windows-1251 converter to compare with";
    }
    for (int b = 0x80; b <= 0xFF; ++b) {
        if (b == 0x98) {
            continue;
        }
        // A lone byte above 0x7F is never valid UTF-8, so each goes through the 1251 table.
        const QByteArray byte(1, static_cast<char>(b));
        EXPECT_EQ(decode_export(byte), system.decode(byte)) << "byte 0x" << std::hex << b;
    }
}

// Verifies: REQ-IMP-002
TEST(ExportDecoding, SplitsLinesAtEveryLineEndConvention) {
    const struct {
        QString text;
        QStringList lines;
    } cases[] = {
        {u"a\nb\rc\r\nd"_s, {u"a"_s, u"b"_s, u"c"_s, u"d"_s}},
        {u"a\r\n"_s, {u"a"_s}},
        {u"a\r"_s, {u"a"_s}},
        {u"a\n\nb\n"_s, {u"a"_s, QString(), u"b"_s}},
        {u"a\n\r\nb"_s, {u"a"_s, QString(), u"b"_s}},
        {u"a\r\rb"_s, {u"a"_s, QString(), u"b"_s}},
        {u"\r\n"_s, {QString()}},
        {QString(), {}},
        // Other separators stay inside the line.
        {u"a\vb\u2028c\fd"_s, {u"a\vb\u2028c\fd"_s}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(split_export_lines(c.text), c.lines) << c.text.toStdString();
    }
}

// Verifies: REQ-IMP-002
TEST(ExportDecoding, SplittingCanLeaveOutLinesOfTooFewFields) {
    const struct {
        QString text;
        QStringList lines;
    } cases[] = {
        {u"a,b,c\n\n,,\r\nd,e\r,f,\n"_s, {u"a,b,c"_s, u",,"_s, u",f,"_s}},
        {u"a\n\n\r\r\nb,c,d"_s, {u"b,c,d"_s}},  // the last line has no line end
        {u"a,b,c"_s, {u"a,b,c"_s}},
        {u"a,b\n"_s, {}},
        {u"a\tb\tc\n"_s, {}},  // fields of another delimiter do not count
    };
    for (const auto& c : cases) {
        EXPECT_EQ(split_export_lines(c.text, u',', 3), c.lines) << c.text.toStdString();
    }
}

// Verifies: REQ-IMP-001
TEST(ExportDecoding, ExtensionAndDelimiterComeFromTheFileName) {
    const struct {
        QString path;
        QString extension;
        QChar delimiter;
    } cases[] = {
        {u"run.txt"_s, u".txt"_s, u'\t'},    {u"/home/lab/run.TXT"_s, u".TXT"_s, u'\t'},
        {u"run.Txt"_s, u".Txt"_s, u'\t'},    {u"run.csv"_s, u".csv"_s, u','},
        {u"run"_s, QString(), u','},         {u".txt"_s, QString(), u','},
        {u"/data/..txt"_s, QString(), u','}, {u"/data.txt/run"_s, QString(), u','},
        {u"run.txt.csv"_s, u".csv"_s, u','}, {u"run.csv.txt"_s, u".txt"_s, u'\t'},
        {u"run."_s, u"."_s, u','},           {u"/data/.hidden.txt"_s, u".txt"_s, u'\t'},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(file_extension(c.path), c.extension) << c.path.toStdString();
        EXPECT_EQ(delimiter_for_path(c.path), c.delimiter) << c.path.toStdString();
    }
}

}  // namespace
}  // namespace kt
