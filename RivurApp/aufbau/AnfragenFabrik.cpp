/*
 * Wires the view models of the inquiries to their widgets: mail sheet, detail, embedded list and
 * the area's entry. Each builder that makes models puts them into a holder first and then moves
 * the holder into the widget built over them. Detail and cards receive functions instead of
 * finished sheets, so a sheet is built only when asked for, with the parent given then. Those
 * functions keep the state by reference, so it must outlive them and the widgets that hold them.
 */
#include "aufbau/AnfragenFabrik.h"

#include "aufbau/Bereich.h"
#include "design/Oeffner.h"
#include "bereiche/anfragen/AnfrageDetail.h"
#include "bereiche/anfragen/AnfragenBereich.h"
#include "bereiche/anfragen/AnfragenListeModell.h"
#include "bereiche/anfragen/MailBlatt.h"
#include "bereiche/anfragen/MailBlattModell.h"
#include "bereiche/anfragen/ObjektTermineKarte.h"
#include "teile/ObjektKurzzeile.h"
#include "teile/VerlaufKarteModell.h"
#include "aufbau/TerminFabrik.h"
#include "bereiche/termine/TerminFormular.h"
#include "bereiche/termine/TerminFormularModell.h"
#include "model/Platzhalter.h"
#include "zustand/AppZustand.h"
#include "modell/ModellBesitz.h"

QDialog* mailBlattBauen(AppZustand& zustand, const MailAuftrag& auftrag, std::function<void()> gesendet,
                        QWidget* eltern) {
    // The reference to the model is taken before the holder is moved into the sheet. It stays
    // valid because the model is its own heap object, which the move leaves in place.
    ModellBesitz besitz;
    auto& modell = besitz.nehmen(
        new MailBlattModell(auftrag, zustand.dienste().anfragen, zustand.aufgaben(), std::move(gesendet)));
    return new MitModellen<MailBlatt>(std::move(besitz), modell, zustand.uhr(), eltern);
}

namespace {
QDialog* terminFormularBauen(AppZustand& zustand, const TerminEingabe& eingabe,
                             std::function<void(const std::optional<Termin>&)> fertig, QWidget* eltern) {
    ModellBesitz besitz;
    auto& formular =
        besitz.nehmen(TerminFabrik::formularModell(zustand, TerminZweck{TerminZweck::Vorlage{eingabe}}, nullptr));
    // The model is sender and context at once, so the connection ends with it. `fertig` is copied
    // into the lambda, as the parameter is gone once this function returns.
    QObject::connect(&formular, &TerminFormularModell::fertig, &formular,
                     [fertig](const std::optional<Termin>& t) { fertig(t); });
    return new MitModellen<TerminFormularBlatt>(std::move(besitz), formular, eltern);
}
}  // namespace

// The returned functions refer to `zustand`, not to a copy, and may be called any number of times;
// each call builds a new widget.
ObjektKartenBlaetter objektKartenBlaetter(AppZustand& zustand) {
    ObjektKartenBlaetter b;
    b.terminFormular = [&zustand](const TerminEingabe& eingabe,
                                  std::function<void(const std::optional<Termin>&)> fertig,
                                  QWidget* e) { return terminFormularBauen(zustand, eingabe, std::move(fertig), e); };
    b.terminDetail = [&zustand](const QUuid& id, std::function<void()> schliessen, QWidget* e) {
        return TerminFabrik::detail(zustand, id, std::move(schliessen), e);
    };
    b.anfrageDetail = [&zustand](const QUuid& id, std::function<void()> geschlossen, QWidget* e) -> QWidget* {
        AnfrageDetail* detail = anfrageDetailBauen(zustand, id, e);
        // The detail is its own context, so the callback is dropped together with the widget.
        QObject::connect(detail, &AnfrageDetail::geschlossen, detail, std::move(geschlossen));
        return detail;
    };
    return b;
}

