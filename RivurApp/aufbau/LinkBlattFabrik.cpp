/*
 * Keeps one sheet in step with the navigation's open web-link request and picks the page for it by
 * the kind of link. `folgen` does the matching: it runs on every `blattGeaendert` and once
 * straight after the sheet is built, because the request may already be open by then. Control runs
 * back through `QDialog::finished`, which drops the page and then the request. The lazy variant
 * puts a small waiting object in front and builds the same sheet at the first link.
 */
#include "aufbau/LinkBlattFabrik.h"

#include "bereiche/weblinks/EinladungAnnehmen.h"
#include "bereiche/weblinks/EinladungAnnehmenModell.h"
#include "bereiche/weblinks/EmailBestaetigen.h"
#include "bereiche/weblinks/EmailBestaetigenModell.h"
#include "bereiche/weblinks/Is24RuecksprungAnsicht.h"
#include "bereiche/weblinks/Is24RuecksprungModell.h"
#include "bereiche/weblinks/LinkBlattAnsicht.h"
#include "bereiche/weblinks/PasswortSetzen.h"
#include "bereiche/weblinks/PasswortSetzenModell.h"
#include "katalog/Katalog.h"
#include "zustand/AppZustand.h"
#include "modell/ModellBesitz.h"

namespace {

using LinkArt = Navigation::LinkArt;

// Whether a sign-in started here waits for this return. The demo's portal connection stands
// for its own sign-in; live, only the web sign-in of the portal connections may say so, and
// until it does no return is completed.
Is24RuecksprungModell::Erwartet is24Erwartet(AppZustand& zustand) {
    if (zustand.istDemo()) return [](const QString&) { return true; };
    return {};
}

// The page is made without a parent and owns its model through `MitModellen`; the caller hands it
// to the sheet with `seiteSetzen`. `Is24` has no check of its own: `std::get` throws for any other
// kind, so a new kind of link needs its branch above it.
QWidget* seiteBauen(AppZustand& zustand, const LinkArt& art, LinkBlattAnsicht* blatt) {
    const Dienste& d = zustand.dienste();
    Uhr& uhr = zustand.uhr();
    auto fertig = [blatt] { blatt->accept(); };
    if (const auto* p = std::get_if<LinkArt::Passwort>(&art.fall)) {
        ModellBesitz besitz;
        auto& modell = besitz.nehmen(new PasswortSetzenModell(p->neu, d.links, zustand.uhr(), zustand.aufgaben()));
        QObject::connect(&modell, &PasswortSetzenModell::fertig, blatt, fertig);
        return new MitModellen<PasswortSetzen>(std::move(besitz), modell, uhr);
    }
    if (const auto* e = std::get_if<LinkArt::Email>(&art.fall)) {
        ModellBesitz besitz;
        auto& modell = besitz.nehmen(new EmailBestaetigenModell(e->wert, d.links, zustand.sitzung()));
        EmailBestaetigen* seite = new MitModellen<EmailBestaetigen>(std::move(besitz), modell, uhr);
        QObject::connect(seite, &EmailBestaetigen::fertig, blatt, fertig);
        return seite;
    }
    if (const auto* e = std::get_if<LinkArt::Einladung>(&art.fall)) {
        ModellBesitz besitz;
        auto& modell = besitz.nehmen(new EinladungAnnehmenModell(e->token, d.links, zustand.sitzung(),
                                                                 zustand.objekte(), zustand.einstellungen()));
        EinladungAnnehmen* seite = new MitModellen<EinladungAnnehmen>(std::move(besitz), modell, uhr);
        QObject::connect(seite, &EinladungAnnehmen::fertig, blatt, fertig);
        return seite;
    }
    const auto& i = std::get<LinkArt::Is24>(art.fall);
    ModellBesitz besitz;
    auto& modell = besitz.nehmen(new Is24RuecksprungModell(i.oauthToken, i.verifier, i.abgebrochen, d.portale,
                                                           zustand.umgebung().katalog.portale, is24Erwartet(zustand)));
    return new MitModellen<Is24RuecksprungAnsicht>(std::move(besitz), modell, uhr);
}

}  // namespace

namespace {

// Follows the navigation's link request with one sheet on `blatt`.
void folgen(AppZustand& zustand, LinkBlattAnsicht* blatt) {
    Navigation& n = zustand.navigation();
    const auto* link = n.offen<Navigation::Blatt::Link>();
    if (!link) {
        if (blatt->isVisible()) blatt->done(QDialog::Rejected);
        blatt->seiteSetzen({}, nullptr);
        return;
    }
    const QString kennung = link->art.id();
    // A repeated signal for the link already shown must not rebuild the page, or input in it would
    // be lost. A hidden sheet gets a fresh page even for the same id.
    if (blatt->isVisible() && blatt->kennung() == kennung) return;
    blatt->seiteSetzen(kennung, seiteBauen(zustand, link->art, blatt));
    if (!blatt->isVisible()) blatt->open();
}

LinkBlattAnsicht* bauen(AppZustand& zustand, QWidget* eltern) {
    auto* blatt = new LinkBlattAnsicht(zustand.uhr(), eltern);
    Navigation& n = zustand.navigation();
    QObject::connect(&n, &Navigation::blattGeaendert, blatt, [&zustand, blatt] { folgen(zustand, blatt); });
    // `finished` comes after accepting and rejecting alike, so a completed page and a cancelled
    // one both clear the request. The sheet is already hidden by then, so a `folgen` set off by
    // clearing the request does not close it a second time.
    QObject::connect(blatt, &QDialog::finished, blatt, [&n, blatt] {
        blatt->seiteSetzen({}, nullptr);
        n.schliessenWenn<Navigation::Blatt::Link>();
    });
    return blatt;
}

}  // namespace

LinkBlattAnsicht* linkBlattBauen(AppZustand& zustand, QWidget* eltern) {
    auto* blatt = bauen(zustand, eltern);
    folgen(zustand, blatt);
    return blatt;
}

void linkBlattFolgen(AppZustand& zustand, QWidget* eltern) {
    Navigation& n = zustand.navigation();
    // The sheet is built for the first link and kept from then on; until then only this
    // connection waits.
    auto* warten = new QObject(eltern);
    auto pruefen = [&zustand, &n, eltern, warten] {
        if (!n.offen<Navigation::Blatt::Link>()) return;
        // Copied out first: deleting `warten` ends the connection that holds this lambda, so its
        // captures are not read after that. The deletion also keeps later links from building a
        // second sheet.
        AppZustand& z = zustand;
        QWidget* e = eltern;
        delete warten;
        linkBlattBauen(z, e);
    };
    QObject::connect(&n, &Navigation::blattGeaendert, warten, pruefen);
    pruefen();
}
