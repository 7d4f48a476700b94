/*
 * Builds the cards of the listing page that come with a model of their own, the hints for the
 * portal card and the entries of the edit menu. The card builders share one pattern: the model
 * goes into a `ModellBesitz`, the widget is built on it, and both are returned together, so the
 * caller holds the model for as long as the widget uses it. Edits leave through the callbacks
 * `gespeichert` and `bearbeiten`; nothing here stores a listing itself.
 */
#include "bereiche/objekte/karten/EigeneKarten.h"

#include "bereiche/objekte/ChecklisteKarte.h"
#include "bereiche/objekte/ImportPruefKarte.h"
#include "bereiche/objekte/ImportPruefKarteModell.h"
#include "bereiche/objekte/ObjektChecklisteModell.h"
#include "bereiche/objekte/ObjektDetailModell.h"
#include "bereiche/objekte/OffMarketHinweis.h"
#include "bereiche/objekte/VerborgenImTextHinweis.h"
#include "teile/VerlaufKarte.h"
#include "teile/VerlaufKarteModell.h"
#include "daten/Dienste.h"
#include "design/Symbole.h"
#include "zustand/AnfragenModell.h"

#include <QMenu>
#include <QVBoxLayout>

EigeneKarte<ImportPruefKarteModell> importPruefKarteBauen(const ObjektKartenLage& lage, const Dienste& dienste,
                                                          AufgabenBereich& aktionen) {
    ModellBesitz besitz;
    auto* modell =
        &besitz.nehmen(new ImportPruefKarteModell({dienste.objekte, aktionen, lage.gespeichert}, lage.objekt));
    // The braces are evaluated from left to right, so the widget is built before `besitz` is moved
    // out. The model lives on the heap, and the plain pointer beside it stays valid after the
    // move.
    return {new ImportPruefKarte(*modell, lage.bearbeiten, lage.eltern), modell, std::move(besitz)};
}

EigeneKarte<ObjektChecklisteModell> checklisteKarteBauen(const ObjektKartenLage& lage, const Dienste& dienste,
                                                         Uhr& uhr) {
    ModellBesitz besitz;
    auto* modell = &besitz.nehmen(
        new ObjektChecklisteModell(lage.objekt, dienste.objekte, dienste.exposeEinstellungen, Katalog::standard()));
    // The model is sender and context at once, so the connection ends with it. The callback is
    // copied into the connection and doesn't depend on `lage` after the return.
    QObject::connect(modell, &ObjektChecklisteModell::gespeichert, modell, lage.gespeichert);
    return {new ChecklisteKarte(*modell, uhr, lage.eltern), modell, std::move(besitz)};
}

EigeneKarte<VerlaufKarteModell> verlaufKarteBauen(const ObjektKartenLage& lage, const Dienste& dienste,
                                                  AnfragenModell& anfragen) {
    // The office's agents by id, the first name of a repeated id.
    auto namen = [&anfragen] { return ObjektDetailModell::maklerNamen(anfragen.makler()); };
    ModellBesitz besitz;
    auto* modell = &besitz.nehmen(new VerlaufKarteModell(VerlaufZiel::objekt(lage.objekt.id()), namen(),
                                                         lage.objekt.standRoh, dienste.verlauf, Katalog::standard()));
    // The names are read once for the constructor and again on each change. With the model as
    // context, no update reaches it after it is destroyed.
    QObject::connect(&anfragen, &AnfragenModell::maklerGeaendert, modell,
                     [modell, namen] { modell->setzeNamen(namen()); });
    return {new VerlaufKarte(*modell, lage.eltern), modell, std::move(besitz)};
}

void portalHinweiseBauen(QVBoxLayout& l, const Objekt& o,
                         const std::function<void(const Katalog::ObjektAbschnitt&)>& bearbeiten, Uhr& uhr,
                         QWidget* eltern) {
    if (o.sichtbarkeit.art() == Sichtbarkeit::Art::offMarket)
        l.addWidget(new OffMarketHinweis(Katalog::standard().offMarket, eltern));
    // A text that is set but empty counts as none.
    if (o.verborgenImText && !o.verborgenImText->isEmpty()) {
        auto* hinweis = new VerborgenImTextHinweis(*o.verborgenImText, uhr, eltern);
        // The callback arrives by reference, so the lambda keeps a copy for clicks that come after
        // this function has returned.
        QObject::connect(hinweis, &VerborgenImTextHinweis::textePassen, hinweis,
                         [bearbeiten] { bearbeiten(Katalog::standard().texteAbschnitt()); });
        l.addWidget(hinweis);
    }
}

// Entries are appended and nothing is cleared, so a second call on the same menu adds them again
// unless it was emptied before.
void bearbeitenMenueFuellen(QMenu& menue, const Objekt& geladen, const ObjektDetailModell& modell,
                            const std::function<void()>& fotosOrdnen,
                            const std::function<void(const Katalog::ObjektAbschnitt&)>& bearbeiten) {
    const Katalog& k = Katalog::standard();
    auto eintrag = [&](const QString& symbol, const QString& titel, const QString& name, std::function<void()> aktion) {
        QAction* a = symbol.isEmpty() ? menue.addAction(titel)
                                      : menue.addAction(Symbole::icon(symbol, RivurFarbe::text.jetzt()), titel);
        a->setObjectName(name);
        QObject::connect(a, &QAction::triggered, &menue, std::move(aktion));
    };
    // A unit gets no entry for ordering photos, and no separator at the top either.
    if (!geladen.istEinheit()) {
        eintrag(QStringLiteral("photo.stack"), QStringLiteral("Fotos ordnen"), QStringLiteral("fotosOrdnen"),
                fotosOrdnen);
        menue.addSeparator();
    }
    eintrag(QStringLiteral("square.grid.2x2"), k.basis.titel, QStringLiteral("basis"),
            [bearbeiten] { bearbeiten(Katalog::standard().basis.abschnitt()); });
    // The form's values win; the listing's data fields stand in when there is no form. The copy in
    // the lambda holds the values as they were when the menu was filled, while the section itself
    // is worked out on the click.
    const JSONWert::Objekt werte = geladen.formular.value_or(geladen.datenFelder());
    eintrag(QStringLiteral("text.alignleft"), QStringLiteral("Titel und Texte"), QStringLiteral("texte"),
            [bearbeiten, werte] { bearbeiten(Katalog::standard().texteAbschnittMitImport(werte)); });
    menue.addSeparator();
    // Each entry keeps its own copy of the section, as the loop variable is gone by the time it is
    // triggered.
    for (const Katalog::ObjektAbschnitt& a : modell.bearbeitbareAbschnitte(k))
        eintrag(QString(), a.titel, QStringLiteral("abschnitt-") + a.id, [bearbeiten, a] { bearbeiten(a); });
}
