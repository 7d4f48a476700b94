// What the listings' further steps share: the way to the list, the table, a page, the trash,
// the bulk price, the section editor, a unit and the archive-or-delete sheet.
#pragma once

#include "Rundgang.h"

#include "RundgangUhr.h"
#include "bereiche/objekte/ObjektTabelle.h"
#include "bereiche/objekte/ObjektTabelleModell.h"
#include "bereiche/objekte/PapierkorbAnsicht.h"
#include "bereiche/objekte/WohnungenKarte.h"
#include "bereiche/objekte/PapierkorbModell.h"
#include "design/Eingabe.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QItemSelectionModel>
#include <QTableView>
#include <QToolButton>
#include <QToolTip>
#include <QTest>

namespace objektschritte {

inline const QString objekte = QStringLiteral("objekte");
inline const Start mitProjekten{.daten = {.projekte = true}};
// The demo data with the rows the samples lack.
inline const Start sonderfaelle{.daten = {.sonderfaelle = true}};

inline bool da(Rundgang& r, const QString& name) { return r.sichtbar(name); }

inline bool listeGeladen(Rundgang& r) {
    r.bereich(objekte);
    r.objekt(std::nullopt);
    // An application may start as a table: the choice is a setting, and the crawler's presses
    // in an earlier step can have left it so.
    if (r.bisDahin([&r] { return r.sichtbar(QStringLiteral("darstellung")); }, 5000) &&
        r.sichtbar(QStringLiteral("tabelle")))
        r.pilleWaehlen(QStringLiteral("darstellung"), QStringLiteral("Liste"));
    return r.bisDahin([&r] { return r.zeilen(QStringLiteral("zeilen")) > 0; });
}

inline bool seiteGeladen(Rundgang& r) {
    return r.sichtbar(QStringLiteral("detailRolle")) && r.finden(QStringLiteral("abschnitte"));
}

// The page of the listing whose title starts with `titel` (the first listing without one),
// completely loaded.
inline bool objektZeigen(Rundgang& r, const QString& titel = {}) {
    if (!listeGeladen(r)) return false;
    const QList<QUuid> ids = r.app().objekte();
    if (ids.isEmpty()) return false;
    QUuid gewaehlt = ids.first();
    for (const QUuid& id : ids)
        if (!titel.isEmpty() && r.app().objektTitel(id).startsWith(titel)) gewaehlt = id;
    r.objekt(gewaehlt);
    return r.bisDahin([&r] { return seiteGeladen(r); });
}

// Scrolls the page so that the widget `name` stands near its top; true once it stands there.
inline bool hinrollen(Rundgang& r, const QString& name) {
    auto* rolle = r.finden<QScrollArea>(QStringLiteral("detailRolle"));
    QWidget* ziel = r.finden(name);
    if (!rolle || !rolle->widget() || !ziel || !ziel->isVisible()) return false;
    QScrollBar* leiste = rolle->verticalScrollBar();
    const int soll = std::clamp(ziel->mapTo(rolle->widget(), QPoint(0, 0)).y() - 24, 0, leiste->maximum());
    if (leiste->value() == soll) return true;
    leiste->setValue(soll);
    return false;
}

inline Schritt gerolltZu(const QString& name, const QString& zustand, const QString& titel, const QString& ziel) {
    return {.name = name,
            .zustand = zustand,
            .hin = [titel](Rundgang& r) { objektZeigen(r, titel); },
            .bereit = [ziel](Rundgang& r) { return seiteGeladen(r) && hinrollen(r, ziel); },
            .jeGroesse = true};
}

// --- table ---

inline void tabelleEin(Rundgang& r) {
    r.bereich(objekte);
    r.objekt(std::nullopt);
    r.bisDahin([&r] { return r.sichtbar(QStringLiteral("darstellung")); });
    r.pilleWaehlen(QStringLiteral("darstellung"), QStringLiteral("Tabelle"));
}

inline void tabelleAus(Rundgang& r) {
    r.objekt(std::nullopt);
    r.pilleWaehlen(QStringLiteral("darstellung"), QStringLiteral("Liste"));
}

inline bool tabelleGeladen(Rundgang& r) {
    tabelleEin(r);
    return r.bisDahin(
        [&r] { return r.sichtbar(QStringLiteral("tabelle")) && r.zeilen(QStringLiteral("tabelle")) > 1; });
}

// --- trash ---

inline PapierkorbAnsicht* papierkorb(Rundgang& r) { return r.finden<PapierkorbAnsicht>(QStringLiteral("papierkorb")); }

inline void papierkorbOeffnen(Rundgang& r) {
    listeGeladen(r);
    r.pilleWaehlen(QStringLiteral("filter"), QStringLiteral("Archiv"));
    if (!r.bisDahin([&r] { return r.sichtbar(QStringLiteral("papierkorbEintrag")); })) return;
    r.klicken(QStringLiteral("papierkorbEintrag"));
    r.bisDahin([&r] { return papierkorb(r) && papierkorb(r)->isVisible(); });
}

// The trash with at least one listing: the last one is deleted through its page first when
// the trash is empty (its entry under the archive shows only then).
inline void papierkorbGefuellt(Rundgang& r) {
    listeGeladen(r);
    r.pilleWaehlen(QStringLiteral("filter"), QStringLiteral("Archiv"));
    QCoreApplication::processEvents();
    if (!r.sichtbar(QStringLiteral("papierkorbEintrag"))) {
        r.pilleWaehlen(QStringLiteral("filter"), QStringLiteral("Alle"));
        letztesObjektLoeschen(r);
    }
    papierkorbOeffnen(r);
}

inline QAction* papierkorbAktion(Rundgang& r, const QString& name) {
    PapierkorbAnsicht* blatt = papierkorb(r);
    if (!blatt || !r.bisDahin([blatt] { return blatt->liste()->model()->rowCount() > 0; })) return nullptr;
    QMenu* menue = blatt->aktionenMenue(0, blatt);
    menue->setAttribute(Qt::WA_DeleteOnClose);
    return menue->findChild<QAction*>(name);
}

inline void alleZeigen(Rundgang& r) { r.pilleWaehlen(QStringLiteral("filter"), QStringLiteral("Alle")); }

// --- bulk price ---

inline void preisBlatt(Rundgang& r) {
    listeGeladen(r);
    r.klicken(QStringLiteral("auswaehlen"));
    r.zeileKlicken(QStringLiteral("zeilen"), 0);
    r.zeileKlicken(QStringLiteral("zeilen"), 1);
    r.klicken(QStringLiteral("preisAendern"));
    r.bisDahin([&r] { return r.sichtbar(QStringLiteral("preisFuerMehrere")); });
}

inline void preisFragen(Rundgang& r) {
    preisBlatt(r);
    r.tippen(QStringLiteral("preis"), QStringLiteral("450.000"));
    r.klicken(QStringLiteral("weiter"));
    r.bisDahin([&r] { return r.sichtbar(QStringLiteral("preisUebernehmen")); });
}

inline void auswahlBeenden(Rundgang& r) {
    if (r.sichtbar(QStringLiteral("fertig"))) r.klicken(QStringLiteral("fertig"));
}

// --- section editor ---

inline void abschnittOeffnen(Rundgang& r, const QString& abschnitt, const QString& titel = {}) {
    if (!objektZeigen(r, titel)) return;
    r.menueWaehlen(QStringLiteral("bearbeiten"), abschnitt);
    r.bisDahin([&r] { return r.sichtbar(QStringLiteral("abschnittBearbeiten")); });
}

// Scrolls the section editor's form to the row of `schluessel`.
inline bool formularZu(Rundgang& r, const QString& schluessel) {
    auto* rolle = r.finden<QScrollArea>(QStringLiteral("formular"));
    QWidget* zeile = r.finden(QStringLiteral("zeile_") + schluessel);
    if (!rolle || !rolle->widget() || !zeile || !zeile->isVisible()) return false;
    QScrollBar* leiste = rolle->verticalScrollBar();
    const int soll = std::clamp(zeile->mapTo(rolle->widget(), QPoint(0, 0)).y() - 16, 0, leiste->maximum());
    if (leiste->value() == soll) return true;
    leiste->setValue(soll);
    return false;
}

// The shown section editor has a field locked to the development's value.
inline bool geerbt(Rundgang& r) {
    QWidget* blatt = r.finden(QStringLiteral("abschnittBearbeiten"));
    if (!blatt) return false;
    for (QWidget* w : blatt->findChildren<QWidget*>())
        if (w->objectName().startsWith(QStringLiteral("geerbt_")) && w->isVisible()) return true;
    return false;
}

// A unit of the sample development "Westhang", opened from its units card.
inline void einheitZeigen(Rundgang& r) {
    if (!objektZeigen(r, QStringLiteral("Westhang,"))) return;
    auto* karte = r.finden<WohnungenKarte>(QStringLiteral("wohnungenKarte"));
    if (!r.bisDahin([&] {
            karte = r.finden<WohnungenKarte>(QStringLiteral("wohnungenKarte"));
            return karte && karte->zeilen().rowCount() > 0;
        }))
        return;
    karte->liste()->scrollTo(karte->zeilen().index(0));
    QTest::mouseClick(karte->liste()->viewport(), Qt::LeftButton, {},
                      karte->liste()->visualRect(karte->zeilen().index(0)).center());
    // The unit's own page, completely loaded: its edit menu is enabled.
    r.bisDahin([&r] {
        auto* bearbeiten = r.finden<QWidget>(QStringLiteral("bearbeiten"));
        return r.sichtbar(QStringLiteral("projektVerweis")) && bearbeiten && bearbeiten->isEnabled();
    });
}

// The archived sample listing's page, opened from the archive filter.
inline void archivSeite(Rundgang& r) {
    if (!listeGeladen(r)) return;
    r.pilleWaehlen(QStringLiteral("filter"), QStringLiteral("Archiv"));
    if (!r.bisDahin([&r] { return r.zeilen(QStringLiteral("zeilen")) > 0; })) return;
    r.zeileKlicken(QStringLiteral("zeilen"), 0);
    r.bisDahin([&r] { return seiteGeladen(r); });
}

inline bool reaktivierenDa(Rundgang& r) {
    auto* k = r.finden<QToolButton>(QStringLiteral("archivieren"));
    return seiteGeladen(r) && k && k->isVisible() && k->text() == QStringLiteral("Reaktivieren");
}

inline void archivVerlassen(Rundgang& r) {
    r.objekt(std::nullopt);
    alleZeigen(r);
}

// Chooses the first state of the page's state menu that is not the current one.
inline void anderenStandWaehlen(Rundgang& r) {
    auto* k = r.finden<QToolButton>(QStringLiteral("standMenue"));
    if (!k || !k->menu()) return;
    for (QAction* a : k->menu()->actions())
        if (a->isCheckable() && !a->isChecked()) {
            a->trigger();
            return;
        }
}

// --- archive or delete sheet ---

inline QWidget* entfernenBlatt(Rundgang& r) {
    for (const QString& name : {QStringLiteral("archivierenBlatt"), QStringLiteral("objektEntfernen")})
        if (QWidget* w = r.finden(name); w && w->isVisible()) return w;
    return nullptr;
}

// The shown sheet's widget `name` is visible (and, with `text`, reads it).
inline bool imBlatt(Rundgang& r, const QString& name, const QString& text = {}) {
    QWidget* blatt = entfernenBlatt(r);
    auto* w = blatt ? blatt->findChild<QWidget*>(name) : nullptr;
    if (!w || !w->isVisible()) return false;
    auto* l = qobject_cast<QLabel*>(w);
    return text.isEmpty() || (l && l->text() == text);
}

// --- all details ---

// The topmost shown widget `name` of the card.
inline QWidget* inAngaben(Rundgang& r, const QString& name) {
    QWidget* angaben = r.finden(QStringLiteral("alleAngaben"));
    QWidget* oben = nullptr;
    if (!angaben) return nullptr;
    for (QWidget* w : angaben->findChildren<QWidget*>(name))
        if (w->isVisible() && (!oben || w->mapTo(angaben, QPoint()).y() < oben->mapTo(angaben, QPoint()).y())) oben = w;
    return oben;
}

// Scrolls the page so that `ziel` stands near its top; true once it stands there.
inline bool hinrollenZu(Rundgang& r, QWidget* ziel) {
    auto* rolle = r.finden<QScrollArea>(QStringLiteral("detailRolle"));
    if (!rolle || !rolle->widget() || !ziel || !ziel->isVisible()) return false;
    QScrollBar* leiste = rolle->verticalScrollBar();
    const int soll = std::clamp(ziel->mapTo(rolle->widget(), QPoint(0, 0)).y() - 24, 0, leiste->maximum());
    if (leiste->value() == soll) return true;
    leiste->setValue(soll);
    return false;
}

}  // namespace objektschritte
