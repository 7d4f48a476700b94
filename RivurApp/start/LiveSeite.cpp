#include "start/LiveSeite.h"

#include "LiveOrt.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

// Defined only where the live code is linked in; otherwise the module brings it.
extern "C" LiveSeite* rivurLiveSeite1(const Konfiguration& konfiguration) __attribute__((weak));

QStringList LiveSeite::orte() {
    QStringList orte;
    if (QCoreApplication::instance()) {
        const QDir programm(QCoreApplication::applicationDirPath());
        orte << programm.filePath(dateiName) << programm.filePath(QStringLiteral("../lib/rivur/") + dateiName);
    }
    orte << QStringLiteral(RIVUR_LIVE_BAU);
    return orte;
}

std::unique_ptr<LiveSeite> LiveSeite::oeffnen(const Konfiguration& konfiguration) {
    if (rivurLiveSeite1) return std::unique_ptr<LiveSeite>(rivurLiveSeite1(konfiguration));
    return laden(orte(), konfiguration);
}

std::unique_ptr<LiveSeite> LiveSeite::laden(const QStringList& dateien, const Konfiguration& konfiguration) {
    for (const QString& datei : dateien) {
        if (!QFileInfo(datei).isFile()) continue;
        // Never unloaded: the module's objects live until the program ends. Every symbol is
        // resolved at once, so that a module that does not fit this program fails here.
        QLibrary bibliothek(QFileInfo(datei).absoluteFilePath());
        bibliothek.setLoadHints(QLibrary::ResolveAllSymbolsHint);
        if (!bibliothek.load()) {
            qWarning("Live-Modul %s: %s", qPrintable(datei), qPrintable(bibliothek.errorString()));
            throw Fehlt{fehltText};
        }
        using Einstieg = LiveSeite* (*)(const Konfiguration&);
        const auto einstieg = reinterpret_cast<Einstieg>(bibliothek.resolve(RIVUR_LIVE_EINSTIEG));
        LiveSeite* seite = einstieg ? einstieg(konfiguration) : nullptr;
        if (!seite) {
            qWarning("Live-Modul %s: kein Einstieg %s", qPrintable(datei), RIVUR_LIVE_EINSTIEG);
            throw Fehlt{fehltText};
        }
        return std::unique_ptr<LiveSeite>(seite);
    }
    qWarning("Live-Modul %s nicht gefunden in: %s", qPrintable(dateiName), qPrintable(dateien.join(u", ")));
    throw Fehlt{fehltText};
}
