#include "import/cq_value.h"

#include <QByteArray>
#include <QString>
#include <QVarLengthArray>
#include <algorithm>
#include <charconv>
#include <system_error>

using namespace Qt::StringLiterals;

namespace kt {

namespace {

constexpr double NO_CQ = 255.0;

bool is_ascii_digit(QChar c) {
    return c >= u'0' && c <= u'9';
}

qsizetype skip_digits(QStringView text, qsizetype i) {
    while (i < text.size() && is_ascii_digit(text[i])) {
        ++i;
    }
    return i;
}

// Whether a syntactically valid number that std::from_chars finds out of range lies above
// the largest double (else it lies below the smallest). Compares the decimal magnitude of
// its leading significant digit with zero.
bool overflows(QStringView text) {
    qsizetype i = (text[0] == u'+' || text[0] == u'-') ? 1 : 0;
    while (i < text.size() && text[i] == u'0') {
        ++i;
    }
    const qsizetype int_end = skip_digits(text, i);
    long long magnitude = int_end - i;  // significant integer digits
    i = int_end;
    if (i < text.size() && text[i] == u'.') {
        ++i;
        if (magnitude == 0) {
            const qsizetype first = i;
            while (i < text.size() && text[i] == u'0') {
                ++i;
            }
            magnitude = -(i - first);
        }
        i = skip_digits(text, i);
    }
    if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
        ++i;
        const bool negative = text[i] == u'-';
        if (text[i] == u'+' || text[i] == u'-') {
            ++i;
        }
        long long exponent = 0;
        for (; i < text.size(); ++i) {
            exponent = std::min<long long>(exponent * 10 + (text[i].unicode() - u'0'), 1LL << 40);
        }
        magnitude += negative ? -exponent : exponent;
    }
    return magnitude > 0;
}

// The decimal syntax of a Cq, converted to the nearest double (underflow gives a zero).
// Absent for any other text, and for a number beyond the range of a double: an infinite
// Cq would make every mean and comparison it enters meaningless.
std::optional<double> parse_decimal(QStringView text) {
    const qsizetype n = text.size();
    qsizetype i = 0;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        ++i;
    }
    const qsizetype int_start = i;
    i = skip_digits(text, i);
    bool has_digits = i > int_start;
    if (i < n && text[i] == u'.') {
        const qsizetype frac_start = ++i;
        i = skip_digits(text, i);
        has_digits = has_digits || i > frac_start;
    }
    if (!has_digits) {
        return std::nullopt;
    }
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        ++i;
        if (i < n && (text[i] == u'+' || text[i] == u'-')) {
            ++i;
        }
        const qsizetype exp_start = i;
        i = skip_digits(text, i);
        if (i == exp_start) {
            return std::nullopt;
        }
    }
    if (i != n) {
        return std::nullopt;
    }

    // Only ASCII is left. std::from_chars takes no leading plus and ignores the locale.
    QVarLengthArray<char, 64> ascii(n);
    std::transform(text.begin(), text.end(), ascii.begin(),
                   [](QChar c) { return static_cast<char>(c.unicode()); });
    const char* first = ascii.constData();
    const char* last = first + ascii.size();
    if (*first == '+') {
        ++first;
    }
    double value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    if (error == std::errc::result_out_of_range) {
        if (overflows(text)) {
            return std::nullopt;
        }
        return *first == '-' ? -0.0 : 0.0;
    }
    if (error != std::errc{} || end != last) {
        return std::nullopt;
    }
    return value;
}

// Whether the cell reads as "no Cq": empty, or NaN, Undetermined or N/A in any letter case.
bool is_no_cq(QStringView cell) {
    if (cell.isEmpty()) {
        return true;
    }
    // None of the words starts with what a number starts with, and upper-casing keeps those.
    const QChar first = cell.front();
    if (is_ascii_digit(first) || first == u'+' || first == u'-' || first == u'.' || first == u',') {
        return false;
    }
    const QString upper = cell.toString().toUpper();
    return upper == u"NAN"_s || upper == u"UNDETERMINED"_s || upper == u"N/A"_s;
}

}  // namespace

std::optional<double> read_cq(QStringView cell) {
    if (is_no_cq(cell)) {
        return NO_CQ;
    }
    QVarLengthArray<char16_t, 64> text(cell.size());
    std::transform(cell.begin(), cell.end(), text.begin(),
                   [](QChar c) { return c == u',' ? u'.' : c.unicode(); });
    return parse_decimal(QStringView(text.constData(), text.size()));
}

}  // namespace kt
