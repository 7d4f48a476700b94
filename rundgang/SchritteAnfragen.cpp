// The inquiries area in the screen tour: loading, loaded, empty, failed, a state filter, the
// responsibility menu and its filter, a chosen inquiry, and the list inside the contacts section.
#include "Rundgang.h"

#include <QLabel>
#include <QMenu>
#include <QToolButton>

namespace {

const QString anfragen = QStringLiteral("anfragen");
const QString zeilen = QStringLiteral("anfrageZeilen");

// The area with the samples loaded: "2 neu eingegangen", two rows, "Frühere Anfragen", four rows.
bool anfragenZeigen(Rundgang& r) {
    r.bereich(anfragen);
    return r.bisDahin([&r] { return r.sichtbar(zeilen) && r.zeilen(zeilen) == 8; });
}

bool geladen(Rundgang& r) { return r.sichtbar(zeilen) && r.zeilen(zeilen) == 8; }

void allesZeigen(Rundgang& r) {
    if (r.sichtbar(QStringLiteral("filter-alle"))) r.klicken(QStringLiteral("filter-alle"));
    if (auto* k = r.finden<QToolButton>(QStringLiteral("zustaendigkeit")); k && k->isVisible())
        r.menueWaehlen(QStringLiteral("zustaendigkeit"), QStringLiteral("zustaendig-alle"));
}

bool menueOffen(Rundgang& r) {
    auto* k = r.finden<QToolButton>(QStringLiteral("zustaendigkeit"));
    return k && k->menu() && k->menu()->isVisible();
}

}  // namespace

QList<Schritt> anfragenSchritte() {
    QList<Schritt> s;
    s.append({.name = QStringLiteral("anfragen-laedt"),
              .zustand = QStringLiteral("lädt"),
              .start = {.gehalten = true},
              .hin = [](Rundgang& r) { r.bereich(anfragen); },
              .bereit = [](Rundgang& r) { return r.sichtbar(zeilen) && r.zeilen(zeilen) == 5; }});
    s.append({.name = QStringLiteral("anfragen-leer"),
              .zustand = QStringLiteral("leer"),
              .start = {.daten = {.leer = true}},
              .hin = [](Rundgang& r) { r.bereich(anfragen); },
              .bereit =
                  [](Rundgang& r) {
                      auto* l = r.finden<QLabel>(QStringLiteral("leerTitel"));
                      return l && l->isVisible() && l->text() == QStringLiteral("Noch keine Anfragen");
                  }});
    s.append({.name = QStringLiteral("anfragen-fehler"),
              .zustand = QStringLiteral("Fehler"),
              .start = {.daten = {.scheitert = QStringLiteral("anfragenLaden")}},
              .hin = [](Rundgang& r) { r.bereich(anfragen); },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("fehlerKarte")); }});
    s.append({.name = QStringLiteral("anfragen-liste"),
              .zustand = QStringLiteral("geladen"),
              .hin = [](Rundgang& r) { anfragenZeigen(r); },
              .bereit = geladen});
    s.append({.name = QStringLiteral("anfragen-geschlossen"),
              .zustand = QStringLiteral("Geschlossen"),
              .hin =
                  [](Rundgang& r) {
                      if (anfragenZeigen(r)) r.klicken(QStringLiteral("filter-erledigt"));
                  },
              .bereit = [](Rundgang& r) { return r.sichtbar(zeilen) && r.zeilen(zeilen) == 1; },
              .weg = allesZeigen});
    s.append({.name = QStringLiteral("anfragen-zustaendigkeit"),
              .zustand = QStringLiteral("offen"),
              .hin =
                  [](Rundgang& r) {
                      if (anfragenZeigen(r)) r.menueOeffnen(QStringLiteral("zustaendigkeit"));
                  },
              .bereit = menueOffen,
              .jeGroesse = true,
              .weg =
                  [](Rundgang& r) {
                      if (auto* k = r.finden<QToolButton>(QStringLiteral("zustaendigkeit")); k && k->menu())
                          k->menu()->hide();
                  }});
    s.append({.name = QStringLiteral("anfragen-nicht-zugeordnet"),
              .zustand = QStringLiteral("Nicht zugeordnet"),
              .hin =
                  [](Rundgang& r) {
                      if (anfragenZeigen(r))
                          r.menueWaehlen(QStringLiteral("zustaendigkeit"), QStringLiteral("zustaendig-niemand"));
                  },
              .bereit = [](Rundgang& r) { return r.sichtbar(zeilen) && r.zeilen(zeilen) == 6; },
              .weg = allesZeigen});
    s.append({.name = QStringLiteral("anfragen-gewaehlt"),
              .zustand = QStringLiteral("gewählt"),
              .hin =
                  [](Rundgang& r) {
                      if (anfragenZeigen(r)) r.zeileKlicken(zeilen, 4);
                  },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("anfrageDetail")); }});
    s.append({.name = QStringLiteral("anfragen-kontaktbereich"),
              .zustand = QStringLiteral("eingebettet"),
              .hin =
                  [](Rundgang& r) {
                      r.bereich(QStringLiteral("kontakte"));
                      r.app().anfragenImKontaktbereich(std::nullopt);
                  },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("anfragenEingebettet")); },
              .weg = [](Rundgang& r) { r.app().anfragenSchliessen(); }});
    return s;
}
