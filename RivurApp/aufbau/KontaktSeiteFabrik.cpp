/*
 * Builds the contact form and the contact page over the shared state. The page gets two models,
 * one for the contact and one for its history, and a set of callbacks that make further sheets and
 * rows when they are needed. Those callbacks hold a reference to the state, which must therefore
 * outlive the page. Editing from the page leads back to the same form builder that serves new
 * contacts.
 */
#include "bereiche/kontakte/KontaktSeite.h"

#include "aufbau/AnfragenFabrik.h"
#include "design/Oeffner.h"
#include "bereiche/anfragen/ObjektTermineKarte.h"
#include "bereiche/kontakte/KontaktDetail.h"
#include "bereiche/kontakte/KontaktFormular.h"
#include "bereiche/objekte/ObjektDetailModell.h"
#include "teile/ObjektKurzzeile.h"
#include "bereiche/objekte/ObjektWahl.h"
#include "teile/VerlaufKarteModell.h"
#include "katalog/Katalog.h"
#include "modell/ModellBesitz.h"
#include "zustand/AppZustand.h"

QDialog* kontaktFormularBauen(AppZustand& zustand, KontaktFormularZweck zweck, QWidget* eltern) {
    // Read before `zweck` is moved into the model, because its content can't be relied on
    // afterwards.
    const bool neu = zweck.istNeu();
    Navigation& navigation = zustand.navigation();
    ModellBesitz besitz;
    auto& modell = besitz.nehmen(new KontaktFormularModell(std::move(zweck), zustand.kontakte(),
                                                           zustand.dienste().kontakte, zustand.uhr(),
                                                           zustand.aufgaben(), [&navigation, neu](const Kontakt& k) {
                                                               // A new contact becomes the navigation's contact
                                                               // path by its id. After an edit the path stays as it
                                                               // is.
                                                               if (neu) navigation.setzeKontaktPfad({k.id});
                                                           }));
    QDialog* formular = new MitModellen<KontaktFormular>(
        std::move(besitz), modell, zustand.umgebung().katalog.kontaktarten, zustand.uhr(), eltern);
    // The form deletes itself on closing and is returned unopened, so the caller has to call
    // `open()`.
    formular->setAttribute(Qt::WA_DeleteOnClose);
    return formular;
}

QWidget* kontaktSeiteBauen(AppZustand& zustand, QUuid id, QWidget* eltern) {
    ModellBesitz besitz;
    auto& modell = besitz.nehmen(new KontaktDetailModell(
        id, KontaktDetailQuellen{.kontakte = zustand.kontakte(),
                                 .daten = zustand.dienste().kontakte,
                                 .anfragenDaten = zustand.dienste().anfragen,
                                 .objekte = zustand.objekte(),
                                 .termine = zustand.termine(),
                                 .navigation = zustand.navigation(),
                                 .uhr = zustand.uhr(),
                                 .aktionen = zustand.aufgaben(),
                                 .oeffnen = [](const QUrl& url) { return Oeffner::adresse(url); }}));
    auto& verlauf = besitz.nehmen(
        new VerlaufKarteModell(VerlaufZiel::kontakt(id), ObjektDetailModell::maklerNamen(zustand.anfragen().makler()),
                               std::nullopt, zustand.dienste().verlauf, zustand.umgebung().katalog));
    // The appointment form and the appointment detail are taken from the builders that also serve
    // the listing cards. The mail sheet, listing choice and listing row are put together here.
    const ObjektKartenBlaetter termin = objektKartenBlaetter(zustand);
    KontaktDetailBlaetter blaetter;
    blaetter.mail = [&zustand](const MailAuftrag& auftrag, std::function<void()> gesendet, QWidget* e) {
        return mailBlattBauen(zustand, auftrag, std::move(gesendet), e);
    };
    blaetter.terminFormular = termin.terminFormular;
    blaetter.terminDetail = termin.terminDetail;
    // Each call builds a new chooser and moves the id set and the selection callback into it, so
    // one call's arguments have no effect on the next.
    blaetter.objektWahl = [&zustand](QSet<QUuid> aus, std::function<void(Objekt)> gewaehlt, QWidget* e) -> QDialog* {
        return new ObjektWahl(zustand.objekte(), std::move(aus), std::move(gewaehlt), zustand.dienste().bilder,
                              zustand.dienste().bildLader, zustand.uhr(), e);
    };
    blaetter.objektZeile = [&zustand](const Objekt& o, QWidget* e) -> QWidget* {
        return new ObjektKurzzeile(o, zustand.objekte().preisZeile(o), zustand.dienste().bilder,
                                   zustand.dienste().bildLader, zustand.uhr(), e);
    };
    // The form opens over the page, which exists only once it is built.
    auto ort = std::make_shared<QPointer<QWidget>>();
    // This callback is a constructor argument of the page it needs as parent. It therefore shares
    // a holder that is filled right after construction. Until then `*ort` is null and a call does
    // nothing; the QPointer also becomes null when the page is destroyed, so no form is opened
    // over a deleted parent.
    auto bearbeiten = [&zustand, ort](const Kontakt& k) {
        if (*ort) kontaktFormularBauen(zustand, KontaktFormularZweck::bearbeiten(k), *ort)->open();
    };
    // The callbacks move into the page along with the model owner. `ort` was captured by value as
    // a shared pointer, so filling it below still reaches the moved callback.
    auto* seite = new MitModellen<KontaktDetail>(std::move(besitz), modell, verlauf, std::move(blaetter),
                                                 std::move(bearbeiten), eltern);
    *ort = seite;
    return seite;
}
