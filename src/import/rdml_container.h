#pragma once
// The container of an RDML file: a ZIP archive holding the XML, or the XML itself.

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <optional>

#include "platform/readable_file.h"

namespace kt {

// The most XML that one RDML file may yield, inflated or plain.
inline constexpr qint64 RDML_MAX_XML_BYTES = MAX_WHOLE_FILE_BYTES;

// Whether `path` names an RDML file: its name ends in ".rdml" in any letter case.
bool is_rdml_path(const QString& path);

// The XML of an RDML file whose bytes are `file`, read in memory (nothing is extracted to
// disk). A ZIP archive is told by its content, wherever it starts (instruments may write
// bytes before it): its XML is the member rdml_data.xml (any letter case), else its only
// member whose name ends in ".xml". Bytes that are no archive are the XML themselves.
// Absent when the archive is damaged, holds two members of one name (letter case aside),
// has no such member or several candidates and no rdml_data.xml, or the XML would exceed
// `limit` bytes.
std::optional<QByteArray> rdml_xml_of(const QByteArray& file, qint64 limit = RDML_MAX_XML_BYTES);

}  // namespace kt
