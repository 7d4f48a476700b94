// The listings' further states in the screen tour: the table empty, loading, failed, with its
// menu and a pushed page; the trash's row menu, question and failure; the bulk price's input
// error, question, run and partial failure; a development's header and a unit's page; the
// page's hints, checklist and history states; the section editor's kinds of fields, its error,
// its locked fields and the price question; the archive-or-delete sheet checking, without a
// portal and after a partial failure; the states of "Alle Angaben"; a toolbar symbol's tooltip.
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

namespace {

const QString objekte = QStringLiteral("objekte");
const Start mitProjekten{.daten = {.projekte = true}};

bool da(Rundgang& r, const QString& name) { return r.sichtbar(name); }

bool listeGeladen(Rundgang& r) {
    r.bereich(objekte);
    r.objekt(std::nullopt);
    // An application may start as a table: the choice is a setting, and the crawler's presses
    // in an earlier step can have left it so.
    if (r.bisDahin([&r] { return r.sichtbar(QStringLiteral("darstellung")); }, 5000) &&
        r.sichtbar(QStringLiteral("tabelle")))
        r.pilleWaehlen(QStringLiteral("darstellung"), QStringLiteral("Liste"));
    return r.bisDahin([&r] { return r.zeilen(QStringLiteral("zeilen")) > 0; });
}

bool seiteGeladen(Rundgang& r) {
    return r.sichtbar(QStringLiteral("detailRolle")) && r.finden(QStringLiteral("abschnitte"));
}

// The page of the listing whose title starts with `titel` (the first listing without one),
// completely loaded.
bool objektZeigen(Rundgang& r, const QString& titel = {}) {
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
bool hinrollen(Rundgang& r, const QString& name) {
    auto* rolle = r.finden<QScrollArea>(QStringLiteral("detailRolle"));
    QWidget* ziel = r.finden(name);
    if (!rolle || !rolle->widget() || !ziel || !ziel->isVisible()) return false;
    QScrollBar* leiste = rolle->verticalScrollBar();
    const int soll = std::clamp(ziel->mapTo(rolle->widget(), QPoint(0, 0)).y() - 24, 0, leiste->maximum());
    if (leiste->value() == soll) return true;
    leiste->setValue(soll);
    return false;
}

Schritt gerolltZu(const QString& name, const QString& zustand, const QString& titel, const QString& ziel) {
    return {.name = name,
            .zustand = zustand,
            .hin = [titel](Rundgang& r) { objektZeigen(r, titel); },
            .bereit = [ziel](Rundgang& r) { return seiteGeladen(r) && hinrollen(r, ziel); },
            .jeGroesse = true};
}

// --- table ---

void tabelleEin(Rundgang& r) {
    r.bereich(objekte);
    r.objekt(std::nullopt);
    r.bisDahin([&r] { return r.sichtbar(QStringLiteral("darstellung")); });
    r.pilleWaehlen(QStringLiteral("darstellung"), QStringLiteral("Tabelle"));
}

void tabelleAus(Rundgang& r) {
    r.objekt(std::nullopt);
    r.pilleWaehlen(QStringLiteral("darstellung"), QStringLiteral("Liste"));
}

bool tabelleGeladen(Rundgang& r) {
    tabelleEin(r);
    return r.bisDahin(
        [&r] { return r.sichtbar(QStringLiteral("tabelle")) && r.zeilen(QStringLiteral("tabelle")) > 1; });
}

// --- trash ---

PapierkorbAnsicht* papierkorb(Rundgang& r) { return r.finden<PapierkorbAnsicht>(QStringLiteral("papierkorb")); }

void papierkorbOeffnen(Rundgang& r) {
    listeGeladen(r);
    r.pilleWaehlen(QStringLiteral("filter"), QStringLiteral("Archiv"));
    if (!r.bisDahin([&r] { return r.sichtbar(QStringLiteral("papierkorbEintrag")); })) return;
    r.klicken(QStringLiteral("papierkorbEintrag"));
    r.bisDahin([&r] { return papierkorb(r) && papierkorb(r)->isVisible(); });
}

// The trash with at least one listing: the last one is deleted through its page first when
// the trash is empty (its entry under the archive shows only then).
void papierkorbGefuellt(Rundgang& r) {
    listeGeladen(r);
    r.pilleWaehlen(QStringLiteral("filter"), QStringLiteral("Archiv"));
    QCoreApplication::processEvents();
    if (!r.sichtbar(QStringLiteral("papierkorbEintrag"))) {
        r.pilleWaehlen(QStringLiteral("filter"), QStringLiteral("Alle"));
        letztesObjektLoeschen(r);
    }
    papierkorbOeffnen(r);
}

QAction* papierkorbAktion(Rundgang& r, const QString& name) {
    PapierkorbAnsicht* blatt = papierkorb(r);
    if (!blatt || !r.bisDahin([blatt] { return blatt->liste()->model()->rowCount() > 0; })) return nullptr;
    QMenu* menue = blatt->aktionenMenue(0, blatt);
    menue->setAttribute(Qt::WA_DeleteOnClose);
    return menue->findChild<QAction*>(name);
}

void alleZeigen(Rundgang& r) { r.pilleWaehlen(QStringLiteral("filter"), QStringLiteral("Alle")); }

// --- bulk price ---

void preisBlatt(Rundgang& r) {
    listeGeladen(r);
    r.klicken(QStringLiteral("auswaehlen"));
    r.zeileKlicken(QStringLiteral("zeilen"), 0);
    r.zeileKlicken(QStringLiteral("zeilen"), 1);
    r.klicken(QStringLiteral("preisAendern"));
    r.bisDahin([&r] { return r.sichtbar(QStringLiteral("preisFuerMehrere")); });
}

void preisFragen(Rundgang& r) {
    preisBlatt(r);
    r.tippen(QStringLiteral("preis"), QStringLiteral("450.000"));
    r.klicken(QStringLiteral("weiter"));
    r.bisDahin([&r] { return r.sichtbar(QStringLiteral("preisUebernehmen")); });
}

void auswahlBeenden(Rundgang& r) {
    if (r.sichtbar(QStringLiteral("fertig"))) r.klicken(QStringLiteral("fertig"));
}

// --- section editor ---

void abschnittOeffnen(Rundgang& r, const QString& abschnitt, const QString& titel = {}) {
    if (!objektZeigen(r, titel)) return;
    r.menueWaehlen(QStringLiteral("bearbeiten"), abschnitt);
    r.bisDahin([&r] { return r.sichtbar(QStringLiteral("abschnittBearbeiten")); });
}

// Scrolls the section editor's form to the row of `schluessel`.
bool formularZu(Rundgang& r, const QString& schluessel) {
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
bool geerbt(Rundgang& r) {
    QWidget* blatt = r.finden(QStringLiteral("abschnittBearbeiten"));
    if (!blatt) return false;
    for (QWidget* w : blatt->findChildren<QWidget*>())
        if (w->objectName().startsWith(QStringLiteral("geerbt_")) && w->isVisible()) return true;
    return false;
}

// A unit of the sample development "Westhang", opened from its units card.
void einheitZeigen(Rundgang& r) {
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
void archivSeite(Rundgang& r) {
    if (!listeGeladen(r)) return;
    r.pilleWaehlen(QStringLiteral("filter"), QStringLiteral("Archiv"));
    if (!r.bisDahin([&r] { return r.zeilen(QStringLiteral("zeilen")) > 0; })) return;
    r.zeileKlicken(QStringLiteral("zeilen"), 0);
    r.bisDahin([&r] { return seiteGeladen(r); });
}

bool reaktivierenDa(Rundgang& r) {
    auto* k = r.finden<QToolButton>(QStringLiteral("archivieren"));
    return seiteGeladen(r) && k && k->isVisible() && k->text() == QStringLiteral("Reaktivieren");
}

void archivVerlassen(Rundgang& r) {
    r.objekt(std::nullopt);
    alleZeigen(r);
}

// Chooses the first state of the page's state menu that is not the current one.
void anderenStandWaehlen(Rundgang& r) {
    auto* k = r.finden<QToolButton>(QStringLiteral("standMenue"));
    if (!k || !k->menu()) return;
    for (QAction* a : k->menu()->actions())
        if (a->isCheckable() && !a->isChecked()) {
            a->trigger();
            return;
        }
}

// --- archive or delete sheet ---

QWidget* entfernenBlatt(Rundgang& r) {
    for (const QString& name : {QStringLiteral("archivierenBlatt"), QStringLiteral("objektEntfernen")})
        if (QWidget* w = r.finden(name); w && w->isVisible()) return w;
    return nullptr;
}

// The shown sheet's widget `name` is visible (and, with `text`, reads it).
bool imBlatt(Rundgang& r, const QString& name, const QString& text = {}) {
    QWidget* blatt = entfernenBlatt(r);
    auto* w = blatt ? blatt->findChild<QWidget*>(name) : nullptr;
    if (!w || !w->isVisible()) return false;
    auto* l = qobject_cast<QLabel*>(w);
    return text.isEmpty() || (l && l->text() == text);
}

// --- all details ---

// The topmost shown widget `name` of the card.
QWidget* inAngaben(Rundgang& r, const QString& name) {
    QWidget* angaben = r.finden(QStringLiteral("alleAngaben"));
    QWidget* oben = nullptr;
    if (!angaben) return nullptr;
    for (QWidget* w : angaben->findChildren<QWidget*>(name))
        if (w->isVisible() && (!oben || w->mapTo(angaben, QPoint()).y() < oben->mapTo(angaben, QPoint()).y())) oben = w;
    return oben;
}

// Scrolls the page so that `ziel` stands near its top; true once it stands there.
bool hinrollenZu(Rundgang& r, QWidget* ziel) {
    auto* rolle = r.finden<QScrollArea>(QStringLiteral("detailRolle"));
    if (!rolle || !rolle->widget() || !ziel || !ziel->isVisible()) return false;
    QScrollBar* leiste = rolle->verticalScrollBar();
    const int soll = std::clamp(ziel->mapTo(rolle->widget(), QPoint(0, 0)).y() - 24, 0, leiste->maximum());
    if (leiste->value() == soll) return true;
    leiste->setValue(soll);
    return false;
}

}  // namespace

QList<Schritt> objekteSchritte() {
    QList<Schritt> s;

    // The table: loading, empty, failed, its row menu and a listing pushed from it.
    s.append({.name = QStringLiteral("objekte-tabelle-laedt"),
              .zustand = QStringLiteral("lädt"),
              .start = {.gehalten = true},
              .hin = tabelleEin,
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("tabelleLaedt")); },
              .weg = tabelleAus});
    s.append({.name = QStringLiteral("objekte-tabelle-leer"),
              .zustand = QStringLiteral("leer"),
              .start = {.daten = {.leer = true}},
              .hin = tabelleEin,
              .bereit =
                  [](Rundgang& r) {
                      auto* l = r.finden<QLabel>(QStringLiteral("leerHinweis"));
                      return r.sichtbar(QStringLiteral("tabelleLeer")) && l && l->isVisible() &&
                             l->text() == QStringLiteral("Noch keine Objekte");
                  },
              .weg = tabelleAus});
    s.append({.name = QStringLiteral("objekte-tabelle-fehler"),
              .zustand = QStringLiteral("Fehler"),
              .start = {.daten = {.scheitert = QStringLiteral("objektSeite")}},
              .hin = tabelleEin,
              .bereit =
                  [](Rundgang& r) {
                      return r.sichtbar(QStringLiteral("objektTabelle")) && r.sichtbar(QStringLiteral("fehlerMeldung"));
                  },
              .weg = tabelleAus});
    s.append({.name = QStringLiteral("objekte-tabelle-menue"),
              .zustand = QStringLiteral("offen"),
              .hin =
                  [](Rundgang& r) {
                      if (!tabelleGeladen(r)) return;
                      auto* t = r.finden<ObjektTabelle>(QStringLiteral("objektTabelle"));
                      auto* v = r.finden<QTableView>(QStringLiteral("tabelle"));
                      v->selectRow(1);
                      const QModelIndex zeile = v->model()->index(1, 0);
                      QMenu* menu = t->kontextMenu({zeile.data(ObjektTabelleModell::IdRolle).toUuid()}, t);
                      menu->setObjectName(QStringLiteral("tabellenMenue"));
                      menu->setAttribute(Qt::WA_DeleteOnClose);
                      menu->popup(v->viewport()->mapToGlobal(v->visualRect(v->model()->index(1, 1)).center()));
                  },
              .bereit =
                  [](Rundgang& r) {
                      auto* m = r.finden<QMenu>(QStringLiteral("tabellenMenue"));
                      return m && m->isVisible();
                  },
              .jeGroesse = true,
              .weg =
                  [](Rundgang& r) {
                      if (auto* m = r.finden<QMenu>(QStringLiteral("tabellenMenue"))) m->close();
                      tabelleAus(r);
                  }});
    s.append({.name = QStringLiteral("objekte-tabelle-objekt"),
              .zustand = QStringLiteral("geöffnet"),
              .hin =
                  [](Rundgang& r) {
                      if (!tabelleGeladen(r)) return;
                      auto* v = r.finden<QTableView>(QStringLiteral("tabelle"));
                      v->selectRow(0);
                      emit v->doubleClicked(v->model()->index(0, 0));
                  },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("detailZurueck")) && seiteGeladen(r); },
              .weg = tabelleAus});

    // The trash: a row's actions, the question before the final delete, a failed restore.
    s.append({.name = QStringLiteral("papierkorb-menue"),
              .zustand = QStringLiteral("offen"),
              .hin =
                  [](Rundgang& r) {
                      papierkorbGefuellt(r);
                      PapierkorbAnsicht* blatt = papierkorb(r);
                      if (!blatt || !r.bisDahin([blatt] { return blatt->liste()->model()->rowCount() > 0; })) return;
                      QMenu* menue = blatt->aktionenMenue(0, blatt);
                      menue->setAttribute(Qt::WA_DeleteOnClose);
                      const QRect zeile = blatt->liste()->visualRect(blatt->liste()->model()->index(0, 0));
                      menue->popup(blatt->liste()->viewport()->mapToGlobal(zeile.topRight() + QPoint(-60, 48)));
                  },
              .bereit =
                  [](Rundgang& r) {
                      auto* m = r.finden<QMenu>(QStringLiteral("papierkorbAktionen"));
                      return m && m->isVisible();
                  },
              .jeGroesse = true,
              .weg =
                  [](Rundgang& r) {
                      if (auto* m = r.finden<QMenu>(QStringLiteral("papierkorbAktionen"))) m->close();
                      alleZeigen(r);
                  }});
    s.append({.name = QStringLiteral("papierkorb-frage"),
              .zustand = QStringLiteral("Frage"),
              .hin =
                  [](Rundgang& r) {
                      papierkorbGefuellt(r);
                      if (QAction* a = papierkorbAktion(r, QStringLiteral("endgueltigLoeschen"))) a->trigger();
                  },
              .bereit = [](Rundgang& r) { return da(r, QStringLiteral("endgueltigFrage")); },
              .weg =
                  [](Rundgang& r) {
                      if (r.sichtbar(QStringLiteral("frageAbbrechen"))) r.klicken(QStringLiteral("frageAbbrechen"));
                      alleZeigen(r);
                  }});
    s.append({.name = QStringLiteral("papierkorb-fehler"),
              .zustand = QStringLiteral("Fehler"),
              .hin =
                  [](Rundgang& r) {
                      papierkorbGefuellt(r);
                      r.app().naechsterAufrufScheitert(QStringLiteral("objektWiederherstellen"));
                      if (QAction* a = papierkorbAktion(r, QStringLiteral("wiederherstellen"))) a->trigger();
                  },
              .bereit =
                  [](Rundgang& r) {
                      PapierkorbAnsicht* blatt = papierkorb(r);
                      auto* m = blatt ? blatt->findChild<QLabel*>(QStringLiteral("meldung")) : nullptr;
                      return m && m->isVisible() && !m->text().isEmpty();
                  },
              .weg = alleZeigen});

    // The bulk price: a price it cannot read, its question, the run and a partial failure.
    s.append({.name = QStringLiteral("preis-fuer-mehrere-ungueltig"),
              .zustand = QStringLiteral("Eingabefehler"),
              .hin =
                  [](Rundgang& r) {
                      preisBlatt(r);
                      r.tippen(QStringLiteral("preis"), QStringLiteral("viel"));
                  },
              .bereit = [](Rundgang& r) { return da(r, QStringLiteral("eingabeFehler")); },
              .weg = auswahlBeenden});
    s.append({.name = QStringLiteral("preis-fuer-mehrere-frage"),
              .zustand = QStringLiteral("Frage"),
              .hin = preisFragen,
              .bereit = [](Rundgang& r) { return da(r, QStringLiteral("preisUebernehmen")); },
              .weg =
                  [](Rundgang& r) {
                      if (r.sichtbar(QStringLiteral("frageAbbrechen"))) r.klicken(QStringLiteral("frageAbbrechen"));
                      auswahlBeenden(r);
                  }});
    s.append({.name = QStringLiteral("preis-fuer-mehrere-laeuft"),
              .zustand = QStringLiteral("speichert"),
              .hin =
                  [](Rundgang& r) {
                      preisFragen(r);
                      r.uhr().halten(true);
                      r.klicken(QStringLiteral("preisUebernehmen"));
                  },
              .bereit = [](Rundgang& r) { return da(r, QStringLiteral("arbeitet")); },
              .weg = auswahlBeenden});
    s.append({.name = QStringLiteral("preis-fuer-mehrere-teilweise"),
              .zustand = QStringLiteral("teilweise gescheitert"),
              .hin =
                  [](Rundgang& r) {
                      preisFragen(r);
                      r.app().naechsterAufrufScheitert(QStringLiteral("formularAendern"));
                      r.klicken(QStringLiteral("preisUebernehmen"));
                  },
              .bereit =
                  [](Rundgang& r) {
                      auto* m = r.finden<QLabel>(QStringLiteral("meldung"));
                      return da(r, QStringLiteral("preisFuerMehrere")) && m && m->isVisible() &&
                             !r.sichtbar(QStringLiteral("arbeitet"));
                  },
              .weg = auswahlBeenden});

    // A development's header with its price line, a unit's page with its project link.
    s.append({.name = QStringLiteral("projekt-kopf"),
              .zustand = QStringLiteral("geladen"),
              .start = mitProjekten,
              .hin = [](Rundgang& r) { objektZeigen(r, QStringLiteral("Westhang,")); },
              .bereit = [](Rundgang& r) { return seiteGeladen(r) && r.sichtbar(QStringLiteral("detailKopf")); }});
    s.append({.name = QStringLiteral("einheit-seite"),
              .zustand = QStringLiteral("geladen"),
              .start = mitProjekten,
              .hin = einheitZeigen,
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("projektVerweis")) && seiteGeladen(r); }});
    // The unit's inherited fields, locked in its section editor.
    s.append({.name = QStringLiteral("abschnitt-gesperrt"),
              .zustand = QStringLiteral("gesperrte Felder"),
              .start = mitProjekten,
              .hin =
                  [](Rundgang& r) {
                      einheitZeigen(r);
                      // The location text comes from the development.
                      r.menueWaehlen(QStringLiteral("bearbeiten"), QStringLiteral("texte"));
                  },
              .bereit =
                  [](Rundgang& r) {
                      return da(r, QStringLiteral("abschnittBearbeiten")) && geerbt(r) &&
                             formularZu(r, QStringLiteral("locationText"));
                  }});

    // The page's hints, the checklist's empty state and the history's states.
    s.append(gerolltZu(QStringLiteral("objekt-off-market"), QStringLiteral("Hinweis"), QStringLiteral("Baugrundstück"),
                       QStringLiteral("offMarketHinweis")));
    s.append(gerolltZu(QStringLiteral("objekt-verborgen"), QStringLiteral("Hinweis"),
                       QStringLiteral("Stadthaus am Lech"), QStringLiteral("verborgenHinweis")));
    s.append({.name = QStringLiteral("objekt-checkliste-leer"),
              .zustand = QStringLiteral("leer"),
              .hin =
                  [](Rundgang& r) {
                      if (!listeGeladen(r)) return;
                      // The first listing whose checklist has no task yet.
                      for (const QUuid& id : r.app().objekte()) {
                          r.objekt(id);
                          if (!r.bisDahin([&r] { return seiteGeladen(r) && r.finden(QStringLiteral("checkliste")); }))
                              return;
                          if (r.sichtbar(QStringLiteral("checkLeer"))) return;
                      }
                  },
              .bereit =
                  [](Rundgang& r) {
                      return da(r, QStringLiteral("checkLeer")) && hinrollen(r, QStringLiteral("checkliste"));
                  },
              .jeGroesse = true});
    s.append({.name = QStringLiteral("objekt-verlauf"),
              .zustand = QStringLiteral("aufgeklappt"),
              .hin =
                  [](Rundgang& r) {
                      if (!objektZeigen(r)) return;
                      r.klicken(QStringLiteral("verlaufKopf"));
                  },
              .bereit =
                  [](Rundgang& r) {
                      return r.sichtbar(QStringLiteral("verlaufZeile0")) && hinrollen(r, QStringLiteral("verlauf"));
                  },
              .jeGroesse = true});
    s.append({.name = QStringLiteral("objekt-verlauf-laedt"),
              .zustand = QStringLiteral("lädt"),
              .hin =
                  [](Rundgang& r) {
                      // Reached again at the second size: the page loads with the clock running.
                      r.uhr().halten(false);
                      if (!objektZeigen(r)) return;
                      r.uhr().halten(true);
                      r.klicken(QStringLiteral("verlaufKopf"));
                  },
              .bereit =
                  [](Rundgang& r) {
                      return r.sichtbar(QStringLiteral("verlaufPlatzhalter")) &&
                             hinrollen(r, QStringLiteral("verlauf"));
                  },
              .jeGroesse = true});
    s.append({.name = QStringLiteral("objekt-verlauf-fehler"),
              .zustand = QStringLiteral("Fehler"),
              .hin =
                  [](Rundgang& r) {
                      if (!objektZeigen(r)) return;
                      r.app().naechsterAufrufScheitert(QStringLiteral("verlaufLaden"));
                      r.klicken(QStringLiteral("verlaufKopf"));
                  },
              .bereit =
                  [](Rundgang& r) {
                      return r.sichtbar(QStringLiteral("verlaufFehler")) && hinrollen(r, QStringLiteral("verlauf"));
                  },
              .jeGroesse = true});

    // The section editor: a date, choices and chips; a failed save; the question when the kind
    // of marketing changes while a price is entered.
    s.append({.name = QStringLiteral("abschnitt-energie"),
              .zustand = QStringLiteral("Datum, Auswahl, Chips"),
              .hin = [](Rundgang& r) { abschnittOeffnen(r, QStringLiteral("abschnitt-energie")); },
              .bereit =
                  [](Rundgang& r) {
                      return da(r, QStringLiteral("abschnittBearbeiten")) && formularZu(r, QStringLiteral("fuelTypes"));
                  }});
    s.append({.name = QStringLiteral("abschnitt-fehler"),
              .zustand = QStringLiteral("Fehler"),
              .hin =
                  [](Rundgang& r) {
                      abschnittOeffnen(r, QStringLiteral("abschnitt-energie"));
                      r.tippen(QStringLiteral("feld_energyConsumption"), QStringLiteral("98"));
                      r.app().naechsterAufrufScheitert(QStringLiteral("formularAendern"));
                      r.klicken(QStringLiteral("sichernKnopf"));
                  },
              // The sheet scrolls its message into view.
              .bereit =
                  [](Rundgang& r) {
                      auto* rolle = r.finden<QScrollArea>(QStringLiteral("formular"));
                      QWidget* m = r.finden(QStringLiteral("meldungsAbschnitt"));
                      if (!rolle || !m || !m->isVisible()) return false;
                      const QPoint oben = m->mapTo(rolle->viewport(), QPoint());
                      return oben.y() >= 0 && oben.y() + m->height() <= rolle->viewport()->height();
                  },
              .jeGroesse = true,
              .weg =
                  [](Rundgang& r) {
                      // The changed form asks before it closes: it is taken back first.
                      r.tippen(QStringLiteral("feld_energyConsumption"), QString());
                  }});
    s.append({.name = QStringLiteral("abschnitt-preisfrage"),
              .zustand = QStringLiteral("Frage"),
              .hin =
                  [](Rundgang& r) {
                      abschnittOeffnen(r, QStringLiteral("basis"));
                      r.klicken(QStringLiteral("kachel_rent"));
                  },
              .bereit = [](Rundgang& r) { return da(r, QStringLiteral("preisWechsel")); },
              .weg =
                  [](Rundgang& r) {
                      if (r.sichtbar(QStringLiteral("frageAbbrechen"))) r.klicken(QStringLiteral("frageAbbrechen"));
                  }});
    // The list's selection bar before anything is marked.
    s.append(
        {.name = QStringLiteral("objekte-auswahl-keine"),
         .zustand = QStringLiteral("nichts markiert"),
         .hin =
             [](Rundgang& r) {
                 if (listeGeladen(r)) r.klicken(QStringLiteral("auswaehlen"));
             },
         .bereit =
             [](Rundgang& r) { return da(r, QStringLiteral("auswahlLeiste")) && da(r, QStringLiteral("zaehler")); },
         .weg = auswahlBeenden});
    // The table with two rows chosen, and under a filter without hits.
    s.append({.name = QStringLiteral("objekte-tabelle-mehrere"),
              .zustand = QStringLiteral("zwei gewählt"),
              .hin =
                  [](Rundgang& r) {
                      if (!tabelleGeladen(r)) return;
                      auto* v = r.finden<QTableView>(QStringLiteral("tabelle"));
                      const QAbstractItemModel* m = v->model();
                      v->selectionModel()->select(QItemSelection(m->index(0, 0), m->index(1, m->columnCount() - 1)),
                                                  QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
                  },
              .bereit =
                  [](Rundgang& r) {
                      auto* v = r.finden<QTableView>(QStringLiteral("tabelle"));
                      return v && v->isVisible() && v->selectionModel()->selectedRows().size() == 2;
                  },
              .weg = tabelleAus});
    s.append({.name = QStringLiteral("objekte-tabelle-filter-leer"),
              .zustand = QStringLiteral("Filter ohne Treffer"),
              .start = {.daten = {.leer = true}},
              .hin =
                  [](Rundgang& r) {
                      tabelleEin(r);
                      r.bisDahin([&r] { return r.sichtbar(QStringLiteral("tabelleLeer")); });
                      r.pilleWaehlen(QStringLiteral("filter"), QStringLiteral("Online"));
                  },
              .bereit =
                  [](Rundgang& r) {
                      auto* l = r.finden<QLabel>(QStringLiteral("leerHinweis"));
                      return r.sichtbar(QStringLiteral("tabelleLeer")) && l && l->isVisible() &&
                             l->text() == QStringLiteral("Hier ist gerade nichts");
                  },
              .weg = tabelleAus});

    // An archived listing's page with "Reaktivieren", and its failure.
    s.append({.name = QStringLiteral("objekt-archiviert"),
              .zustand = QStringLiteral("archiviert"),
              .hin = archivSeite,
              .bereit = reaktivierenDa,
              .weg = archivVerlassen});
    s.append({.name = QStringLiteral("objekt-nicht-reaktiviert"),
              .zustand = QStringLiteral("Fehler"),
              .hin =
                  [](Rundgang& r) {
                      archivSeite(r);
                      if (!r.bisDahin([&r] { return reaktivierenDa(r); })) return;
                      r.app().naechsterAufrufScheitert(QStringLiteral("sichtbarkeitAendern"));
                      r.klicken(QStringLiteral("archivieren"));
                  },
              .bereit = [](Rundgang& r) { return da(r, QStringLiteral("archivFehler")); },
              .weg = archivVerlassen});
    // The state line saving, and a refused change.
    s.append({.name = QStringLiteral("objekt-stand-speichert"),
              .zustand = QStringLiteral("speichert"),
              .start = {.eigen = true},
              .hin =
                  [](Rundgang& r) {
                      if (!objektZeigen(r)) return;
                      r.uhr().halten(true);
                      anderenStandWaehlen(r);
                  },
              .bereit = [](Rundgang& r) { return da(r, QStringLiteral("standKreisel")); }});
    s.append({.name = QStringLiteral("objekt-stand-fehler"),
              .zustand = QStringLiteral("Fehler"),
              .hin =
                  [](Rundgang& r) {
                      if (!objektZeigen(r)) return;
                      r.app().naechsterAufrufScheitert(QStringLiteral("formularAendern"));
                      anderenStandWaehlen(r);
                  },
              .bereit = [](Rundgang& r) { return da(r, QStringLiteral("standFehler")); }});
    // A unit's sale state whose save failed ("Verkaufsstand nicht geändert").
    s.append({.name = QStringLiteral("einheit-stand-fehler"),
              .zustand = QStringLiteral("Fehler"),
              .start = mitProjekten,
              .hin =
                  [](Rundgang& r) {
                      einheitZeigen(r);
                      if (!r.bisDahin([&] { return r.sichtbar(QStringLiteral("projektVerweis")) && seiteGeladen(r); }))
                          return;
                      r.app().naechsterAufrufScheitert(QStringLiteral("formularAendern"));
                      anderenStandWaehlen(r);
                  },
              .bereit =
                  [](Rundgang& r) {
                      QWidget* frage = r.finden(QStringLiteral("standFehler"));
                      return frage && frage->isVisible() &&
                             frage->windowTitle() == QStringLiteral("Verkaufsstand nicht geändert");
                  }});
    // A trash row while it is restored.
    s.append({.name = QStringLiteral("papierkorb-arbeitet"),
              .zustand = QStringLiteral("stellt wieder her"),
              .start = {.eigen = true},
              .hin =
                  [](Rundgang& r) {
                      papierkorbGefuellt(r);
                      QAction* a = papierkorbAktion(r, QStringLiteral("wiederherstellen"));
                      if (!a) return;
                      r.uhr().halten(true);
                      a->trigger();
                  },
              .bereit =
                  [](Rundgang& r) {
                      PapierkorbAnsicht* blatt = papierkorb(r);
                      return blatt && blatt->isVisible() && blatt->modell().arbeitet().has_value();
                  }});
    // The section editor while it saves.
    s.append({.name = QStringLiteral("abschnitt-speichert"),
              .zustand = QStringLiteral("speichert"),
              .start = {.eigen = true},
              .hin =
                  [](Rundgang& r) {
                      abschnittOeffnen(r, QStringLiteral("abschnitt-energie"));
                      r.tippen(QStringLiteral("feld_energyConsumption"), QStringLiteral("98"));
                      r.uhr().halten(true);
                      r.klicken(QStringLiteral("sichernKnopf"));
                  },
              .bereit =
                  [](Rundgang& r) {
                      auto* sichern = r.finden<BlattSichern>(QStringLiteral("sichern"));
                      return da(r, QStringLiteral("abschnittBearbeiten")) && sichern && sichern->arbeitet();
                  }});
    // A listing in the trash, opened again: nothing to archive or delete on its page.
    s.append({.name = QStringLiteral("objekt-im-papierkorb"),
              .zustand = QStringLiteral("im Papierkorb"),
              .start = {.eigen = true},
              .hin =
                  [](Rundgang& r) {
                      if (!listeGeladen(r)) return;
                      const QUuid id = r.app().objekte().last();
                      letztesObjektLoeschen(r);
                      r.objekt(id);
                  },
              .bereit =
                  [](Rundgang& r) {
                      auto* loeschen = r.finden<QToolButton>(QStringLiteral("loeschen"));
                      return seiteGeladen(r) && loeschen && loeschen->isVisible() && !loeschen->isEnabled();
                  }});
    // A unit of a development sold only as a whole: its line names the house, without a menu.
    s.append({.name = QStringLiteral("einheit-nur-ganz"),
              .zustand = QStringLiteral("nur als Ganzes"),
              .start = mitProjekten,
              .hin =
                  [](Rundgang& r) {
                      if (!listeGeladen(r)) return;
                      if (const auto einheit = r.app().einheitNurGanz()) r.objekt(*einheit);
                  },
              .bereit =
                  [](Rundgang& r) {
                      auto* titel = r.finden<QLabel>(QStringLiteral("detailTitel"));
                      return seiteGeladen(r) && titel && titel->text().startsWith(QStringLiteral("Lindenallee 12")) &&
                             r.sichtbar(QStringLiteral("standZeile"));
                  }});
    // The checklist's status line after a task could not be saved.
    s.append({.name = QStringLiteral("objekt-checkliste-fehler"),
              .zustand = QStringLiteral("nicht gespeichert"),
              .hin =
                  [](Rundgang& r) {
                      if (!objektZeigen(r) || !r.bisDahin([&r] { return r.sichtbar(QStringLiteral("checkNeu")); }))
                          return;
                      r.app().naechsterAufrufScheitert(QStringLiteral("formularAendern"));
                      r.tippen(QStringLiteral("checkNeu"), QStringLiteral("Schilder aufstellen"));
                      r.klicken(QStringLiteral("checkHinzufuegen"));
                  },
              .bereit =
                  [](Rundgang& r) {
                      auto* m = r.finden<QLabel>(QStringLiteral("checkMeldung"));
                      auto* rolle = r.finden<QScrollArea>(QStringLiteral("detailRolle"));
                      if (!m || !m->isVisible() || m->text().isEmpty() || !rolle || !rolle->widget()) return false;
                      // The line near the bottom of the view, the tasks above it.
                      QScrollBar* leiste = rolle->verticalScrollBar();
                      const int unten = m->mapTo(rolle->widget(), QPoint(0, m->height())).y();
                      const int soll = std::clamp(unten + 24 - rolle->viewport()->height(), 0, leiste->maximum());
                      if (leiste->value() == soll) return true;
                      leiste->setValue(soll);
                      return false;
                  },
              .jeGroesse = true});
    // The rows the samples lack: without photos, blocked, without a title, without a price; in
    // the list, in the table and on their pages.
    const Start sonderfaelle{.daten = {.sonderfaelle = true}};
    s.append({.name = QStringLiteral("objekte-sonderfaelle"),
              .zustand = QStringLiteral("ohne Fotos, gesperrt, ohne Titel, ohne Preis"),
              .start = sonderfaelle,
              .hin = [](Rundgang& r) { listeGeladen(r); },
              .bereit = [](Rundgang& r) { return r.zeilen(QStringLiteral("zeilen")) > 4; }});
    s.append({.name = QStringLiteral("objekte-tabelle-sonderfaelle"),
              .zustand = QStringLiteral("ohne Fotos, gesperrt, ohne Titel, ohne Preis"),
              .start = sonderfaelle,
              .hin = [](Rundgang& r) { tabelleGeladen(r); },
              .bereit =
                  [](Rundgang& r) {
                      return r.sichtbar(QStringLiteral("tabelle")) && r.zeilen(QStringLiteral("tabelle")) > 4;
                  },
              .weg = tabelleAus});
    for (const auto& [name, titel] :
         {std::pair{QStringLiteral("objekt-ohne-fotos"), QStringLiteral("Ferienwohnung")},
          std::pair{QStringLiteral("objekt-gesperrt"), QStringLiteral("Einfamilienhaus")},
          std::pair{QStringLiteral("objekt-ohne-preis"), QStringLiteral("Stadthaus am Lech")}})
        s.append({.name = name,
                  .zustand = QStringLiteral("geladen"),
                  .start = sonderfaelle,
                  .hin = [titel = titel](Rundgang& r) { objektZeigen(r, titel); },
                  .bereit =
                      [titel = titel](Rundgang& r) {
                          auto* t = r.finden<QLabel>(QStringLiteral("detailTitel"));
                          return seiteGeladen(r) && t && t->text().startsWith(titel);
                      }});

    // The archive-or-delete sheet while it checks the portals (its spinner row), for a listing on
    // no portal, and after a run in which one of two listings failed.
    s.append({.name = QStringLiteral("entfernen-prueft"),
              .zustand = QStringLiteral("prüft"),
              .hin =
                  [](Rundgang& r) {
                      if (!objektZeigen(r)) return;
                      r.uhr().halten(true);
                      r.klicken(QStringLiteral("archivieren"));
                  },
              .bereit = [](Rundgang& r) { return imBlatt(r, QStringLiteral("pruefZeile")); }});
    s.append({.name = QStringLiteral("entfernen-ohne-portal"),
              .zustand = QStringLiteral("auf keiner Plattform"),
              .hin =
                  [](Rundgang& r) {
                      if (objektZeigen(r, QStringLiteral("Bürofläche"))) r.klicken(QStringLiteral("archivieren"));
                  },
              .bereit =
                  [](Rundgang& r) {
                      return imBlatt(r, QStringLiteral("plattformText"),
                                     QStringLiteral("Das Objekt steht auf keiner Plattform."));
                  }});
    s.append({.name = QStringLiteral("entfernen-teilweise"),
              .zustand = QStringLiteral("eines von zweien gescheitert"),
              .start = {.eigen = true},
              .hin =
                  [](Rundgang& r) {
                      if (!listeGeladen(r)) return;
                      r.klicken(QStringLiteral("auswaehlen"));
                      r.zeileKlicken(QStringLiteral("zeilen"), 0);
                      r.zeileKlicken(QStringLiteral("zeilen"), 1);
                      if (auto* leiste = r.finden(QStringLiteral("auswahlLeiste")))
                          if (auto* k = leiste->findChild<QAbstractButton*>(QStringLiteral("archivieren"))) k->click();
                      if (!r.bisDahin([&r] {
                              return imBlatt(r, QStringLiteral("wahlNurRivur")) ||
                                     imBlatt(r, QStringLiteral("plattformText"),
                                             QStringLiteral("Keines steht auf einer Plattform."));
                          }))
                          return;
                      QWidget* blatt = entfernenBlatt(r);
                      if (imBlatt(r, QStringLiteral("wahlNurRivur")))
                          blatt->findChild<QAbstractButton*>(QStringLiteral("wahlNurRivur"))->click();
                      r.app().naechsterAufrufScheitert(QStringLiteral("sichtbarkeitAendern"));
                      if (auto* los = blatt->findChild<QAbstractButton*>(QStringLiteral("los"));
                          r.bisDahin([los] { return los->isEnabled(); }))
                          los->click();
                  },
              .bereit =
                  [](Rundgang& r) {
                      QWidget* blatt = entfernenBlatt(r);
                      auto* los = blatt ? blatt->findChild<QAbstractButton*>(QStringLiteral("los")) : nullptr;
                      return imBlatt(r, QStringLiteral("meldung")) && los && los->isEnabled();
                  },
              .weg = auswahlBeenden});

    // "Alle Angaben": the description cards, the import's leftovers, a unit's lock hint, a failed
    // switch's sentence, the prices of a listing on price request and an opened empty section.
    s.append({.name = QStringLiteral("angaben-beschreibungen"),
              .zustand = QStringLiteral("Beschreibungen"),
              .hin = [](Rundgang& r) { objektZeigen(r, QStringLiteral("Lichtdurchflutete")); },
              .bereit =
                  [](Rundgang& r) {
                      return seiteGeladen(r) && hinrollenZu(r, inAngaben(r, QStringLiteral("beschreibung")));
                  },
              .jeGroesse = true});
    s.append(
        {.name = QStringLiteral("angaben-import-rest"),
         .zustand = QStringLiteral("Sonstiges aus dem Import"),
         .hin = [](Rundgang& r) { objektZeigen(r, QStringLiteral("Ferienwohnung")); },
         .bereit =
             [](Rundgang& r) { return seiteGeladen(r) && hinrollenZu(r, inAngaben(r, QStringLiteral("import-rest"))); },
         .jeGroesse = true});
    s.append({.name = QStringLiteral("angaben-einheit"),
              .zustand = QStringLiteral("vom Projekt gesperrt"),
              .start = mitProjekten,
              .hin = einheitZeigen,
              .bereit =
                  [](Rundgang& r) {
                      QWidget* hinweis = inAngaben(r, QStringLiteral("einheitHinweis"));
                      return hinweis && hinweis->isVisible() && hinrollenZu(r, r.finden(QStringLiteral("alleAngaben")));
                  },
              .jeGroesse = true});
    s.append({.name = QStringLiteral("angaben-fehler"),
              .zustand = QStringLiteral("Schalter nicht gespeichert"),
              .hin =
                  [](Rundgang& r) {
                      if (!objektZeigen(r, QStringLiteral("Lichtdurchflutete"))) return;
                      QWidget* angaben = r.finden(QStringLiteral("alleAngaben"));
                      if (!angaben) return;
                      for (auto* k : angaben->findChildren<QAbstractButton*>())
                          if (k->objectName().startsWith(QStringLiteral("schalter_")) && k->isVisible() &&
                              k->isEnabled()) {
                              r.app().naechsterAufrufScheitert(QStringLiteral("formularAendern"));
                              k->click();
                              return;
                          }
                  },
              .bereit =
                  [](Rundgang& r) {
                      QWidget* zeile = inAngaben(r, QStringLiteral("meldung"));
                      return zeile && zeile->isVisible() && hinrollenZu(r, r.finden(QStringLiteral("alleAngaben")));
                  }});
    s.append({.name = QStringLiteral("angaben-preis-auf-anfrage"),
              .zustand = QStringLiteral("Preis auf Anfrage"),
              .start = sonderfaelle,
              .hin = [](Rundgang& r) { objektZeigen(r, QStringLiteral("Stadthaus am Lech")); },
              .bereit =
                  [](Rundgang& r) {
                      return seiteGeladen(r) && hinrollenZu(r, inAngaben(r, QStringLiteral("abschnitt_pricing")));
                  },
              .jeGroesse = true});

    // A section without any detail, opened: "Noch keine Angaben." and "Angaben ergänzen".
    s.append({.name = QStringLiteral("angaben-leer-offen"),
              .zustand = QStringLiteral("leerer Abschnitt offen"),
              .hin =
                  [](Rundgang& r) {
                      if (!objektZeigen(r, QStringLiteral("Lichtdurchflutete"))) return;
                      QWidget* angaben = r.finden(QStringLiteral("alleAngaben"));
                      if (!angaben) return;
                      QStringList ids;
                      for (auto* k : angaben->findChildren<QAbstractButton*>())
                          if (k->objectName().startsWith(QStringLiteral("kopf_")) &&
                              k->accessibleDescription().startsWith(QStringLiteral("0 von")))
                              ids << k->objectName().mid(5);
                      // The first closed one that opens without rows (a section of switches has rows).
                      for (const QString& id : ids) {
                          if (inAngaben(r, QStringLiteral("leer_") + id)) return;
                          if (auto* k = qobject_cast<QAbstractButton*>(inAngaben(r, QStringLiteral("kopf_") + id)))
                              k->click();
                          QCoreApplication::processEvents();
                          if (inAngaben(r, QStringLiteral("leer_") + id)) return;
                          if (auto* k = qobject_cast<QAbstractButton*>(inAngaben(r, QStringLiteral("kopf_") + id)))
                              k->click();
                          QCoreApplication::processEvents();
                      }
                  },
              .bereit =
                  [](Rundgang& r) {
                      QWidget* angaben = r.finden(QStringLiteral("alleAngaben"));
                      if (!angaben) return false;
                      for (QWidget* w : angaben->findChildren<QWidget*>())
                          if (w->objectName().startsWith(QStringLiteral("leer_")) && w->isVisible())
                              return hinrollenZu(r, w->parentWidget());
                      return false;
                  }});
    // A toolbar symbol's tooltip, shown below the button as a resting pointer brings it up.
    s.append({.name = QStringLiteral("objekt-werkzeug-kurzinfo"),
              .zustand = QStringLiteral("Kurzinfo"),
              .hin =
                  [](Rundgang& r) {
                      if (!objektZeigen(r)) return;
                      QWidget* k = r.finden(QStringLiteral("linkTeilen"));
                      if (!k || !k->isVisible()) return;
                      // Held for the step: the tip label hides after its display time.
                      QToolTip::showText(k->mapToGlobal(QPoint(0, k->height() + 4)), k->toolTip(), k, {}, 600000);
                  },
              .bereit =
                  [](Rundgang& r) {
                      QWidget* k = r.finden(QStringLiteral("linkTeilen"));
                      return k && !k->toolTip().isEmpty() && QToolTip::isVisible() && QToolTip::text() == k->toolTip();
                  },
              .jeGroesse = true,
              .kurzinfo = true,
              .weg = [](Rundgang&) { QToolTip::hideText(); }});
    return s;
}
