// The units card of a development in the screen tour (the sample developments switched on):
// Westhang's page with the marketing choice (saving, failed) and its units, in selection mode
// with two free units chosen, after a change with its result line and a filter no unit matches,
// after a failed change, taken offline while units are online, and without units; Kaufbeuren's page with the units of a house sold as
// a whole (without units, a unit that failed to load) and its unit sheet, with an invalid
// number, a number already given, saving and after a failed save.
#include "Rundgang.h"
#include "RundgangUhr.h"

#include "bereiche/objekte/AnlageEinheitenKarte.h"
#include "bereiche/objekte/WohnungenKarte.h"
#include "bereiche/objekte/WohnungenKarteModell.h"
#include "design/AuswahlPille.h"

#include <QAction>
#include <QListView>
#include <QPushButton>
#include <QCoreApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

namespace {

const Start mitProjekten{.daten = {.projekte = true}};

void projektZeigen(Rundgang& r, const QString& titel, const QString& karteName) {
    r.bereich(QStringLiteral("objekte"));
    r.objekt(std::nullopt);
    if (!r.bisDahin([&r] { return !r.app().objekte().isEmpty(); })) return;
    for (const QUuid& id : r.app().objekte())
        if (r.app().objektTitel(id).startsWith(titel)) r.objekt(id);
    if (!r.bisDahin([&r, karteName] { return r.sichtbar(karteName); })) return;
    auto* rolle = r.finden<QScrollArea>(QStringLiteral("detailRolle"));
    QWidget* karte = r.finden(QStringLiteral("anker-wohnungen"));
    if (!rolle || !karte || !rolle->widget()) return;
    rolle->widget()->adjustSize();
    QCoreApplication::processEvents();
    rolle->verticalScrollBar()->setValue(karte->mapTo(rolle->widget(), QPoint()).y() - 8);
}

void westhang(Rundgang& r) { projektZeigen(r, QStringLiteral("Westhang,"), QStringLiteral("wohnungenKarte")); }

WohnungenKarte* karte(Rundgang& r) { return r.finden<WohnungenKarte>(QStringLiteral("wohnungenKarte")); }

// Every unit of Westhang chosen and given the state `stand` through the bulk menu.
void alleSetzen(Rundgang& r, Verkaufsstand stand) {
    westhang(r);
    WohnungenKarte* k = karte(r);
    if (!k || !r.bisDahin([k] { return k->zeilen().rowCount() == 6; })) return;
    r.klicken(QStringLiteral("wohnungenWaehlen"));
    r.klicken(QStringLiteral("wohnungenAlle"));
    if (auto* a = k->findChild<QAction*>(QStringLiteral("wohnungenStand-") + rohText(stand))) a->trigger();
}

bool meldungDa(Rundgang& r) { return r.sichtbar(QStringLiteral("wohnungenMeldung")); }

// The result line shown whole in the page's scroll area.
bool meldungImBlick(Rundgang& r) {
    auto* rolle = r.finden<QScrollArea>(QStringLiteral("detailRolle"));
    QWidget* m = r.finden(QStringLiteral("wohnungenMeldung"));
    if (!rolle || !m || !meldungDa(r)) return false;
    const QPoint oben = m->mapTo(rolle->viewport(), QPoint());
    return oben.y() >= 0 && oben.y() + m->height() <= rolle->viewport()->height();
}

void kaufbeuren(Rundgang& r) {
    projektZeigen(r, QStringLiteral("Mehrfamilienhaus mit Laden"), QStringLiteral("anlageEinheitenKarte"));
}

// The unit sheet of Kaufbeuren's fourth unit.
void einheitOeffnen(Rundgang& r) {
    kaufbeuren(r);
    auto* k = r.finden<AnlageEinheitenKarte>(QStringLiteral("anlageEinheitenKarte"));
    if (!k || !r.bisDahin([k] { return k->zeilen().rowCount() >= 4; })) return;
    const QRect zeile = k->liste()->visualRect(k->zeilen().index(3));
    QTest::mouseClick(k->liste()->viewport(), Qt::LeftButton, {}, AnlageEinheitenKarte::stiftFlaeche(zeile).center());
}

// The marketing choice of Westhang set to "as a whole"; `halten` keeps the save open with its
// spinner shown.
void verkaufsArtWaehlen(Rundgang& r, bool halten) {
    westhang(r);
    auto* wahl = r.finden<AuswahlPille>(QStringLiteral("verkaufsArt"));
    if (!wahl || !r.bisDahin([&r] { return r.sichtbar(QStringLiteral("verkaufsArt")); })) return;
    if (auto* rolle = r.finden<QScrollArea>(QStringLiteral("detailRolle"))) rolle->ensureWidgetVisible(wahl, 0, 80);
    if (halten) {
        r.uhr().halten(true);
        r.uhr().kurzeFrei(std::chrono::milliseconds(300));
    }
    wahl->waehlen(QVariant(true));
}

// The marketing picker and its failure line both inside the page's view.
bool verkaufsArtImBlick(Rundgang& r, bool mitMeldung = true) {
    auto* rolle = r.finden<QScrollArea>(QStringLiteral("detailRolle"));
    QWidget* wahl = r.finden(QStringLiteral("verkaufsArt"));
    QWidget* m = mitMeldung ? r.finden(QStringLiteral("verkaufsArtMeldung")) : wahl;
    if (!rolle || !wahl || !m || (mitMeldung && !r.sichtbar(QStringLiteral("verkaufsArtMeldung")))) return false;
    const int oben = wahl->mapTo(rolle->viewport(), QPoint()).y();
    const int unten = m->mapTo(rolle->viewport(), QPoint(0, m->height())).y();
    return oben >= 0 && unten <= rolle->viewport()->height();
}

void einheitSchliessen(Rundgang& r) {
    if (r.sichtbar(QStringLiteral("einheitAbbrechen"))) r.klicken(QStringLiteral("einheitAbbrechen"));
}

}  // namespace

