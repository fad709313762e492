#include "view/suggested_names.h"

#include <QFileInfo>
#include <QStringList>
#include <QTextBoundaryFinder>

#include "import/export_decoding.h"
#include "model/visible_text.h"
#include "platform/device_names.h"

using namespace Qt::StringLiterals;

namespace kt {

namespace {

// Characters that name a folder, a drive, a stream or a wildcard on one of the systems.
bool is_path_character(QChar c) {
    return QStringView(u"<>:\"/\\|?*").contains(c);
}

// One character as a reader sees it (a letter with its marks, an emoji sequence), made safe.
QString safe_grapheme(QStringView grapheme) {
    QString out = visible_text(grapheme.toString());
    for (QChar& c : out) {
        if (c.isSpace() || is_path_character(c)) {
            c = u'_';
        }
    }
    return out;
}

QString trimmed_of(QString text, QStringView at_start, QStringView at_end) {
    qsizetype first = 0;
    while (first < text.size() && at_start.contains(text.at(first))) {
        ++first;
    }
    qsizetype last = text.size();
    while (last > first && at_end.contains(text.at(last - 1))) {
        --last;
    }
    return text.mid(first, last - first);
}

// The export's file name without its extension.
QString export_base_name(const QString& path) {
    const QString name = QFileInfo(path).fileName();
    return name.chopped(file_extension(name).size());
}

}  // namespace

QString file_name_part(const QString& text) {
    QString out;
    qsizetype bytes = 0;
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    for (qsizetype end = graphemes.toNextBoundary(); end > 0; end = graphemes.toNextBoundary()) {
        QString piece = safe_grapheme(QStringView(text).mid(start, end - start));
        start = end;
        if (piece == u"_"_s && out.endsWith(u'_')) {
            continue;
        }
        const qsizetype size = piece.toUtf8().size();
        if (bytes + size > NAME_PART_BYTES) {
            break;
        }
        bytes += size;
        out += piece;
    }
    // A leading dot hides the file on Linux, a leading "-" reads as an option to a tool, and
    // Windows drops a trailing dot or blank.
    return trimmed_of(out, u"._- ", u"._ ");
}

QString suggested_file_name(const NameSubject& subject, const QString& what,
                            const QString& extension) {
    QStringList parts;
    for (const QString& part :
         {export_base_name(subject.export_path), subject.run, subject.sample, what}) {
        const QString safe = file_name_part(part);
        if (!safe.isEmpty()) {
            parts.append(safe);
        }
    }
    QString name = parts.join(u'_') + u'.' + extension;
    if (is_windows_device_path(name)) {
        name.prepend(u'_');
    }
    return name;
}

}  // namespace kt
