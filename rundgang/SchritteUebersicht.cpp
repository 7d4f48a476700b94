// The overview in the screen tour: loaded, with a single unread inquiry, empty, loading, failed,
// and the valuation sheet it opens.
#include "Rundgang.h"

#include "teile/ObjektBild.h"
#include "design/Kennzahl.h"

#include <QAbstractButton>
#include <QLabel>

namespace {

const QString uebersicht = QStringLiteral("uebersicht");

// The stock tile shows its figure: the listings are in.
bool mitZahlen(Rundgang& r) {
    // The lookup asks for both type and object name. A null result makes the whole check false, so
    // a step can poll this before the tile exists.
    auto* zahl = r.finden<Kennzahl>(QStringLiteral("bestandZahl"));
    // A visible tile is not enough: it must hold a value and have stopped rolling, or the picture
    // could catch a figure halfway. An optional holding 0 passes too, since has_value() asks for
    // presence, not size.
    return zahl && zahl->isVisible() && zahl->wert().has_value() && !zahl->rollt();
}

// The first recent listing's photo is in; its fade runs on the tour's clock, which the picture
// moves past it.
bool mitFoto(Rundgang& r) {
    auto* karte = r.finden(QStringLiteral("zuletztKarte"));
    // Without a name, findChild returns the first ObjektBild at any depth below the card.
    auto* bild = karte ? karte->findChild<ObjektBild*>() : nullptr;
    return bild && bild->bild().has_value();
}

}  // namespace

// Each entry pairs hin, which drives the application into a state, with bereit, which tells
// whether that state is on screen. Where hin needs something loaded first, it waits through
// bisDahin and skips its last action if that gives false; bereit then has to catch the miss.
QList<Schritt> uebersichtSchritte() {
    QList<Schritt> s;
    s.append({.name = QStringLiteral("uebersicht"),
              .zustand = QStringLiteral("geladen"),
              .hin = [](Rundgang& r) { r.bereich(uebersicht); },
              .bereit = [](Rundgang& r) { return mitZahlen(r) && r.sichtbar(QStringLiteral("neueAnfragen")); }});
    s.append({.name = QStringLiteral("uebersicht-unten"),
              .zustand = QStringLiteral("geladen"),
              .hin =
                  [](Rundgang& r) {
                      r.bereich(uebersicht);
                      // The scroll comes after the figures are in, so it works on the loaded page;
                      // 1 is the far end of the area.
                      if (r.bisDahin([&r] { return mitZahlen(r); })) r.rollen(QStringLiteral("uebersichtFlaeche"), 1);
                  },
              .bereit = mitFoto});
    // Sample inquiry 1 read: one of the two unread ones is left.
    s.append({.name = QStringLiteral("uebersicht-eine-anfrage"),
              .zustand = QStringLiteral("eine neue Anfrage"),
              .start = {.eigen = true},
              .hin =
                  [](Rundgang& r) {
                      r.bereich(QStringLiteral("anfragen"));
                      r.app().anfrageWaehlen(1);
                      // The way back waits until the inquiry's name shows. Otherwise the step
                      // stays in the inquiries, where bereit does not find the overview's title
                      // visible.
                      if (r.bisDahin([&r] { return r.sichtbar(QStringLiteral("anfrageName")); })) r.bereich(uebersicht);
                  },
              .bereit =
                  [](Rundgang& r) {
                      auto* titel = r.finden<QLabel>(QStringLiteral("anfragenTitel"));
                      // The singular wording is what proves that one inquiry is left. The
                      // comparison is exact, so rewording the title in the overview means changing
                      // it here too.
                      return mitZahlen(r) && titel && titel->isVisible() && titel->text() == u"Neue Anfrage";
                  }});
    s.append({.name = QStringLiteral("uebersicht-leer"),
              .zustand = QStringLiteral("leer"),
              .start = {.daten = {.leer = true}},
              .hin = [](Rundgang& r) { r.bereich(uebersicht); },
              .bereit = [](Rundgang& r) { return mitZahlen(r) && r.sichtbar(QStringLiteral("termineLeer")); }});
    // The end of the empty overview: "Keine Termine in den nächsten Tagen." in view.
    s.append({.name = QStringLiteral("uebersicht-leer-unten"),
              .zustand = QStringLiteral("leer"),
              .start = {.daten = {.leer = true}},
              .hin =
                  [](Rundgang& r) {
                      r.bereich(uebersicht);
                      // The empty appointments note must be there before scrolling, as it belongs
                      // to the end being shown.
                      if (r.bisDahin([&r] { return mitZahlen(r) && r.sichtbar(QStringLiteral("termineLeer")); }))
                          r.rollen(QStringLiteral("uebersichtFlaeche"), 1);
                  },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("termineLeer")); },
              .jeGroesse = true});
    // With the clock held from the start, bereit asks for the placeholder alone and must not wait
    // for mitZahlen.
    s.append({.name = QStringLiteral("uebersicht-laedt"),
              .zustand = QStringLiteral("lädt"),
              .start = {.gehalten = true},
              .hin = [](Rundgang& r) { r.bereich(uebersicht); },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("fotoPlatzhalter")); }});
    s.append({.name = QStringLiteral("uebersicht-fehler"),
              .zustand = QStringLiteral("Fehler"),
              .start = {.daten = {.scheitert = QStringLiteral("objektSeite")}},
              .hin = [](Rundgang& r) { r.bereich(uebersicht); },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("uebersichtFehler")); }});
    s.append({.name = QStringLiteral("uebersicht-bewertung"),
              .zustand = QStringLiteral("offen"),
              .hin =
                  [](Rundgang& r) {
                      r.bereich(uebersicht);
                      // The sheet opens over an overview whose figures have settled, so the click
                      // waits for them.
                      if (r.bisDahin([&r] { return mitZahlen(r); })) r.klicken(QStringLiteral("bewertungKachel"));
                  },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("bewertungBlatt")); }});
    return s;
}