QList<Schritt> projekteSchritte() {
    QList<Schritt> s;
    s.append({.name = QStringLiteral("wohnungen"),
              .zustand = QStringLiteral("geladen"),
              .start = mitProjekten,
              .hin = westhang,
              .bereit = [](Rundgang& r) { return karte(r) && karte(r)->zeilen().rowCount() == 6; },
              .jeGroesse = true});
    s.append({.name = QStringLiteral("wohnungen-auswahl"),
              .zustand = QStringLiteral("Auswahl"),
              .start = mitProjekten,
              .hin =
                  [](Rundgang& r) {
                      westhang(r);
                      WohnungenKarte* k = karte(r);
                      if (!k) return;
                      r.klicken(QStringLiteral("wohnungenWaehlen"));
                      for (int zeile : {2, 3})
                          QTest::mouseClick(k->liste()->viewport(), Qt::LeftButton, {},
                                            k->liste()->visualRect(k->zeilen().index(zeile)).center());
                  },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("wohnungenLeiste")); },
              .weg = [](Rundgang& r) { r.klicken(QStringLiteral("wohnungenWaehlen")); }});
    s.append({.name = QStringLiteral("wohnungen-ergebnis"),
              .zustand = QStringLiteral("geändert, Filter leer"),
              .start = mitProjekten,
              .hin =
                  [](Rundgang& r) {
                      alleSetzen(r, Verkaufsstand::frei);
                      if (!r.bisDahin([&r] { return meldungDa(r); })) return;
                      if (auto* f = r.finden<AuswahlPille>(QStringLiteral("wohnungenFilter")))
                          f->waehlen(QVariant(int(Verkaufsstand::reserviert)));
                  },
              .bereit = [](Rundgang& r) { return meldungDa(r) && r.sichtbar(QStringLiteral("wohnungenKeine")); }});
    s.append({.name = QStringLiteral("wohnungen-fehler"),
              .zustand = QStringLiteral("Fehler"),
              .start = {.daten = {.scheitert = QStringLiteral("formularAendern"), .projekte = true}},
              .hin =
                  [](Rundgang& r) {
                      alleSetzen(r, Verkaufsstand::reserviert);
                      // The result line below the list, in view.
                      if (!r.bisDahin([&r] { return meldungDa(r); })) return;
                      // The page settles after the reload; the line is brought into view until it stays.
                      r.bisDahin([&r] {
                          auto* rolle = r.finden<QScrollArea>(QStringLiteral("detailRolle"));
                          if (rolle) rolle->ensureWidgetVisible(r.finden(QStringLiteral("wohnungenMeldung")), 0, 160);
                          return meldungImBlick(r);
                      });
                  },
              .bereit = meldungImBlick});
    // The development taken offline while units of it are online: the hint below the figures.
    s.append({.name = QStringLiteral("wohnungen-offline"),
              .zustand = QStringLiteral("Projekt offline"),
              .start = mitProjekten,
              .hin =
                  [](Rundgang& r) {
                      r.app().objektOffline(QStringLiteral("Westhang,"));
                      westhang(r);
                  },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("wohnungenOffline")); }});
    s.append({.name = QStringLiteral("wohnungen-leer"),
              .zustand = QStringLiteral("leer"),
              .start = mitProjekten,
              .hin =
                  [](Rundgang& r) {
                      r.app().einheitenEntfernen(QStringLiteral("Westhang,"));
                      westhang(r);
                  },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("wohnungenLeer")); }});
    // The save is held open over both sizes: where it already runs (the second size) the picker
    // is only brought into view again, since the narrower page moved it. The clock stays held
    // until the next step's application signs in.
    s.append({.name = QStringLiteral("verkaufsart-speichert"),
              .zustand = QStringLiteral("speichert"),
              .start = {.daten = {.projekte = true}, .eigen = true},
              .hin =
                  [](Rundgang& r) {
                      if (!r.sichtbar(QStringLiteral("verkaufsArtLaeuft"))) {
                          verkaufsArtWaehlen(r, true);
                          return;
                      }
                      auto* rolle = r.finden<QScrollArea>(QStringLiteral("detailRolle"));
                      if (rolle) rolle->ensureWidgetVisible(r.finden(QStringLiteral("verkaufsArt")), 0, 80);
                  },
              .bereit =
                  [](Rundgang& r) {
                      return r.sichtbar(QStringLiteral("verkaufsArtLaeuft")) && verkaufsArtImBlick(r, false);
                  },
              .jeGroesse = true});
    // The demo refuses the first save only: where the failure already shows (the second size) it
    // is only brought into view again.
    s.append({.name = QStringLiteral("verkaufsart-fehler"),
              .zustand = QStringLiteral("Fehler"),
              .start = {.daten = {.scheitert = QStringLiteral("formularAendern"), .projekte = true}},
              .hin =
                  [](Rundgang& r) {
                      if (!r.sichtbar(QStringLiteral("verkaufsArtMeldung"))) {
                          verkaufsArtWaehlen(r, false);
                          if (!r.bisDahin([&r] { return r.sichtbar(QStringLiteral("verkaufsArtMeldung")); })) return;
                      }
                      // The page settles after the failed save or the new width; the picker is brought
                      // into view until it stays.
                      r.bisDahin([&r] {
                          auto* rolle = r.finden<QScrollArea>(QStringLiteral("detailRolle"));
                          if (rolle) rolle->ensureWidgetVisible(r.finden(QStringLiteral("verkaufsArt")), 0, 80);
                          return verkaufsArtImBlick(r);
                      });
                  },
              .bereit = [](Rundgang& r) { return verkaufsArtImBlick(r); },
              .jeGroesse = true});
    s.append({.name = QStringLiteral("einheiten-ganz"),
              .zustand = QStringLiteral("geladen"),
              .start = mitProjekten,
              .hin = kaufbeuren,
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("einheitenListe")); },
              .jeGroesse = true});
    s.append({.name = QStringLiteral("einheiten-leer"),
              .zustand = QStringLiteral("leer"),
              .start = mitProjekten,
              .hin =
                  [](Rundgang& r) {
                      r.app().einheitenEntfernen(QStringLiteral("Mehrfamilienhaus mit Laden"));
                      kaufbeuren(r);
                  },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("einheitenLeer")); }});
    // The pencil loads the unit afresh; that load fails.
    s.append({.name = QStringLiteral("einheiten-fehler"),
              .zustand = QStringLiteral("Laden gescheitert"),
              .start = mitProjekten,
              .hin =
                  [](Rundgang& r) {
                      kaufbeuren(r);
                      auto* k = r.finden<AnlageEinheitenKarte>(QStringLiteral("anlageEinheitenKarte"));
                      if (!k || !r.bisDahin([k] { return k->zeilen().rowCount() >= 4; })) return;
                      r.app().naechsterAufrufScheitert(QStringLiteral("objektLaden"));
                      const QRect zeile = k->liste()->visualRect(k->zeilen().index(3));
                      QTest::mouseClick(k->liste()->viewport(), Qt::LeftButton, {},
                                        AnlageEinheitenKarte::stiftFlaeche(zeile).center());
                  },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("einheitenMeldung")); }});
    // A unit of Kaufbeuren opened from its row: its portal card points to the house.
    s.append({.name = QStringLiteral("einheit-portale"),
              .zustand = QStringLiteral("Einheit eines Hauses"),
              .start = mitProjekten,
              .hin =
                  [](Rundgang& r) {
                      kaufbeuren(r);
                      auto* k = r.finden<AnlageEinheitenKarte>(QStringLiteral("anlageEinheitenKarte"));
                      if (!k || !r.bisDahin([k] { return k->zeilen().rowCount() >= 1; })) return;
                      const QRect zeile = k->liste()->visualRect(k->zeilen().index(0));
                      QTest::mouseClick(k->liste()->viewport(), Qt::LeftButton, {},
                                        QPoint(zeile.left() + 40, zeile.center().y()));
                      if (!r.bisDahin([&r] { return r.sichtbar(QStringLiteral("portaleEinheitHinweis")); })) return;
                      r.bisDahin([&r] {
                          auto* rolle = r.finden<QScrollArea>(QStringLiteral("detailRolle"));
                          QWidget* h = r.finden(QStringLiteral("portaleEinheitHinweis"));
                          if (!rolle || !h) return false;
                          rolle->ensureWidgetVisible(h, 0, 120);
                          const QPoint oben = h->mapTo(rolle->viewport(), QPoint());
                          return oben.y() >= 0 && oben.y() + h->height() <= rolle->viewport()->height();
                      });
                  },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("portaleEinheitHinweis")); },
              .jeGroesse = true});
    s.append({.name = QStringLiteral("einheit-blatt"),
              .zustand = QStringLiteral("offen"),
              .start = mitProjekten,
              .hin = einheitOeffnen,
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("einheitBlatt")); },
              .weg = einheitSchliessen});
    s.append({.name = QStringLiteral("einheit-blatt-ungueltig"),
              .zustand = QStringLiteral("Eingabefehler"),
              .start = mitProjekten,
              .hin =
                  [](Rundgang& r) {
                      einheitOeffnen(r);
                      if (r.bisDahin([&r] { return r.sichtbar(QStringLiteral("einheitZimmer")); }))
                          r.tippen(QStringLiteral("einheitZimmer"), QStringLiteral("drei"));
                  },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("einheitZimmerFehler")); },
              .weg = einheitSchliessen});
    s.append({.name = QStringLiteral("einheit-blatt-doppelt"),
              .zustand = QStringLiteral("Nummer vergeben"),
              .start = mitProjekten,
              .hin =
                  [](Rundgang& r) {
                      einheitOeffnen(r);
                      if (r.bisDahin([&r] { return r.sichtbar(QStringLiteral("einheitNr")); }))
                          r.tippen(QStringLiteral("einheitNr"), QStringLiteral("1"));
                  },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("einheitDoppelt")); },
              .weg = einheitSchliessen});
    // The save held open: the spinner beside "Sichern" (the sheet closes once the clock runs).
    s.append({.name = QStringLiteral("einheit-blatt-speichert"),
              .zustand = QStringLiteral("speichert"),
              .start = {.daten = {.projekte = true}, .eigen = true},
              .hin =
                  [](Rundgang& r) {
                      einheitOeffnen(r);
                      if (!r.bisDahin([&r] { return r.sichtbar(QStringLiteral("einheitZimmer")); })) return;
                      r.tippen(QStringLiteral("einheitZimmer"), QStringLiteral("4"));
                      r.uhr().halten(true);
                      r.uhr().kurzeFrei(std::chrono::milliseconds(300));
                      r.klicken(QStringLiteral("einheitSpeichern"));
                  },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("einheitSpeichert")); },
              .weg =
                  [](Rundgang& r) {
                      r.uhr().halten(false);
                      r.bisDahin([&r] { return !r.sichtbar(QStringLiteral("einheitBlatt")); });
                  }});
    s.append({.name = QStringLiteral("einheit-blatt-fehler"),
              .zustand = QStringLiteral("Fehler"),
              .start = {.daten = {.scheitert = QStringLiteral("formularAendern"), .projekte = true}},
              .hin =
                  [](Rundgang& r) {
                      einheitOeffnen(r);
                      if (!r.bisDahin([&r] { return r.sichtbar(QStringLiteral("einheitZimmer")); })) return;
                      r.tippen(QStringLiteral("einheitZimmer"), QStringLiteral("4"));
                      r.klicken(QStringLiteral("einheitSpeichern"));
                  },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("einheitMeldung")); },
              .weg = einheitSchliessen});
    return s;
}
