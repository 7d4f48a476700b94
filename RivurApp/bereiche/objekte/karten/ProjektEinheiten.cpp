/*
 * Builds a project's units block as one anchor widget with three parts stacked in it, each a
 * widget on its own model. The widgets belong to the anchor and the models to `besitzer`, so the
 * returned struct only points at them. Afterwards `folgen` hands a newer project to the models and
 * `zeigen` picks the visible parts; neither calls the other.
 */
#include "bereiche/objekte/karten/ProjektEinheiten.h"

#include "bereiche/objekte/AnlageEinheitenKarte.h"
#include "bereiche/objekte/AnlageEinheitenKarteModell.h"
#include "bereiche/objekte/VerkaufsArtWahl.h"
#include "bereiche/objekte/VerkaufsArtWahlModell.h"
#include "bereiche/objekte/WohnungenKarte.h"
#include "bereiche/objekte/WohnungenKarteModell.h"
#include "katalog/Katalog.h"

#include <QVBoxLayout>

ProjektEinheiten projektEinheitenBauen(const Objekt& o, const ProjektEinheitenTeile& t, QObject* besitzer,
                                       QWidget* eltern) {
    ProjektEinheiten e;
    e.anker = new QWidget(eltern);
    e.anker->setObjectName(QStringLiteral("anker-wohnungen"));
    auto* l = new QVBoxLayout(e.anker);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(16);
    // The model is made before its widget, which takes it by reference, so `besitzer` has to
    // outlive the anchor.
    e.verkaufsArt = new VerkaufsArtWahlModell(o, t.daten, Katalog::standard().projekt.anlage, t.gespeichert, besitzer);
    e.wahl = new VerkaufsArtWahl(*e.verkaufsArt, t.uhr, e.anker);
    l->addWidget(e.wahl);
    e.wohnungen = new WohnungenKarteModell(o, t.objekte, t.daten, Katalog::standard().projekt, t.aktionen, besitzer);
    e.wohnungenKarte = new WohnungenKarte(*e.wohnungen, t.uhr, e.anker);
    l->addWidget(e.wohnungenKarte);
    // Both unit cards report to the same `oeffnen`, so opening a unit works alike for either kind
    // of sale.
    QObject::connect(e.wohnungenKarte, &WohnungenKarte::oeffnen, besitzer, t.oeffnen);
    e.anlage = new AnlageEinheitenKarteModell(o, t.objekte, t.daten, Katalog::standard().projekt.anlage, besitzer);
    e.anlageKarte = new AnlageEinheitenKarte(*e.anlage, t.uhr, e.anker);
    l->addWidget(e.anlageKarte);
    QObject::connect(e.anlageKarte, &AnlageEinheitenKarte::oeffnen, besitzer, t.oeffnen);
    return e;
}

// The hidden card's model is updated too, so a change of the kind of sale shows current units at
// once.
void ProjektEinheiten::folgen(const Objekt& o) {
    verkaufsArt->setzeProjekt(o);
    wohnungen->setzeProjekt(o);
    anlage->setzeProjekt(o);
}

// The build leaves this choice open, so it has to run once after it. Exactly one of the two unit
// cards is switched on, and the marketing choice depends only on `standRoh`.
void ProjektEinheiten::zeigen(const Objekt& o) {
    const bool einzeln = !o.gesamtverkauf();
    wahl->setVisible(o.standRoh.has_value());
    wohnungenKarte->setVisible(einzeln);
    anlageKarte->setVisible(!einzeln);
}
