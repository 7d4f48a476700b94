// The new-listing sheet in the screen tour: the chooser, the link, voice memo and by-hand pages, an import starting
// (clock held), a link import being read, a failed registration and the review of a finished
// import.
#include "Rundgang.h"

#include <QDialog>

namespace {

bool blattDa(Rundgang& r, const QString& inhalt) {
    auto* blatt = r.finden<QDialog>(QStringLiteral("neuesObjektBlatt"));
    return blatt && blatt->isVisible() && r.sichtbar(inhalt);
}

void schliessen(Rundgang& r) {
    if (r.sichtbar(QStringLiteral("neuWerkzeug"))) r.klicken(QStringLiteral("neuWerkzeug"));
    r.app().importLeeren();
}

}  // namespace

QList<Schritt> neuSchritte() {
    QList<Schritt> s;
    s.append({.name = QStringLiteral("neu-auswahl"),
              .zustand = QStringLiteral("offen"),
              .hin = [](Rundgang& r) { r.app().linkOeffnen(QStringLiteral("rivur://neu")); },
              .bereit = [](Rundgang& r) { return blattDa(r, QStringLiteral("neuAblage")); },
              .weg = schliessen});
    s.append({.name = QStringLiteral("neu-link"),
              .zustand = QStringLiteral("leer"),
              .hin =
                  [](Rundgang& r) {
                      r.app().linkOeffnen(QStringLiteral("rivur://neu"));
                      if (r.bisDahin([&r] { return r.sichtbar(QStringLiteral("wegLink")); }))
                          r.klicken(QStringLiteral("wegLink"));
                  },
              .bereit = [](Rundgang& r) { return blattDa(r, QStringLiteral("linkAdresse")); },
              .weg = schliessen});
    s.append({.name = QStringLiteral("neu-sprachmemo"),
              .zustand = QStringLiteral("leer"),
              .hin =
                  [](Rundgang& r) {
                      r.app().linkOeffnen(QStringLiteral("rivur://neu"));
                      if (r.bisDahin([&r] { return r.sichtbar(QStringLiteral("wegSprachmemo")); }))
                          r.klicken(QStringLiteral("wegSprachmemo"));
                  },
              .bereit = [](Rundgang& r) { return blattDa(r, QStringLiteral("sprachmemoAufnahme")); },
              .weg = schliessen});
    s.append({.name = QStringLiteral("neu-hand"),
              .zustand = QStringLiteral("leer"),
              .hin =
                  [](Rundgang& r) {
                      r.app().linkOeffnen(QStringLiteral("rivur://neu"));
                      if (r.bisDahin([&r] { return r.sichtbar(QStringLiteral("wegVonHand")); }))
                          r.klicken(QStringLiteral("wegVonHand"));
                  },
              .bereit = [](Rundgang& r) { return blattDa(r, QStringLiteral("vonHandPlz")); },
              .weg = schliessen});
    s.append({.name = QStringLiteral("neu-import-laeuft"),
              .zustand = QStringLiteral("lädt"),
              .start = {.gehalten = true},
              .hin = [](Rundgang& r) { r.app().importAnnehmen(2); },
              .bereit = [](Rundgang& r) { return blattDa(r, QStringLiteral("import.fortschritt")); },
              .weg = schliessen});
    s.append({.name = QStringLiteral("neu-link-laeuft"),
              .zustand = QStringLiteral("lädt"),
              .start = {.gehalten = true},
              .hin = [](Rundgang& r) { r.app().importAnnehmen(0, QStringLiteral("expose.example.de/123")); },
              .bereit = [](Rundgang& r) { return blattDa(r, QStringLiteral("import.satz")); },
              .weg = schliessen});
    s.append({.name = QStringLiteral("neu-import-fehler"),
              .zustand = QStringLiteral("Fehler"),
              .start = {.daten = {.scheitert = QStringLiteral("importAnmelden")}},
              .hin = [](Rundgang& r) { r.app().importAnnehmen(2); },
              .bereit = [](Rundgang& r) { return blattDa(r, QStringLiteral("importNeuBeginnen")); },
              .weg = schliessen});
    s.append({.name = QStringLiteral("neu-pruefen"),
              .zustand = QStringLiteral("geladen"),
              .hin = [](Rundgang& r) { r.app().importAnnehmen(0, QStringLiteral("expose.example.de/123")); },
              .bereit = [](Rundgang& r) { return blattDa(r, QStringLiteral("pruefenAnlegen")); },
              .weg = schliessen});
    return s;
}
