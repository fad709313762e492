#include "platform/device_names.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace kt {

namespace {

bool is_device_name(QString name) {
    // The device is named by what comes before the first dot and any trailing spaces or
    // colon: "nul.pdf", "NUL .txt" and "nul:" are all the NUL device.
    const qsizetype dot = name.indexOf(u'.');
    if (dot >= 0) {
        name.truncate(dot);
    }
    while (name.endsWith(u' ') || name.endsWith(u':')) {
        name.chop(1);
    }
    name = name.toUpper();
    static const QStringList plain{u"CON"_s,    u"PRN"_s,     u"AUX"_s,   u"NUL"_s,
                                   u"CONIN$"_s, u"CONOUT$"_s, u"CLOCK$"_s};
    if (plain.contains(name)) {
        return true;
    }
    // COM1-COM9 and LPT1-LPT9, and the superscript digits ¹ ² ³ that Windows also accepts.
    if (name.size() == 4 && (name.startsWith(u"COM"_s) || name.startsWith(u"LPT"_s))) {
        const QChar digit = name.at(3);
        return (digit >= u'1' && digit <= u'9') || digit == u'\u00B9' || digit == u'\u00B2' ||
               digit == u'\u00B3';
    }
    return false;
}

}  // namespace

bool is_windows_device_path(const QString& path) {
    QString p = path;
    p.replace(u'/', u'\\');
    // \\.\X and \\?\X name objects of the device namespace, except a drive (\\?\C:\...) or
    // a share (\\?\UNC\...), which are long spellings of ordinary paths.
    if (p.startsWith(u"\\\\.\\"_s) || p.startsWith(u"\\\\?\\"_s) || p.startsWith(u"\\??\\"_s)) {
        const QString rest = p.mid(4);
        const bool drive = rest.size() >= 2 && rest.at(0).isLetter() && rest.at(1) == u':';
        const bool share = rest.startsWith(u"UNC\\"_s, Qt::CaseInsensitive);
        if (!(drive && p.at(2) == u'?') && !(share && p.at(2) == u'?')) {
            return true;
        }
    }
    qsizetype start = p.lastIndexOf(u'\\') + 1;
    if (start == 0 && p.size() >= 2 && p.at(1) == u':') {
        start = 2;  // "C:nul": a name relative to a drive's current folder
    }
    return is_device_name(p.mid(start));
}

}  // namespace kt
