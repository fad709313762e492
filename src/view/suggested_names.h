#pragma once
// The names the save dialogs offer, so that a hurried operator can press Enter: the loaded
// export's name, the run chosen from a file of several, the sample a picture shows and what
// the file holds. Every part from the file is made safe as a file name on Windows and Linux,
// so that no sample name, however hostile, makes the name reach another folder or a device.

#include <QString>

namespace kt {

// What each kind of file says it holds, after the run's parts of its name.
inline const QString ALL_SAMPLES_NAME = QStringLiteral(u"протокол_все");
inline const QString BY_SAMPLE_NAME = QStringLiteral(u"протокол_по_образцам");
inline const QString LAB_SYSTEM_NAME = QStringLiteral(u"результаты");
inline const QString CURVES_NAME = QStringLiteral(u"кривые");

// The longest part taken from the file, in UTF-8 bytes: three such parts, what the file holds
// and its extension stay within the 255 bytes (Linux) and UTF-16 units (Windows) of one name.
constexpr qsizetype NAME_PART_BYTES = 64;

// What the name is built from; an empty part is left out.
struct NameSubject {
    QString export_path;  // the loaded export; its name without the last extension is used
    QString run;          // the run chosen from a file of several runs
    QString sample;       // the sample a picture shows
};

// `text` as one part of a file name: hidden code points escaped as the window shows them
// ("⟨U+200B⟩"), white space and the characters that a path or Windows gives a meaning
// (< > : " / \ | ? *) as "_", runs of "_" as one, no dot, blank, "_" or "-" at either end,
// and at most NAME_PART_BYTES, cut between characters as a reader sees them.
QString file_name_part(const QString& text);

// "<export>_<run>_<sample>_<what>.<extension>", each part from the subject made safe; a name
// that Windows would open as a device ("nul.x_…") starts with "_".
QString suggested_file_name(const NameSubject& subject, const QString& what,
                            const QString& extension);

}  // namespace kt
