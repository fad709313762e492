#include "import/export_header.h"

#include <QHash>
#include <QStringTokenizer>
#include <algorithm>
#include <climits>
#include <string_view>
#include <unordered_map>

#include "model/target_catalogue.h"
#include "model/text_cleaning.h"

using namespace Qt::StringLiterals;

namespace kt {

namespace {

struct ColumnTitle {
    QString title;
    ExportColumn column;
};

// Header titles as the instrument programs write them; compared upper-cased.
const QHash<QString, ExportColumn>& column_by_title() {
    static const QHash<QString, ExportColumn> table = [] {
        const ColumnTitle titles[] = {
            {u"Well"_s, COLUMN_ID},
            {u"\u041B\u0443\u043D\u043A\u0430"_s, COLUMN_ID},  // Лунка
            {u"Fluor"_s, COLUMN_DYE},
            {u"Reporter"_s, COLUMN_DYE},
            {u"\u0424\u043B\u0443\u043E\u0440"_s, COLUMN_DYE},  // Флуор
            {u"SampleName"_s, COLUMN_SAMPLE},
            {u"Sample"_s, COLUMN_SAMPLE},
            {u"\u041F\u0440\u043E\u0431\u0430"_s, COLUMN_SAMPLE},  // Проба
            {u"TargetName"_s, COLUMN_TARGET},
            {u"Target"_s, COLUMN_TARGET},
            {u"\u041C\u0438\u0448\u0435\u043D\u044C"_s, COLUMN_TARGET},  // Мишень
            {u"Cq"_s, COLUMN_CQ},
            {u"C\u0442"_s, COLUMN_CQ},  // Latin C, Cyrillic т
            {u"C\u00D1"_s, COLUMN_CQ},  // Latin C, Ñ
            {u"C\u0421"_s, COLUMN_CQ},  // Latin C, Cyrillic С
        };
        QHash<QString, ExportColumn> out;
        for (const ColumnTitle& t : titles) {
            out.insert(t.title.toUpper(), t.column);
        }
        return out;
    }();
    return table;
}

// Dye column of the first program, dye column of the second, well column of its Russian
// edition. Each marks a layout; every layout reads its second channel as "VIC".
const QStringList& layout_markers() {
    static const QStringList markers = {
        u"Reporter"_s.toUpper(),
        u"Fluor"_s.toUpper(),
        u"\u041B\u0443\u043D\u043A\u0430"_s.toUpper(),
    };
    return markers;
}

// Whether cleaning `field` could give a title: the titles are 2 to 10 letters without digits,
// cleaning keeps letters and numbers only, and upper-casing never drops a character. Lets
// the scan pass over long lines of numbers or blanks without cleaning every field.
bool may_be_title(QStringView field) {
    constexpr qsizetype LONGEST_TITLE = 10;
    qsizetype letters = 0;
    for (qsizetype i = 0; i < field.size(); ++i) {
        char32_t c = field[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < field.size() && field[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(field[i], field[i + 1]);
            ++i;
        }
        if (QChar::isNumber(c)) {
            return false;
        }
        if (QChar::isLetter(c) && ++letters > LONGEST_TITLE) {
            return false;
        }
    }
    return letters > 0;
}

struct FieldMeaning {
    int column = -1;  // ExportColumn, or -1 for none
    bool marker = false;
    ExportLayout layout = ExportLayout::unknown;  // the layout the marker names
};

// The layouts of the markers, in the order of layout_markers().
constexpr ExportLayout MARKER_LAYOUTS[] = {ExportLayout::abi7500, ExportLayout::cfx96,
                                           ExportLayout::cfx96_russian};

FieldMeaning meaning_of(QStringView field) {
    if (!may_be_title(field)) {
        return {};
    }
    const QString cleaned = clean_letters_and_digits(field.toString());
    const auto it = column_by_title().constFind(cleaned);
    const qsizetype marker = layout_markers().indexOf(cleaned);
    return {it == column_by_title().cend() ? -1 : int(*it), marker >= 0,
            marker >= 0 ? MARKER_LAYOUTS[marker] : ExportLayout::unknown};
}

bool all_found(const ColumnPositions& positions) {
    return std::none_of(positions.begin(), positions.end(), [](qsizetype p) { return p < 0; });
}

}  // namespace

ExportHeader scan_export_header(RunModel& model, const QList<QStringView>& lines, QChar delimiter) {
    ExportHeader header;
    QString without_vt;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QStringView line = lines[i];
        // Plain scans: QStringView::indexOf(QChar) takes Qt's general substring search.
        if (std::find(line.begin(), line.end(), u'\v') != line.end()) {
            without_vt = line.toString().remove(u'\v');
            line = without_vt;
        }
        const qsizetype field_count = line.count(delimiter) + 1;
        if (field_count < MIN_HEADER_FIELDS) {
            continue;
        }
        ColumnPositions candidate = header.data_fields_position_dict;
        bool marked = false;
        // The Russian edition's well column names its layout even beside an English dye column.
        ExportLayout layout = ExportLayout::unknown;
        qsizetype index = 0;
        // A line may repeat one text many times; each distinct field is cleaned once.
        std::unordered_map<std::u16string_view, FieldMeaning> seen;
        for (qsizetype start = 0; start <= line.size(); ++index) {
            const qsizetype end =
                std::find(line.begin() + start, line.end(), delimiter) - line.begin();
            const QStringView field = line.sliced(start, end - start);
            start = end + 1;
            if (field.isEmpty()) {
                continue;
            }
            const std::u16string_view key(field.utf16(), std::size_t(field.size()));
            auto it = seen.find(key);
            if (it == seen.end()) {
                it = seen.emplace(key, meaning_of(field)).first;
            }
            marked = marked || it->second.marker;
            layout = std::max(layout, it->second.layout);
            if (it->second.column >= 0) {
                candidate[it->second.column] = index;
            }
        }
        if (!marked) {
            continue;
        }
        model.HEX = VIC;
        header.data_fields_position_dict = candidate;
        if (all_found(candidate)) {
            header.header_line = i;
            header.HOW_MUCH_FIELDS = field_count;
            header.layout = layout;
            return header;
        }
    }
    return header;
}

ExportRunInfo read_export_run_info(QStringView text, QChar delimiter) {
    struct Key {
        QStringView name;
        QString ExportRunInfo::*field;
        int rank;  // a lower rank replaces a higher one
    };
    static const Key keys[] = {
        {u"instrument type", &ExportRunInfo::instrument, 0},
        {u"instrument name", &ExportRunInfo::instrument, 1},
        {u"experiment name", &ExportRunInfo::experiment, 0},
        {u"experiment run end time", &ExportRunInfo::run_date, 0},
        {u"run ended", &ExportRunInfo::run_date, 0},
        {u"run started", &ExportRunInfo::run_date, 1},
    };
    ExportRunInfo info;
    int ranks[3] = {INT_MAX, INT_MAX, INT_MAX};
    const auto slot = [](QString ExportRunInfo::*field) {
        return field == &ExportRunInfo::instrument   ? 0
               : field == &ExportRunInfo::experiment ? 1
                                                     : 2;
    };
    for (const QStringView raw : QStringTokenizer(text, u'\n')) {
        const QStringView line = raw.trimmed();
        if (line.count(delimiter) + 1 >= MIN_HEADER_FIELDS) {
            break;
        }
        QStringView rest = line;
        qsizetype split = -1;
        if (rest.startsWith(u'*')) {
            rest = rest.sliced(1);
            split = rest.indexOf(u'=');
        } else {
            split = rest.indexOf(delimiter);
            if (split < 0) {
                split = rest.indexOf(u'=');
            }
        }
        if (split < 0) {
            continue;
        }
        const QStringView key = rest.first(split).trimmed();
        QStringView value = rest.sliced(split + 1).trimmed();
        while (value.endsWith(delimiter)) {
            value.chop(1);
        }
        value = value.trimmed();
        if (value.isEmpty()) {
            continue;
        }
        for (const Key& k : keys) {
            if (key.compare(k.name, Qt::CaseInsensitive) == 0 && k.rank < ranks[slot(k.field)]) {
                ranks[slot(k.field)] = k.rank;
                info.*k.field = value.toString();
            }
        }
    }
    return info;
}

QString required_columns_description() {
    const QStringList descriptions = {
        u"\"\u041B\u0443\u043D\u043A\u0430\" (Well)"_s,  // "Лунка" (Well)
        // "Флуорофор" (Fluorophore/Reporter)
        u"\"\u0424\u043B\u0443\u043E\u0440\u043E\u0444\u043E\u0440\" (Fluorophore/Reporter)"_s,
        // "Имя пробы" (Sample Name)
        u"\"\u0418\u043C\u044F \u043F\u0440\u043E\u0431\u044B\" (Sample Name)"_s,
        // "Имя мишени" (Target Name)
        u"\"\u0418\u043C\u044F \u043C\u0438\u0448\u0435\u043D\u0438\" (Target Name)"_s,
        u"\"Cq\"/\"C\u0442\""_s,  // "Cq"/"Cт", Cyrillic т
    };
    return descriptions.join(u", ");
}

}  // namespace kt
