/*
 * Connects the listings area to the rest of the program: `objekteBereich` describes the area,
 * `objekteTeile` adds loading and jumps, and `objektDetailTeile` supplies the callbacks from which
 * a listing page gets its cards and sheets. Each card function returns a widget with a function
 * that passes later versions of the listing on to it, and in some cases the models it needs. Saved
 * edits go the other way, through `gespeichert` to the page. The callbacks hold references to the
 * state and the clock, so both must outlive the page.
 */
#include "aufbau/PDFSeitenFabrik.h"
#include "aufbau/Bereich.h"
#include "design/Oeffner.h"
#include "aufbau/ObjekteFabrik.h"

#include "aufbau/AnfragenFabrik.h"
#include "aufbau/BewertungFabrik.h"
#include "aufbau/ObjektChatFabrik.h"
#include "aufbau/PortaleFabrik.h"
#include "bereiche/fotos/FotosOrdnen.h"
#include "aufbau/FotosOrdnenFabrik.h"
#include "aufbau/ObjektGrundrisseFabrik.h"
#include "bereiche/anfragen/ObjektAnfragenKarte.h"
#include "bereiche/anfragen/ObjektAnfragenKarteModell.h"
#include "bereiche/anfragen/ObjektTermineKarte.h"
#include "bereiche/anfragen/ObjektTermineKarteModell.h"
#include "bereiche/angaben/AbschnittBearbeiten.h"
#include "bereiche/angaben/AlleAngaben.h"
#include "bereiche/angaben/AlleAngabenModell.h"
#include "bereiche/bewertung/BewertungPille.h"
#include "aufbau/ExposeFabrik.h"
#include "teile/GrossZiel.h"
#include "bereiche/fotos/Grossansicht.h"
#include "bereiche/fotos/GrossansichtModell.h"
#include "bereiche/fotos/ObjektGrundrisseKarte.h"
#include "bereiche/fotos/ObjektGrundrisseKarteModell.h"
#include "bereiche/objektlinks/EinblickKarte.h"
#include "bereiche/objektlinks/EinblickKarteModell.h"
#include "aufbau/ObjektLinksFabrik.h"
#include "bereiche/portale/ObjektPortaleKarte.h"
#include "bereiche/unterlagen/ObjektUnterlagenKarte.h"
#include "design/AuswahlPille.h"
#include "design/Knopfname.h"
#include "zustand/AppZustand.h"
#include "modell/ModellBesitz.h"

#include <QHBoxLayout>

