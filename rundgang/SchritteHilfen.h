// What the steps of the sign-in, the listings area and the toolbar share: conditions, presses
// and the ways to a listing's page.
#pragma once

#include "Rundgang.h"

#include "RundgangUhr.h"
#include "design/Zustandsknopf.h"
#include "fenster/OfflineHinweis.h"

#include <QScrollArea>
#include <QScrollBar>

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace schritte {

using Handlung = std::function<void(Rundgang&)>;
using Bedingung = std::function<bool(Rundgang&)>;

inline const QString objekteBereich = QStringLiteral("objekte");
// A listing the list does not hold, as a link may name one.
inline const QUuid fremdesObjekt = QUuid::fromString(QStringLiteral("0f0f0f0f-0000-4000-8000-00000000f00d"));

inline const Start abgemeldet{.sitzung = Start::Sitzung::abgemeldet};

inline Bedingung da(const QString& name) {
    return [name](Rundgang& r) { return r.sichtbar(name); };
}

inline Bedingung textDa(const QString& name) {
    return [name](Rundgang& r) {
        auto* l = r.finden<QLabel>(name);
        return l && l->isVisible() && !l->text().isEmpty();
    };
}

// The state button of that name shows `text`.
inline Bedingung knopfZeigt(const QString& name, const QString& text) {
    return [name, text](Rundgang& r) {
        auto* k = r.finden<Zustandsknopf>(name);
        return k && k->isVisible() && k->sichtbarerText() == text;
    };
}

inline Handlung druecken(const QString& name) {
    return [name](Rundgang& r) { r.klicken(name); };
}

// The listings area with its list loaded and no listing chosen.
inline bool objekteZeigen(Rundgang& r) {
    r.bereich(objekteBereich);
    r.objekt(std::nullopt);
    return r.bisDahin([&r] { return r.zeilen(QStringLiteral("zeilen")) > 0; });
}

inline bool detailGeladen(Rundgang& r) {
    return r.sichtbar(QStringLiteral("detailRolle")) && r.finden(QStringLiteral("abschnitte"));
}

// The detail page of the listing at `stelle` (counted from the end when negative).
inline void objektOeffnen(Rundgang& r, int stelle) {
    if (!objekteZeigen(r)) return;
    const QList<QUuid> ids = r.app().objekte();
    if (ids.isEmpty()) return;
    const int i = stelle < 0 ? int(ids.size()) + stelle : stelle;
    r.objekt(ids.value(std::clamp(i, 0, int(ids.size()) - 1)));
}

// The first listing's detail page, completely loaded.
inline void objektGeladen(Rundgang& r) {
    objektOeffnen(r, 0);
    r.bisDahin([&r] { return detailGeladen(r); });
}

inline Schritt detailGerollt(const QString& name, double anteil) {
    return {.name = name,
            .zustand = QStringLiteral("gerollt"),
            .hin =
                [anteil](Rundgang& r) {
                    objektGeladen(r);
                    r.rollen(QStringLiteral("detailRolle"), anteil);
                },
            // Scrolled again at each check until the page's height stood still for five checks:
            // the cards below load after the first scroll.
            .bereit =
                [anteil, hoehe = std::make_shared<Stillstand>()](Rundgang& r) {
                    if (!detailGeladen(r)) return false;
                    auto* rolle = r.finden<QScrollArea>(QStringLiteral("detailRolle"));
                    if (!rolle) return false;
                    QScrollBar* leiste = rolle->verticalScrollBar();
                    const int ziel = leiste->minimum() + int(anteil * (leiste->maximum() - leiste->minimum()));
                    if (hoehe->nach(leiste->maximum()) && leiste->value() == ziel) return true;
                    leiste->setValue(ziel);
                    return false;
                },
            .jeGroesse = true};
}

inline void anmeldungAusfuellen(Rundgang& r, const QString& passwort) {
    r.tippen(QStringLiteral("anmeldungEmail"), QStringLiteral("anna@example.org"));
    r.tippen(QStringLiteral("anmeldungPasswort"), passwort);
    r.klicken(QStringLiteral("anmeldungKnopf"));
}

// The list in its selection mode with the first two listings marked.
inline void zweiMarkieren(Rundgang& r) {
    objekteZeigen(r);
    r.klicken(QStringLiteral("auswaehlen"));
    r.zeileKlicken(QStringLiteral("zeilen"), 0);
    r.zeileKlicken(QStringLiteral("zeilen"), 1);
}

inline void auswahlBeenden(Rundgang& r) {
    if (r.sichtbar(QStringLiteral("fertig"))) r.klicken(QStringLiteral("fertig"));
}

// The trash, reached through its entry below the archive.
inline void papierkorbOeffnen(Rundgang& r) {
    objekteZeigen(r);
    r.pilleWaehlen(QStringLiteral("filter"), QStringLiteral("Archiv"));
    r.bisDahin([&r] { return r.sichtbar(QStringLiteral("papierkorbEintrag")); });
    r.klicken(QStringLiteral("papierkorbEintrag"));
}

inline void alleZeigen(Rundgang& r) { r.pilleWaehlen(QStringLiteral("filter"), QStringLiteral("Alle")); }

// Deletes the last listing through its page's sheet ("only here" where it is on portals).

inline bool menueOffen(Rundgang& r, const QString& knopf) {
    auto* k = r.finden<QToolButton>(knopf);
    return k && k->menu() && k->menu()->isVisible();
}

}  // namespace schritte
