// The writing help of a listing's texts, from the section editor "Titel und Texte" (its menu,
// the tone submenu with the last tone marked, writing, before the first words, done, failed, no
// text at all, past a portal's limit), and the text blocks: their menu, the questions, the
// management with its forms, the delete question and a failed delete.
#include "Rundgang.h"
#include "RundgangUhr.h"

#include "formular/SchreibhilfeMenueModell.h"
#include "demo/DemoSchreiben.h"
#include "design/Farbe.h"
#include "kern/Einstellungen.h"
#include "modell/Dialoge.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QScrollArea>
#include <QToolButton>

#include <memory>

namespace {

// Builds the steps for the writing help and the text blocks of a listing's text fields. Nearly
// every action first opens the section editor through texteOeffnen, then finds a field's tool
// button and triggers an entry of its menu or opens that menu. When something on the way is
// missing, the action returns quietly and the step's own check never comes true. Some steps change
// shared state: the held clock, a stored setting, a switch of the app or a preset dialog answer.
// Those steps undo it when they are left, since later steps would otherwise meet it.
const QString knopf = QStringLiteral("schreibhilfe_descriptionText");
// The writing help of a text the first listing leaves empty.
const QString leeresFeld = QStringLiteral("schreibhilfe_otherText");

// The first listing's section editor of its texts.
bool texteOeffnen(Rundgang& r) {
    r.bereich(QStringLiteral("objekte"));
    // Clears the chosen listing before the rows are awaited, so each step chooses the first
    // listing anew, whatever the step before left open.
    r.objekt(std::nullopt);
    if (!r.bisDahin([&r] { return r.zeilen(QStringLiteral("zeilen")) > 0; })) return false;
    // The rows on screen and the app's ids are two sources, so the ids are checked as well:
    // first() must not be called on an empty list.
    const QList<QUuid> ids = r.app().objekte();
    if (ids.isEmpty()) return false;
    r.objekt(ids.first());
    // The section menu is used only when both the detail and its sections exist. True is returned
    // only once the description's writing-help button shows, which callers rely on when they look
    // it up.
    if (!r.bisDahin(
            [&r] { return r.sichtbar(QStringLiteral("detailRolle")) && r.finden(QStringLiteral("abschnitte")); }))
        return false;
    r.menueWaehlen(QStringLiteral("bearbeiten"), QStringLiteral("texte"));
    return r.bisDahin([&r] { return r.sichtbar(knopf); });
}

// The menu's entry `aktion` (of the field's menu `menue`).
std::function<void(Rundgang&)> waehlen(const QString& aktion, const QString& menue = knopf) {
    // Both strings are captured by copy, because the returned function runs long after the
    // references passed to waehlen have ended. Calling waehlen itself opens nothing.
    return [aktion, menue](Rundgang& r) {
        if (!texteOeffnen(r)) return;
        auto* k = r.finden<QToolButton>(menue);
        if (!k || !k->menu()) return;
        // The menu fills itself when it is about to show. It is not opened here, so the signal is
        // emitted by hand; without it the search below could miss the entry. findChild searches
        // all descendants, so entries of submenus that belong to the menu are found too.
        emit k->menu()->aboutToShow();
        if (auto* a = k->menu()->findChild<QAction*>(aktion)) a->trigger();
    };
}

// The tone submenu of the open menu, as the menu built it when it opened.
QMenu* tonMenue(Rundgang& r) {
    auto* k = r.finden<QToolButton>(knopf);
    if (!k || !k->menu()) return nullptr;
    // Looks at the menu's direct entries only. Callers ask anew each time instead of keeping the
    // pointer, because the submenu is built when the menu opens.
    for (QAction* a : k->menu()->actions())
        if (a->objectName() == QStringLiteral("aktion-ton")) return a->menu();
    return nullptr;
}

// Shared check for a finished proposal, whichever field or entry it came from: the button for
// another try shows only then.
bool fertig(Rundgang& r) { return r.sichtbar(QStringLiteral("schreibhilfeNeu")); }

const QString bausteinKnopf = QStringLiteral("bausteine_descriptionText");

// The text-block menu's entry `aktion` (of the field's menu `menue`), once the blocks have loaded.
std::function<void(Rundgang&)> bausteinWaehlen(const QString& aktion, const QString& menue = bausteinKnopf) {
    return [aktion, menue](Rundgang& r) {
        // texteOeffnen waits for the writing help's button only, so the button of the blocks needs
        // a wait of its own. The inner lambda may capture by reference, since it is used only
        // during this call.
        if (!texteOeffnen(r) || !r.bisDahin([&r, &menue] { return r.sichtbar(menue); })) return;
        auto* k = r.finden<QToolButton>(menue);
        if (!k || !k->menu()) return;
        emit k->menu()->aboutToShow();
        if (auto* a = k->menu()->findChild<QAction*>(aktion)) a->trigger();
    };
}

// The management of the description's blocks with its first row chosen, once the rows are there.
QListWidget* verwaltungMitZeile(Rundgang& r) {
    // Builds the action and runs it at once. It reports no failure, so a menu or entry that was
    // not found shows up only as rows that never come, and then as nullptr.
    bausteinWaehlen(QStringLiteral("bausteineVerwalten"))(r);
    if (!r.bisDahin([&r] { return r.zeilen(QStringLiteral("bausteineListe")) > 0; })) return nullptr;
    auto* liste = r.finden<QListWidget>(QStringLiteral("bausteineListe"));
    // The edit and delete steps act on the current row, so one has to be chosen first. The result
    // can still be null, which is why the callers check it.
    if (liste) liste->setCurrentRow(0);
    return liste;
}

}  // namespace