namespace {
// The viewer's photos of a listing, opened at `position`: ids are the positions counted from 0
// (the page's strip takes them back), names "Foto n", captions from the image set (empty ones
// left out).
GrossZiel grossZiel(const Objekt& objekt, int position) {
    GrossZiel ziel;
    ziel.titel = QStringLiteral("Fotos");
    const QStringList pfade = objekt.bildPfade();
    // The two branches differ in type, so the result is a temporary copy of the captions; binding
    // it to a const reference keeps it alive until the function returns.
    const auto& unterschriften = objekt.bildUebersicht ? objekt.bildUebersicht->unterschriften : std::nullopt;
    for (int i = 0; i < pfade.size(); ++i) {
        GrossZiel::Bild b{QString::number(i), pfade[i], QStringLiteral("Foto %1").arg(i + 1), std::nullopt};
        if (unterschriften) {
            const QString text = unterschriften->value(pfade[i]);
            if (!text.isEmpty()) b.beschreibung = text;
        }
        ziel.bilder.append(b);
    }
    // Ids and names count differently: with three photos and `position` 2 the ids are "0" to "2",
    // the names "Foto 1" to "Foto 3", and the viewer starts at id "2", which is "Foto 3". The
    // caller has to pass an existing position.
    ziel.start = QString::number(position);
    return ziel;
}

// The cards of other areas on a listing page, each built for the page's complete listing and
// following its later versions.

ObjektKarte grundrisseKarte(AppZustand& zustand, const ObjektKartenLage& lage) {
    auto* karte = grundrisseKarteBauen(zustand, lage.objekt, lage.gespeichert, lage.eltern);
    // The card owns its models, so none are returned with it. The function holds the bare card
    // pointer and may run only as long as the card exists.
    return {karte, [karte](const Objekt& o) { karte->modell().objektGeaendert(o); }};
}

// No model is made here: the card takes its parts directly, so later versions of the listing go to
// `setzeObjekt` on the widget itself.
ObjektKarte portaleKarte(AppZustand& zustand, Uhr& uhr, const ObjektKartenLage& lage) {
    const Dienste& dienste = zustand.dienste();
    auto* karte = new ObjektPortaleKarte(
        {.lage = {.objektPortale = dienste.objektPortale,
                  .portale = dienste.portale,
                  .katalog = Katalog::standard(),
                  .uhr = uhr},
         .gesamtverkauf = [&zustand](const Objekt& e) { return zustand.objekte().projektGesamtverkauf(e); },
         .zumHaus = [&zustand](const QUuid& haus) { zustand.navigation().objektZeigen(haus); },
         .objekte = dienste.objekte,
         .aktionen = zustand.aufgaben(),
         .gespeichert = lage.gespeichert,
         .bearbeiten = lage.bearbeiten,
         .kontenSeite = [&zustand](QWidget* eltern) { return portaleSeite(zustand, eltern); }},
        lage.eltern);
    return {karte, [karte](const Objekt& o) { karte->setzeObjekt(o); }};
}

// `AlleAngaben` is not wrapped in `MitModellen`, so the model travels in the returned
// `ObjektKarte`. Whoever takes it must keep that third part as long as the widget lives, because
// the widget refers to `*modell`.
ObjektKarte angabenKarte(AppZustand& zustand, const ObjektKartenLage& lage) {
    ModellBesitz besitz;
    auto* modell = &besitz.nehmen(new AlleAngabenModell(
        lage.objekt, zustand.dienste().objekte, [g = lage.gespeichert](Objekt neu) { g(neu); },
        [b = lage.bearbeiten](KatalogObjektAbschnitt abschnitt) { b(abschnitt); }, ObjektAngaben()));
    return {new AlleAngaben(*modell, zustand.uhr(), lage.eltern), [modell](const Objekt& o) { modell->setzeObjekt(o); },
            std::move(besitz)};
}

ObjektKarte termineKarte(AppZustand& zustand, Uhr& uhr, const ObjektKartenLage& lage) {
    ModellBesitz besitz;
    // This model works from the listing's id alone, so a new version of the listing passes on just
    // `o.id()`. The inquiries card does the same.
    auto* modell = &besitz.nehmen(
        new ObjektTermineKarteModell(lage.objekt.id(), zustand.dienste().termine, zustand.termine(), uhr));
    return {new MitModellen<ObjektTermineKarte>(std::move(besitz), *modell, objektKartenBlaetter(zustand), lage.eltern),
            [modell](const Objekt& o) { modell->setzeObjekt(o.id()); }};
}

ObjektKarte anfragenKarte(AppZustand& zustand, Uhr& uhr, const ObjektKartenLage& lage) {
    ModellBesitz besitz;
    auto* modell = &besitz.nehmen(new ObjektAnfragenKarteModell(lage.objekt.id(), zustand.anfragen(),
                                                                zustand.dienste().anfragen, zustand.aufgaben()));
    // The update function keeps a bare `modell`, which here ends together with the widget that
    // owns it.
    return {new MitModellen<ObjektAnfragenKarte>(std::move(besitz), *modell, objektKartenBlaetter(zustand), uhr,
                                                 lage.eltern),
            [modell](const Objekt& o) { modell->setzeObjekt(o.id()); }};
}

ObjektKarte unterlagenKarte(AppZustand& zustand, Uhr& uhr, const ObjektKartenLage& lage) {
    const Dienste& dienste = zustand.dienste();
    ModellBesitz besitz;
    // `holen` captures the loader's address and not the local reference `dienste`, so a download
    // started later does not depend on anything that ends with this function.
    auto* modell = &besitz.nehmen(new ObjektUnterlagenKarteModell(
        {.objekte = dienste.objekte,
         .fotos = dienste.fotos,
         .bilder = dienste.bilder,
         .holen = [l = &dienste.bildLader](QUrl u, Abbruch ab) { return l->daten(std::move(u), ab); },
         .katalog = Katalog::standard().unterlagen,
         .stempel = ObjektUnterlagenKarteModell::Stempel::aus(zustand.bestaende().uploadStempel())},
        lage.objekt, lage.gespeichert));
    ObjektUnterlagenKarte::Teile teile{dienste.bilder, lage.kacheln, uhr};
    // Player and audio output are handed over only if the environment provides them; otherwise the
    // defaults in `teile` stay in force.
    if (const Umgebung& u = zustand.umgebung(); u.tonSpieler) teile.spieler = u.tonSpieler;
    if (const Umgebung& u = zustand.umgebung(); u.tonAusgabe) teile.tonAusgabe = u.tonAusgabe;
    // The sheet that turns a PDF document's pages into photos or floor plans takes the listing
    // as the card holds it now; what it saves comes back to the page.
    teile.pdfSeiten = [&zustand, modell, gespeichert = lage.gespeichert, seite = lage.seite](const Unterlage& datei) {
        pdfSeitenOeffnen(zustand, modell->objekt(), datei, seite, gespeichert);
    };
    // As with the details card, the model leaves in the result and not in the widget, and must be
    // kept with it.
    return {new ObjektUnterlagenKarte(*modell, teile, lage.eltern),
            [modell](const Objekt& o) { modell->setzeObjekt(o); }, std::move(besitz)};
}

ObjektKarte einblickKarte(AppZustand& zustand, Uhr& uhr, const ObjektKartenLage& lage) {
    ModellBesitz besitz;
    auto* modell = &besitz.nehmen(
        new EinblickKarteModell({zustand.dienste().objektLinks, zustand.dienste().objekte,
                                 Katalog::standard().eigentuemerEinblick, uhr, zustand.aufgaben(), lage.gespeichert},
                                lage.objekt));
    // The opener is given only the web and mail flags, so these are the kinds of address it is
    // asked to open. The model is returned beside the widget, which does not own it.
    return {
        new EinblickKarte(
            *modell, uhr, [](const QUrl& u) { return Oeffner::adresse(u, Oeffner::web | Oeffner::mail); }, lage.eltern),
        [modell](const Objekt& o) { modell->setzeObjekt(o); }, std::move(besitz)};
}
}  // namespace

