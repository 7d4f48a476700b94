// The units card of a development in the screen tour (the sample developments switched on):
// Westhang's page with the marketing choice and its units, in selection mode with two free
// units chosen, Kaufbeuren's page with the units of a house sold as a whole and its unit sheet.
#include "Rundgang.h"

#include "bereiche/objekte/AnlageEinheitenKarte.h"
#include "bereiche/objekte/WohnungenKarte.h"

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
    s.append({.name = QStringLiteral("einheiten-ganz"),
              .zustand = QStringLiteral("geladen"),
              .start = mitProjekten,
              .hin =
                  [](Rundgang& r) {
                      projektZeigen(r, QStringLiteral("Mehrfamilienhaus mit Laden"),
                                    QStringLiteral("anlageEinheitenKarte"));
                  },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("einheitenListe")); },
              .jeGroesse = true});
    s.append({.name = QStringLiteral("einheit-blatt"),
              .zustand = QStringLiteral("offen"),
              .start = mitProjekten,
              .hin =
                  [](Rundgang& r) {
                      projektZeigen(r, QStringLiteral("Mehrfamilienhaus mit Laden"),
                                    QStringLiteral("anlageEinheitenKarte"));
                      auto* k = r.finden<AnlageEinheitenKarte>(QStringLiteral("anlageEinheitenKarte"));
                      if (!k || k->zeilen().rowCount() < 4) return;
                      const QRect zeile = k->liste()->visualRect(k->zeilen().index(3));
                      QTest::mouseClick(k->liste()->viewport(), Qt::LeftButton, {},
                                        AnlageEinheitenKarte::stiftFlaeche(zeile).center());
                  },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("einheitBlatt")); },
              .weg = [](Rundgang& r) { r.klicken(QStringLiteral("einheitAbbrechen")); }});
    return s;
}
