/*
 * Loads the compiled-in font faces into Qt's font database on first use and keeps the outcome for
 * the rest of the process. Both public functions read that one stored result, so either may be
 * called first, but a failed attempt is not repeated.
 */
#include "report/report_fonts.h"

#include <QFile>
#include <QFontDatabase>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace kt {

namespace {

// The faces compiled in as the resource KestrinFonts.
const QStringList& face_resources() {
    static const QStringList faces = {
        u":/fonts/Carlito-Regular.ttf"_s,
        u":/fonts/Carlito-Bold.ttf"_s,
        u":/fonts/Carlito-Italic.ttf"_s,
    };
    return faces;
}

struct Registration {
    bool ok = false;
    QString family;
};

Registration register_once() {
    Registration result{true, {}};
    for (const QString& resource : face_resources()) {
        QFile face(resource);
        if (!face.open(QIODevice::ReadOnly)) {
            // One failed face makes the whole result false, yet the remaining faces are still
            // registered and can supply the family name.
            result.ok = false;
            continue;
        }
        const int id = QFontDatabase::addApplicationFontFromData(face.readAll());
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        if (id < 0 || families.isEmpty()) {
            result.ok = false;
            continue;
        }
        if (result.family.isEmpty()) {
            result.family = families.constFirst();
        }
    }
    return result;
}

const Registration& registration() {
    static const Registration once = register_once();
    return once;
}

}  // namespace

bool register_report_fonts() {
    return registration().ok;
}

QString report_font_family() {
    return registration().family;
}

}  // namespace kt
