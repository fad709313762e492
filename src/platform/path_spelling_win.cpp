#include "platform/path_spelling.h"

using namespace Qt::StringLiterals;

namespace kt {

QString toolkit_path(const QString& path) {
    QString p = path;
    p.replace(u'/', u'\\');
    if (!p.startsWith(u"\\\\?\\"_s)) {
        return path;
    }
    const QString rest = p.mid(4);
    if (rest.size() >= 3 && rest.at(0).isLetter() && rest.at(1) == u':' && rest.at(2) == u'\\') {
        return rest;
    }
    if (rest.startsWith(u"UNC\\"_s, Qt::CaseInsensitive)) {
        return u"\\\\"_s + rest.mid(4);
    }
    return path;  // an object of the device namespace: refused by what it names
}

}  // namespace kt
