// The guide column: a finished answer with its button, an answer opening a listing, an
// appointment card and its done row, the thinking row of an answer still arriving, a card whose
// change failed, an answer that failed, the history loading, empty, with a row's context menu,
// and a past conversation with its menu, an archived one.
#include "Rundgang.h"

#include "AppZugang.h"
#include "RundgangUhr.h"

#include <QAbstractButton>
#include <QListView>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QPlainTextEdit>

namespace {

// Opens the guide on the overview with an empty conversation and asks `frage`.
void fragen(Rundgang& r, const QString& frage) {
    // Starts from the overview whatever area the step before left open. Gives up silently if the
    // input field does not come, so a caller learns of it only by waiting for what the answer
    // should show.
    r.bereich(QStringLiteral("uebersicht"));
    // The button is a toggle: the same click closes the guide in schliessen. Clicked without
    // asking first, it would shut a guide still open from the step before, and the wait below
    // would run out.
    if (!r.sichtbar(QStringLiteral("guide"))) r.klicken(QStringLiteral("guideKnopf"));
    if (!r.bisDahin([&r] { return r.sichtbar(QStringLiteral("guideEingabe")); })) return;
    // An earlier answer must go before the new question: several steps wait for the same names, so
    // the guideKnopf0 left by guide-antwort would make guide-heute count as ready before its own
    // answer is there. A disabled button is passed over.
    if (auto* neu = r.finden<QAbstractButton>(QStringLiteral("guideNeu")); neu && neu->isEnabled()) neu->click();
    // Replaces the whole text, so a draft left in the field does not end up in the question.
    if (auto* feld = r.finden<QPlainTextEdit>(QStringLiteral("guideEingabe"))) feld->setPlainText(frage);
    r.klicken(QStringLiteral("guideSenden"));
}

// The guide's history with the demo's conversations.
bool verlaufOffen(Rundgang& r) {
    // Opens the guide as fragen does, but leaves the conversation alone, since nothing is asked
    // here.
    r.bereich(QStringLiteral("uebersicht"));
    if (!r.sichtbar(QStringLiteral("guide"))) r.klicken(QStringLiteral("guideKnopf"));
    if (!r.bisDahin([&r] { return r.sichtbar(QStringLiteral("guideEingabe")); })) return false;
    // The header's button (the history page carries the same name).
    if (auto* knopf = r.finden<QAbstractButton>(QStringLiteral("guideVerlauf"))) knopf->click();
    // More than one row, because a group's heading counts as a row too: a heading with one
    // conversation makes 2, a heading alone is not enough. True therefore means that there is a
    // row 1 to work with.
    return r.bisDahin([&r] { return r.zeilen(QStringLiteral("verlaufListe")) > 1; });
}

// Back from a past conversation and the history to the chat, then closed.
void zurueckUndZu(Rundgang& r) {
    // The order follows the way back: the conversation lies over the history, the history over the
    // chat. Each button is looked for only when its turn comes, so after guide-gespraech both are
    // clicked, and after guide-verlauf just the second. From the chat itself neither is, which
    // makes this usable after a hin that gave up early.
    for (const char* name : {"gespraechZurueck", "verlaufZurueck"})
        if (r.sichtbar(QString::fromLatin1(name))) r.klicken(QString::fromLatin1(name));
    if (r.sichtbar(QStringLiteral("guide"))) r.klicken(QStringLiteral("guideKnopf"));
}

// For the steps that stay in the chat; those that enter the history leave by zurueckUndZu. The
// conversation is left as it stands, as the next fragen begins a new one. With the guide already
// closed this does nothing, where a bare click would open it.
void schliessen(Rundgang& r) {
    if (r.sichtbar(QStringLiteral("guide"))) r.klicken(QStringLiteral("guideKnopf"));
}

// The open popup menu named `name`, if any.
QMenu* offenesMenue(const QString& name) {
    // A popup menu is a window of its own even when it has a parent, so it is looked for among the
    // application's top-level widgets. That list holds hidden ones as well, hence the test for
    // visibility.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* m = qobject_cast<QMenu*>(w); m && m->isVisible() && m->objectName() == name) return m;
    return nullptr;
}

// Does nothing when no such menu is open, so a weg may call it even if its hin never got as far as
// the menu.
void menueZu(const QString& name) {
    if (QMenu* m = offenesMenue(name)) m->close();
}

// The first past conversation opened from the history.
bool gespraechOffen(Rundgang& r) {
    // Returns true once the conversation's column is visible, not merely its page; false if the
    // history or the column did not come.
    if (!verlaufOffen(r)) return false;
    auto* liste = r.finden<QListView>(QStringLiteral("verlaufListe"));
    if (!liste || !liste->model()) return false;
    // The first row is a group's heading; the second a conversation.
    for (int i = 0; i < liste->model()->rowCount(); ++i) {
        // The signal is sent directly, so the platform's choice of single or double click for
        // activating a row plays no part. Rows are tried from the top until the conversation page
        // shows: row 0, a heading, opens nothing, row 1 does, and the loop ends there before a
        // second conversation is opened.
        emit liste->activated(liste->model()->index(i, 0));
        if (r.sichtbar(QStringLiteral("guideGespraech"))) break;
    }
    // The loop stops at the page; its column is waited for separately. If no row opened anything,
    // this wait is what reports it.
    return r.bisDahin([&r] { return r.sichtbar(QStringLiteral("gespraechSpalte")); });
}

// The archived past conversation opened from the history's second kind.
bool archiviertOffen(Rundgang& r) {
    // Relies on the demo data having exactly one archived conversation, unlike gespraechOffen,
    // which tries the rows in turn.
    if (!verlaufOffen(r)) return false;
    r.pilleWaehlen(QStringLiteral("verlaufArt"), QStringLiteral("Archiv"));
    auto* liste = r.finden<QListView>(QStringLiteral("verlaufListe"));
    // Exactly 2, the heading and the one archived conversation. The test "more than one" would not
    // do: verlaufOffen has just waited for that, so the list from before the switch would pass it.
    // With a second archived conversation in the demo data the count would be 3 and this would
    // return false.
    if (!liste || !r.bisDahin([&] { return liste->model() && liste->model()->rowCount() == 2; })) return false;
    emit liste->activated(liste->model()->index(1, 0));
    return r.bisDahin([&r] { return r.sichtbar(QStringLiteral("gespraechSpalte")); });
}

}  // namespace