// `uhr` is a parameter of its own, so a caller may run the page on another clock than the state's.
// The lambdas capture it by reference, which refers to the caller's object and not to the
// parameter, so that object must live as long as the returned parts.
ObjektDetailTeile objektDetailTeile(AppZustand& zustand, Uhr& uhr) {
    ObjektDetailTeile t{zustand.dienste(), zustand.objekte(),    zustand.anfragen(),
                        zustand.uploads(), zustand.navigation(), uhr,
                        zustand.aufgaben()};
    t.abschnittBearbeiten = [&zustand, &uhr](const Katalog::ObjektAbschnitt& abschnitt, const Objekt& objekt,
                                             std::function<void(const Objekt&)> gespeichert, QWidget* eltern) {
        // The inner lambda owns `gespeichert`, so the callback is still there when the editor
        // saves after this call has returned.
        AbschnittBearbeiten::oeffnen(
            zustand.objekte(), zustand.navigation(), abschnitt, objekt, zustand.dienste().objekte,
            [gespeichert = std::move(gespeichert)](Objekt o) { gespeichert(o); }, eltern, uhr,
            &zustand.dienste().schreiben,
            BausteinZugang{zustand.bausteine(), zustand.dienste().bausteine, zustand.aufgaben()});
    };
    // This sheet gets no `gespeichert`, so it reports no changed listing back to the page; the
    // same holds for the links sheet.
    t.exposeBlatt = [&zustand, &uhr](const Objekt& objekt, QWidget* eltern) {
        exposeBlattOeffnen({zustand.dienste().expose, Katalog::standard(), uhr, zustand.aufgaben()}, objekt, eltern);
    };
    t.linksBlatt = [&zustand, &uhr](const Objekt& objekt, QWidget* eltern) {
        objektLinksBlattOeffnen({zustand.dienste().objektLinks, uhr, zustand.aufgaben(), zustand.umgebung().webBasis},
                                objekt, eltern);
    };
    t.grossansicht = [&zustand, &uhr](const Objekt& objekt, int position,
                                      std::function<void(const QString&)> gewechselt, QWidget* eltern) -> QDialog* {
        ModellBesitz besitz;
        auto& modell = besitz.nehmen(
            new GrossansichtModell(grossZiel(objekt, position), zustand.dienste().bilder, zustand.dienste().bildLader));
        Grossansicht* ansicht = new MitModellen<Grossansicht>(std::move(besitz), modell, uhr, eltern);
        // The viewer is the connection's context, so `gewechselt` is no longer called once the
        // viewer is deleted. It is returned without being opened here.
        QObject::connect(&modell, &GrossansichtModell::gewechselt, ansicht, std::move(gewechselt));
        return ansicht;
    };
    t.bewertungPille = [](const BewertungAmObjekt& bewertung, QWidget* eltern) -> QAbstractButton* {
        return new BewertungPille(bewertung, BewertungTexte{}, eltern);
    };
    t.bewertungBlatt = [&zustand](const Objekt& objekt, std::function<void(const Objekt&)> gespeichert,
                                  QWidget* eltern) {
        return bewertungBlattBauen(zustand, objekt, std::move(gespeichert), eltern);
    };
    t.chatBlatt = [&zustand](const Objekt& objekt, bool mitAufnahme, std::function<void(const Objekt&)> gespeichert,
                             QWidget* eltern) {
        return objektChatBlattBauen(zustand, objekt, mitAufnahme, std::move(gespeichert), eltern);
    };
    t.fotosOrdnenBlatt = [&zustand](const Objekt& objekt, std::function<void(const Objekt&)> gespeichert,
                                    QWidget* eltern) -> QDialog* {
        return fotosOrdnenBauen(zustand, objekt, std::move(gespeichert), eltern);
    };
    // From here on each entry calls a card function above, with the page's `lage` supplying the
    // listing and the parent; no card is built until the page asks for it.
    t.grundrisseKarte = [&zustand](const ObjektKartenLage& lage) { return grundrisseKarte(zustand, lage); };
    t.portaleKarte = [&zustand, &uhr](const ObjektKartenLage& lage) { return portaleKarte(zustand, uhr, lage); };
    t.angabenKarte = [&zustand](const ObjektKartenLage& lage) { return angabenKarte(zustand, lage); };
    t.termineKarte = [&zustand, &uhr](const ObjektKartenLage& lage) { return termineKarte(zustand, uhr, lage); };
    t.anfragenKarte = [&zustand, &uhr](const ObjektKartenLage& lage) { return anfragenKarte(zustand, uhr, lage); };
    t.unterlagenKarte = [&zustand, &uhr](const ObjektKartenLage& lage) { return unterlagenKarte(zustand, uhr, lage); };
    t.einblickKarte = [&zustand, &uhr](const ObjektKartenLage& lage) { return einblickKarte(zustand, uhr, lage); };
    return t;
}

