#pragma once

#include "kern/Abbruch.h"
#include "model/Objekt.h"
#include "portale/PortalAntworten.h"
#include "portale/PortalSyndikation.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QUuid>

#include <QCoro/QCoroTask>

#include <optional>

// Everything portal publishing asks of the backend for one listing: its portal rows, queueing
// for a portal, removing a row, ImmoScout24 actions, pushes to file portals, the contact check,
// releasing a draft and booking a placement. Failures are RivurFehler unless an operation names
// its own error (PflichtangabenFehlen, PlatzierungAbgelehnt).
class ObjektPortalDaten {
public:
    virtual ~ObjektPortalDaten() = default;

    // Every row of the listing, any portal and variant, in no particular order.
    virtual QCoro::Task<QList<PortalSyndikation>> syndikationenLaden(QUuid objektId, Abbruch abbruch) = 0;
    // Makes sure one row exists for listing, portal and variant with status "queued"; an existing
    // row keeps its external id, last transfer and error details.
    virtual QCoro::Task<void> einreihen(QUuid objektId, QString portal, QString variante, Abbruch abbruch) = 0;
    // Deletes the row; fails with nichtEntfernt when no row was deleted (gone, or not the
    // user's to change).
    virtual QCoro::Task<void> syndikationLoeschen(QString id, Abbruch abbruch) = 0;
    // "publish" (no external id), "update", "unpublish". A refusal of the portal is an answer;
    // callers run Is24Antwort::geprueft on it.
    virtual QCoro::Task<Is24Antwort> is24Senden(QString aktion, QUuid objektId, std::optional<QString> externeId,
                                                Abbruch abbruch) = 0;
    // No action: transfer the current state; "neustart": start afresh; "loeschen": remove.
    virtual QCoro::Task<DateiAntwort> dateiSenden(QUuid objektId, QString portal, QString variante,
                                                  std::optional<QString> aktion, Abbruch abbruch) = 0;
    // Per file portal the server reports on: whether the contact data changed since the transfer.
    virtual QCoro::Task<QHash<QString, PortalKontaktPruefung>> kontaktPruefen(QUuid objektId, Abbruch abbruch) = 0;
    // Releases a draft for publishing; the listing as stored afterwards. Missing required details:
    // PflichtangabenFehlen.
    virtual QCoro::Task<Objekt> freigeben(QUuid objektId, Abbruch abbruch) = 0;
    // Books a placement on ImmoScout24; none removes it. A refusal: PlatzierungAbgelehnt.
    virtual QCoro::Task<void> platzieren(QUuid objektId, QString externeId, std::optional<QString> platzierung,
                                         Abbruch abbruch) = 0;

    // The refusal of syndikationLoeschen when no row was deleted (RivurFehler::server, no code).
    static inline const QString nichtEntfernt = QStringLiteral(
        "Nicht entfernt: Diese Portal-Zeile darfst du nicht ändern, oder es gibt sie nicht mehr. Bitte neu laden.");
};
