// The contacts area in the screen tour: loading, loaded, empty, failed, filtered, the filter
// menu, selection mode and the tag sheet.
#include "Rundgang.h"

#include <QLabel>
#include <QMenu>
#include <QToolButton>

namespace {

const QString kontakte = QStringLiteral("kontakte");
const QString zeilen = QStringLiteral("kontaktZeilen");

// The area with its contacts loaded (the sample contacts and their sections).
bool kontakteZeigen(Rundgang& r) {
    r.bereich(kontakte);
    return r.bisDahin([&r] { return r.zeilen(zeilen) > 6; });
}

bool geladen(Rundgang& r) { return r.sichtbar(zeilen) && r.zeilen(zeilen) > 6; }

void auswahlBeenden(Rundgang& r) {
    if (r.sichtbar(QStringLiteral("fertig"))) r.klicken(QStringLiteral("fertig"));
}

// Selection mode with the two due contacts marked (rows 1 and 2 under "Heute melden").
void zweiMarkieren(Rundgang& r) {
    if (!kontakteZeigen(r)) return;
    r.menueWaehlen(QStringLiteral("mehr"), QStringLiteral("auswaehlen"));
    r.zeileKlicken(zeilen, 1);
    r.zeileKlicken(zeilen, 2);
}

}  // namespace

QList<Schritt> kontakteSchritte() {
    QList<Schritt> s;
    s.append({.name = QStringLiteral("kontakte-laedt"),
              .zustand = QStringLiteral("lädt"),
              .start = {.gehalten = true},
              .hin = [](Rundgang& r) { r.bereich(kontakte); },
              .bereit = [](Rundgang& r) { return r.sichtbar(zeilen) && r.zeilen(zeilen) == 6; }});
    s.append({.name = QStringLiteral("kontakte-leer"),
              .zustand = QStringLiteral("leer"),
              .start = {.daten = {.leer = true}},
              .hin = [](Rundgang& r) { r.bereich(kontakte); },
              .bereit =
                  [](Rundgang& r) {
                      auto* l = r.finden<QLabel>(QStringLiteral("leerHinweis"));
                      return l && l->isVisible() && !l->text().isEmpty();
                  }});
    s.append({.name = QStringLiteral("kontakte-fehler"),
              .zustand = QStringLiteral("Fehler"),
              .start = {.daten = {.scheitert = QStringLiteral("kontakte")}},
              .hin = [](Rundgang& r) { r.bereich(kontakte); },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("fehlerKarte")); }});
    s.append({.name = QStringLiteral("kontakte-liste"),
              .zustand = QStringLiteral("geladen"),
              .hin = [](Rundgang& r) { kontakteZeigen(r); },
              .bereit = geladen});
    s.append({.name = QStringLiteral("kontakte-filtermenue"),
              .zustand = QStringLiteral("offen"),
              .hin =
                  [](Rundgang& r) {
                      if (kontakteZeigen(r)) r.menueOeffnen(QStringLiteral("filtern"));
                  },
              .bereit =
                  [](Rundgang& r) {
                      auto* k = r.finden<QToolButton>(QStringLiteral("filtern"));
                      return k && k->menu() && k->menu()->isVisible();
                  },
              .jeGroesse = true,
              .weg =
                  [](Rundgang& r) {
                      if (auto* k = r.finden<QToolButton>(QStringLiteral("filtern")); k && k->menu()) k->menu()->hide();
                  }});
    s.append({.name = QStringLiteral("kontakte-gefiltert"),
              .zustand = QStringLiteral("Käufer"),
              .hin =
                  [](Rundgang& r) {
                      if (kontakteZeigen(r)) r.menueWaehlen(QStringLiteral("filtern"), QStringLiteral("art-buyer"));
                  },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("filterChip")); },
              .weg = [](Rundgang& r) { r.klicken(QStringLiteral("filterChip")); }});
    s.append({.name = QStringLiteral("kontakte-auswahl"),
              .zustand = QStringLiteral("2 gewählt"),
              .hin = zweiMarkieren,
              .bereit =
                  [](Rundgang& r) {
                      auto* l = r.finden<QLabel>(QStringLiteral("leistenText"));
                      return l && l->isVisible() && l->text() == QStringLiteral("2 gewählt");
                  },
              .weg = auswahlBeenden});
    s.append({.name = QStringLiteral("kontakte-schlagworte"),
              .zustand = QStringLiteral("offen"),
              .hin =
                  [](Rundgang& r) {
                      zweiMarkieren(r);
                      r.klicken(QStringLiteral("leisteSchlagworte"));
                  },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("schlagwortBlatt")); },
              .weg =
                  [](Rundgang& r) {
                      if (r.sichtbar(QStringLiteral("schlagwortBlatt")))
                          r.klicken(QStringLiteral("schlagwortAbbrechen"));
                      auswahlBeenden(r);
                  }});
    return s;
}
