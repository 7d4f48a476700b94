// The team page of the account sheet: loaded, loading, failed, a member's menu, the member
// sheet, the removal question and a refused address.
#include "Rundgang.h"

#include "RundgangUhr.h"
#include "design/Eingabe.h"
#include "design/Zustandsknopf.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QToolButton>

#include <memory>

namespace {

// Builds the steps that bring the team page and its member sheet into one state after another. The
// helpers stack up: `teamOeffnen` clicks through to the page, `teamGeladen` also waits for the
// form, and `blattOeffnen` goes on into the member sheet. A step's `hin` uses the one that reaches
// far enough and then acts, `bereit` checks the widgets for the wanted state, and `weg` closes
// what was opened, inner layer first. Widgets are found by object name, so a renamed widget breaks
// its step.
const QString formular = QStringLiteral("teamFormular");
// The second demo member, the first one with a removal entry.
const QString zweitesMitglied = QStringLiteral("teamMitglied_00000000-0000-4000-8000-0000000000e2");

// The account sheet open on its team page.
void teamOeffnen(Rundgang& r) {
    // Starts from the overview area, so the way to the account sheet is the same wherever the step
    // before ended.
    r.bereich(QStringLiteral("uebersicht"));
    r.klicken(QStringLiteral("kontoKnopf"));
    // The row can be clicked only once the sheet shows it. If it does not come, nothing more is
    // clicked and the step's `bereit` finds no team page.
    if (!r.bisDahin([&r] { return r.sichtbar(QStringLiteral("kontoZeile-team")); })) return;
    r.klicken(QStringLiteral("kontoZeile-team"));
}

// Opens the team page and waits for its form. False means that the form did not show, and callers
// then leave the rest of their clicks out. Steps that want the loading or the failed page call
// `teamOeffnen` instead, as this wait is for a form they do not expect.
bool teamGeladen(Rundgang& r) {
    teamOeffnen(r);
    return r.bisDahin([&r] { return r.sichtbar(formular); });
}

// Makes a `bereit` check for one widget name. The name is captured by value because the returned
// function is kept in the step and runs long after the argument is gone.
std::function<bool(Rundgang&)> da(const QString& name) {
    return [name](Rundgang& r) { return r.sichtbar(name); };
}

// Closes the account sheet if its button shows. The check lets it serve as `weg` even after a
// `hin` that gave up before the sheet was open.
void kontoSchliessen(Rundgang& r) {
    if (r.sichtbar(QStringLiteral("kontoFertig"))) r.klicken(QStringLiteral("kontoFertig"));
}

// The member sheet of the second demo member, opened through its row's menu.
bool blattOeffnen(Rundgang& r) {
    // Without the loaded page there is no row to search, so the caller gets false and stops too.
    if (!teamGeladen(r)) return false;
    QWidget* zeile = r.finden(zweitesMitglied);
    // The button is looked up inside this member's row, because the name `teamMitgliedMenue` is
    // not tied to one member. A search by that name alone could end in another row.
    auto* knopf = zeile ? zeile->findChild<QToolButton*>(QStringLiteral("teamMitgliedMenue")) : nullptr;
    QAction* a =
        knopf && knopf->menu() ? knopf->menu()->findChild<QAction*>(QStringLiteral("teamMenueBearbeiten")) : nullptr;
    // Row, button, menu and entry are each tested in turn, so whichever of them is absent ends
    // here as a null action.
    if (!a) return false;
    // Triggers the entry without popping up the menu, so no popup is left lying over the member
    // sheet.
    a->trigger();
    // Returns true only when the title field shows, so callers can type into the sheet or open its
    // lists at once.
    return r.bisDahin([&r] { return r.sichtbar(QStringLiteral("mitgliedTitel")); });
}

// Shared `weg` of the steps that use `blattOeffnen`. The clock is let go first, because
// `team-mitglied-sichert` leaves it held with a save under way. Then the member sheet closes, and
// after it the account sheet from which it was opened.
void blattSchliessen(Rundgang& r) {
    r.uhr().halten(false);
    if (r.sichtbar(QStringLiteral("mitgliedAbbrechen"))) r.klicken(QStringLiteral("mitgliedAbbrechen"));
    kontoSchliessen(r);
}

// The combo box of that name shows its list.
std::function<bool(Rundgang&)> listeOffen(const QString& name) {
    return [name](Rundgang& r) {
        auto* box = r.finden<QComboBox>(name);
        // A combo box is visible with its list closed as well, so the check looks at the popup's
        // view instead of the box.
        return box && box->view() && box->view()->isVisible();
    };
}

}  // namespace

