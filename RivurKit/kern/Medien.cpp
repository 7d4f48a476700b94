#include "kern/Medien.h"

#include "MedienOrt.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

QStringList Medien::orte() {
    QStringList orte;
    if (QCoreApplication::instance()) {
        const QDir programm(QCoreApplication::applicationDirPath());
        orte << programm.filePath(dateiName) << programm.filePath(QStringLiteral("../lib/rivur/") + dateiName);
    }
    orte << QStringLiteral(RIVUR_MEDIEN_BAU);
    return orte;
}

Medien::Geladen Medien::laden(const QStringList& dateien) {
    for (const QString& datei : dateien) {
        if (!QFileInfo(datei).isFile()) continue;
        // Never unloaded: the module's objects live until the program ends.
        QLibrary bibliothek(QFileInfo(datei).absoluteFilePath());
        if (!bibliothek.load()) {
            qWarning("Medienmodul %s: %s", qPrintable(datei), qPrintable(bibliothek.errorString()));
            return {nullptr, fehltText};
        }
        using Einstieg = Medien* (*)();
        const auto einstieg = reinterpret_cast<Einstieg>(bibliothek.resolve(RIVUR_MEDIEN_EINSTIEG));
        Medien* medien = einstieg ? einstieg() : nullptr;
        if (!medien) {
            qWarning("Medienmodul %s: kein Einstieg %s", qPrintable(datei), RIVUR_MEDIEN_EINSTIEG);
            return {nullptr, fehltText};
        }
        return {medien, {}};
    }
    qWarning("Medienmodul %s nicht gefunden in: %s", qPrintable(dateiName), qPrintable(dateien.join(u", ")));
    return {nullptr, fehltText};
}

namespace {

const Medien::Geladen& standard() {
    static const Medien::Geladen geladen = Medien::laden(Medien::orte());
    return geladen;
}

}  // namespace

Medien* Medien::modul() { return standard().medien; }

QString Medien::fehler() { return standard().fehler; }
