// The account sheet's watermark page in the screen tour: loaded (top, logo and text part), loading,
// failed, with unsaved changes, and after a save.
#include "Rundgang.h"
#include "RundgangUhr.h"

#include "design/Zustandsknopf.h"

#include <QLabel>

namespace {

void seiteOeffnen(Rundgang& r) {
    r.bereich(QStringLiteral("uebersicht"));
    r.klicken(QStringLiteral("kontoKnopf"));
    if (r.bisDahin([&r] { return r.sichtbar(QStringLiteral("kontoZeile-wasserzeichen")); }))
        r.klicken(QStringLiteral("kontoZeile-wasserzeichen"));
}

bool formularDa(Rundgang& r) { return r.sichtbar(QStringLiteral("wasserzeichenRolle")); }

bool statusZeigt(Rundgang& r, const QString& text) {
    auto* status = r.finden<QLabel>(QStringLiteral("wzStatus"));
    auto* knopf = r.finden<Zustandsknopf>(QStringLiteral("wzSpeichern"));
    return status && status->isVisible() && status->text() == text && knopf && !knopf->zustand().laeuft();
}

void seiteSchliessen(Rundgang& r) {
    if (r.sichtbar(QStringLiteral("kontoVerwerfen"))) r.klicken(QStringLiteral("kontoVerwerfen"));
    if (r.sichtbar(QStringLiteral("kontoFertig"))) r.klicken(QStringLiteral("kontoFertig"));
}

// Switches the office watermark over and saves, so that a step can undo what another stored.
void umschaltenUndSpeichern(Rundgang& r) {
    r.klicken(QStringLiteral("wzAn"));
    r.klicken(QStringLiteral("wzSpeichern"));
    r.bisDahin([&r] { return statusZeigt(r, QStringLiteral("Alles gespeichert")); });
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
    s.append({.name = QStringLiteral("wasserzeichen-gespeichert"),
              .zustand = QStringLiteral("gespeichert"),
              .hin =
                  [](Rundgang& r) {
                      seiteOeffnen(r);
                      if (r.bisDahin([&r] { return formularDa(r); })) umschaltenUndSpeichern(r);
                  },
              .bereit = [](Rundgang& r) { return statusZeigt(r, QStringLiteral("Alles gespeichert")); },
              .weg =
                  [](Rundgang& r) {
                      // The demo keeps what was saved: put the switch back for the steps after.
                      if (formularDa(r)) umschaltenUndSpeichern(r);
                      seiteSchliessen(r);
                  }});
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
