#pragma once

#include "daten/ObjekteDaten.h"
#include "demo/DemoBestand.h"

#include <QHash>

// The listings in demo mode, over the shared demo store. A listing's editable details live
// in its form values (`formular`): preparing a listing copies the typed fields into them, a
// change works on them and copies the typed fields back. The image set lives in the
// listing's data (`daten`) under eleven fixed keys.
class DemoObjekte final : public ObjekteDaten {
public:
    explicit DemoObjekte(DemoBestand& bestand) : m_bestand(bestand) {}

    QCoro::Task<ObjektSeite> objektSeite(int seite, int anzahl, Abbruch abbruch) override;
    QCoro::Task<Objekt> objektLaden(QUuid id, Abbruch abbruch) override;
    QCoro::Task<Objekt> formularAendern(QUuid id, DatenPatch aenderung, QString stand, Abbruch abbruch) override;
    QCoro::Task<bool> objektLoeschen(QUuid id, bool portale, bool endgueltig, Abbruch abbruch) override;
    QCoro::Task<void> objektWiederherstellen(QUuid id, Abbruch abbruch) override;
    QCoro::Task<Objekt> objektAnlegen(DatenPatch formular, Abbruch abbruch) override;
    QCoro::Task<void> sichtbarkeitAendern(QUuid id, Sichtbarkeit sichtbarkeit, bool portale, Abbruch abbruch) override;
    QCoro::Task<Objekt> bilderAendern(QUuid id, BildAktion aktion, Abbruch abbruch) override;
    QCoro::Task<QList<PlattformZeile>> einheitenPlattformen(QList<QUuid> objektIDs, Abbruch abbruch) override;
    // A new listing from its form values, first in the store (the store's office, now).
    static Objekt anlegen(DemoBestand& bestand, const DatenPatch& felder);
    // Copies the typed fields back from the form values (title, address, kind, areas, price).
    static void felderUebernehmen(Objekt& objekt, const JSONWert::Objekt& felder);
    // Extra details per listing, keyed by the last three characters of the id's text.
    static const QHash<QString, JSONWert::Objekt>& zusatzAngaben();

    // The image set read from the listing's data.
    static BildUebersicht bildUebersichtLesen(const Objekt& objekt);
    // The listing with an image action applied to its data, its image set read again; the
    // change time and stamp are the caller's.
    static Objekt bildAktionAnwenden(Objekt objekt, const BildAktion& aktion);

    // The refusals of this data source.
    static RivurFehler nichtGefunden();         // "404", "Objekt nicht gefunden."
    static RivurFehler listingNichtGefunden();  // "404", "Listing not found"
    static RivurFehler veraltet();              // "STAND_VERALTET"

private:
    // A listing as it is handed out on its own: with its documents summary.
    static Objekt ausgeben(Objekt objekt);

    DemoBestand& m_bestand;
};
