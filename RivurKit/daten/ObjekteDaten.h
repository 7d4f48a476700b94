#pragma once

#include "kern/Abbruch.h"
#include "model/BildAktion.h"
#include "model/Objekt.h"
#include "model/DatenPatch.h"
#include "model/PlattformZeile.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QStringList>
#include <QUuid>

// The listings of the active office: pages, one listing with its form data, changes of form
// values, visibility and images, creating, deleting, restoring, and the portal rows of a
// project's units. Every operation fails with RivurFehler. The flows shared by every data source
// are free functions in daten/ObjekteAblauf.h.
class ObjekteDaten {
public:
    virtual ~ObjekteDaten() = default;

    // One page of the office's listings; `seite` counts from 0.
    virtual QCoro::Task<ObjektSeite> objektSeite(int seite, int anzahl, Abbruch abbruch) = 0;
    // One listing with its form data.
    virtual QCoro::Task<Objekt> objektLaden(QUuid id, Abbruch abbruch) = 0;
    // Writes changed form values under the version the caller last saw (`stand`, its
    // `standRoh`). A stale version fails with a server error coded "STAND_VERALTET".
    virtual QCoro::Task<Objekt> formularAendern(QUuid id, DatenPatch aenderung, QString stand, Abbruch abbruch) = 0;
    // Deletes to the trash or for good, withdrawing from the portals when `portale`; true when
    // the listing is gone for good, false when it went to the trash.
    virtual QCoro::Task<bool> objektLoeschen(QUuid id, bool portale, bool endgueltig, Abbruch abbruch) = 0;
    // Takes a listing out of the trash.
    virtual QCoro::Task<void> objektWiederherstellen(QUuid id, Abbruch abbruch) = 0;
    // Creates a listing in the active office from form values.
    virtual QCoro::Task<Objekt> objektAnlegen(DatenPatch formular, Abbruch abbruch) = 0;
    // Sets the visibility, withdrawing from the portals when `portale`.
    virtual QCoro::Task<void> sichtbarkeitAendern(QUuid id, Sichtbarkeit sichtbarkeit, bool portale,
                                                  Abbruch abbruch) = 0;
    // Applies one change of the image set on the server.
    virtual QCoro::Task<Objekt> bilderAendern(QUuid id, BildAktion aktion, Abbruch abbruch) = 0;
    // The portal rows of all unit listings of the given projects.
    virtual QCoro::Task<QList<PlattformZeile>> einheitenPlattformen(QList<QUuid> projekte, Abbruch abbruch) = 0;
};
