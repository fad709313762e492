#include "import/rdml_container.h"

#include <quazip.h>
#include <quazipfile.h>
#include <QBuffer>
#include <array>

using namespace Qt::StringLiterals;

namespace kt {

namespace {

constexpr qint64 READ_CHUNK = 64 * 1024;

// Reads `device` to its end, giving up once more than `limit` bytes have come.
std::optional<QByteArray> read_capped(QIODevice& device, qint64 limit) {
    QByteArray out;
    std::array<char, READ_CHUNK> chunk{};
    for (;;) {
        const qint64 n = device.read(chunk.data(), READ_CHUNK);
        if (n < 0) {
            return std::nullopt;
        }
        if (n == 0) {
            return out;
        }
        if (out.size() + n > limit) {
            return std::nullopt;
        }
        out.append(chunk.data(), n);
    }
}

std::optional<QByteArray> read_archive_entry(const QByteArray& file, qint64 limit) {
    QBuffer buffer;
    buffer.setData(file);
    QuaZip zip(&buffer);
    if (!zip.open(QuaZip::mdUnzip) ||
        !zip.setCurrentFile(u"rdml_data.xml"_s, QuaZip::csInsensitive)) {
        return std::nullopt;
    }
    QuaZipFile entry(&zip);
    if (!entry.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    std::optional<QByteArray> xml = read_capped(entry, limit);
    // Closing an entry read to its end checks its CRC.
    entry.close();
    if (!xml || entry.getZipError() != UNZ_OK) {
        return std::nullopt;
    }
    return xml;
}

}  // namespace

bool is_rdml_path(const QString& path) {
    return path.endsWith(u".rdml"_s, Qt::CaseInsensitive);
}

std::optional<QByteArray> rdml_xml_of(const QByteArray& file, qint64 limit) {
    // Every ZIP archive starts with a local file header, "PK\3\4".
    if (file.startsWith(QByteArrayView("PK\x03\x04"))) {
        return read_archive_entry(file, limit);
    }
    if (file.size() > limit) {
        return std::nullopt;
    }
    return file;
}

}  // namespace kt
