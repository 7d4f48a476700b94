// The listing chat in the screen tour: the sample conversation with its proposal card, an empty
// conversation, loading, a failed load, the agent's own question at the top, the card with a
// filled missing field and an unticked row, a proposal taken over in part, one taken over whole
// and one discarded, a question on its way, the check mode, a check that finds nothing to
// change, a recording, and a machine without a microphone.
#include "Rundgang.h"
#include "RundgangUhr.h"

#include "demo/DemoObjektChat.h"

#include <QAbstractScrollArea>
#include <QComboBox>
#include <QScrollBar>
#include <QTest>

#include <memory>

namespace {

// Opens the chat of listing `nummer` (0: the first, whose chat has the sample exchange).
// `halten`: the clock stops before the sheet opens, so its load stays open.
void chatOeffnen(Rundgang& r, int nummer = 0, bool halten = false) {
    r.bereich(QStringLiteral("objekte"));
    if (!r.bisDahin([&r] { return r.zeilen(QStringLiteral("zeilen")) > 0; })) return;
    const QList<QUuid> objekte = r.app().objekte();
    if (objekte.size() <= nummer) return;
    r.objekt(objekte[nummer]);
    if (!r.bisDahin(
            [&r] { return r.sichtbar(QStringLiteral("chat")) && r.finden(QStringLiteral("chat"))->isEnabled(); }))
        return;
    if (halten) r.uhr().halten(true);
    r.klicken(QStringLiteral("chat"));
    r.bisDahin([&r] { return r.sichtbar(QStringLiteral("chatFertig")); });
}

void schliessen(Rundgang& r) {
    r.uhr().halten(false);
    if (r.sichtbar(QStringLiteral("chatFertig"))) r.klicken(QStringLiteral("chatFertig"));
}

// The sheet opens at the end of the conversation: the answer with its proposal card in view.
bool gespraechDa(Rundgang& r) { return r.sichtbar(QStringLiteral("vorschlagKarte")); }

// Once `zeile` shows, the conversation scrolled to its end, where the card is.
bool amEndeSichtbar(Rundgang& r, const QString& zeile) {
    if (!r.sichtbar(zeile)) return false;
    r.rollen(QStringLiteral("chatSpalte"), 1.0);
    return true;
}

// Closes the sheet and forgets what a step changed in the process-wide conversations (a
// decision, a take-over), so the next steps find the seeded conversation again.
void schliessenUndVergessen(Rundgang& r) {
    schliessen(r);
    DemoObjektChat::chatSpeicher().setzen({});
}

// The proposal decided by `knopf` ("vorschlagUebernehmen" or "vorschlagVerwerfen") on an
// application of its own; the decision is kept in the process-wide conversations.
Schritt entschieden(const QString& name, const QString& zustand, const QString& knopf, const QString& zeile) {
    return {.name = name,
            .zustand = zustand,
            .start = {.eigen = true},
            .hin =
                [knopf](Rundgang& r) {
                    chatOeffnen(r);
                    if (!r.bisDahin([&r] { return gespraechDa(r); })) return;
                    // Decided once, the card stays decided for the later sizes.
                    if (r.sichtbar(knopf)) r.klicken(knopf);
                },
            .bereit = [zeile](Rundgang& r) { return amEndeSichtbar(r, zeile); },
            .weg = schliessenUndVergessen};
}

}  // namespace

