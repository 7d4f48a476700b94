/*
 * Serves a fixed set of account listings and turns one of them into a demo listing. Each operation
 * first awaits the store's pause and then answers without suspending again. The list and the
 * takeover both read beispiel(), so an id shown in the list is found again when it is taken over.
 */
#include "demo/DemoIs24.h"

#include "demo/DemoObjekte.h"

using Pause = DemoBestand::Pause;

QList<Is24Objekt> DemoIs24::beispiel() {
    const QString eur = QStringLiteral("EUR");
    const QString kauf = QStringLiteral("buy");
    const QString aktiv = QStringLiteral("ACTIVE");
    return {
        Is24Objekt(QStringLiteral("158204711"), QStringLiteral("Helle 3-Zimmer-Wohnung mit Bergblick"),
                   QStringLiteral("87435"), QStringLiteral("Kempten"), 389000, eur, kauf, QStringLiteral("apartment"),
                   aktiv, true),
        Is24Objekt(QStringLiteral("158204712"), QStringLiteral("Einfamilienhaus am Waldrand"), QStringLiteral("87509"),
                   QStringLiteral("Immenstadt"), 749000, eur, kauf, QStringLiteral("house"), aktiv, true),
        Is24Objekt(QStringLiteral("158204713"), QStringLiteral("Baugrundstück in ruhiger Lage"),
                   QStringLiteral("87534"), QStringLiteral("Oberstaufen"), 285000, eur, kauf, QStringLiteral("land"),
                   QStringLiteral("INACTIVE"), false),
        Is24Objekt(QStringLiteral("158204714"), QStringLiteral("Altbauwohnung zur Miete"), QStringLiteral("87439"),
                   QStringLiteral("Kempten"), 1150, eur, QStringLiteral("rent"), QStringLiteral("apartment"), aktiv,
                   true, DemoBestand::demoNutzerID()),
    };
}

QCoro::Task<QList<Is24Objekt>> DemoIs24::liste(Abbruch abbruch) {
    co_await m_bestand.warten(Pause::ganz, QStringLiteral("liste"), abbruch);
    co_return beispiel();
}

QCoro::Task<Is24Uebernahme> DemoIs24::uebernehmen(QString is24Id, Abbruch abbruch) {
    co_await m_bestand.warten(Pause::doppelt, QStringLiteral("uebernehmen"), abbruch);
    // The taken-over listing joins the demo's listings, so its result row opens it.
    DatenPatch felder;
    // The sample ids are distinct, so at most one listing fills the patch. An id that matches none
    // leaves the patch empty, and a listing is still created from it.
    for (const Is24Objekt& o : beispiel()) {
        if (o.id != is24Id) continue;
        felder.insert(QStringLiteral("objectTitle"), JSONWert(o.titel));
        if (o.plz) felder.insert(QStringLiteral("postalCode"), JSONWert(*o.plz));
        if (o.ort) felder.insert(QStringLiteral("city"), JSONWert(*o.ort));
        if (o.objektart) felder.insert(QStringLiteral("mainCategory"), JSONWert(*o.objektart));
        if (o.vermarktung) felder.insert(QStringLiteral("marketingType"), JSONWert(*o.vermarktung));
        // Only a sale carries its price over: 158204711 gives purchasePrice 389000, while the
        // rental 158204714 with its 1150 leaves the field out, so a rent cannot end up as a
        // purchase price.
        if (o.preis && o.vermarktung == QStringLiteral("buy"))
            felder.insert(QStringLiteral("purchasePrice"), JSONWert(*o.preis));
    }
    const Objekt neu = DemoObjekte::anlegen(m_bestand, felder);
    // The id is that of the listing just created; the two numbers are constants, the same
    // whichever listing was taken.
    co_return Is24Uebernahme(QStringLiteral("uebernommen"), neu.id(), 14, 2);
}

// The id passed in is ignored. The answer carries a fresh random id that belongs to no stored
// listing, no counts, and always the same two field names.
QCoro::Task<Is24Uebernahme> DemoIs24::ergaenzen(QString, Abbruch abbruch) {
    co_await m_bestand.warten(Pause::ganz, QStringLiteral("ergaenzen"), abbruch);
    co_return Is24Uebernahme(QStringLiteral("ergaenzt"), QUuid::createUuid(), std::nullopt, std::nullopt,
                             QStringList{QStringLiteral("primaryEnergy"), QStringLiteral("efficiencyClass")});
}
