// The names the save dialogs offer: built from the export, the run and the sample, and safe
// as one file name on Windows and Linux whatever the file's names hold.
#include "view/suggested_names.h"

#include <gtest/gtest.h>

#include <QTextBoundaryFinder>

#include "platform/device_names.h"

using namespace Qt::StringLiterals;

namespace kt {
namespace {

// Verifies: REQ-WIN-006
TEST(SuggestedNames, NamesTheExportTheRunTheSampleAndWhatTheFileHolds) {
    const QString plate = u"/data/abi7500_full_plate.txt"_s;
    const struct {
        NameSubject subject;
        QString what;
        QString extension;
        QString expected;
    } cases[] = {
        {{plate, {}, {}}, ALL_SAMPLES_NAME, u"pdf"_s, u"abi7500_full_plate_протокол_все.pdf"_s},
        {{plate, {}, {}},
         BY_SAMPLE_NAME,
         u"pdf"_s,
         u"abi7500_full_plate_протокол_по_образцам.pdf"_s},
        {{plate, {}, {}}, LAB_SYSTEM_NAME, u"csv"_s, u"abi7500_full_plate_результаты.csv"_s},
        {{plate, {}, u"S01"_s}, CURVES_NAME, u"png"_s, u"abi7500_full_plate_S01_кривые.png"_s},
        // Only the last extension goes; the run of a file of several is named.
        {{u"/runs/day.2.rdml"_s, u"Exp1/Run2"_s, {}},
         ALL_SAMPLES_NAME,
         u"pdf"_s,
         u"day.2_Exp1_Run2_протокол_все.pdf"_s},
        {{u"plate.rdml"_s, u"Exp1/Run1 + Exp1/Run2"_s, u"Иванов И.И."_s},
         CURVES_NAME,
         u"pdf"_s,
         u"plate_Exp1_Run1_+_Exp1_Run2_Иванов_И.И_кривые.pdf"_s},
        // A part that is nothing once made safe is left out, never an empty "__"; a name of
        // dots and an extension has no extension.
        {{u"/d/..txt"_s, u" . "_s, u"\u00A0"_s}, CURVES_NAME, u"png"_s, u"txt_кривые.png"_s},
        {{u"/d/..."_s, {}, {}}, CURVES_NAME, u"png"_s, u"кривые.png"_s},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(suggested_file_name(c.subject, c.what, c.extension), c.expected)
            << c.expected.toStdString();
    }
}

// Names from a hostile file or typed in a hurry: nothing reaches another folder, a device,
// a hidden file or an option, and hidden characters are shown as the window shows them.
// Verifies: REQ-WIN-006
TEST(SuggestedNames, HostileSampleNamesBecomeOneHarmlessName) {
    const struct {
        QString sample;
        QString expected;
    } cases[] = {
        {u"../../etc/passwd"_s, u"run_etc_passwd_кривые.png"_s},
        {u"a\\b/c:d*e?f\"g<h>i|j"_s, u"run_a_b_c_d_e_f_g_h_i_j_кривые.png"_s},
        {u"S01\u200B"_s, u"run_S01⟨U+200B⟩_кривые.png"_s},
        {u"\u202Egnp.exe"_s, u"run_⟨U+202E⟩gnp.exe_кривые.png"_s},
        {u"line\nbreak\ttab"_s, u"run_line⟨U+000A⟩break⟨U+0009⟩tab_кривые.png"_s},
        {QStringView(u"nul\0x", 5).toString(), u"run_nul⟨U+0000⟩x_кривые.png"_s},
        {u"  -rf .hidden. . "_s, u"run_rf_.hidden_кривые.png"_s},
        {u"name...   "_s, u"run_name_кривые.png"_s},
        {u"a     b"_s, u"run_a_b_кривые.png"_s},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(suggested_file_name({u"run.txt"_s, {}, c.sample}, CURVES_NAME, u"png"_s),
                  c.expected)
            << c.expected.toStdString();
    }
    // A name that Windows would open as a device is kept off it, on every system.
    for (const QString& device : {u"CON"_s, u"nul.x"_s, u"com1.txt"_s, u"LPT9"_s}) {
        const QString name = suggested_file_name({device + u".txt"_s, {}, {}}, {}, u"pdf"_s);
        EXPECT_FALSE(is_windows_device_path(name)) << name.toStdString();
        EXPECT_TRUE(name.startsWith(u'_')) << name.toStdString();
    }
    EXPECT_EQ(suggested_file_name({u"CON.txt"_s, {}, {}}, ALL_SAMPLES_NAME, u"pdf"_s),
              u"CON_протокол_все.pdf"_s);
}

// However long the names, one file name stays within what both systems take, and is cut
// between characters as a reader sees them, never inside a letter with its mark or an escape.
// Verifies: REQ-WIN-006
TEST(SuggestedNames, LongNamesAreCutBetweenCharactersWithinTheLimit) {
    const QString letter_with_mark = u"\u0438\u0306"_s;  // и with a combining breve
    const struct {
        const char* what;
        QString text;
    } longs[] = {
        {"Cyrillic", QString(1000, u'Я')},
        {"marks", letter_with_mark.repeated(500)},
        {"escapes", u"\u200B"_s.repeated(500)},
        {"emoji", u"\U0001F9EA"_s.repeated(500)},
    };
    for (const auto& l : longs) {
        SCOPED_TRACE(l.what);
        const QString part = file_name_part(l.text);
        EXPECT_LE(part.toUtf8().size(), NAME_PART_BYTES);
        // Only the piece that no longer fitted is left out: at most an escape's 12 bytes.
        EXPECT_GT(part.toUtf8().size(), NAME_PART_BYTES - 12);
        const QString name =
            suggested_file_name({l.text + u".txt"_s, l.text, l.text}, BY_SAMPLE_NAME, u"pdf"_s);
        EXPECT_LE(name.toUtf8().size(), 255);
        EXPECT_LE(name.size(), 255);
        EXPECT_TRUE(name.endsWith(u"_протокол_по_образцам.pdf"_s));
    }
    EXPECT_TRUE(file_name_part(letter_with_mark.repeated(500)).endsWith(letter_with_mark));
    EXPECT_TRUE(file_name_part(u"\u200B"_s.repeated(500)).endsWith(u"⟨U+200B⟩"_s));
    EXPECT_FALSE(file_name_part(u"\U0001F9EA"_s.repeated(500)).back().isHighSurrogate());
}

}  // namespace
}  // namespace kt