AnfrageDetail* anfrageDetailBauen(AppZustand& zustand, const QUuid& id, QWidget* eltern) {
    ModellBesitz besitz;
    // The designated initialisers have to follow the order in which AnfrageDetailQuellen declares
    // its fields; a new source goes in at its declared place.
    auto* modell = &besitz.nehmen(new AnfrageDetailModell(
        id, AnfrageDetailQuellen{.anfragen = zustand.anfragen(),
                                 .daten = zustand.dienste().anfragen,
                                 .objekte = zustand.objekte(),
                                 .objekteDaten = zustand.dienste().objekte,
                                 .kontakte = zustand.kontakte(),
                                 .navigation = zustand.navigation(),
                                 .uhr = zustand.uhr(),
                                 .aktionen = zustand.aufgaben(),
                                 .oeffnen = [](const QUrl& url) { return Oeffner::adresse(url); }}));
    // Needs the detail model to exist already, since the history card gets its first broker names
    // from it.
    auto* verlauf = &besitz.nehmen(new VerlaufKarteModell(VerlaufZiel::anfrage(id), modell->maklerNamen(), std::nullopt,
                                                          zustand.dienste().verlauf, zustand.umgebung().katalog));
    // Fetches the names again on each change, since the constructor got only those of that moment.
    // The context ends the connection with `verlauf`, but the lambda also reads `modell`, so both
    // belong in the same holder.
    QObject::connect(&zustand.anfragen(), &AnfragenModell::maklerGeaendert, verlauf,
                     [verlauf, modell] { verlauf->setzeNamen(modell->maklerNamen()); });
    AnfrageDetailBlaetter blaetter;
    blaetter.mail = [&zustand](const MailAuftrag& auftrag, std::function<void()> gesendet, QWidget* e) {
        return mailBlattBauen(zustand, auftrag, std::move(gesendet), e);
    };
    blaetter.termin = [&zustand](const TerminEingabe& eingabe, std::function<void(const std::optional<Termin>&)> fertig,
                                 QWidget* e) { return terminFormularBauen(zustand, eingabe, std::move(fertig), e); };
    // The price line is worked out when the row is built, from the listing passed in.
    blaetter.objektZeile = [&zustand](const Objekt& o, QWidget* e) -> QWidget* {
        return new ObjektKurzzeile(o, zustand.objekte().preisZeile(o), zustand.dienste().bilder,
                                   zustand.dienste().bildLader, zustand.uhr(), e);
    };
    return new MitModellen<AnfrageDetail>(std::move(besitz), *modell, *verlauf, std::move(blaetter), eltern);
}

// Returns a bare pointer that the caller has to take over; both callers here hand it straight to
// their holder. `mitAuswahl` is true for the area of its own and false for the embedded list.
AnfragenListeModell* anfragenListeModell(AppZustand& zustand, bool mitAuswahl) {
    return new AnfragenListeModell(zustand.anfragen(), zustand.dienste().anfragen, zustand.objekte(),
                                   zustand.navigation(), mitAuswahl, Platzhalter::anfragen());
}

namespace {
// Shared by the area and the embedded list, so both open the same detail for an id.
AnfrageDetailBauer detailBauer(AppZustand& zustand) {
    return [&zustand](const QUuid& id, QWidget* eltern) { return anfrageDetailBauen(zustand, id, eltern); };
}
}  // namespace

QWidget* anfragenEingebettet(AppZustand& zustand, QWidget* eltern) {
    ModellBesitz besitz;
    auto& modell = besitz.nehmen(anfragenListeModell(zustand, false));
    return new MitModellen<AnfragenEingebettet>(std::move(besitz), modell, zustand.navigation(), zustand.uhr(),
                                                detailBauer(zustand), eltern);
}

// The sidebar counts the unread inquiries.
Bereich anfragenBereich() {
    Bereich b;
    b.art = Navigation::Bereich::anfragen;
    b.titel = QStringLiteral("Anfragen");
    b.symbol = QStringLiteral("tray");
    b.eigenerTitel = true;
    // This and the functions below capture nothing and get the state at each call. So the entry
    // can lie in the static table of `bereiche()` without being tied to one state.
    b.zaehler = [](AppZustand& zustand) { return zustand.anfragen().ungeleseneAnzahl(); };
    b.zaehlerFolgen = [](AppZustand& zustand, QObject* empfaenger, std::function<void()> neu) {
        // With `empfaenger` as context, `neu` is no longer called once that object is destroyed.
        QObject::connect(&zustand.anfragen(), &AnfragenModell::listeGeaendert, empfaenger, std::move(neu));
    };
    // The header row parameter has no name because this area puts nothing into it.
    b.bauen = [](AppZustand& zustand, QHBoxLayout&, QWidget* eltern) -> QWidget* {
        ModellBesitz besitz;
        auto& modell = besitz.nehmen(anfragenListeModell(zustand, true));
        return new MitModellen<AnfragenBereich>(std::move(besitz), modell, zustand.navigation(), zustand.uhr(),
                                                detailBauer(zustand), eltern);
    };
    // The shared buttons in the detail column's header row, as the contacts have them.
    b.knoepfeSetzen = [](QWidget* bereich, QWidget* knoepfe) {
        // The cast is unchecked: `bereich` must be the widget that this entry's `bauen` returned.
        static_cast<AnfragenBereich*>(bereich)->setzeKopfKnoepfe(knoepfe);
    };
    return b;
}
