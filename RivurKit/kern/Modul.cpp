#include "kern/Modul.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QStringList Modul::orte(const QString& dateiName, const QString& bau) {
    QStringList orte;
    if (QCoreApplication::instance()) {
        const QDir programm(QCoreApplication::applicationDirPath());
        orte << programm.filePath(dateiName) << programm.filePath(QStringLiteral("../lib/rivur/") + dateiName);
    }
    orte << bau;
    return orte;
}

QFunctionPointer Modul::einstieg(const QStringList& dateien, const char* einstieg, const char* art,
                                 QLibrary::LoadHints hinweise) {
    for (const QString& datei : dateien) {
        if (!QFileInfo(datei).isFile()) continue;
        QLibrary bibliothek(QFileInfo(datei).absoluteFilePath());
        bibliothek.setLoadHints(hinweise);
        if (!bibliothek.load()) {
            qWarning("%s %s: %s", art, qPrintable(datei), qPrintable(bibliothek.errorString()));
            return nullptr;
        }
        const QFunctionPointer f = bibliothek.resolve(einstieg);
        if (!f) qWarning("%s %s: kein Einstieg %s", art, qPrintable(datei), einstieg);
        return f;
    }
    qWarning("%s nicht gefunden in: %s", art, qPrintable(dateien.join(u", ")));
    return nullptr;
}
