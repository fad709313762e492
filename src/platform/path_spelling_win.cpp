#include "platform/path_spelling.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kt {

namespace {

// `path` without the dots and spaces that end its last name, as Windows' own calls drop
// them: "протокол.pdf " and "протокол.pdf." open "протокол.pdf". Qt drops them too, but then
// puts a trailing space back and opens through the \\?\ spelling, which takes a name as it
// is: it would write another file than the one every other open finds. A name of dots only
// ("..") is left as it is.
QString without_trailing_dots_and_spaces(const QString& path) {
    const qsizetype name_start = std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/')) + 1;
    qsizetype end = path.size();
    while (end > name_start && (path.at(end - 1) == u' ' || path.at(end - 1) == u'.')) {
        --end;
    }
    return end > name_start ? path.left(end) : path;
}

}  // namespace

QString toolkit_path(const QString& path) {
    QString p = path;
    p.replace(u'/', u'\\');
    if (p.startsWith(u"\\\\.\\"_s)) {
        return path;  // a device, refused by what it names
    }
    if (!p.startsWith(u"\\\\?\\"_s)) {
        return without_trailing_dots_and_spaces(path);
    }
    const QString rest = p.mid(4);
    if (rest.size() >= 3 && rest.at(0).isLetter() && rest.at(1) == u':' && rest.at(2) == u'\\') {
        return without_trailing_dots_and_spaces(rest);
    }
    if (rest.startsWith(u"UNC\\"_s, Qt::CaseInsensitive)) {
        return without_trailing_dots_and_spaces(u"\\\\"_s + rest.mid(4));
    }
    return path;  // an object of the device namespace: refused by what it names
}

}  // namespace kt
