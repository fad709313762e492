#include "view/name_match.h"

namespace kt {

namespace {

// Case-folded Cyrillic letters and the Latin letters they look like (in either case).
constexpr struct {
    char16_t cyrillic;
    char16_t latin;
} LOOK_ALIKES[] = {
    {u'\u0430', u'a'},  // а
    {u'\u0432', u'b'},  // в (В)
    {u'\u0435', u'e'},  // е
    {u'\u043A', u'k'},  // к
    {u'\u043C', u'm'},  // м (М)
    {u'\u043D', u'h'},  // н (Н)
    {u'\u043E', u'o'},  // о
    {u'\u0440', u'p'},  // р
    {u'\u0441', u'c'},  // с
    {u'\u0442', u't'},  // т (Т)
    {u'\u0443', u'y'},  // у
    {u'\u0445', u'x'},  // х
    {u'\u0455', u's'},  // ѕ
    {u'\u0456', u'i'},  // і
    {u'\u0458', u'j'},  // ј
};

}  // namespace

QString fold_for_match(QStringView text) {
    QString folded = text.toString().toCaseFolded();
    for (QChar& c : folded) {
        for (const auto& pair : LOOK_ALIKES) {
            if (c.unicode() == pair.cyrillic) {
                c = QChar(pair.latin);
                break;
            }
        }
    }
    return folded;
}

bool name_matches(QStringView name, QStringView typed) {
    return fold_for_match(name).contains(fold_for_match(typed));
}

}  // namespace kt
