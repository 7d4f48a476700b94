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
// project's units. Every operation fails with RivurFehler.
class ObjekteDaten {
public:
    virtual ~ObjekteDaten() = default;

    // One page of the office's listings; `seite` counts from 0.
    virtual QCoro::Task<ObjektSeite> objektSeite(int seite, int anzahl, Abbruch abbruch = {}) = 0;
    // One listing with its form data.
    virtual QCoro::Task<Objekt> objektLaden(QUuid id, Abbruch abbruch = {}) = 0;
    // Writes changed form values under the version the caller last saw (`stand`, its
    // `standRoh`). A stale version fails with a server error coded "STAND_VERALTET".
    virtual QCoro::Task<Objekt> formularAendern(QUuid id, DatenPatch aenderung, QString stand, Abbruch abbruch = {}) = 0;
    // Deletes to the trash or for good, withdrawing from the portals when `portale`; true when
    // the listing is gone for good, false when it went to the trash.
    virtual QCoro::Task<bool> objektLoeschen(QUuid id, bool portale, bool endgueltig, Abbruch abbruch = {}) = 0;
    // Takes a listing out of the trash.
    virtual QCoro::Task<void> objektWiederherstellen(QUuid id, Abbruch abbruch = {}) = 0;
    // Creates a listing in the active office from form values.
    virtual QCoro::Task<Objekt> objektAnlegen(DatenPatch formular, Abbruch abbruch = {}) = 0;
    // Sets the visibility, withdrawing from the portals when `portale`.
    virtual QCoro::Task<void> sichtbarkeitAendern(QUuid id, Sichtbarkeit sichtbarkeit, bool portale, Abbruch abbruch = {}) = 0;
    // Applies one change of the image set on the server.
    virtual QCoro::Task<Objekt> bilderAendern(QUuid id, BildAktion aktion, Abbruch abbruch = {}) = 0;
    // The portal rows of all unit listings of the given projects.
    virtual QCoro::Task<QList<PlattformZeile>> einheitenPlattformen(QList<QUuid> projekte, Abbruch abbruch = {}) = 0;

    // Shared by every data source, written once over the operations above:

    // Saves a change of the listing data under the listing's version. On a version conflict
    // the listing is loaded again, and the change is saved once more with the fresh version
    // when every changed key still holds in the fresh listing what it holds in `objekt`;
    // otherwise the conflict reaches the caller.
    static QCoro::Task<Objekt> patchSpeichern(ObjekteDaten& daten, DatenPatch aenderung, Objekt objekt, Abbruch abbruch = {});
    // Sets the sale state of a unit, with the same version check and single retry when the
    // fresh listing still reads the caller's sale state.
    static QCoro::Task<Objekt> verkaufsstandSetzen(ObjekteDaten& daten, Verkaufsstand stand, Objekt objekt, Abbruch abbruch = {});
    // Appends floor plans one after another; with no paths the listing is only reloaded.
    static QCoro::Task<Objekt> grundrisseEinsetzen(ObjekteDaten& daten, Objekt objekt, QStringList pfade, Abbruch abbruch = {});

    // The server's code of a save against a stale version.
    static inline const QString standVeraltet = QStringLiteral("STAND_VERALTET");
    // Whether an error is that conflict.
    static bool istStandKonflikt(std::exception_ptr fehler);
};

// Every listing of the office through the paging operation: pages of 100 one after another,
// until a page brings fewer than 100, the total is reached or ten pages were read (at most
// 1,000 listings). A failing page fails the whole call; nothing partial is returned.
QCoro::Task<QList<Objekt>> alleObjekte(ObjekteDaten& daten, Abbruch abbruch);
