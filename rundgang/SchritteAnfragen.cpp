// The inquiries area in the screen tour: loading, loaded, a failed reload keeping the rows, empty,
// failed, a state filter, the responsibility menu and its filter, one unread inquiry, a chosen
// inquiry (loaded, while the inquiries load, not found, its mail sheet, taken over, without a
// message, a failed change, its thread, its deletion question, its state list, taken over while
// working and refused, without an e-mail address), the list inside the contacts section, and a
// listing's appointments and inquiries cards.
#include "Rundgang.h"
#include "RundgangUhr.h"

#include "design/Zustandsknopf.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

#include <algorithm>
#include <memory>

namespace {

// Builds the tour's steps for the inquiries and for the cards on a listing's page that show them.
// The helpers ahead of the list bring the area, an inquiry's detail or the listing's page to a
// known state and wait for it; the steps use them in `hin` to get there and in `bereit` to check
// the result. Changes to the samples and armed failures come before the action that is to meet
// them, and the clock is halted only after loading. Some state outlives a single check: `imBlick`
// remembers the last position it saw, and two steps keep a `Stillstand` for the page's height.
const QString anfragen = QStringLiteral("anfragen");
const QString zeilen = QStringLiteral("anfrageZeilen");

// The area with the samples loaded: "2 neu eingegangen", two rows, "Frühere Anfragen", four rows.
bool anfragenZeigen(Rundgang& r) {
    // Switching the area starts the loading; the wait after it matters because rows, filters and
    // inquiries can only be used once they are there. Callers stop when the result is false.
    r.bereich(anfragen);
    // Headings are rows of the model too: 1 heading + 2 inquiries + 1 heading + 4 inquiries = 8.
    // Changing the samples changes this number, here and in `geladen`.
    return r.bisDahin([&r] { return r.sichtbar(zeilen) && r.zeilen(zeilen) == 8; });
}

// The same condition as in `anfragenZeigen`, but as a single look without waiting, so it can serve
// directly as a `bereit`. A filtered list does not meet it.
bool geladen(Rundgang& r) { return r.sichtbar(zeilen) && r.zeilen(zeilen) == 8; }

// Takes back both filters after a step. One left on would keep the list below 8 rows, and the next
// `anfragenZeigen` would wait in vain.
void allesZeigen(Rundgang& r) {
    if (r.sichtbar(QStringLiteral("filter-alle"))) r.klicken(QStringLiteral("filter-alle"));
    // Handled apart from the state filter, so either one is reset even if the other control is not
    // on screen.
    if (auto* k = r.finden<QToolButton>(QStringLiteral("zustaendigkeit")); k && k->isVisible())
        r.menueWaehlen(QStringLiteral("zustaendigkeit"), QStringLiteral("zustaendig-alle"));
}

bool menueOffen(Rundgang& r) {
    // A tool button may have no menu yet, so the menu is checked before its visibility is asked.
    auto* k = r.finden<QToolButton>(QStringLiteral("zustaendigkeit"));
    return k && k->menu() && k->menu()->isVisible();
}

// The chosen inquiry's detail with its thread loaded.
bool detailGeladen(Rundgang& r) {
    // The name alone is not enough, since the thread arrives separately: as long as its
    // placeholder bubbles show, the detail still counts as loading.
    return r.sichtbar(QStringLiteral("anfrageName")) && r.sichtbar(QStringLiteral("anfrageKorrespondenz")) &&
           !r.sichtbar(QStringLiteral("blasePlatzhalter"));
}

// A dialog that exists but is hidden counts as closed, so finding it is not sufficient.
bool blattOffen(Rundgang& r, const QString& name) {
    auto* d = r.finden<QDialog>(name);
    return d && d->isVisible();
}

void blattSchliessen(Rundgang& r, const QString& name) {
    // Ends the dialog with the rejected result directly, without needing one of its buttons. If
    // the sheet was never opened, nothing happens.
    if (auto* d = r.finden<QDialog>(name)) d->done(QDialog::Rejected);
}

// A new application for a step that changes the demo's inquiries, so that no later step sees the
// change (the switch names an operation the step never calls).
const Start frisch{.daten = {.scheitert = QStringLiteral("maklerLadenNie")}};

// The first title of the list ("Neu eingegangen", "2 neu eingegangen" …).
QString ersterTitel(Rundgang& r) {
    // An absent or empty list gives an empty string, which matches no heading, so callers can
    // compare without a check of their own.
    auto* v = r.finden<QAbstractItemView>(zeilen);
    return v && v->model()->rowCount() > 0 ? v->model()->index(0, 0).data().toString() : QString();
}

// Scrolls the inquiry's page until `name` stands wholly in view; true once it does and stood at
// the same place at the last look (the page lays out its sections after a change).
bool imBlick(Rundgang& r, const QString& name) {
    // Shared by every call, whatever `name` is. After a change of target the first look compares
    // with the previous target's place and so normally gives false, which costs one more check.
    static QRect zuletzt;
    auto* rolle = r.finden<QScrollArea>(QStringLiteral("anfrageRolle"));
    auto* ziel = r.finden(name);
    if (!rolle || !ziel || !ziel->isVisible()) return false;
    // In viewport coordinates, so scrolling changes the place just as a new layout does.
    const QRect ort(ziel->mapTo(rolle->viewport(), QPoint(0, 0)), ziel->size());
    const bool ruhig = ort == zuletzt;
    // Stored before the scrolling below. Example: a target at y 700 in a viewport 600 high is
    // scrolled at the first look; the second finds it in view but at a new place; the third sees
    // the same place again and gives true.
    zuletzt = ort;
    // The whole target has to fit, so this suits widgets smaller than the viewport in both
    // directions.
    if (!rolle->viewport()->rect().contains(ort)) {
        // The 120 pixels of vertical margin keep the target off the edge. The answer is false even
        // if this scroll succeeds, since its effect is judged at the next look.
        rolle->ensureWidgetVisible(ziel, 0, 120);
        return false;
    }
    return ruhig;
}

// The first listing's page scrolled to its appointments card.
bool zuDenKarten(Rundgang& r) {
    r.bereich(QStringLiteral("objekte"));
    // `first()` must not be called on an empty list, so the listings have to arrive before the
    // next line.
    if (!r.bisDahin([&r] { return !r.app().objekte().isEmpty(); })) return false;
    r.objekt(r.app().objekte().first());
    // The appointments' placeholder has to be gone as well: real rows differ in height from it and
    // would move the anchor after it was measured.
    if (!r.bisDahin([&r] {
            return r.sichtbar(QStringLiteral("objektTermine")) && !r.sichtbar(QStringLiteral("terminPlatzhalter"));
        }))
        return false;
    auto* rolle = r.finden<QScrollArea>(QStringLiteral("detailRolle"));
    auto* anker = r.finden<QWidget>(QStringLiteral("anker-termine"));
    if (!rolle || !anker) return false;
    // Gives the page its full size first, and the short rest lets the layout settle. Measured
    // earlier, the anchor's place could still be the old one.
    rolle->widget()->adjustSize();
    Rundgang::ruhen(50);
    // Measured against the page's content, not the viewport, so the result does not depend on how
    // far the page is scrolled at the moment.
    const QPoint oben = anker->mapTo(rolle->widget(), QPoint(0, 0));
    // Leaves 16 pixels above the card. The scroll bar limits the value itself: an anchor at 900
    // asks for 884, but with a maximum of 800 it stops at 800.
    rolle->verticalScrollBar()->setValue(oben.y() - 16);
    return true;
}

// Whether the detail shows the appointments card at its top: scrolled there again at each check
// until the page's height stood still for five checks, since the cards above it grow as their
// content arrives after the first scroll, and at each size.
bool amTerminAnker(Rundgang& r, Stillstand& hoehe) {
    auto* rolle = r.finden<QScrollArea>(QStringLiteral("detailRolle"));
    auto* anker = r.finden<QWidget>(QStringLiteral("anker-termine"));
    if (!rolle || !anker) return false;
    QScrollBar* leiste = rolle->verticalScrollBar();
    // Limited to the bar's range because the value is compared below. An anchor at 10 gives -6 and
    // becomes 0; 884 with a maximum of 800 becomes 800. Without the limit a card near the page's
    // end could never match.
    const int ziel = std::clamp(anker->mapTo(rolle->widget(), QPoint(0, 0)).y() - 16, 0, leiste->maximum());
    // `nach` stands first so that it sees the height at every check, even while the position is
    // still wrong. The other way round, `&&` would skip it and the count would miss checks.
    if (hoehe.nach(leiste->maximum()) && leiste->value() == ziel) return true;
    // Scrolling and reporting false go together: the new position is confirmed only by a later
    // check.
    leiste->setValue(ziel);
    return false;
}

}  // namespace

