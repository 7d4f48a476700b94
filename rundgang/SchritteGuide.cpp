// The guide column: a finished answer with its button, an appointment card, the thinking row
// of an answer still arriving, and a card whose change failed.
#include "Rundgang.h"

#include "AppZugang.h"

#include <QAbstractButton>
#include <QPlainTextEdit>

namespace {

// Opens the guide on the overview with an empty conversation and asks `frage`.
void fragen(Rundgang& r, const QString& frage) {
    r.bereich(QStringLiteral("uebersicht"));
    if (!r.sichtbar(QStringLiteral("guide"))) r.klicken(QStringLiteral("guideKnopf"));
    if (!r.bisDahin([&r] { return r.sichtbar(QStringLiteral("guideEingabe")); })) return;
    if (auto* neu = r.finden<QAbstractButton>(QStringLiteral("guideNeu")); neu && neu->isEnabled()) neu->click();
    if (auto* feld = r.finden<QPlainTextEdit>(QStringLiteral("guideEingabe"))) feld->setPlainText(frage);
    r.klicken(QStringLiteral("guideSenden"));
}

void schliessen(Rundgang& r) {
    if (r.sichtbar(QStringLiteral("guide"))) r.klicken(QStringLiteral("guideKnopf"));
}

}  // namespace

QList<Schritt> schritteGuide() {
    QList<Schritt> s;
    s.append({.name = QStringLiteral("guide-antwort"),
              .zustand = QStringLiteral("Antwort mit Knopf"),
              .hin = [](Rundgang& r) { fragen(r, QStringLiteral("Wie lege ich ein Objekt an?")); },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("guideKnopf0")); },
              .weg = schliessen});
    s.append({.name = QStringLiteral("guide-karte"),
              .zustand = QStringLiteral("Aktionskarte"),
              .hin = [](Rundgang& r) { fragen(r, QStringLiteral("Leg mir morgen eine Besichtigung an")); },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("karteKnopf")); },
              .weg = schliessen});
    s.append({.name = QStringLiteral("guide-streamt"),
              .zustand = QStringLiteral("Antwort kommt"),
              .start = {.gehalten = true},
              .hin = [](Rundgang& r) { fragen(r, QStringLiteral("Was kann ich hier tun?")); },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("guideDenkt")); },
              .weg = schliessen});
    s.append({.name = QStringLiteral("guide-fehler"),
              .zustand = QStringLiteral("Fehler"),
              .start = {.daten = {.scheitert = QStringLiteral("terminLoeschen")}},
              .hin =
                  [](Rundgang& r) {
                      fragen(r, QStringLiteral("Lösch meinen nächsten Termin"));
                      if (r.bisDahin([&r] { return r.sichtbar(QStringLiteral("karteKnopf")); }))
                          r.klicken(QStringLiteral("karteKnopf"));
                  },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("karteFehler")); },
              .weg = schliessen});
    return s;
}