// Returns the steps in the order in which they are appended. Fields that a step does not name keep
// their defaults. `jeGroesse` is set on the steps that leave a menu, a combo box list or the
// removal question open.
QList<Schritt> teamSchritte() {
    QList<Schritt> s;
    // `hin` does not wait for the form itself; `bereit` does that by checking for `formular`.
    s.append({.name = QStringLiteral("team"),
              .zustand = QStringLiteral("geladen"),
              .hin = teamOeffnen,
              .bereit = da(formular),
              .weg = kontoSchliessen});
    // The clock is held from the start, so the page stays at `teamLaedt`. That is why `hin` is
    // `teamOeffnen`: a wait for the loaded form would not be met.
    s.append({.name = QStringLiteral("team-laedt"),
              .zustand = QStringLiteral("lädt"),
              .start = {.gehalten = true},
              .hin = teamOeffnen,
              .bereit = da(QStringLiteral("teamLaedt")),
              .weg = kontoSchliessen});
    // The failure is part of the start data, so it is in place before the page asks for its
    // members.
    s.append({.name = QStringLiteral("team-fehler"),
              .zustand = QStringLiteral("Fehler"),
              .start = {.daten = {.scheitert = QStringLiteral("mitglieder")}},
              .hin = teamOeffnen,
              .bereit = da(QStringLiteral("teamFehler")),
              .weg = kontoSchliessen});
    s.append({.name = QStringLiteral("team-menue"),
              .zustand = QStringLiteral("offen"),
              .hin =
                  [](Rundgang& r) {
                      // Opens a menu by the button's name alone. `team-menue-anderes` below picks
                      // the second member's row for the same purpose.
                      if (teamGeladen(r)) r.menueOeffnen(QStringLiteral("teamMitgliedMenue"));
                  },
              .bereit = da(QStringLiteral("teamMitgliedMenueListe")),
              .jeGroesse = true,
              .weg =
                  [](Rundgang& r) {
                      // The menu goes before the sheet, as an open popup would take the click
                      // meant for the sheet's button.
                      if (auto* m = r.finden<QMenu>(QStringLiteral("teamMitgliedMenueListe"))) m->hide();
                      kontoSchliessen(r);
                  }});
    s.append({.name = QStringLiteral("team-mitglied"),
              .zustand = QStringLiteral("offen"),
              .hin =
                  [](Rundgang& r) {
                      if (teamGeladen(r))
                          r.menueWaehlen(QStringLiteral("teamMitgliedMenue"), QStringLiteral("teamMenueBearbeiten"));
                  },
              .bereit = da(QStringLiteral("mitgliedBlatt")),
              .weg =
                  [](Rundgang& r) {
                      r.klicken(QStringLiteral("mitgliedAbbrechen"));
                      kontoSchliessen(r);
                  }});
    s.append({.name = QStringLiteral("team-entfernen"),
              .zustand = QStringLiteral("Frage"),
              .hin =
                  [](Rundgang& r) {
                      if (!teamGeladen(r)) return;
                      QWidget* zeile = r.finden(zweitesMitglied);
                      // The same way through the row as in `blattOeffnen`, but to the removal
                      // entry. If the row, button, menu or entry is absent, nothing is triggered
                      // and the question does not appear.
                      auto* knopf =
                          zeile ? zeile->findChild<QToolButton*>(QStringLiteral("teamMitgliedMenue")) : nullptr;
                      QAction* a = knopf && knopf->menu()
                                       ? knopf->menu()->findChild<QAction*>(QStringLiteral("teamMenueEntfernen"))
                                       : nullptr;
                      if (a) a->trigger();
                  },
              .bereit = da(QStringLiteral("teamEntfernenFrage")),
              .jeGroesse = true,
              .weg =
                  [](Rundgang& r) {
                      // Rejecting the dialog answers the question with no and closes it, so the
                      // account sheet below can take its click.
                      if (auto* frage = r.finden<QDialog>(QStringLiteral("teamEntfernenFrage"))) frage->reject();
                      kontoSchliessen(r);
                  }});
    s.append({.name = QStringLiteral("team-einladen-fehler"),
              .zustand = QStringLiteral("Fehler"),
              .hin =
                  [](Rundgang& r) {
                      if (!teamGeladen(r)) return;
                      // The domain has no dot, which makes this the refused address. The step then
                      // waits for the text in `teamMeldung`.
                      r.tippen(QStringLiteral("teamEmail"), QStringLiteral("anna@beispiel"));
                      r.klicken(QStringLiteral("teamEinladenKnopf"));
                  },
              .bereit =
                  [](Rundgang& r) {
                      auto* l = r.finden<QLabel>(QStringLiteral("teamMeldung"));
                      // The text is tested too, since a label can be visible while it is still
                      // empty.
                      return l && l->isVisible() && !l->text().isEmpty();
                  },
              .weg = kontoSchliessen});
    s.append({.name = QStringLiteral("team-einladungen"),
              .zustand = QStringLiteral("offene und vergangene"),
              .hin =
                  [](Rundgang& r) {
                      if (!teamGeladen(r)) return;
                      // Scrolls to the end only after the past invitations are there. They make
                      // the page longer, so an earlier scroll would stop at an end that then moves
                      // down.
                      if (r.bisDahin([&r] { return r.sichtbar(QStringLiteral("teamVergangen")); }))
                          r.rollen(QStringLiteral("teamAnsicht"), 1);
                  },
              .bereit =
                  [](Rundgang& r) {
                      return r.sichtbar(QStringLiteral("teamOffen")) && r.sichtbar(QStringLiteral("teamVergangen"));
                  },
              .weg = kontoSchliessen});
    s.append({.name = QStringLiteral("team-eingeladen"),
              .zustand = QStringLiteral("gesendet"),
              .hin =
                  [](Rundgang& r) {
                      if (!teamGeladen(r)) return;
                      // "Gesendet" stays while the demo's shorter answers come.
                      r.uhr().haltenAb(std::chrono::milliseconds(1000));
                      // The limit on the clock is set before this click, so it already applies to
                      // what the click starts. With 1000 ms, an answer due after 300 ms still
                      // arrives while a wait of 1500 ms is held.
                      r.tippen(QStringLiteral("teamEmail"), QStringLiteral("neu@example.de"));
                      r.klicken(QStringLiteral("teamEinladenKnopf"));
                  },
              .bereit =
                  [](Rundgang& r) {
                      auto* k = r.finden<Zustandsknopf>(QStringLiteral("teamEinladenKnopf"));
                      // Both halves are needed: the row carries the new address in its name, which
                      // shows that this invitation is in the list, and the button must stand at
                      // `fertig` at the same moment.
                      return r.sichtbar(QStringLiteral("teamEinladung_neu@example.de")) && k &&
                             k->zustand().fall() == Knopfzustand::Fall::fertig;
                  },
              .weg = kontoSchliessen});
    s.append({.name = QStringLiteral("team-einladen-sendet"),
              .zustand = QStringLiteral("sendet"),
              .hin =
                  [](Rundgang& r) {
                      if (!teamGeladen(r)) return;
                      r.tippen(QStringLiteral("teamEmail"), QStringLiteral("neu@example.de"));
                      // Held only now, after the page has loaded and the address is typed. Held
                      // earlier, the form would not come; held after the click, the answer could
                      // arrive before `bereit` sees the button running.
                      r.uhr().halten(true);
                      r.klicken(QStringLiteral("teamEinladenKnopf"));
                  },
              .bereit =
                  [](Rundgang& r) {
                      auto* k = r.finden<Zustandsknopf>(QStringLiteral("teamEinladenKnopf"));
                      return k && k->isVisible() && k->zustand().laeuft();
                  },
              .weg = kontoSchliessen});
    s.append({.name = QStringLiteral("team-einladung-zurueckgezogen"),
              .zustand = QStringLiteral("zurückgezogen"),
              .start = {.eigen = true},
              .hin =
                  [](Rundgang& r) {
                      // Two waits in a row: first for the form, then for a button that withdraws
                      // an invitation. The second is skipped if the first fails.
                      if (!teamGeladen(r) ||
                          !r.bisDahin([&r] { return r.sichtbar(QStringLiteral("teamZurueckziehen")); }))
                          return;
                      r.klicken(QStringLiteral("teamZurueckziehen"));
                  },
              .bereit =
                  [](Rundgang& r) {
                      QWidget* zeile = r.finden(QStringLiteral("teamEinladung_lea.sommer@example.de"));
                      auto* text = zeile ? zeile->findChild<QLabel*>(QStringLiteral("teamEinladungZeile")) : nullptr;
                      // The row's text decides, not its presence, so the check stays false until
                      // the withdrawal shows in it.
                      if (!text || !text->isVisible() || !text->text().contains(QStringLiteral("Zurückgezogen")))
                          return false;
                      // This check also acts: it scrolls to the end of the page, but only in the
                      // pass that reports ready.
                      r.rollen(QStringLiteral("teamAnsicht"), 1);
                      return true;
                  },
              .weg = kontoSchliessen});
    s.append({.name = QStringLiteral("team-einladung-abgelaufen"),
              .zustand = QStringLiteral("abgelaufen"),
              .start = {.eigen = true},
              .hin =
                  [](Rundgang& r) {
                      // Done before the page opens, so the page loads with the invitation already
                      // expired. The result of `teamGeladen` can be dropped because nothing
                      // follows it here; `bereit` decides.
                      r.app().einladungAbgelaufen();
                      teamGeladen(r);
                  },
              .bereit =
                  [](Rundgang& r) {
                      QWidget* zeile = r.finden(QStringLiteral("teamEinladung_paul.rieger@example.de"));
                      auto* text = zeile ? zeile->findChild<QLabel*>(QStringLiteral("teamEinladungZeile")) : nullptr;
                      if (!text || !text->isVisible() || !text->text().contains(QStringLiteral("Abgelaufen")))
                          return false;
                      // As with the withdrawn invitation, the scroll waits for the text, so the
                      // page is not moved while the row is still to come.
                      r.rollen(QStringLiteral("teamAnsicht"), 1);
                      return true;
                  },
              .weg = kontoSchliessen});
    s.append({.name = QStringLiteral("team-eingeladen-link"),
              .zustand = QStringLiteral("nicht gemailt"),
              .hin =
                  [](Rundgang& r) {
                      if (!teamGeladen(r)) return;
                      // Switched on before the click, since this invitation is the one that must
                      // go unmailed. `weg` switches it off again.
                      r.app().einladungenUngemailt(true);
                      r.tippen(QStringLiteral("teamEmail"), QStringLiteral("link@example.de"));
                      r.klicken(QStringLiteral("teamEinladenKnopf"));
                  },
              // Brought into view again at each check until the page stood still for five checks:
              // the block grows in after it is shown.
              .bereit =
                  [stand = std::make_shared<Stillstand>()](Rundgang& r) {
                      // `stand` is made once, when the list is built. Copies of this
                      // `std::function` share it through the pointer, so the count goes on from
                      // one check to the next whichever copy is called.
                      auto* flaeche = r.finden<QScrollArea>(QStringLiteral("teamAnsicht"));
                      if (!flaeche || !r.sichtbar(QStringLiteral("teamLinkBlock"))) return false;
                      // Scrolls just far enough to show the block with 40 pixels of room above or
                      // below. While the block grows, this moves the scroll bar, and its value is
                      // what `nach` compares.
                      flaeche->ensureWidgetVisible(r.finden(QStringLiteral("teamLinkBlock")), 0, 40);
                      return stand->nach(flaeche->verticalScrollBar()->value());
                  },
              .weg =
                  [](Rundgang& r) {
                      // Reset even if `hin` gave up early, so the setting does not carry over into
                      // later steps.
                      r.app().einladungenUngemailt(false);
                      kontoSchliessen(r);
                  }});
    s.append({.name = QStringLiteral("team-menue-anderes"),
              .zustand = QStringLiteral("offen"),
              .hin =
                  [](Rundgang& r) {
                      if (!teamGeladen(r)) return;
                      QWidget* zeile = r.finden(zweitesMitglied);
                      auto* knopf =
                          zeile ? zeile->findChild<QToolButton*>(QStringLiteral("teamMitgliedMenue")) : nullptr;
                      // Opens the menu at the button's lower left corner: for a button 32 pixels
                      // high, the point (0, 32) mapped to the screen. `popup` returns at once,
                      // whereas `exec` would block here until the menu closed, and `bereit` would
                      // not get its turn.
                      if (knopf && knopf->menu()) knopf->menu()->popup(knopf->mapToGlobal(QPoint(0, knopf->height())));
                  },
              .bereit =
                  [](Rundgang& r) {
                      QWidget* zeile = r.finden(zweitesMitglied);
                      auto* knopf =
                          zeile ? zeile->findChild<QToolButton*>(QStringLiteral("teamMitgliedMenue")) : nullptr;
                      // Asks the menu of this very button, so an open menu in another member's row
                      // does not count.
                      return knopf && knopf->menu() && knopf->menu()->isVisible();
                  },
              .jeGroesse = true,
              .weg =
                  [](Rundgang& r) {
                      // Popups are closed by the tour before `weg`; this one may sit in another size's step.
                      if (auto* m = r.finden<QMenu>(QStringLiteral("teamMitgliedMenueListe"))) m->hide();
                      kontoSchliessen(r);
                  }});

    // The member sheet: a picker open, the new department's field, saving, failed.
    s.append({.name = QStringLiteral("team-mitglied-rolle"),
              .zustand = QStringLiteral("Auswahl offen"),
              .hin =
                  [](Rundgang& r) {
                      if (!blattOeffnen(r)) return;
                      // The list is opened from code, so no mouse position is involved;
                      // `listeOffen` then confirms that it shows.
                      if (auto* box = r.finden<QComboBox>(QStringLiteral("mitgliedRolle"))) box->showPopup();
                  },
              .bereit = listeOffen(QStringLiteral("mitgliedRolle")),
              .jeGroesse = true,
              .weg = blattSchliessen});
    // Two steps that differ only in their name and combo box: `team-mitglied-abteilungen` opens
    // `mitgliedAbteilung`, `team-mitglied-vorgesetzt` opens `mitgliedVorgesetzt`. The lambda
    // copies `liste`, because the pairs end with the loop while the step lives on.
    for (const auto& [schritt, liste] :
         {std::pair{QStringLiteral("team-mitglied-abteilungen"), QStringLiteral("mitgliedAbteilung")},
          std::pair{QStringLiteral("team-mitglied-vorgesetzt"), QStringLiteral("mitgliedVorgesetzt")}})
        s.append({.name = schritt,
                  .zustand = QStringLiteral("Auswahl offen"),
                  .hin =
                      [liste = liste](Rundgang& r) {
                          if (!blattOeffnen(r)) return;
                          if (auto* box = r.finden<QComboBox>(liste)) box->showPopup();
                      },
                  .bereit = listeOffen(liste),
                  .jeGroesse = true,
                  .weg = blattSchliessen});
    s.append({.name = QStringLiteral("team-mitglied-neue-abteilung"),
              .zustand = QStringLiteral("neue Abteilung"),
              .hin =
                  [](Rundgang& r) {
                      if (!blattOeffnen(r)) return;
                      // The field for a new department is brought up by this switch, so `bereit`
                      // waits for the field and not for the switch.
                      if (auto* schalter = r.finden<QAbstractButton>(QStringLiteral("mitgliedNeueAbteilungSchalter")))
                          schalter->click();
                  },
              .bereit = da(QStringLiteral("mitgliedNeueAbteilung")),
              .weg = blattSchliessen});
    s.append({.name = QStringLiteral("team-mitglied-sichert"),
              .zustand = QStringLiteral("sichert"),
              .hin =
                  [](Rundgang& r) {
                      if (!blattOeffnen(r)) return;
                      r.tippen(QStringLiteral("mitgliedTitel"), QStringLiteral("Teamleitung Verkauf"));
                      // The sheet must be open and filled before the clock stops, and the clock
                      // must stop before the save starts, or the save could finish before it is
                      // seen. `blattSchliessen` lets the clock run again.
                      r.uhr().halten(true);
                      if (auto* k = r.finden<BlattSichern>(QStringLiteral("mitgliedSichern"))) k->knopf()->click();
                  },
              .bereit =
                  [](Rundgang& r) {
                      auto* k = r.finden<BlattSichern>(QStringLiteral("mitgliedSichern"));
                      // `arbeitet` tells that the save is still under way, which the held clock
                      // keeps true.
                      return k && k->arbeitet();
                  },
              .weg = blattSchliessen});
    s.append({.name = QStringLiteral("team-mitglied-fehler"),
              .zustand = QStringLiteral("Fehler"),
              .hin =
                  [](Rundgang& r) {
                      if (!blattOeffnen(r)) return;
                      r.tippen(QStringLiteral("mitgliedTitel"), QStringLiteral("Teamleitung Verkauf"));
                      // Set after the sheet is open and just before the save, and only for
                      // `mitgliedAendern`. The calls that load the page and the sheet go through
                      // as usual.
                      r.app().naechsterAufrufScheitert(QStringLiteral("mitgliedAendern"));
                      if (auto* k = r.finden<BlattSichern>(QStringLiteral("mitgliedSichern"))) k->knopf()->click();
                  },
              .bereit =
                  [](Rundgang& r) {
                      auto* l = r.finden<QLabel>(QStringLiteral("mitgliedMeldung"));
                      // Ready once the sheet's own message has text. The sheet is still open then,
                      // and `blattSchliessen` cancels it.
                      return l && l->isVisible() && !l->text().isEmpty();
                  },
              .weg = blattSchliessen});
    return s;
}
