#include "import/export_decoding.h"

#include <QStringDecoder>
#include <array>

namespace kt {

namespace {

// Code page 1251, bytes 0x80..0xFF. The system's own windows-1251 converter (ICU) maps
// byte 0x98 to U+0098 without reporting an error, so the table is spelled out here and
// 0x98, the one byte without a character, is marked with 0.
constexpr std::array<char16_t, 128> CP1251_HIGH = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 0x88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90
    0x0000, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 0x98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // 0xA0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // 0xA8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // 0xB0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // 0xB8
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,  // 0xC0
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,  // 0xC8
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,  // 0xD0
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,  // 0xD8
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,  // 0xE0
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,  // 0xE8
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,  // 0xF0
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,  // 0xF8
};

std::optional<QString> decode_utf8(const QByteArray& bytes) {
    // Stateless: a sequence cut off at the end of the file is an error, not pending state.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless |
                                                       QStringConverter::Flag::ConvertInitialBom);
    QString text = decoder.decode(bytes);
    if (decoder.hasError()) {
        return std::nullopt;
    }
    return text;
}

std::optional<QString> decode_cp1251(const QByteArray& bytes) {
    QString text(bytes.size(), Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    for (const char byte : bytes) {
        const auto b = static_cast<unsigned char>(byte);
        const char16_t c = b < 0x80 ? char16_t{b} : CP1251_HIGH[b - 0x80];
        if (b >= 0x80 && c == 0) {
            return std::nullopt;
        }
        *out++ = c;
    }
    return text;
}

}  // namespace

std::optional<QString> decode_export(const QByteArray& bytes) {
    if (auto text = decode_utf8(bytes)) {
        return text;
    }
    return decode_cp1251(bytes);
}

QList<QStringView> split_export_line_views(QStringView text, QChar delimiter,
                                           qsizetype min_fields) {
    QList<QStringView> lines;
    const auto keep = [&](QStringView line) {
        return min_fields <= 1 || line.count(delimiter) + 1 >= min_fields;
    };
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != u'\n' && c != u'\r') {
            continue;
        }
        const QStringView line = text.sliced(start, i - start);
        if (keep(line)) {
            lines.append(line);
        }
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            ++i;
        }
        start = i + 1;
    }
    // Text after the last line end is a last line; a final line end opens no empty one.
    if (start < text.size() && keep(text.sliced(start))) {
        lines.append(text.sliced(start));
    }
    return lines;
}

QStringList split_export_lines(const QString& text, QChar delimiter, qsizetype min_fields) {
    QStringList lines;
    for (const QStringView line : split_export_line_views(text, delimiter, min_fields)) {
        lines.append(line.toString());
    }
    return lines;
}

QStringList split_export_lines(const QString& text) {
    return split_export_lines(text, u'\n', 1);
}

QString file_extension(const QString& path) {
    const QStringView name = QStringView(path).sliced(path.lastIndexOf(u'/') + 1);
    qsizetype leading = 0;
    while (leading < name.size() && name[leading] == u'.') {
        ++leading;
    }
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot < leading) {
        return {};
    }
    return name.sliced(dot).toString();
}

QChar delimiter_for_path(const QString& path) {
    return file_extension(path).compare(u".txt", Qt::CaseInsensitive) == 0 ? QChar(u'\t')
                                                                           : QChar(u',');
}

}  // namespace kt
