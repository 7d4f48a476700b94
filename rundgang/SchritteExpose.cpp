// The exposé sheet in the screen tour: the layout choice, the working button, the result with
// its preview and pill, and a failed render.
#include "Rundgang.h"
#include "RundgangUhr.h"

#include "design/Zustandsknopf.h"

namespace {

void blattOeffnen(Rundgang& r) {
    r.bereich(QStringLiteral("objekte"));
    if (!r.bisDahin([&r] { return r.zeilen(QStringLiteral("zeilen")) > 0; })) return;
    r.objekt(r.app().objekte().first());
    if (!r.bisDahin([&r] { return r.sichtbar(QStringLiteral("detailRolle")) && r.sichtbar(QStringLiteral("expose")); }))
        return;
    r.klicken(QStringLiteral("expose"));
    r.bisDahin([&r] { return r.sichtbar(QStringLiteral("exposeErstellen")); });
}

void erstellen(Rundgang& r) {
    blattOeffnen(r);
    r.klicken(QStringLiteral("exposeErstellen"));
}

void schliessen(Rundgang& r) {
    if (r.sichtbar(QStringLiteral("exposeSchliessen"))) r.klicken(QStringLiteral("exposeSchliessen"));
    r.uhr().halten(false);
}

bool knopfZeigt(Rundgang& r, const QString& text) {
    auto* k = r.finden<Zustandsknopf>(QStringLiteral("exposeErstellen"));
    return k && k->isVisible() && k->sichtbarerText() == text;
}

}  // namespace

QList<Schritt> exposeSchritte() {
    QList<Schritt> s;
    s.append({.name = QStringLiteral("expose-layout"),
              .zustand = QStringLiteral("offen"),
              .hin = blattOeffnen,
              .bereit = [](Rundgang& r) { return knopfZeigt(r, QStringLiteral("PDF erstellen")); },
              .weg = schliessen});
    s.append({.name = QStringLiteral("expose-arbeitet"),
              .zustand = QStringLiteral("lädt"),
              .hin =
                  [](Rundgang& r) {
                      blattOeffnen(r);
                      // The render's wait stays open while the picture is taken.
                      r.uhr().halten(true);
                      r.klicken(QStringLiteral("exposeErstellen"));
                  },
              .bereit = [](Rundgang& r) { return knopfZeigt(r, QStringLiteral("Fotos vorbereiten …")); },
              .weg = schliessen});
    s.append({.name = QStringLiteral("expose-ergebnis"),
              .zustand = QStringLiteral("fertig"),
              .hin = erstellen,
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("exposeErgebnis")); },
              .weg = schliessen});
    s.append({.name = QStringLiteral("expose-fehler"),
              .zustand = QStringLiteral("Fehler"),
              .start = {.daten = {.scheitert = QStringLiteral("exposeErstellen")}},
              .hin = erstellen,
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("exposeMeldung")); },
              .weg = schliessen});
    return s;
}
