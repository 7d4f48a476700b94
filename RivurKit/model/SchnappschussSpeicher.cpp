/*
 * Keeps one snapshot in a JSON file, reading and replacing it as a whole. schreiben first calls
 * lesen and compares, so an unchanged snapshot causes no write.
 */
#include "model/SchnappschussSpeicher.h"

#include "kern/RivurFehler.h"

#include <QFile>
#include <QSaveFile>

std::optional<SchnappschussSpeicher> SchnappschussSpeicher::fuer(const std::optional<QString>& ordner) {
    if (!ordner) return std::nullopt;
    QString pfad = *ordner;
    // Both "/a" and "/a/" lead to "/a/schnappschuss.json".
    if (!pfad.endsWith(QLatin1Char('/'))) pfad += QLatin1Char('/');
    return SchnappschussSpeicher(pfad + QStringLiteral("schnappschuss.json"));
}

std::optional<Schnappschuss> SchnappschussSpeicher::lesen() const {
    QFile datei(m_datei);
    if (!datei.open(QIODevice::ReadOnly)) return std::nullopt;
    try {
        return Schnappschuss::lesen(JSONWert::lesen(datei.readAll()));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

bool SchnappschussSpeicher::schreiben(const Schnappschuss& schnappschuss) const {
    // A missing or unreadable file gives an empty optional, which equals no snapshot, so it is
    // replaced.
    if (lesen() == schnappschuss) return false;
    QSaveFile datei(m_datei);
    // The folder belongs to the group's programs: no folder of our own is made for it.
    datei.setDirectWriteFallback(false);
    // The order matters: only commit puts the new content in place of the old file. Leaving before
    // it discards the temporary file.
    if (!datei.open(QIODevice::WriteOnly) || datei.write(schnappschuss.json().alsJSON()) < 0 || !datei.commit())
        throw RivurFehler::unbekannt(QStringLiteral("Der Schnappschuss ließ sich nicht sichern: ") +
                                     datei.errorString());
    return true;
}
