#include "import/rdml_markup.h"

#include <QtEndian>
#include <cstring>
#include <string_view>

namespace kt {

namespace {

// The document as a sequence of code units of one width and byte order.
class Units {
  public:
    explicit Units(QByteArrayView bytes) : bytes_(bytes) {
        const auto starts = [&](QByteArrayView prefix) { return bytes_.startsWith(prefix); };
        using namespace std::string_view_literals;
        if (starts("\xFF\xFE\0\0"sv) || starts("<\0\0\0"sv)) {
            width_ = 4;
        } else if (starts("\0\0\xFE\xFF"sv) || starts("\0\0\0<"sv)) {
            width_ = 4;
            big_ = true;
        } else if (starts("\xFF\xFE"sv) || starts("<\0"sv)) {
            width_ = 2;
        } else if (starts("\xFE\xFF"sv) || starts("\0<"sv)) {
            width_ = 2;
            big_ = true;
        }
    }

    qsizetype size() const { return bytes_.size() / width_; }

    // The position of the next "<" at or after `i`; size() when there is none.
    qsizetype next_markup(qsizetype i) const {
        if (width_ == 1) {
            const void* found = std::memchr(bytes_.data() + i, '<', size_t(bytes_.size() - i));
            return found ? static_cast<const char*>(found) - bytes_.data() : size();
        }
        while (i < size() && at(i) != U'<') {
            ++i;
        }
        return i;
    }

    char32_t at(qsizetype i) const {
        const char* p = bytes_.data() + i * width_;
        switch (width_) {
            case 2:
                return big_ ? qFromBigEndian<quint16>(p) : qFromLittleEndian<quint16>(p);
            case 4:
                return big_ ? qFromBigEndian<quint32>(p) : qFromLittleEndian<quint32>(p);
            default:
                return static_cast<unsigned char>(*p);
        }
    }

    bool starts_at(qsizetype i, std::string_view ascii) const {
        if (i + qsizetype(ascii.size()) > size()) {
            return false;
        }
        for (size_t k = 0; k < ascii.size(); ++k) {
            if (at(i + qsizetype(k)) != char32_t(ascii[k])) {
                return false;
            }
        }
        return true;
    }

    // The position just past the first `end` at or after `i`; size() when there is none.
    qsizetype past(qsizetype i, std::string_view end) const {
        for (; i < size(); ++i) {
            if (starts_at(i, end)) {
                return i + qsizetype(end.size());
            }
        }
        return size();
    }

  private:
    QByteArrayView bytes_;
    int width_ = 1;
    bool big_ = false;
};

}  // namespace

bool rdml_markup_acceptable(QByteArrayView xml) {
    const Units u(xml);
    const qsizetype n = u.size();
    qsizetype i = 0;
    while (i < n) {
        i = u.next_markup(i);  // character data never holds a raw "<"
        if (i >= n) {
            break;
        }
        if (u.starts_at(i, "<!--")) {
            i = u.past(i + 4, "-->");
        } else if (u.starts_at(i, "<![CDATA[")) {
            i = u.past(i + 9, "]]>");
        } else if (u.starts_at(i, "<!")) {
            return false;  // a document type declaration, the only other "<!" markup
        } else if (u.starts_at(i, "<?")) {
            i = u.past(i + 2, "?>");
        } else {
            // A tag: every attribute has one "=" outside its quoted value.
            int attributes = 0;
            char32_t quote = 0;
            qsizetype value_start = 0;
            for (++i; i < n; ++i) {
                const char32_t c = u.at(i);
                if (quote != 0) {
                    if (c == quote) {
                        if (i - value_start > RDML_MAX_ATTRIBUTE_UNITS) {
                            return false;
                        }
                        quote = 0;
                    }
                } else if (c == U'"' || c == U'\'') {
                    quote = c;
                    value_start = i + 1;
                } else if (c == U'=') {
                    if (++attributes > RDML_MAX_ATTRIBUTES) {
                        return false;
                    }
                } else if (c == U'>' || c == U'<') {
                    break;  // a "<" here is the XML reader's error to report
                }
            }
        }
    }
    return true;
}

}  // namespace kt
