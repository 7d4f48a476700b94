/*
 * Loads the original bytes of a stored photo and, for a floor plan, has them judged. BildDaten
 * turns the path into an address; a local file is read directly, and anything else goes to the
 * caller's holen. The path also serves as the key of the kept judgements, so a plan already judged
 * is answered without resolving or loading it.
 */
#include "daten/FotoQuelle.h"

#include "kern/RivurFehler.h"

#include <QFile>
#include <QFileInfo>

QCoro::Task<QByteArray> FotoQuelle::quellDatenLaden(QString pfad, BildDaten& bilder, Holen holen, Abbruch abbruch) {
    abbruch.pruefen();
    const std::optional<BildAdressen> adressen = co_await bilder.bildAdresse(pfad, abbruch);
    // bildAdresse answers with nothing instead of failing, so without this second check a
    // cancelled call could end as keinZugriff.
    abbruch.pruefen();
    if (!adressen || !adressen->original.isValid() || adressen->original.isEmpty()) throw RivurFehler::keinZugriff();
    const QUrl original = adressen->original;
    if (original.isLocalFile()) {
        QFile datei(original.toLocalFile());
        if (!datei.open(QIODevice::ReadOnly))
            throw RivurFehler::unbekannt(
                QStringLiteral("Die Fotodatei „%1“ lässt sich nicht lesen.").arg(QFileInfo(datei).fileName()));
        QByteArray daten = datei.readAll();
        // readAll returns whatever it got before an error, so only this check keeps a partial file
        // from passing as whole.
        if (datei.error() != QFileDevice::NoError)
            throw RivurFehler::unbekannt(
                QStringLiteral("Die Fotodatei „%1“ lässt sich nicht lesen.").arg(QFileInfo(datei).fileName()));
        co_return daten;
    }
    QByteArray koerper = co_await holen(original, abbruch);
    co_return koerper;
}

QCoro::Task<std::optional<GrundrissZustand>> FotoQuelle::grundrissZustandLaden(QString pfad, BildDaten& bilder,
                                                                               Holen holen, Katalog katalog,
                                                                               Abbruch abbruch) {
    if (auto z = GrundrissZustand::gemerkt(pfad)) co_return z;
    const QByteArray daten = co_await quellDatenLaden(pfad, bilder, std::move(holen), abbruch);
    abbruch.pruefen();
    co_return GrundrissZustand::ausDatei(pfad, daten, katalog);
}
