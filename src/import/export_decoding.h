#pragma once
// From the bytes of an export file to decoded lines, and the delimiter from its name.

#include <QByteArray>
#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

namespace kt {

// Strict UTF-8 first (a byte-order mark stays as an ordinary character), else strict
// Windows-1251 (byte 0x98 has no character). Absent when neither decodes every byte.
std::optional<QString> decode_export(const QByteArray& bytes);

// Splits decoded text into lines at "\n", "\r" and "\r\n"; the line ends are dropped.
QStringList split_export_lines(const QString& text);

// The same, keeping only the lines of at least `min_fields` fields split at `delimiter`.
// Shorter lines can be neither a header nor a data line; leaving them out keeps a file of
// millions of blank or short lines from becoming a list of millions of strings.
QStringList split_export_lines(const QString& text, QChar delimiter, qsizetype min_fields);
// The same lines as views into `text`, which must outlive them: no line is copied.
QList<QStringView> split_export_line_views(QStringView text, QChar delimiter, qsizetype min_fields);

// The file name's extension: from its last point on, where points at the very start of
// the name do not begin one (".txt" alone has none). The folder part is ignored.
QString file_extension(const QString& path);

// Tab when the extension is ".txt" in any letter case, otherwise comma.
QChar delimiter_for_path(const QString& path);

}  // namespace kt
