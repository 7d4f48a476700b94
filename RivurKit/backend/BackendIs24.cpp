/*
 * Offers listing, taking over and supplementing as three actions of one server function. They all
 * pass through aktion, which adds the active office and returns the answer as plain JSON; the
 * public methods differ in the action name, the listing ID and the type they decode. Decoding runs
 * after the request has finished, in BackendAufruf::abgebildet.
 */
#include "backend/BackendIs24.h"

#include "backend/BackendAufruf.h"
#include "backend/Backend.h"
#include "backend/BackendSaetzeObjekte.h"
#include "backend/BackendUebernahme.h"
#include "kern/Text.h"
#include "kern/json/Lesehilfe.h"

// The office is resolved first, so a failure there ends the action before the import function is
// called. Only the list passes no is24Id.
QCoro::Task<JSONWert> BackendIs24::aktion(QString aktion, std::optional<QString> is24Id, Abbruch abbruch) {
    const QUuid buero = co_await BackendUebernahme::buero(m_backend, abbruch);
    const JSONWert koerper = JSONWert::lesen(BackendSatz::Is24Koerper{aktion, Kennung::klein(buero), is24Id}.json());
    co_return co_await BackendUebernahme::aufrufen(m_backend, QStringLiteral("immoscout24-import"), koerper, abbruch);
}

QCoro::Task<QList<Is24Objekt>> BackendIs24::liste(Abbruch abbruch) {
    const JSONWert antwort = co_await aktion(QStringLiteral("liste"), std::nullopt, abbruch);
    co_return BackendAufruf::abgebildet([&] {
        return JSONLeser(antwort).listeAus<Is24Objekt>(
            QStringLiteral("objekte"), [](const JSONWert& e, const QString& p) { return Is24Objekt::lesen(e, p); });
    });
}

QCoro::Task<Is24Uebernahme> BackendIs24::uebernehmen(QString is24Id, Abbruch abbruch) {
    const JSONWert antwort = co_await aktion(QStringLiteral("uebernehmen"), is24Id, abbruch);
    co_return BackendAufruf::abgebildet([&] { return Is24Uebernahme::lesen(antwort); });
}

QCoro::Task<Is24Uebernahme> BackendIs24::ergaenzen(QString is24Id, Abbruch abbruch) {
    const JSONWert antwort = co_await aktion(QStringLiteral("ergaenzen"), is24Id, abbruch);
    co_return BackendAufruf::abgebildet([&] { return Is24Uebernahme::lesen(antwort); });
}
