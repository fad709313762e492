/*
 * Yields the XML of an RDML file held in memory, whether it is packed in a ZIP archive or plain.
 * The bytes are wrapped in a stream that minizip reads through callbacks; if they open as an
 * archive, its members are listed, one is chosen and inflated, and otherwise the bytes are
 * returned as they are. The stream carries the read position shared by the callbacks and must
 * outlive the archive handle. Failures and output over the limit come back as an absent value.
 */
#include "import/rdml_container.h"

#include <minizip/unzip.h>
#include <QByteArrayView>
#include <QSet>
#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

using namespace Qt::StringLiterals;

namespace kt {

namespace {

// The limit is tested after every chunk, so no more than one chunk is inflated beyond it.
constexpr qint64 READ_CHUNK = 64 * 1024;
constexpr uLong MAX_NAME_BYTES = 4096;

// minizip reads the archive through these calls, from the bytes in memory.
struct MemoryStream {
    // A view only: the caller's byte array has to stay alive and unchanged while the archive is
    // open.
    QByteArrayView bytes;
    ZPOS64_T position = 0;
};

// The stream object serves as its own handle, so nothing is allocated here and memory_close has
// nothing to release.
voidpf ZCALLBACK memory_open(voidpf opaque, const void* /*name*/, int mode) {
    return (mode & ZLIB_FILEFUNC_MODE_WRITE) != 0 ? nullptr : opaque;
}

uLong ZCALLBACK memory_read(voidpf /*opaque*/, voidpf stream, void* buffer, uLong size) {
    auto* s = static_cast<MemoryStream*>(stream);
    // Capping the position at the size keeps the unsigned subtraction from wrapping. With 10
    // bytes, position 8 and a request for 4, left is 2, so 2 bytes are copied; the next read
    // returns 0.
    const ZPOS64_T left =
        ZPOS64_T(s->bytes.size()) - std::min<ZPOS64_T>(s->position, s->bytes.size());
    const uLong n = uLong(std::min<ZPOS64_T>(size, left));
    if (n > 0) {
        std::memcpy(buffer, s->bytes.data() + s->position, n);
        s->position += n;
    }
    return n;
}

uLong ZCALLBACK memory_write(voidpf, voidpf, const void*, uLong) {
    return 0;
}

ZPOS64_T ZCALLBACK memory_tell(voidpf /*opaque*/, voidpf stream) {
    return static_cast<MemoryStream*>(stream)->position;
}

long ZCALLBACK memory_seek(voidpf /*opaque*/, voidpf stream, ZPOS64_T offset, int origin) {
    auto* s = static_cast<MemoryStream*>(stream);
    const ZPOS64_T size = ZPOS64_T(s->bytes.size());
    ZPOS64_T base = 0;
    switch (origin) {
        case ZLIB_FILEFUNC_SEEK_SET:
            break;
        case ZLIB_FILEFUNC_SEEK_CUR:
            base = s->position;
            break;
        case ZLIB_FILEFUNC_SEEK_END:
            base = size;
            break;
        default:
            return -1;
    }
    // Comparing with size - offset avoids overflow in base + offset. With size 100, base 90 and
    // offset 20, 90 exceeds 80 and the seek fails; landing exactly on the end is allowed.
    if (offset > size || base > size - offset) {
        return -1;
    }
    s->position = base + offset;
    return 0;
}

int ZCALLBACK memory_close(voidpf, voidpf) {
    return 0;
}

int ZCALLBACK memory_error(voidpf, voidpf) {
    return 0;
}

struct UnzipCloser {
    void operator()(void* zip) const { unzClose(zip); }
};
using Archive = std::unique_ptr<void, UnzipCloser>;

// minizip copies the call table, so it may be local, but it keeps the address of `stream`. The
// file name is a mere label, since memory_open ignores it.
Archive open_archive(MemoryStream& stream) {
    zlib_filefunc64_def calls{};
    calls.zopen64_file = memory_open;
    calls.zread_file = memory_read;
    calls.zwrite_file = memory_write;
    calls.ztell64_file = memory_tell;
    calls.zseek64_file = memory_seek;
    calls.zclose_file = memory_close;
    calls.zerror_file = memory_error;
    calls.opaque = &stream;
    return Archive(unzOpen2_64("rdml", &calls));
}

// Which member holds the XML: its position in the archive, or absent.
std::optional<unz64_file_pos> xml_member(unzFile zip) {
    QSet<QString> names;
    std::optional<unz64_file_pos> rdml_data;
    std::optional<unz64_file_pos> only_xml;
    int xml_members = 0;
    for (int status = unzGoToFirstFile(zip); status != UNZ_END_OF_LIST_OF_FILE;
         status = unzGoToNextFile(zip)) {
        // Reaching the end of the list is the only normal way out; any other status rejects the
        // whole archive instead of choosing from a partial listing.
        if (status != UNZ_OK) {
            return std::nullopt;
        }
        // minizip reports the full name length even when the buffer holds less, so a 5000-byte
        // name is refused below rather than compared by its first 4096 bytes.
        std::array<char, MAX_NAME_BYTES + 1> raw{};
        unz_file_info64 info{};
        if (unzGetCurrentFileInfo64(zip, &info, raw.data(), MAX_NAME_BYTES, nullptr, 0, nullptr,
                                    0) != UNZ_OK ||
            info.size_filename > MAX_NAME_BYTES) {
            return std::nullopt;
        }
        const QString name = QString::fromUtf8(raw.data(), qsizetype(info.size_filename)).toLower();
        // Two members of one name leave open which one is meant.
        if (names.contains(name)) {
            return std::nullopt;
        }
        names.insert(name);
        unz64_file_pos position{};
        if (unzGetFilePos64(zip, &position) != UNZ_OK) {
            return std::nullopt;
        }
        if (name == u"rdml_data.xml"_s) {
            rdml_data = position;
        }
        if (name.endsWith(u".xml"_s)) {
            ++xml_members;
            only_xml = position;
        }
    }
    // Decided only after the full walk, so that a duplicate name anywhere is noticed. With a.xml
    // beside rdml_data.xml the latter is taken; with a.xml and b.xml alone there is no answer.
    if (rdml_data) {
        return rdml_data;
    }
    return xml_members == 1 ? only_xml : std::nullopt;
}

std::optional<QByteArray> read_member(unzFile zip, unz64_file_pos position, qint64 limit) {
    unz_file_info64 info{};
    if (unzGoToFilePos64(zip, &position) != UNZ_OK ||
        unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK ||
        unzOpenCurrentFile(zip) != UNZ_OK) {
        return std::nullopt;
    }
    QByteArray out;
    // The size the archive declares, within the limit, spares the copies of a growing array;
    // pages reserved but never written cost no memory.
    out.reserve(qsizetype(std::min<ZPOS64_T>(info.uncompressed_size, ZPOS64_T(limit))));
    std::array<char, READ_CHUNK> chunk{};
    for (;;) {
        const int n = unzReadCurrentFile(zip, chunk.data(), unsigned(chunk.size()));
        // The bytes actually inflated are counted, not the declared size. With a limit of 100 and
        // 60 bytes held, a chunk of 40 still fits and one of 41 fails.
        if (n < 0 || out.size() + n > limit) {
            unzCloseCurrentFile(zip);
            return std::nullopt;
        }
        if (n == 0) {
            break;
        }
        out.append(chunk.data(), n);
    }
    // Closing a member read to its end checks its CRC.
    if (unzCloseCurrentFile(zip) != UNZ_OK) {
        return std::nullopt;
    }
    return out;
}

}  // namespace

bool is_rdml_path(const QString& path) {
    return path.endsWith(u".rdml"_s, Qt::CaseInsensitive);
}

std::optional<QByteArray> rdml_xml_of(const QByteArray& file, qint64 limit) {
    MemoryStream stream{.bytes = file, .position = 0};
    // An archive is found by its end-of-central-directory record, so bytes before its
    // first member do not hide it.
    if (const Archive zip = open_archive(stream)) {
        // Once the bytes open as an archive, a failure here is final: they are not tried as plain
        // XML.
        const std::optional<unz64_file_pos> member = xml_member(zip.get());
        if (!member) {
            return std::nullopt;
        }
        return read_member(zip.get(), *member, limit);
    }
    if (file.size() > limit) {
        return std::nullopt;
    }
    return file;
}

}  // namespace kt