ObjekteTeile objekteTeile(AppZustand& zustand) {
    ObjekteTeile t{objektDetailTeile(zustand, zustand.uhr()), zustand.einstellungen()};
    // The load runs in the state's scope, so it ends also when the area goes.
    t.neuLaden = [&zustand] {
        zustand.aufgaben().starten(
            [&zustand](Abbruch ab) -> QCoro::Task<void> { co_await zustand.objekte().ladenAusfuehren(ab); });
    };
    t.oeffnen = [&zustand](QUuid id) { zustand.spruenge().objektOeffnen(id); };
    t.fensterOeffnen = [&zustand](QUuid id) { zustand.spruenge().objektFensterOeffnen(id); };
    return t;
}

Bereich objekteBereich() {
    Bereich b;
    b.art = Navigation::Bereich::objekte;
    b.titel = QStringLiteral("Objekte");
    b.symbol = QStringLiteral("house");
    b.eigenerTitel = true;
    b.kurzbefehl = QKeySequence(Qt::CTRL | Qt::Key_2);
    // Nothing is put into the layout it is given; the area takes its controls through
    // `setzeDarstellung` and `setzeKopfKnoepfe` instead.
    b.bauen = [](AppZustand& zustand, QHBoxLayout&, QWidget* eltern) -> QWidget* {
        // The layout is the shared switch; a change (here or from the menu) builds the area
        // anew with fresh views.
        const bool alsTabelle = zustand.tabellen().objekte();
        // The options carry `false` and `true` as their values, with the same meaning as
        // `alsTabelle`, which selects the starting one.
        auto* darstellung = new AuswahlPille({{false, QStringLiteral("Liste"), QStringLiteral("list.bullet")},
                                              {true, QStringLiteral("Tabelle"), QStringLiteral("tablecells")}},
                                             alsTabelle, zustand.uhr(), eltern);
        darstellung->setObjectName(QStringLiteral("darstellung"));
        knopfBenennen(darstellung, QStringLiteral("Darstellung"), QStringLiteral("Als Liste oder als Tabelle zeigen"));
        // Two symbols need no more room than this.
        darstellung->setMaximumWidth(112);
        // This only stores the choice: picking "Tabelle" delivers `true`, `setzeObjekte(true)`
        // takes it, and the next `bauen` reads it back as `alsTabelle`.
        QObject::connect(darstellung, &AuswahlPille::auswahlGeaendert, darstellung,
                         [&zustand](const QVariant& wert) { zustand.tabellen().setzeObjekte(wert.toBool()); });
        auto* objekte = new ObjekteBereich(objekteTeile(zustand), alsTabelle, eltern);
        // In the list's or the table's own toolbar, beside the title.
        objekte->setzeDarstellung(darstellung);
        // The area does not build the new-listing sheet itself; it places a request with the
        // navigation, and the default `NeuesObjekt` names no particular way in.
        QObject::connect(objekte, &ObjekteBereich::neuGewuenscht, objekte, [&zustand] {
            zustand.navigation().oeffnen(Navigation::Blatt{Navigation::Blatt::NeuesObjekt{}});
        });
        return objekte;
    };
    // The cast is unchecked and relies on `bauen` returning an `ObjekteBereich`; if `bauen` ever
    // wraps it in another widget, this has to change too.
    b.knoepfeSetzen = [](QWidget* bereich, QWidget* knoepfe) {
        static_cast<ObjekteBereich*>(bereich)->setzeKopfKnoepfe(knoepfe);
    };
    return b;
}
