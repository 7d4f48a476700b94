/*
 * Loads one translator and remembers it in a static pointer, so that repeated calls return true
 * without installing a second one.
 */
#include "kern/QtTexte.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace QtTexte {

bool laden(QCoreApplication& app) {
    static QTranslator* uebersetzung = nullptr;
    if (uebersetzung) return true;
    auto* neu = new QTranslator(&app);
    // "qt" is the catalogue that names Qt's module translations (base, multimedia, …).
    if (!neu->load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qt"), QStringLiteral("_"),
                   QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete neu;
        return false;
    }
    QCoreApplication::installTranslator(neu);
    uebersetzung = neu;
    // `app` owns the translator as its parent; clearing the pointer on destruction lets a later
    // call load again.
    QObject::connect(neu, &QObject::destroyed, [] { uebersetzung = nullptr; });
    return true;
}

}  // namespace QtTexte
