#pragma once
// The container of an RDML file: a ZIP archive holding rdml_data.xml, or the XML itself.

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <optional>

namespace kt {

// The most XML that one RDML file may yield, inflated or plain.
inline constexpr qint64 RDML_MAX_XML_BYTES = qint64(256) * 1024 * 1024;

// Whether `path` names an RDML file: its name ends in ".rdml" in any letter case.
bool is_rdml_path(const QString& path);

// The XML of an RDML file whose bytes are `file`: the entry rdml_data.xml of a ZIP archive
// (the name matched in any letter case), or the bytes themselves when they are not an
// archive. Absent when the archive is damaged or lacks the entry, or the XML would exceed
// `limit` bytes.
std::optional<QByteArray> rdml_xml_of(const QByteArray& file, qint64 limit = RDML_MAX_XML_BYTES);

}  // namespace kt