QList<Schritt> chatSchritte() {
    QList<Schritt> s;
    s.append({.name = QStringLiteral("chat-gespraech"),
              .zustand = QStringLiteral("geladen"),
              .hin = [](Rundgang& r) { chatOeffnen(r); },
              .bereit = gespraechDa,
              .weg = schliessen});
    s.append({.name = QStringLiteral("chat-eigene-frage"),
              .zustand = QStringLiteral("eigene Nachricht"),
              .hin = [](Rundgang& r) { chatOeffnen(r); },
              // At the top once the conversation has stopped growing (its rows are measured as
              // they come into view, and the sheet keeps to the end until then).
              .bereit =
                  [stand = std::make_shared<Stillstand>()](Rundgang& r) {
                      if (!gespraechDa(r)) return false;
                      auto* flaeche = r.finden<QAbstractScrollArea>(QStringLiteral("chatSpalte"));
                      if (!flaeche) return false;
                      flaeche->verticalScrollBar()->setValue(0);
                      return stand->nach(flaeche->verticalScrollBar()->maximum()) &&
                             flaeche->verticalScrollBar()->value() == 0;
                  },
              .weg = schliessen});
    s.append({.name = QStringLiteral("chat-leer"),
              .zustand = QStringLiteral("leer"),
              .hin = [](Rundgang& r) { chatOeffnen(r, 1); },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("chatBegruessung")); },
              .weg = schliessen});
    s.append({.name = QStringLiteral("chat-laedt"),
              .zustand = QStringLiteral("lädt"),
              .hin = [](Rundgang& r) { chatOeffnen(r, 0, true); },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("chatLaedt")); },
              .weg = schliessen});
    s.append({.name = QStringLiteral("chat-fehler"),
              .zustand = QStringLiteral("Fehler"),
              .start = {.daten = {.scheitert = QStringLiteral("verlauf")}},
              .hin = [](Rundgang& r) { chatOeffnen(r); },
              .bereit =
                  [](Rundgang& r) {
                      return r.sichtbar(QStringLiteral("chatMeldung")) && r.sichtbar(QStringLiteral("chatBegruessung"));
                  },
              .weg = schliessen});
    s.append({.name = QStringLiteral("chat-vorschlag"),
              .zustand = QStringLiteral("Fehlende Angaben"),
              .hin =
                  [](Rundgang& r) {
                      chatOeffnen(r);
                      if (!r.bisDahin([&r] { return gespraechDa(r); })) return;
                      r.klicken(QStringLiteral("vorschlagFeld-parkingPrice"));
                      r.tippen(QStringLiteral("fehltEingabe-heatingYear"), QStringLiteral("2015"));
                      r.rollen(QStringLiteral("chatSpalte"), 1.0);
                  },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("fehltUebernehmen-heatingYear")); },
              .weg = schliessen});
    s.append({.name = QStringLiteral("chat-fehlt-gefuellt"),
              .zustand = QStringLiteral("Fehlende Angabe übernommen"),
              .start = {.eigen = true},
              .hin =
                  [](Rundgang& r) {
                      chatOeffnen(r);
                      if (!r.bisDahin([&r] { return gespraechDa(r); })) return;
                      // Taken over once, the row stays filled for the later sizes.
                      if (!r.finden(QStringLiteral("fehltEingabe-heatingYear"))) return;
                      r.tippen(QStringLiteral("fehltEingabe-heatingYear"), QStringLiteral("2015"));
                      r.klicken(QStringLiteral("fehltUebernehmen-heatingYear"));
                  },
              .bereit = [](Rundgang& r) { return amEndeSichtbar(r, QStringLiteral("fehltHaken-heatingYear")); },
              .weg = schliessenUndVergessen});
    s.append(entschieden(QStringLiteral("chat-teilweise"), QStringLiteral("Vorschlag teilweise übernommen"),
                         QStringLiteral("vorschlagUebernehmen"), QStringLiteral("vorschlagEntscheidung")));
    // Every missing field filled first, then every proposed one: the proposal taken over whole.
    s.append({.name = QStringLiteral("chat-uebernommen"),
              .zustand = QStringLiteral("Vorschlag ganz übernommen"),
              .start = {.eigen = true},
              .hin =
                  [](Rundgang& r) {
                      chatOeffnen(r);
                      if (!r.bisDahin([&r] { return gespraechDa(r); })) return;
                      // Decided once, the card stays decided for the later sizes.
                      if (auto* wahl = r.finden<QComboBox>(QStringLiteral("fehltWahl-energyBuildingType"))) {
                          wahl->setCurrentIndex(1);
                          r.klicken(QStringLiteral("fehltUebernehmen-energyBuildingType"));
                          if (!r.bisDahin([&r] { return r.sichtbar(QStringLiteral("fehltHaken-energyBuildingType")); }))
                              return;
                      }
                      if (r.finden(QStringLiteral("fehltEingabe-heatingYear"))) {
                          r.tippen(QStringLiteral("fehltEingabe-heatingYear"), QStringLiteral("2015"));
                          r.klicken(QStringLiteral("fehltUebernehmen-heatingYear"));
                          if (!r.bisDahin([&r] { return r.sichtbar(QStringLiteral("fehltHaken-heatingYear")); }))
                              return;
                      }
                      if (!r.bisDahin([&r] {
                              auto* k = r.finden(QStringLiteral("vorschlagUebernehmen"));
                              return !k || (k->isVisible() && k->isEnabled() && k->window()->isEnabled());
                          }))
                          return;
                      if (r.sichtbar(QStringLiteral("vorschlagUebernehmen")))
                          r.klicken(QStringLiteral("vorschlagUebernehmen"));
                  },
              .bereit =
                  [](Rundgang& r) {
                      // Applied: the decision line and no field list any more.
                      return !r.finden(QStringLiteral("vorschlagFelder")) &&
                             amEndeSichtbar(r, QStringLiteral("vorschlagEntscheidung"));
                  },
              .weg = schliessenUndVergessen});
    s.append(entschieden(QStringLiteral("chat-verworfen"), QStringLiteral("Vorschlag verworfen"),
                         QStringLiteral("vorschlagVerwerfen"), QStringLiteral("vorschlagVerworfen")));
    s.append({.name = QStringLiteral("chat-sendet"),
              .zustand = QStringLiteral("sendet"),
              .hin =
                  [](Rundgang& r) {
                      chatOeffnen(r);
                      if (!r.bisDahin([&r] { return gespraechDa(r); })) return;
                      r.pilleWaehlen(QStringLiteral("chatModus"), QStringLiteral("Ergänzen"));
                      if (QWidget* feld = r.finden(QStringLiteral("chatEingabe"))) {
                          feld->setFocus();
                          QTest::keyClicks(feld, QStringLiteral("Baujahr 1998, Fußbodenheizung, Garage"));
                      }
                      r.uhr().halten(true);
                      r.klicken(QStringLiteral("chatSenden"));
                  },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("chatDenkt")); },
              .weg = schliessen});
    s.append({.name = QStringLiteral("chat-pruefen"),
              .zustand = QStringLiteral("Prüfen"),
              .hin =
                  [](Rundgang& r) {
                      chatOeffnen(r);
                      if (!r.bisDahin([&r] { return gespraechDa(r); })) return;
                      r.pilleWaehlen(QStringLiteral("chatModus"), QStringLiteral("Prüfen"));
                  },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("chatPruefen")); },
              .weg = schliessen});
    // A check that finds nothing to change: the card's "clock" line.
    s.append({.name = QStringLiteral("chat-keine-aenderung"),
              .zustand = QStringLiteral("nichts zu ändern"),
              .start = {.eigen = true},
              .hin =
                  [](Rundgang& r) {
                      chatOeffnen(r);
                      if (!r.bisDahin([&r] { return gespraechDa(r); })) return;
                      if (r.finden(QStringLiteral("vorschlagKeineAenderung"))) return;
                      r.pilleWaehlen(QStringLiteral("chatModus"), QStringLiteral("Prüfen"));
                      r.app().naechsterAufrufBesonders(QStringLiteral("senden"));
                      r.klicken(QStringLiteral("chatPruefen"));
                  },
              .bereit = [](Rundgang& r) { return amEndeSichtbar(r, QStringLiteral("vorschlagKeineAenderung")); },
              .weg = schliessenUndVergessen});
    s.append({.name = QStringLiteral("chat-aufnahme"),
              .zustand = QStringLiteral("nimmt auf"),
              .start = {.daten = {.ton = AppZugang::Daten::Ton::aufnahme}},
              .hin =
                  [](Rundgang& r) {
                      chatOeffnen(r);
                      if (!r.bisDahin([&r] { return gespraechDa(r); })) return;
                      r.klicken(QStringLiteral("chatMikrofon"));
                  },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("chatAufnahmeLeiste")); },
              .weg = schliessen});
    s.append({.name = QStringLiteral("chat-kein-mikrofon"),
              .zustand = QStringLiteral("kein Mikrofon"),
              .start = {.daten = {.ton = AppZugang::Daten::Ton::ohneMikrofon}},
              .hin =
                  [](Rundgang& r) {
                      chatOeffnen(r);
                      if (!r.bisDahin([&r] { return gespraechDa(r); })) return;
                      r.klicken(QStringLiteral("chatMikrofon"));
                  },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("chatMeldung")); },
              .weg = schliessen});
    return s;
}
