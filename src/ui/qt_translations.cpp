#include "ui/qt_translations.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

using namespace Qt::StringLiterals;

namespace kt {

namespace {

// Qt's Russian catalogue keeps the OK button in Latin letters; the program's boxes say "ОК" in
// Cyrillic, as Russian desktops do. Everything else comes from the catalogue.
class CyrillicOk : public QTranslator {
  public:
    using QTranslator::QTranslator;

    QString translate(const char* context, const char* source, const char* disambiguation,
                      int n) const override {
        Q_UNUSED(disambiguation)
        Q_UNUSED(n)
        if (qstrcmp(context, "QPlatformTheme") == 0 && qstrcmp(source, "OK") == 0) {
            return u"\u041E\u041A"_s;
        }
        return {};
    }

    bool isEmpty() const override { return false; }
};

}  // namespace

bool install_qt_translations(QCoreApplication& app) {
    // Sizes, dates and file-type descriptions in the file dialogs follow the default locale.
    // Nothing in the program reads or writes numbers through it: the data and the protocols
    // use the C locale's forms in any case.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    auto* catalogue = new QTranslator(&app);
    if (!catalogue->load(u":/translations/qtbase_ru.qm"_s)) {
        delete catalogue;
        return false;
    }
    // The translator installed last is asked first.
    return QCoreApplication::installTranslator(catalogue) &&
           QCoreApplication::installTranslator(new CyrillicOk(&app));
}

}  // namespace kt
