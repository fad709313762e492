#include "view/run_date.h"

#include <QDate>
#include <QDateTime>

#include "model/visible_text.h"

using namespace Qt::StringLiterals;

namespace kt {

QString shown_run_date(const QString& date) {
    const QDateTime at = QDateTime::fromString(date, Qt::ISODate);
    if (at.isValid() && date.contains(u'T')) {
        return at.toString(u"dd.MM.yyyy HH:mm"_s);
    }
    // The date alone, and nothing after it: a text export's own spelling stays as written.
    const QDate day = QDate::fromString(date, u"yyyy-MM-dd"_s);
    if (day.isValid()) {
        return day.toString(u"dd.MM.yyyy"_s);
    }
    return visible_text(date);
}

}  // namespace kt
