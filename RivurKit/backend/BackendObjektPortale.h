/*
 * Declares the cancellable calls that load, queue, send, release and delete the portal
 * publications of a listing. The object keeps no state but a reference to the shared Backend.
 * Arguments come by value because the methods return tasks, which can still be running when the
 * caller's own expressions are gone.
 */
#pragma once

#include "daten/ObjektPortalDaten.h"

class Backend;

// A listing's portal publications live: the table "portal_syndications", the server functions
// "immoscout24-syndicate" and "portal-sftp-push", and "listings-crud" for the release. No
// offline store, no cache, no retry.
class BackendObjektPortale final : public ObjektPortalDaten {
public:
    explicit BackendObjektPortale(Backend& backend) : m_backend(backend) {}

    QCoro::Task<QList<PortalSyndikation>> syndikationenLaden(QUuid objektId, Abbruch abbruch) override;
    QCoro::Task<void> einreihen(QUuid objektId, QString portal, QString variante, Abbruch abbruch) override;
    // Takes the id of one publication as text, not the listing's QUuid as the neighbouring calls
    // do.
    QCoro::Task<void> syndikationLoeschen(QString id, Abbruch abbruch) override;
    QCoro::Task<Is24Antwort> is24Senden(QString aktion, QUuid objektId, std::optional<QString> externeId,
                                        Abbruch abbruch) override;
    QCoro::Task<DateiAntwort> dateiSenden(QUuid objektId, QString portal, QString variante,
                                          std::optional<QString> aktion, Abbruch abbruch) override;
    QCoro::Task<QHash<QString, PortalKontaktPruefung>> kontaktPruefen(QUuid objektId, Abbruch abbruch) override;
    QCoro::Task<Objekt> freigeben(QUuid objektId, Abbruch abbruch) override;
    QCoro::Task<void> platzieren(QUuid objektId, QString externeId, std::optional<QString> platzierung,
                                 Abbruch abbruch) override;

private:
    // Not owned: the Backend must outlive this object and its running tasks.
    Backend& m_backend;
};
