/*
 * Reads the files named on the command line, adds an optional link and writes both to the inbox as
 * one delivery. Problems with single files are reported and skipped, while a missing link value,
 * an empty delivery, a missing inbox or a failed write end with status 1.
 */
#include "start/Ablegen.h"

#include "kiimport/Eingang.h"
#include "kiimport/ImportDateien.h"
#include "kern/RivurFehler.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QTextStream>

namespace Ablegen {

void namenSetzen() {
    QCoreApplication::setOrganizationName(QStringLiteral("Rivur"));
    QCoreApplication::setApplicationName(QStringLiteral("Rivur Zovadadove"));
}

bool gewuenscht(const QStringList& argumente) {
    return !argumente.isEmpty() && argumente.first() == QLatin1String("--ablegen");
}

int ausfuehren(const QStringList& argumente, const std::optional<QString>& eingang,
               const std::function<void()>& anstossen, QTextStream& fehler) {
    QStringList pfade;
    std::optional<QString> link;
    // Starts at 1, because the first argument is the "--ablegen" that `gewuenscht` looked for.
    for (qsizetype i = 1; i < argumente.size(); ++i) {
        if (argumente[i] == QLatin1String("--link")) {
            if (i + 1 >= argumente.size()) {
                fehler << "Nach --link fehlt die Adresse.\n";
                return 1;
            }
            // Takes the following argument as the value, so the loop does not read it as a file.
            // With several "--link" the last one counts.
            link = argumente[++i];
        } else {
            pfade << QDir::current().absoluteFilePath(argumente[i]);
        }
    }
    static const QMimeDatabase typen;
    QList<ImportDatei> dateien;
    for (const QString& pfad : pfade) {
        QString grund;
        std::optional<ImportDatei> d = ImportDateien::lesen(pfad, &grund);
        if (!d) {
            fehler << grund << QStringLiteral(" „%1“ wird nicht übergeben.\n").arg(pfad);
            // The remaining files still go out: with one readable file of three the status is 0.
            continue;
        }
        // By content; a type nobody can tell is "application/octet-stream".
        d->typ = typen.mimeTypeForData(d->daten).name();
        dateien.append(std::move(*d));
    }
    if (dateien.isEmpty() && !link) {
        fehler << "Es gibt nichts zu übergeben.\n";
        return 1;
    }
    if (!eingang) {
        fehler << "Der Eingang von Rivur ist nicht zu finden.\n";
        return 1;
    }
    try {
        Eingang::ablegen(dateien, link, *eingang);
    } catch (const RivurFehler& f) {
        fehler << QStringLiteral("Die Übergabe an Rivur ist gescheitert: ") << QString::fromUtf8(f.what()) << '\n';
        return 1;
    }
    // Comes after the write, so that an instance that looks at once finds the delivery.
    if (anstossen) anstossen();
    return 0;
}

}  // namespace Ablegen
