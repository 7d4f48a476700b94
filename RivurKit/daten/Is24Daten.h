#pragma once

#include "bestand/Is24Objekt.h"
#include "kern/Abbruch.h"

#include <QList>
#include <QString>

#include <QCoro/QCoroTask>

// The listings of the office's connected ImmoScout24 account: the list, the takeover of one
// listing as a new listing, and the filling of the empty fields of a listing linked to one.
// Every operation fails with RivurFehler.
class Is24Daten {
public:
    virtual ~Is24Daten() = default;

    // The account's listings in the server's order. Without a connected account the server
    // refuses with the code nichtVerbunden (RivurFehler::server).
    virtual QCoro::Task<QList<Is24Objekt>> liste(Abbruch abbruch) = 0;
    // Takes the listing with that ImmoScout24 id over as a new listing.
    virtual QCoro::Task<Is24Uebernahme> uebernehmen(QString is24Id, Abbruch abbruch) = 0;
    // Fills the empty fields of the listing linked to that ImmoScout24 listing; the filled
    // keys come back in "felder".
    virtual QCoro::Task<Is24Uebernahme> ergaenzen(QString is24Id, Abbruch abbruch) = 0;

    // The server's code for an office without a connected account.
    static inline const QString nichtVerbunden = QStringLiteral("NICHT_VERBUNDEN");
};
