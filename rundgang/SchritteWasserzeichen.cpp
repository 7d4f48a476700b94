// The account sheet's watermark page in the screen tour: loaded (top, logo and text part), with
// unsaved changes, loading and failed. A save is left out: the demo keeps saved settings for the
// whole run, and the photo sheet's steps after it rely on the demo office's watermark.
#include "Rundgang.h"
#include "RundgangUhr.h"

namespace {

void seiteOeffnen(Rundgang& r) {
    r.bereich(QStringLiteral("uebersicht"));
    r.klicken(QStringLiteral("kontoKnopf"));
    if (r.bisDahin([&r] { return r.sichtbar(QStringLiteral("kontoZeile-wasserzeichen")); }))
        r.klicken(QStringLiteral("kontoZeile-wasserzeichen"));
}

bool formularDa(Rundgang& r) { return r.sichtbar(QStringLiteral("wasserzeichenRolle")); }

void seiteSchliessen(Rundgang& r) {
    if (r.sichtbar(QStringLiteral("kontoVerwerfen"))) r.klicken(QStringLiteral("kontoVerwerfen"));
    if (r.sichtbar(QStringLiteral("kontoFertig"))) r.klicken(QStringLiteral("kontoFertig"));
}

Schritt gerollt(const QString& name, double anteil) {
    return {.name = name,
            .zustand = QStringLiteral("gerollt"),
            .hin =
                [anteil](Rundgang& r) {
                    seiteOeffnen(r);
                    if (r.bisDahin([&r] { return formularDa(r); }))
                        r.rollen(QStringLiteral("wasserzeichenRolle"), anteil);
                },
            .bereit = formularDa,
            .weg = seiteSchliessen};
}

}  // namespace

QList<Schritt> wasserzeichenSchritte() {
    QList<Schritt> s;
    s.append({.name = QStringLiteral("wasserzeichen"),
              .zustand = QStringLiteral("geladen"),
              .hin = seiteOeffnen,
              .bereit = formularDa,
              .weg = seiteSchliessen});
    s.append(gerollt(QStringLiteral("wasserzeichen-logo"), 0.4));
    s.append(gerollt(QStringLiteral("wasserzeichen-text"), 1.0));
    s.append({.name = QStringLiteral("wasserzeichen-ungespeichert"),
              .zustand = QStringLiteral("ungespeichert"),
              .hin =
                  [](Rundgang& r) {
                      seiteOeffnen(r);
                      if (r.bisDahin([&r] { return formularDa(r); })) r.klicken(QStringLiteral("wzAn"));
                  },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("kontoVerwerfen")); },
              .weg = seiteSchliessen});
    s.append({.name = QStringLiteral("wasserzeichen-laedt"),
              .zustand = QStringLiteral("lädt"),
              .start = {.gehalten = true},
              .hin = seiteOeffnen,
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("wasserzeichenLaedt")); },
              .weg = seiteSchliessen});
    s.append({.name = QStringLiteral("wasserzeichen-fehler"),
              .zustand = QStringLiteral("Fehler"),
              .start = {.daten = {.scheitert = QStringLiteral("exposeEinstellungenLaden")}},
              .hin = seiteOeffnen,
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("wasserzeichenFehler")); },
              .weg = seiteSchliessen});
    return s;
}
