// The shared links sheet in the screen tour: the sample links, the password shown, loading and
// a failed load.
#include "Rundgang.h"

namespace {

void blattOeffnen(Rundgang& r) {
    r.bereich(QStringLiteral("objekte"));
    if (!r.bisDahin([&r] { return r.zeilen(QStringLiteral("zeilen")) > 0; })) return;
    r.objekt(r.app().objekte().first());
    if (!r.bisDahin([&r] { return r.sichtbar(QStringLiteral("linkTeilen")); })) return;
    r.klicken(QStringLiteral("linkTeilen"));
    r.bisDahin([&r] { return r.sichtbar(QStringLiteral("linksFertig")); });
}

void schliessen(Rundgang& r) {
    if (r.sichtbar(QStringLiteral("linksFertig"))) r.klicken(QStringLiteral("linksFertig"));
}

bool listeDa(Rundgang& r) { return r.sichtbar(QStringLiteral("linksListe")) && r.sichtbar(QStringLiteral("linkAn")); }

}  // namespace

QList<Schritt> objektLinkSchritte() {
    QList<Schritt> s;
    s.append({.name = QStringLiteral("links-liste"),
              .zustand = QStringLiteral("geladen"),
              .hin = blattOeffnen,
              .bereit = listeDa,
              .weg = schliessen});
    s.append({.name = QStringLiteral("links-passwort"),
              .zustand = QStringLiteral("Passwort gezeigt"),
              .hin =
                  [](Rundgang& r) {
                      blattOeffnen(r);
                      if (r.bisDahin([&r] { return listeDa(r); })) r.klicken(QStringLiteral("linkAnsehen"));
                  },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("linkAnsehen")) && listeDa(r); },
              .weg = schliessen});
    s.append({.name = QStringLiteral("links-laedt"),
              .zustand = QStringLiteral("lädt"),
              .start = {.gehalten = true},
              .hin = blattOeffnen,
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("linksLaedt")); },
              .weg = schliessen});
    s.append({.name = QStringLiteral("links-fehler"),
              .zustand = QStringLiteral("Fehler"),
              .start = {.daten = {.scheitert = QStringLiteral("linksLaden")}},
              .hin = blattOeffnen,
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("linksErneut")); },
              .weg = schliessen});
    return s;
}