QList<Schritt> schreibhilfeSchritte() {
    QList<Schritt> s;
    s.append({.name = QStringLiteral("schreibhilfe-menue"),
              .zustand = QStringLiteral("offen"),
              .hin =
                  [](Rundgang& r) {
                      if (texteOeffnen(r)) r.menueOeffnen(knopf);
                  },
              .bereit =
                  [](Rundgang& r) {
                      auto* k = r.finden<QToolButton>(knopf);
                      // Looked up afresh at each check; a button without a menu counts as not
                      // ready instead of being dereferenced.
                      return k && k->menu() && k->menu()->isVisible();
                  },
              .jeGroesse = true});
    // The tone submenu open beside the menu, the last chosen tone marked.
    s.append({.name = QStringLiteral("schreibhilfe-ton-zuletzt"),
              .zustand = QStringLiteral("zuletzt gewählter Ton"),
              .hin =
                  [](Rundgang& r) {
                      // Stored before the menu opens, because the menu builds its tone entries at
                      // that moment and marks the last tone then. Written later, the mark would be
                      // missing.
                      Einstellungen::standard().setzen(SchreibhilfeMenueModell::tonSchluessel,
                                                       QStringLiteral("premium"));
                      if (!texteOeffnen(r)) return;
                      r.menueOeffnen(knopf);
                      if (QMenu* toene = tonMenue(r)) {
                          // Used without a null check: tonMenue has just found this very button
                          // and its menu, or it would have returned nullptr.
                          QMenu* menue = r.finden<QToolButton>(knopf)->menu();
                          QAction* eintrag = toene->menuAction();
                          menue->setActiveAction(eintrag);
                          // Highlighting the entry can already open the submenu, so it is popped
                          // up only if that has not happened. The entry's top right corner, turned
                          // into global coordinates, puts it beside the menu.
                          if (!toene->isVisible())
                              toene->popup(menue->mapToGlobal(menue->actionGeometry(eintrag).topRight()));
                      }
                  },
              .bereit =
                  [](Rundgang& r) {
                      QMenu* toene = tonMenue(r);
                      if (!toene || !toene->isVisible()) return false;
                      // An open submenu is not enough: the entry of the stored tone must also end
                      // in the mark. A mark on another tone, or none, keeps the step waiting.
                      for (QAction* a : toene->actions())
                          if (a->objectName() == QStringLiteral("ton-premium"))
                              return a->text().endsWith(QStringLiteral(" · zuletzt"));
                      return false;
                  },
              .jeGroesse = true,
              .weg =
                  [](Rundgang& r) {
                      // The submenu is closed first, while it can still be reached through its
                      // menu. Removing the key at the end keeps the mark out of the later steps.
                      if (QMenu* toene = tonMenue(r)) toene->close();
                      if (auto* k = r.finden<QToolButton>(knopf); k && k->menu()) k->menu()->close();
                      Einstellungen::standard().entfernen(SchreibhilfeMenueModell::tonSchluessel);
                  }});
    s.append({.name = QStringLiteral("schreibhilfe-wartet"),
              .zustand = QStringLiteral("vor dem ersten Wort"),
              .hin =
                  [](Rundgang& r) {
                      // Does by hand what waehlen does in one go, because the clock has to be held
                      // between opening the editor and triggering the entry. Held earlier, it
                      // would already stand while the editor is awaited.
                      if (!texteOeffnen(r)) return;
                      auto* k = r.finden<QToolButton>(knopf);
                      if (!k || !k->menu()) return;
                      emit k->menu()->aboutToShow();
                      // Held, the first piece never comes.
                      r.uhr().halten(true);
                      if (auto* a = k->menu()->findChild<QAction*>(QStringLiteral("aktion-improve"))) a->trigger();
                  },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("schreibhilfePlatzhalter")); },
              .weg =
                  [](Rundgang& r) {
                      // The card is closed while the clock still stands, so the waiting text does
                      // not go on into an open card once time runs again. The clock is released
                      // even if there was no card.
                      if (r.sichtbar(QStringLiteral("schreibhilfeSchliessen")))
                          r.klicken(QStringLiteral("schreibhilfeSchliessen"));
                      r.uhr().halten(false);
                  }});
    s.append({.name = QStringLiteral("schreibhilfe-fehler"),
              .zustand = QStringLiteral("Fehler"),
              .hin =
                  [](Rundgang& r) {
                      // Set before the entry is triggered, as it concerns the next call of this
                      // kind. The editor opened in between makes no difference as long as it does
                      // not make such a call itself.
                      r.app().naechsterAufrufScheitert(QStringLiteral("schreiben"));
                      waehlen(QStringLiteral("aktion-improve"))(r);
                  },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("schreibhilfeFehler")); }});
    s.append({.name = QStringLiteral("schreibhilfe-leer"),
              .zustand = QStringLiteral("kein Text geliefert"),
              .hin =
                  [](Rundgang& r) {
                      r.app().naechsterAufrufBesonders(QStringLiteral("schreiben"));
                      waehlen(QStringLiteral("aktion-improve"))(r);
                  },
              .bereit =
                  [](Rundgang& r) {
                      QWidget* karte = r.finden(QStringLiteral("schreibhilfeFehler"));
                      if (!karte || !karte->isVisible()) return false;
                      // An empty answer uses the same card as a failed call, so its visibility
                      // cannot tell the two apart. Only a label with "keinen Text" proves that
                      // this state was reached.
                      for (QLabel* l : karte->findChildren<QLabel*>())
                          if (l->text().contains(QStringLiteral("keinen Text"))) return true;
                      return false;
                  }});
    // The stream held after its first words: the text so far with the spinner and "Schreibt …".
    s.append({.name = QStringLiteral("schreibhilfe-schreibt"),
              .zustand = QStringLiteral("schreibt"),
              .hin =
                  [](Rundgang& r) {
                      if (!texteOeffnen(r)) return;
                      auto* k = r.finden<QToolButton>(knopf);
                      if (!k || !k->menu()) return;
                      emit k->menu()->aboutToShow();
                      r.uhr().halten(true);
                      // The held clock still lets 12 of the writer's pauses pass, so the first
                      // words arrive and then the stream stands still. The allowance must be in
                      // place before the trigger starts the stream.
                      r.uhr().durchlassen(DemoSchreiben::pause, 12);
                      if (auto* a = k->menu()->findChild<QAction*>(QStringLiteral("aktion-improve"))) a->trigger();
                  },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("schreibhilfeSchreibt")); },
              .weg =
                  [](Rundgang& r) {
                      if (r.sichtbar(QStringLiteral("schreibhilfeSchliessen")))
                          r.klicken(QStringLiteral("schreibhilfeSchliessen"));
                      r.uhr().halten(false);
                  }});
    s.append({.name = QStringLiteral("schreibhilfe-fertig"),
              .zustand = QStringLiteral("fertig"),
              .hin = waehlen(QStringLiteral("aktion-improve")),
              .bereit = fertig});
    s.append({.name = QStringLiteral("schreibhilfe-portal"),
              .zustand = QStringLiteral("Portalvariante mit Grenze"),
              .hin = waehlen(QStringLiteral("portal-immoscout24")),
              .bereit = [](Rundgang& r) {
                  // A finished proposal alone would also fit the ordinary improvement. The " / "
                  // in the counter shows that a limit stands beside the length.
                  auto* z = r.finden<QLabel>(QStringLiteral("schreibhilfeZaehler"));
                  return fertig(r) && z && z->text().contains(QStringLiteral(" / "));
              }});
    // A proposal past the portal's limit: the counter in the error colour, scrolled into view.
    s.append({.name = QStringLiteral("schreibhilfe-portal-zu-lang"),
              .zustand = QStringLiteral("über der Grenze"),
              .hin =
                  [](Rundgang& r) {
                      // Unlike the one-time failures above, this switch stays on until it is
                      // turned off, which the step does when it is left.
                      r.app().schreibenUeberGrenze(true);
                      waehlen(QStringLiteral("portal-immowelt"))(r);
                  },
              .bereit =
                  [zuletzt = std::make_shared<QRect>()](Rundgang& r) {
                      // The last place lives behind a shared pointer because a lambda's captures
                      // are const when it is called, while the place must change from one check to
                      // the next. Copies of the step share the same place.
                      auto* z = r.finden<QLabel>(QStringLiteral("schreibhilfeZaehler"));
                      // The spaces around 4000 matter: " / 40000 " would not match. The colour is
                      // compared with the error colour's current value, since the text may stand
                      // before the counter has changed colour.
                      if (!fertig(r) || !z || !z->isVisible() || !z->text().contains(QStringLiteral(" / 4000 ")) ||
                          z->palette().color(QPalette::WindowText) != RivurFarbe::fehler.jetzt())
                          return false;
                      // Climbs from the counter to the nearest scroll area around it, which is the
                      // one that can bring it into view.
                      QScrollArea* rolle = nullptr;
                      for (QWidget* w = z->parentWidget(); w && !rolle; w = w->parentWidget())
                          rolle = qobject_cast<QScrollArea*>(w);
                      if (!rolle) return false;
                      // Scrolled again until the counter stands in view at the same place twice:
                      // the text's card grows after its last words arrived.
                      const QRect ort(z->mapTo(rolle->viewport(), QPoint(0, 0)), z->size());
                      // Example with a viewport 600 high and a counter 20 high: the first check
                      // finds it at 900, stores that and scrolls by about 440. The second finds it
                      // at 460, in view but moved, and stores that. The third finds 460 again and
                      // is ready.
                      const bool ruhig = ort == *zuletzt;
                      *zuletzt = ort;
                      if (!rolle->viewport()->rect().contains(ort)) {
                          // Scrolling always ends in false, because the place just measured no
                          // longer holds. The margin of 120 keeps some room above and below the
                          // counter.
                          rolle->ensureWidgetVisible(z, 0, 120);
                          return false;
                      }
                      return ruhig;
                  },
              .jeGroesse = true,
              .weg = [](Rundgang& r) { r.app().schreibenUeberGrenze(false); }});
    // The menu of a field without text: the entries that need a text dimmed.
    s.append({.name = QStringLiteral("schreibhilfe-menue-ohne-text"),
              .zustand = QStringLiteral("Feld ohne Text"),
              .hin =
                  [](Rundgang& r) {
                      if (!texteOeffnen(r)) return;
                      auto* k = r.finden<QToolButton>(leeresFeld);
                      if (!k) return;
                      // This field can lie below the visible part of the editor. The nearest
                      // scroll area brings its button into view before the menu opens, as the menu
                      // is placed by the button; areas further out are left alone.
                      for (QWidget* w = k->parentWidget(); w; w = w->parentWidget())
                          if (auto* rolle = qobject_cast<QScrollArea*>(w)) {
                              rolle->ensureWidgetVisible(k, 0, 240);
                              break;
                          }
                      r.menueOeffnen(k);
                  },
              .bereit =
                  [](Rundgang& r) {
                      auto* k = r.finden<QToolButton>(leeresFeld);
                      if (!k || !k->menu() || !k->menu()->isVisible()) return false;
                      auto* verbessern = k->menu()->findChild<QAction*>(QStringLiteral("aktion-improve"));
                      // The dimmed entry is part of the check, so the menu of a field that has
                      // text would not pass as this state.
                      return verbessern && !verbessern->isEnabled();
                  },
              .jeGroesse = true});
    // A proposal for the title, in the headline size.
    s.append({.name = QStringLiteral("schreibhilfe-titel"),
              .zustand = QStringLiteral("Titelvorschlag"),
              .hin = waehlen(QStringLiteral("aktion-improve"), QStringLiteral("schreibhilfe_objectTitle")),
              .bereit = fertig});
    s.append({.name = QStringLiteral("schreibhilfe-erklaeren"),
              .zustand = QStringLiteral("Erklärung"),
              .hin = waehlen(QStringLiteral("aktion-explain")),
              .bereit = fertig});
    s.append({.name = QStringLiteral("bausteine-menue"),
              .zustand = QStringLiteral("offen"),
              .hin =
                  [](Rundgang& r) {
                      // The second wait is needed because an open editor guarantees only the
                      // writing help's button, not the one of the blocks.
                      if (texteOeffnen(r) && r.bisDahin([&r] { return r.sichtbar(bausteinKnopf); }))
                          r.menueOeffnen(bausteinKnopf);
                  },
              .bereit =
                  [](Rundgang& r) {
                      auto* k = r.finden<QToolButton>(bausteinKnopf);
                      return k && k->menu() && k->menu()->isVisible();
                  },
              .jeGroesse = true});
    // The entry's name is "baustein-" followed by the block's id. A block with exactly this id has
    // to be among the loaded ones, or nothing is triggered and the question never shows.
    s.append({.name = QStringLiteral("bausteine-frage"),
              .zustand = QStringLiteral("Ersetzen oder anhängen"),
              .hin = bausteinWaehlen(QStringLiteral("baustein-00000000-0000-4000-c000-000000000001")),
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("bausteinFrage")); }});
    s.append({.name = QStringLiteral("bausteine-speichern"),
              .zustand = QStringLiteral("Text als Baustein sichern"),
              .hin = bausteinWaehlen(QStringLiteral("bausteinSpeichern")),
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("bausteinFormular")); }});
    s.append({.name = QStringLiteral("bausteine-verwalten"),
              .zustand = QStringLiteral("Bausteine der Beschreibung"),
              .hin = bausteinWaehlen(QStringLiteral("bausteineVerwalten")),
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("bausteineListe")); }});
    // Uses the menu of another field, since the description's group has rows that the steps around
    // this one rely on.
    s.append({.name = QStringLiteral("bausteine-verwalten-leer"),
              .zustand = QStringLiteral("Gruppe ohne Bausteine"),
              .hin = bausteinWaehlen(QStringLiteral("bausteineVerwalten"), QStringLiteral("bausteine_otherText")),
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("bausteineLeer")); }});
    s.append({.name = QStringLiteral("bausteine-neu"),
              .zustand = QStringLiteral("neuer Baustein"),
              .hin =
                  [](Rundgang& r) {
                      if (verwaltungMitZeile(r)) r.klicken(QStringLiteral("bausteinNeu"));
                  },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("bausteinText")); }});
    s.append({.name = QStringLiteral("bausteine-bearbeiten"),
              .zustand = QStringLiteral("Baustein bearbeiten"),
              .hin =
                  [](Rundgang& r) {
                      // Emitted directly, because whether a click or a double click activates a
                      // row depends on the platform's style. Row 0 exists, as the rows were
                      // awaited before the list was returned.
                      if (auto* liste = verwaltungMitZeile(r)) emit liste->itemActivated(liste->item(0));
                  },
              .bereit =
                  [](Rundgang& r) {
                      // The form for a new block shows the same text field. The filled name tells
                      // that an existing block was loaded into it.
                      auto* name = r.finden<QLineEdit>(QStringLiteral("bausteinName"));
                      return r.sichtbar(QStringLiteral("bausteinText")) && name && !name->text().isEmpty();
                  }});
    s.append({.name = QStringLiteral("bausteine-loeschen"),
              .zustand = QStringLiteral("Löschen bestätigen"),
              .hin =
                  [](Rundgang& r) {
                      auto* liste = verwaltungMitZeile(r);
                      if (!liste) return;
                      // Sent straight to the list, so it arrives whether or not the window has the
                      // focus. sendEvent delivers at once and does not take ownership, so the
                      // event may live on the stack; postEvent would need one from the heap.
                      QKeyEvent taste(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
                      QCoreApplication::sendEvent(liste, &taste);
                  },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("bausteinLoeschen")); }});
    s.append({.name = QStringLiteral("bausteine-fehler"),
              .zustand = QStringLiteral("Löschen gescheitert"),
              .hin =
                  [](Rundgang& r) {
                      auto* liste = verwaltungMitZeile(r);
                      if (!liste) return;
                      // The failure and the answer are both set before the key is sent, because
                      // the delete question comes up in response to it. The preset answer confirms
                      // in the user's place, so the deletion goes ahead and fails. The answer is
                      // reset when the step is left, or later questions would be answered too.
                      r.app().naechsterAufrufScheitert(QStringLiteral("bausteinLoeschen"));
                      Dialoge::Vorgabe::antwort(QStringLiteral("loeschen"));
                      QKeyEvent taste(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
                      QCoreApplication::sendEvent(liste, &taste);
                  },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("bausteineMeldung")); },
              .weg = [](Rundgang&) { Dialoge::Vorgabe::zuruecksetzen(); }});
    return s;
}