// Each step's hin returns nothing, so whatever the helpers report as failed is dropped there and
// shows only in bereit not coming true. That is why bereit tests the screen afresh instead of
// relying on hin, and why each weg has to cope with a state reached halfway.
QList<Schritt> schritteGuide() {
    QList<Schritt> s;
    s.append({.name = QStringLiteral("guide-antwort"),
              .zustand = QStringLiteral("Antwort mit Knopf"),
              .hin = [](Rundgang& r) { fragen(r, QStringLiteral("Wie lege ich ein Objekt an?")); },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("guideKnopf0")); },
              .weg = schliessen});
    // The card is left unconfirmed here; guide-erledigt asks the same question and presses its
    // button.
    s.append({.name = QStringLiteral("guide-karte"),
              .zustand = QStringLiteral("Aktionskarte"),
              .hin = [](Rundgang& r) { fragen(r, QStringLiteral("Leg mir morgen eine Besichtigung an")); },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("karteKnopf")); },
              .weg = schliessen});
    // Carried out, the card gives way to its done row; the done list is kept in the data folder
    // every application of the tour shares, so it is forgotten again with the step's application.
    s.append({.name = QStringLiteral("guide-erledigt"),
              .zustand = QStringLiteral("„Erledigt“"),
              .start = {.eigen = true},
              .hin =
                  [](Rundgang& r) {
                      fragen(r, QStringLiteral("Leg mir morgen eine Besichtigung an"));
                      // Waits for either outcome, because an appointment already in the done list
                      // brings the done row at once, without a button. The button is clicked only
                      // if it is the one that came; otherwise the wanted state is there already.
                      if (r.bisDahin([&r] {
                              return r.sichtbar(QStringLiteral("karteKnopf")) ||
                                     r.sichtbar(QStringLiteral("karteErledigt"));
                          }) &&
                          r.sichtbar(QStringLiteral("karteKnopf")))
                          r.klicken(QStringLiteral("karteKnopf"));
                  },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("karteErledigt")); },
              .weg =
                  [](Rundgang& r) {
                      schliessen(r);
                      AppZugang::guideErledigtVergessen();
                  }});
    // The clock is held from the start and hin does not let it go, so the answer stays on its way
    // and the thinking row remains. Nothing has to be released in weg, since the hold belongs to
    // the application started for this step.
    s.append({.name = QStringLiteral("guide-streamt"),
              .zustand = QStringLiteral("Antwort kommt"),
              .start = {.gehalten = true},
              .hin = [](Rundgang& r) { fragen(r, QStringLiteral("Was kann ich hier tun?")); },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("guideDenkt")); },
              .weg = schliessen});
    // The failure is part of the demo data and concerns the deletion alone: the question is
    // answered normally, the card comes, and the error appears on it once its button is clicked.
    // In guide-antwort-fehler it is the answer itself that fails.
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
    s.append({.name = QStringLiteral("guide-antwort-fehler"),
              .zustand = QStringLiteral("Antwort gescheitert"),
              .hin =
                  [](Rundgang& r) {
                      // Set before fragen, whose last act is to send the question; set afterwards,
                      // it would come too late for that call.
                      r.app().naechsterAufrufScheitert(QStringLiteral("assistentFragen"));
                      fragen(r, QStringLiteral("Was kann ich hier tun?"));
                  },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("guideWarnung")); },
              .weg = schliessen});
    s.append({.name = QStringLiteral("guide-heute"),
              .zustand = QStringLiteral("Was steht heute an?"),
              .hin = [](Rundgang& r) { fragen(r, QStringLiteral("Was steht heute an?")); },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("guideKnopf0")); },
              .weg = schliessen});
    s.append({.name = QStringLiteral("guide-objekt-oeffnen"),
              .zustand = QStringLiteral("„Objekt öffnen“"),
              .hin = [](Rundgang& r) { fragen(r, QStringLiteral("Wo finde ich die Fotos?")); },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("guideKnopf0")); },
              .weg = schliessen});
    s.append({.name = QStringLiteral("guide-verlauf"),
              .zustand = QStringLiteral("Verlauf"),
              .hin = [](Rundgang& r) { verlaufOffen(r); },
              .bereit = [](Rundgang& r) { return r.zeilen(QStringLiteral("verlaufListe")) > 1; },
              .weg = zurueckUndZu});
    // verlaufOffen is no use here, as it waits for rows that the held clock keeps back.
    s.append({.name = QStringLiteral("guide-verlauf-laedt"),
              .zustand = QStringLiteral("lädt"),
              .hin =
                  [](Rundgang& r) {
                      r.bereich(QStringLiteral("uebersicht"));
                      if (!r.sichtbar(QStringLiteral("guide"))) r.klicken(QStringLiteral("guideKnopf"));
                      if (!r.bisDahin([&r] { return r.sichtbar(QStringLiteral("guideEingabe")); })) return;
                      // Held, the list never comes.
                      r.uhr().halten(true);
                      // Clicked with the clock already held; the other way round the list could
                      // arrive before the loading state is seen.
                      if (auto* knopf = r.finden<QAbstractButton>(QStringLiteral("guideVerlauf"))) knopf->click();
                  },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("verlaufLaedt")); },
              .weg =
                  [](Rundgang& r) {
                      // This step has no application of its own, so a clock left held would stall
                      // the steps after it. It runs again before the way back is taken.
                      r.uhr().halten(false);
                      zurueckUndZu(r);
                  }});
    s.append({.name = QStringLiteral("guide-verlauf-leer"),
              .zustand = QStringLiteral("leer"),
              .hin =
                  [](Rundgang& r) {
                      // Set before the history is opened, so that the list comes back empty. The
                      // history is opened by hand, since verlaufOffen would wait for more than one
                      // row and fail.
                      AppZugang::ohneGespraeche(true);
                      r.bereich(QStringLiteral("uebersicht"));
                      if (!r.sichtbar(QStringLiteral("guide"))) r.klicken(QStringLiteral("guideKnopf"));
                      if (!r.bisDahin([&r] { return r.sichtbar(QStringLiteral("guideEingabe")); })) return;
                      if (auto* knopf = r.finden<QAbstractButton>(QStringLiteral("guideVerlauf"))) knopf->click();
                  },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("verlaufLeer")); },
              .weg =
                  [](Rundgang& r) {
                      zurueckUndZu(r);
                      // The switch is static and outlasts the step: left on, each later step that
                      // goes through verlaufOffen would wait for its rows in vain.
                      AppZugang::ohneGespraeche(false);
                  }});
    s.append({.name = QStringLiteral("guide-verlauf-menue"),
              .zustand = QStringLiteral("Aktionen einer Zeile"),
              .hin =
                  [](Rundgang& r) {
                      if (!verlaufOffen(r)) return;
                      auto* liste = r.finden<QListView>(QStringLiteral("verlaufListe"));
                      if (!liste || liste->model()->rowCount() < 2) return;
                      // Row 1, the first below the heading. visualRect gives viewport coordinates,
                      // which is also what a scroll area's context menu signal carries, so the
                      // centre needs no mapping.
                      const QRect zeile = liste->visualRect(liste->model()->index(1, 0));
                      emit liste->customContextMenuRequested(zeile.center());
                  },
              .bereit = [](Rundgang&) { return offenesMenue(QStringLiteral("verlaufMenue")) != nullptr; },
              .jeGroesse = true,
              .weg =
                  [](Rundgang& r) {
                      // The menu goes first: an open popup takes mouse and keyboard input ahead of
                      // the page beneath it, where the back buttons are.
                      menueZu(QStringLiteral("verlaufMenue"));
                      zurueckUndZu(r);
                  }});
    s.append({.name = QStringLiteral("guide-verlauf-thema"),
              .zustand = QStringLiteral("Thema gewählt"),
              .hin =
                  [](Rundgang& r) {
                      if (verlaufOffen(r) && r.bisDahin([&r] { return r.zeilen(QStringLiteral("verlaufListe")) > 1; }))
                          r.klicken(QStringLiteral("thema-kontakte"));
                  },
              .bereit =
                  [](Rundgang& r) {
                      auto* thema = r.finden<QAbstractButton>(QStringLiteral("thema-kontakte"));
                      // The checked topic alone is not enough; at least one row must be left, or
                      // the picture would be that of an empty list.
                      return thema && thema->isChecked() && r.zeilen(QStringLiteral("verlaufListe")) > 0;
                  },
              .weg = zurueckUndZu});
    s.append({.name = QStringLiteral("guide-verlauf-keine-treffer"),
              .zustand = QStringLiteral("Keine Treffer"),
              .hin =
                  [](Rundgang& r) {
                      // The word is one that no demo conversation may contain, or the step never
                      // gets ready. The empty state has the same name as in guide-verlauf-leer;
                      // there the conversations are missing, here the search leaves none.
                      if (verlaufOffen(r) && r.bisDahin([&r] { return r.zeilen(QStringLiteral("verlaufListe")) > 1; }))
                          r.tippen(QStringLiteral("verlaufSuche"), QStringLiteral("Dachterrasse"));
                  },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("verlaufLeer")); },
              .weg = zurueckUndZu});
    s.append({.name = QStringLiteral("guide-gespraech"),
              .zustand = QStringLiteral("früheres Gespräch"),
              .hin = [](Rundgang& r) { gespraechOffen(r); },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("gespraechSpalte")); },
              .weg = zurueckUndZu});
    s.append({.name = QStringLiteral("guide-gespraech-archiviert"),
              .zustand = QStringLiteral("archiviertes Gespräch"),
              .hin = [](Rundgang& r) { archiviertOffen(r); },
              .bereit =
                  [](Rundgang& r) {
                      // The column looks the same to bereit for any past conversation, so the end
                      // of the heading line tells the archived one from that of guide-gespraech.
                      auto* kopf = r.finden<QLabel>(QStringLiteral("gespraechKopfzeile"));
                      return r.sichtbar(QStringLiteral("gespraechSpalte")) && kopf &&
                             kopf->text().endsWith(QStringLiteral("Archiviert"));
                  },
              .weg = zurueckUndZu});
    s.append(
        {.name = QStringLiteral("guide-gespraech-verwalten"),
         .zustand = QStringLiteral("Menü „Verwalten“"),
         .hin =
             [](Rundgang& r) {
                 if (gespraechOffen(r)) r.menueOeffnen(QStringLiteral("gespraechVerwalten"));
             },
         .bereit =
             [](Rundgang& r) { return r.menueAmKnopf(r.finden<QToolButton>(QStringLiteral("gespraechVerwalten"))); },
         .jeGroesse = true,
         .weg =
             [](Rundgang& r) {
                 // The menu is closed by its own object name, which differs from that of the
                 // button it was opened with.
                 menueZu(QStringLiteral("gespraechMenue"));
                 zurueckUndZu(r);
             }});
    return s;
}
