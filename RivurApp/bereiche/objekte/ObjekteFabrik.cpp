/*
 * Connects the listings section with the application's state. `objekteBereich` describes the
 * section for the window, and its `bauen` creates the area from `objekteTeile`, which in turn
 * includes the parts from `objektDetailTeile`. Sheets and pages of other sections are passed in as
 * functions, so the listing pages can ask for them without knowing the state. These functions and
 * the parts refer to the state instead of copying it, so it must outlive the areas built here.
 */
#include "bereiche/pdfseiten/PDFSeitenFabrik.h"
#include "bereiche/Bereich.h"
#include "bereiche/objekte/ObjekteFabrik.h"

#include "bereiche/anfragen/AnfragenFabrik.h"
#include "bereiche/bewertung/BewertungFabrik.h"
#include "bereiche/objektchat/ObjektChatFabrik.h"
#include "bereiche/portale/PortaleFabrik.h"
#include "bereiche/fotos/FotosOrdnen.h"
#include "bereiche/fotos/FotosOrdnenFabrik.h"
#include "bereiche/fotos/ObjektGrundrisseFabrik.h"
#include "design/AuswahlPille.h"
#include "zustand/AppZustand.h"

#include <QHBoxLayout>

ObjektDetailTeile objektDetailTeile(AppZustand& zustand, Uhr& uhr) {
    // Filled by position: the order has to match the order of the struct's members.
    ObjektDetailTeile t{zustand.dienste(),  zustand.objekte(),           zustand.anfragen(),
                        zustand.uploads(),  zustand.navigation(),        uhr,
                        zustand.aufgaben(), zustand.umgebung().webBasis, &zustand.bausteine()};
    // This function and those below run only when a page asks for the sheet or card. Each hands on
    // `gespeichert`, through which the page receives the saved listing.
    t.bewertungBlatt = [&zustand](const Objekt& objekt, std::function<void(const Objekt&)> gespeichert,
                                  QWidget* eltern) {
        return bewertungBlattBauen(zustand, objekt, std::move(gespeichert), eltern);
    };
    t.chatBlatt = [&zustand](const Objekt& objekt, bool mitAufnahme, std::function<void(const Objekt&)> gespeichert,
                             QWidget* eltern) {
        return objektChatBlattBauen(zustand, objekt, mitAufnahme, std::move(gespeichert), eltern);
    };
    t.portaleSeite = [&zustand](QWidget* eltern) { return portaleSeite(zustand, eltern); };
    t.fotosOrdnenBlatt = [&zustand](const Objekt& objekt, std::function<void(const Objekt&)> gespeichert,
                                    QWidget* eltern) -> QDialog* {
        return fotosOrdnenBauen(zustand, objekt, std::move(gespeichert), eltern);
    };
    t.grundrisseKarte = [&zustand](const Objekt& objekt, std::function<void(const Objekt&)> gespeichert,
                                   QWidget* eltern) -> ObjektGrundrisseKarte* {
        return grundrisseKarteBauen(zustand, objekt, std::move(gespeichert), eltern);
    };
    // Returns nothing, unlike its neighbours: `pdfSeitenOeffnen` opens the pages itself. It also
    // takes the parent before the callback.
    t.pdfSeitenBlatt = [&zustand](const Objekt& objekt, const Unterlage& datei,
                                  std::function<void(const Objekt&)> gespeichert, QWidget* eltern) {
        pdfSeitenOeffnen(zustand, objekt, datei, eltern, std::move(gespeichert));
    };
    // The dates and the upload stamp are passed as pointers into the state, so the pages see its
    // current values.
    t.termine = &zustand.termine();
    t.karten = objektKartenBlaetter(zustand);
    t.stempel = &zustand.bestaende().uploadStempel();
    return t;
}

// The clock comes from the state here, whereas `objektDetailTeile` lets its caller choose one.
ObjekteTeile objekteTeile(AppZustand& zustand) {
    ObjekteTeile t{objektDetailTeile(zustand, zustand.uhr()), zustand.einstellungen()};
    // The load runs in the state's scope, so it ends also when the area goes.
    t.neuLaden = [&zustand] {
        zustand.aufgaben().starten(
            [&zustand](Abbruch ab) -> QCoro::Task<void> { co_await zustand.objekte().ladenAusfuehren(ab); });
    };
    // Both requests carry the id alone and go through the state's jumps, one to open the listing
    // in place, the other in a window.
    t.oeffnen = [&zustand](QUuid id) { zustand.spruenge().objektOeffnen(id); };
    t.fensterOeffnen = [&zustand](QUuid id) { zustand.spruenge().objektFensterOeffnen(id); };
    return t;
}

// Only describes the section. No widget exists until the window calls `bauen`, which may happen
// more than once.
Bereich objekteBereich() {
    Bereich b;
    b.art = Navigation::Bereich::objekte;
    b.titel = QStringLiteral("Objekte");
    b.symbol = QStringLiteral("house");
    b.eigenerTitel = true;
    // On macOS Qt maps this modifier to the Command key.
    b.kurzbefehl = QKeySequence(Qt::CTRL | Qt::Key_2);
    // The window's toolbar row stays unused and unnamed, because the switch goes into the area's
    // own toolbar.
    b.bauen = [](AppZustand& zustand, QHBoxLayout&, QWidget* eltern) -> QWidget* {
        // The layout is the shared switch; a change (here or from the menu) builds the area
        // anew with fresh views.
        const bool alsTabelle = zustand.tabellen().objekte();
        // The two entries carry false and true as their values, the same meaning as `alsTabelle`,
        // so the chosen value can be stored directly.
        auto* darstellung = new AuswahlPille({{false, QStringLiteral("Liste"), QStringLiteral("list.bullet")},
                                              {true, QStringLiteral("Tabelle"), QStringLiteral("tablecells")}},
                                             alsTabelle, nullptr, eltern);
        darstellung->setObjectName(QStringLiteral("darstellung"));
        darstellung->setAccessibleName(QStringLiteral("Darstellung"));
        darstellung->setToolTip(QStringLiteral("Als Liste oder als Tabelle zeigen"));
        // Two symbols need no more room than this.
        darstellung->setMaximumWidth(112);
        // Only writes the shared switch. The area on show keeps its layout, which `ObjekteBereich`
        // takes once in its constructor.
        QObject::connect(darstellung, &AuswahlPille::auswahlGeaendert, darstellung,
                         [&zustand](const QVariant& wert) { zustand.tabellen().setzeObjekte(wert.toBool()); });
        auto* objekte = new ObjekteBereich(objekteTeile(zustand), alsTabelle, eltern);
        // In the list's or the table's own toolbar, beside the title.
        objekte->setzeDarstellung(darstellung);
        // The area only reports the wish for a new listing; the sheet for it is opened by the
        // navigation.
        QObject::connect(objekte, &ObjekteBereich::neuGewuenscht, objekte, [&zustand] {
            zustand.navigation().oeffnen(Navigation::Blatt{Navigation::Blatt::NeuesObjekt{}});
        });
        return objekte;
    };
    return b;
}