QList<Schritt> anfragenSchritte() {
    QList<Schritt> s;
    // The held start keeps the list in its loading state. Its 5 rows tell it from the loaded list
    // with 8.
    s.append({.name = QStringLiteral("anfragen-laedt"),
              .zustand = QStringLiteral("lädt"),
              .start = {.gehalten = true},
              .hin = [](Rundgang& r) { r.bereich(anfragen); },
              .bereit = [](Rundgang& r) { return r.sichtbar(zeilen) && r.zeilen(zeilen) == 5; }});
    s.append({.name = QStringLiteral("anfragen-leer"),
              .zustand = QStringLiteral("leer"),
              .start = {.daten = {.leer = true}},
              .hin = [](Rundgang& r) { r.bereich(anfragen); },
              .bereit =
                  [](Rundgang& r) {
                      // The label's text is compared as well, so an empty state with another title
                      // does not pass for this one.
                      auto* l = r.finden<QLabel>(QStringLiteral("leerTitel"));
                      return l && l->isVisible() && l->text() == QStringLiteral("Noch keine Anfragen");
                  }});
    // The failure is part of the start data because the first load begins on entering the area;
    // there is no later moment at which to arm it.
    s.append({.name = QStringLiteral("anfragen-fehler"),
              .zustand = QStringLiteral("Fehler"),
              .start = {.daten = {.scheitert = QStringLiteral("anfragenLaden")}},
              .hin = [](Rundgang& r) { r.bereich(anfragen); },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("fehlerKarte")); }});
    // The result of `anfragenZeigen` can be dropped here, since `bereit` checks the very same
    // condition.
    s.append({.name = QStringLiteral("anfragen-liste"),
              .zustand = QStringLiteral("geladen"),
              .hin = [](Rundgang& r) { anfragenZeigen(r); },
              .bereit = geladen});
    // "Aktualisieren" refused: the list keeps its rows and says nothing.
    s.append(
        {.name = QStringLiteral("anfragen-neuladen-fehler"),
         .zustand = QStringLiteral("Neuladen gescheitert"),
         .start = {.eigen = true},
         .hin =
             [](Rundgang& r) {
                 // The first load has to succeed before the failure is armed; otherwise it would
                 // be hit itself and there would be no rows to keep.
                 if (!anfragenZeigen(r)) return;
                 // After the refusal the list looks just as before, so `bereit` cannot rely on the
                 // screen alone: it asks the application whether the load failed and checks that
                 // the 8 rows are still there.
                 r.app().naechsterAufrufScheitert(QStringLiteral("anfragenLaden"));
                 if (auto* liste = r.finden(QStringLiteral("anfragenListe")))
                     if (auto* a = liste->findChild<QAction*>(QStringLiteral("aktualisieren"))) a->trigger();
             },
         .bereit = [](Rundgang& r) { return r.app().ladenGescheitert(QStringLiteral("anfragen")) && geladen(r); }});
    s.append({.name = QStringLiteral("anfragen-geschlossen"),
              .zustand = QStringLiteral("Geschlossen"),
              .hin =
                  [](Rundgang& r) {
                      // The filter is clicked only on the fully loaded list. `bereit` then waits
                      // for a single row, and `allesZeigen` brings the others back for the next
                      // step.
                      if (anfragenZeigen(r)) r.klicken(QStringLiteral("filter-erledigt"));
                  },
              .bereit = [](Rundgang& r) { return r.sichtbar(zeilen) && r.zeilen(zeilen) == 1; },
              .weg = allesZeigen});
    s.append({.name = QStringLiteral("anfragen-zustaendigkeit"),
              .zustand = QStringLiteral("offen"),
              .hin =
                  [](Rundgang& r) {
                      if (anfragenZeigen(r)) r.menueOeffnen(QStringLiteral("zustaendigkeit"));
                  },
              .bereit = menueOffen,
              .jeGroesse = true,
              .weg =
                  [](Rundgang& r) {
                      // Hides the menu without choosing an entry, so the responsibility filter
                      // stays as it was.
                      if (auto* k = r.finden<QToolButton>(QStringLiteral("zustaendigkeit")); k && k->menu())
                          k->menu()->hide();
                  }});
    s.append({.name = QStringLiteral("anfragen-nicht-zugeordnet"),
              .zustand = QStringLiteral("Nicht zugeordnet"),
              .hin =
                  [](Rundgang& r) {
                      // Narrows the list from 8 rows to 6, headings included; `bereit` counts
                      // these to know that the filter has taken hold.
                      if (anfragenZeigen(r))
                          r.menueWaehlen(QStringLiteral("zustaendigkeit"), QStringLiteral("zustaendig-niemand"));
                  },
              .bereit = [](Rundgang& r) { return r.sichtbar(zeilen) && r.zeilen(zeilen) == 6; },
              .weg = allesZeigen});
    // The closed inquiry has an agent: with "Nicht zugeordnet" the filter has no hits.
    s.append({.name = QStringLiteral("anfragen-filter-leer"),
              .zustand = QStringLiteral("keine Treffer"),
              .hin =
                  [](Rundgang& r) {
                      if (!anfragenZeigen(r)) return;
                      // Both filters work together: each alone still has hits, as the two steps
                      // before show, and only their combination leaves none.
                      r.menueWaehlen(QStringLiteral("zustaendigkeit"), QStringLiteral("zustaendig-niemand"));
                      r.klicken(QStringLiteral("filter-erledigt"));
                  },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("leerHinweis")); },
              .weg = allesZeigen});
    s.append({.name = QStringLiteral("anfragen-gewaehlt"),
              .zustand = QStringLiteral("gewählt"),
              .hin =
                  [](Rundgang& r) {
                      // 4 is a position in the list, not an inquiry's number: with headings at 0
                      // and 3, it is the first row below "Frühere Anfragen". `anfrageWaehlen`,
                      // used further on, takes the number instead.
                      if (anfragenZeigen(r)) r.zeileKlicken(zeilen, 4);
                  },
              .bereit = detailGeladen});
    // The agent's drop-down open in the detail: its list as wide as its names.
    s.append({.name = QStringLiteral("anfrage-zustaendig-liste"),
              .zustand = QStringLiteral("Zuständig offen"),
              .hin =
                  [](Rundgang& r) {
                      if (!anfragenZeigen(r)) return;
                      r.zeileKlicken(zeilen, 4);
                      // The drop-down belongs to the detail, so it is looked for only after the
                      // detail has loaded.
                      if (!r.bisDahin([&r] { return detailGeladen(r); })) return;
                      auto* wahl = r.finden<QComboBox>(QStringLiteral("zustaendigWahl"));
                      if (!wahl) return;
                      // Climbs from the drop-down to the nearest scroll area around it, so no
                      // object name is needed. If there is none, the loop ends at the top and the
                      // list is still opened.
                      for (QWidget* w = wahl->parentWidget(); w; w = w->parentWidget())
                          if (auto* rolle = qobject_cast<QScrollArea*>(w)) {
                              // Scrolled before opening, because the popup is placed by where the
                              // box stands at that moment.
                              rolle->ensureWidgetVisible(wahl, 0, 80);
                              break;
                          }
                      wahl->showPopup();
                  },
              .bereit =
                  [](Rundgang& r) {
                      auto* wahl = r.finden<QComboBox>(QStringLiteral("zustaendigWahl"));
                      // The popup's view is visible only while the list is open, which a check of
                      // the box itself would not tell.
                      return wahl && wahl->view() && wahl->view()->isVisible();
                  },
              .jeGroesse = true});
    // The state drop-down open on an inquiry that is still "Neu".
    s.append({.name = QStringLiteral("anfrage-stand-liste"),
              .zustand = QStringLiteral("Stand offen"),
              .hin =
                  [](Rundgang& r) {
                      if (!anfragenZeigen(r)) return;
                      // Chosen by its number, so the step does not depend on the inquiry's row.
                      r.app().anfrageWaehlen(4);
                      if (!r.bisDahin([&r] { return detailGeladen(r); })) return;
                      auto* wahl = r.finden<QComboBox>(QStringLiteral("standWahl"));
                      if (!wahl) return;
                      for (QWidget* w = wahl->parentWidget(); w; w = w->parentWidget())
                          if (auto* rolle = qobject_cast<QScrollArea*>(w)) {
                              rolle->ensureWidgetVisible(wahl, 0, 120);
                              break;
                          }
                      wahl->showPopup();
                  },
              .bereit =
                  [](Rundgang& r) {
                      auto* wahl = r.finden<QComboBox>(QStringLiteral("standWahl"));
                      // Besides the open list, the state must still be "Neu"; if an earlier step
                      // had changed this inquiry, the step would not count as ready.
                      return wahl && wahl->currentText() == QStringLiteral("Neu") && wahl->view() &&
                             wahl->view()->isVisible();
                  },
              .jeGroesse = true});
    s.append({.name = QStringLiteral("anfrage-detail-laedt"),
              .zustand = QStringLiteral("lädt"),
              .start = {.gehalten = true},
              .hin =
                  [](Rundgang& r) {
                      // Does not go through `anfragenZeigen`: while loading is held the 8 rows do
                      // not come, so the inquiry is chosen at once.
                      r.bereich(anfragen);
                      r.app().anfrageWaehlen(1);
                  },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("anfrageLaedt")); }});
    s.append({.name = QStringLiteral("anfrage-detail-fehlt"),
              .zustand = QStringLiteral("nicht gefunden"),
              .start = {.daten = {.scheitert = QStringLiteral("anfragenLaden")}},
              .hin =
                  [](Rundgang& r) {
                      // Here too there are no rows to wait for, since loading the inquiries fails;
                      // the chosen number then finds no inquiry.
                      r.bereich(anfragen);
                      r.app().anfrageWaehlen(1);
                  },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("anfrageFehlt")); }});
    s.append(
        {.name = QStringLiteral("anfrage-detail-uebernommen"),
         .zustand = QStringLiteral("übernommen"),
         .hin =
             [](Rundgang& r) {
                 // `besichtigungPlanen` is what `bereit` takes as the sign of an inquiry already
                 // taken over, in addition to the loaded detail.
                 if (anfragenZeigen(r)) r.app().anfrageWaehlen(5);
             },
         .bereit = [](Rundgang& r) { return detailGeladen(r) && r.sichtbar(QStringLiteral("besichtigungPlanen")); }});
    s.append({.name = QStringLiteral("anfrage-mail"),
              .zustand = QStringLiteral("Antworten"),
              .hin =
                  [](Rundgang& r) {
                      if (!anfragenZeigen(r)) return;
                      r.app().anfrageWaehlen(3);
                      // The reply tile is clicked only once the detail stands; if the wait fails,
                      // no sheet opens and `bereit` stays false.
                      if (r.bisDahin([&r] { return detailGeladen(r); })) r.klicken(QStringLiteral("kachelAntworten"));
                  },
              .bereit = [](Rundgang& r) { return blattOffen(r, QStringLiteral("mailBlatt")); },
              .weg = [](Rundgang& r) { blattSchliessen(r, QStringLiteral("mailBlatt")); }});
    // Inquiry 1 opened (and so read): one unread inquiry is left.
    s.append({.name = QStringLiteral("anfragen-eine-neu"),
              .zustand = QStringLiteral("eine neu"),
              .start = frisch,
              .hin =
                  [](Rundgang& r) {
                      if (anfragenZeigen(r)) r.app().anfrageWaehlen(1);
                  },
              .bereit =
                  [](Rundgang& r) {
                      // With one unread inquiry the heading loses its number: "2 neu eingegangen"
                      // becomes "Neu eingegangen". The row count stays at 8, since opening an
                      // inquiry does not remove it from the list.
                      return detailGeladen(r) && ersterTitel(r) == QStringLiteral("Neu eingegangen") &&
                             r.zeilen(zeilen) == 8;
                  }});
    s.append(
        {.name = QStringLiteral("anfrage-ohne-nachricht"),
         .zustand = QStringLiteral("ohne Nachricht"),
         .start = frisch,
         .hin =
             [](Rundgang& r) {
                 // The sample is altered before the list is shown, and the refresh below has the
                 // list read it again. Since the alteration would stay for later steps, this one
                 // starts with `frisch`.
                 r.app().anfrageOhneNachricht(4);
                 if (!anfragenZeigen(r)) return;
                 if (auto* liste = r.finden(QStringLiteral("anfragenListe")))
                     if (auto* a = liste->findChild<QAction*>(QStringLiteral("aktualisieren"))) a->trigger();
                 // Chosen without waiting for the refresh. `bereit` asks for the loaded detail
                 // first, so a message that is merely not there yet is not mistaken for a missing
                 // one.
                 r.app().anfrageWaehlen(4);
             },
         .bereit = [](Rundgang& r) { return detailGeladen(r) && !r.sichtbar(QStringLiteral("anfrageNachricht")); }});
    // A message far longer than a page: its first part, and "Weiterlesen" for the next, scrolled
    // into view at each size.
    s.append({.name = QStringLiteral("anfrage-lange-nachricht"),
              .zustand = QStringLiteral("lange Nachricht"),
              .start = frisch,
              .hin =
                  [](Rundgang& r) {
                      // The same order as in the step before: alter the sample, show the list,
                      // refresh, choose. The scrolling is left to `imBlick` in `bereit`, which
                      // repeats it when a new size moves the button.
                      r.app().anfrageLangeNachricht(4);
                      if (!anfragenZeigen(r)) return;
                      if (auto* liste = r.finden(QStringLiteral("anfragenListe")))
                          if (auto* a = liste->findChild<QAction*>(QStringLiteral("aktualisieren"))) a->trigger();
                      r.app().anfrageWaehlen(4);
                  },
              .bereit = [](Rundgang& r) { return detailGeladen(r) && imBlick(r, QStringLiteral("langerTextWeiter")); },
              .jeGroesse = true});
    // The state change refused once: the message line, scrolled into view at each size.
    s.append({.name = QStringLiteral("anfrage-aktion-fehler"),
              .zustand = QStringLiteral("Fehler"),
              .hin =
                  [](Rundgang& r) {
                      if (!anfragenZeigen(r)) return;
                      r.app().anfrageWaehlen(3);
                      if (!r.bisDahin([&r] { return detailGeladen(r); })) return;
                      auto* stand = r.finden<QComboBox>(QStringLiteral("standWahl"));
                      if (!stand) return;
                      // Armed after the detail has loaded and right before the change, so that the
                      // refusal meets this change of state.
                      r.app().naechsterAufrufScheitert(QStringLiteral("standSetzen"));
                      // Takes the next entry and wraps around at the end: with 4 entries, index 3
                      // gives (3 + 1) % 4 = 0. With two or more entries the target thus differs
                      // from the current state.
                      const int ziel = (stand->currentIndex() + 1) % stand->count();
                      stand->setCurrentIndex(ziel);
                      // Qt emits `activated` for a choice by the user, not for `setCurrentIndex`,
                      // so the signal is sent by hand to set off what a real choice would.
                      emit stand->activated(ziel);
                  },
              .bereit =
                  [](Rundgang& r) {
                      return r.sichtbar(QStringLiteral("anfrageMeldung")) &&
                             imBlick(r, QStringLiteral("anfrageMeldung"));
                  },
              .jeGroesse = true});
    s.append({.name = QStringLiteral("anfrage-korrespondenz"),
              .zustand = QStringLiteral("Korrespondenz, löschen"),
              .hin =
                  [](Rundgang& r) {
                      if (!anfragenZeigen(r)) return;
                      r.app().anfrageWaehlen(3);
                      // The page is scrolled only after the thread has loaded, as its arrival
                      // changes the page's height and would shift the view again.
                      if (r.bisDahin([&r] { return detailGeladen(r); })) r.rollen(QStringLiteral("anfrageRolle"), 1.0);
                  },
              .bereit = [](Rundgang& r) { return detailGeladen(r) && r.sichtbar(QStringLiteral("anfrageLoeschen")); }});
    s.append({.name = QStringLiteral("anfrage-loeschen-frage"),
              .zustand = QStringLiteral("Frage"),
              .hin =
                  [](Rundgang& r) {
                      if (!anfragenZeigen(r)) return;
                      r.app().anfrageWaehlen(3);
                      if (!r.bisDahin([&r] { return detailGeladen(r); })) return;
                      r.rollen(QStringLiteral("anfrageRolle"), 1.0);
                      // Only opens the question and leaves it unanswered, so the inquiry is not
                      // deleted and the step can do without a start of its own.
                      r.klicken(QStringLiteral("anfrageLoeschen"));
                  },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("anfrageLoeschenFrage")); }});
    // Taking the inquirer over as a contact: working on a held clock, and refused.
    const auto uebernehmen = [](bool halten) {
        // `halten` is captured by value, since the returned lambda is called long after this
        // function has ended.
        return [halten](Rundgang& r) {
            if (!anfragenZeigen(r)) return;
            r.app().anfrageWaehlen(4);
            // Waits for the button too, not just the detail: it is the one clicked below.
            if (!r.bisDahin([&r] { return detailGeladen(r) && r.sichtbar(QStringLiteral("uebernehmen")); })) return;
            // Halted after loading, which needs the running clock, and before the click, so that
            // the button stays in its working state.
            if (halten) r.uhr().halten(true);
            r.klicken(QStringLiteral("uebernehmen"));
        };
    };
    const auto uebernahmeZeigt = [](const QString& text) {
        // The text is copied into the lambda. A captured reference would point to the caller's
        // temporary string, which is gone by the time `bereit` runs.
        return [text](Rundgang& r) {
            auto* k = r.finden<Zustandsknopf>(QStringLiteral("uebernehmen"));
            // One check for both steps, told apart by the button's text. `imBlick` comes last, so
            // the page is scrolled only once the expected text shows.
            return k && k->isVisible() && k->sichtbarerText() == text && imBlick(r, QStringLiteral("uebernehmen"));
        };
    };
    s.append({.name = QStringLiteral("anfrage-wird-uebernommen"),
              .zustand = QStringLiteral("übernimmt"),
              .start = {.eigen = true},
              .hin = uebernehmen(true),
              .bereit = uebernahmeZeigt(QStringLiteral("Wird übernommen"))});
    // The refusal lies in the start data, so the clock can run on and the button reaches its
    // failed state by itself.
    s.append({.name = QStringLiteral("anfrage-nicht-uebernommen"),
              .zustand = QStringLiteral("Fehler"),
              .start = {.daten = {.scheitert = QStringLiteral("alsKontaktUebernehmen")}},
              .hin = uebernehmen(false),
              .bereit = uebernahmeZeigt(QStringLiteral("Nicht übernommen"))});
    // An inquiry without an e-mail address: no way to answer by mail.
    s.append({.name = QStringLiteral("anfrage-ohne-email"),
              .zustand = QStringLiteral("ohne E-Mail"),
              .start = frisch,
              .hin =
                  [](Rundgang& r) {
                      // Altered first and refreshed afterwards, as for the inquiry without a
                      // message, and with `frisch` for the same reason.
                      r.app().anfrageOhneEmail(4);
                      if (!anfragenZeigen(r)) return;
                      if (auto* liste = r.finden(QStringLiteral("anfragenListe")))
                          if (auto* a = liste->findChild<QAction*>(QStringLiteral("aktualisieren"))) a->trigger();
                      r.app().anfrageWaehlen(4);
                  },
              .bereit =
                  [](Rundgang& r) {
                      auto* antworten = r.finden<QWidget>(QStringLiteral("kachelAntworten"));
                      // The tile stays in place but is disabled; both are checked, so a hidden
                      // tile would not pass.
                      return detailGeladen(r) && antworten && antworten->isVisible() && !antworten->isEnabled();
                  }});
    s.append({.name = QStringLiteral("objekt-termine-anfragen"),
              .zustand = QStringLiteral("Karten"),
              .hin = [](Rundgang& r) { zuDenKarten(r); },
              .bereit =
                  [hoehe = std::make_shared<Stillstand>()](Rundgang& r) {
                      // The visible cards are checked first and `amTerminAnker` last, so the
                      // page's height is followed only once the content to be shown is there.
                      return r.sichtbar(QStringLiteral("objektAnfragen")) &&
                             !r.sichtbar(QStringLiteral("terminPlatzhalter")) &&
                             r.sichtbar(QStringLiteral("anfragenZeilen")) && amTerminAnker(r, *hoehe);
                  },
              .jeGroesse = true});
    // Has a `Stillstand` of its own, so it does not inherit the quiet checks counted by the step
    // before. The result of `zuDenKarten` may be dropped, because `amTerminAnker` scrolls again by
    // itself.
    s.append(
        {.name = QStringLiteral("objekt-termine-fehler"),
         .zustand = QStringLiteral("Fehler"),
         .start = {.daten = {.scheitert = QStringLiteral("termineZumObjekt")}},
         .hin = [](Rundgang& r) { zuDenKarten(r); },
         .bereit = [hoehe = std::make_shared<Stillstand>()](
                       Rundgang& r) { return r.sichtbar(QStringLiteral("termineFehler")) && amTerminAnker(r, *hoehe); },
         .jeGroesse = true});
    s.append({.name = QStringLiteral("objekt-anfrage-blatt"),
              .zustand = QStringLiteral("Anfrage"),
              .hin =
                  [](Rundgang& r) {
                      if (!zuDenKarten(r)) return;
                      // The inquiries' card loads apart from the appointments, for which
                      // `zuDenKarten` has waited. This wait also makes sure that the box looked up
                      // next exists.
                      if (!r.bisDahin([&r] { return r.sichtbar(QStringLiteral("anfragenZeilen")); })) return;
                      auto* kasten = r.finden<QWidget>(QStringLiteral("anfragenZeilen"));
                      // Looks at direct children only and takes the first whose name begins with
                      // `anfrage_`, so the step does not depend on a particular inquiry.
                      for (QObject* kind : kasten->children())
                          if (kind->objectName().startsWith(QStringLiteral("anfrage_"))) {
                              // The row is a painted widget rather than a button: its choice.
                              QMetaObject::invokeMethod(kind, "gewaehlt");
                              // One row is enough; going on would choose the next inquiry as well.
                              break;
                          }
                  },
              .bereit = [](Rundgang& r) { return blattOffen(r, QStringLiteral("anfrageBlatt")) && detailGeladen(r); },
              .weg = [](Rundgang& r) { blattSchliessen(r, QStringLiteral("anfrageBlatt")); }});
    s.append({.name = QStringLiteral("anfragen-kontaktbereich"),
              .zustand = QStringLiteral("eingebettet"),
              .hin =
                  [](Rundgang& r) {
                      // The contacts area is opened first, and the inquiries are then shown inside
                      // it. `weg` closes them again, so that the area is left without the embedded
                      // list.
                      r.bereich(QStringLiteral("kontakte"));
                      r.app().anfragenImKontaktbereich(std::nullopt);
                  },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("anfragenEingebettet")); },
              .weg = [](Rundgang& r) { r.app().anfragenSchliessen(); }});
    return s;
}
