// The shared links sheet in the screen tour: the sample links, the password shown and in edit, a
// link switched off, one expired and one locked, the delete question, loading and a failed load, a
// listing without links, the new link form (public with its hint, private) and result, the QR
// code; the owner report card before and after a report was made.
#include "Rundgang.h"
#include "RundgangUhr.h"

#include "bereiche/objektlinks/EinblickKarteModell.h"
#include "design/Zustandsknopf.h"
#include "modell/Dialoge.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QPointer>
#include <QScrollArea>

namespace {

// The sheet of the listing at `stelle`; `halten`: the clock stops before the sheet opens, so
// its load stays open.
void blattOeffnen(Rundgang& r, bool halten = false, int stelle = 0) {
    // A wait that runs out ends the function with the sheet still closed and nothing reported.
    // Callers therefore wait again for the widget they need, and the step's `bereit` stays false
    // when it never comes.
    r.bereich(QStringLiteral("objekte"));
    if (!r.bisDahin([&r] { return r.zeilen(QStringLiteral("zeilen")) > 0; })) return;
    const QList<QUuid> ids = r.app().objekte();
    // `stelle` counts from zero: with two listings, 1 passes and 2 returns here, which keeps
    // `ids[stelle]` in range.
    if (ids.size() <= stelle) return;
    r.objekt(ids[stelle]);
    if (!r.bisDahin([&r] { return r.sichtbar(QStringLiteral("linkTeilen")); })) return;
    // Stopped after the page has come up, so that the waits above still run on a moving clock.
    // `schliessen` lets it go again.
    if (halten) r.uhr().halten(true);
    r.klicken(QStringLiteral("linkTeilen"));
    // This button shows that the sheet stands, not that its links are loaded: in the loading step
    // it is there while the load is still open. Steps that press something on a link wait for
    // `listeDa` as well.
    r.bisDahin([&r] { return r.sichtbar(QStringLiteral("linksFertig")); });
}

// Shared way back for the sheet steps. It clicks just what is visible, so it works from whichever
// state a step reached, even when `hin` gave up early.
void schliessen(Rundgang& r) {
    // From the inside out: the QR code and the new link's form or result stand over the links
    // sheet, so they have to go before its own button is pressed.
    for (const QString& k :
         {QStringLiteral("qrFertig"), QStringLiteral("neuerLinkSchliessen"), QStringLiteral("neuerLinkFertig")})
        if (r.sichtbar(k)) r.klicken(k);
    if (r.sichtbar(QStringLiteral("linksFertig"))) r.klicken(QStringLiteral("linksFertig"));
    // Without a condition, as the step may or may not have held the clock; left held, it would
    // stall the loads of the steps that follow.
    r.uhr().halten(false);
}

void einblickZeigen(Rundgang& r) {
    r.bereich(QStringLiteral("objekte"));
    if (!r.bisDahin([&r] { return r.zeilen(QStringLiteral("zeilen")) > 0; })) return;
    // `first()` needs a list that is not empty, hence the wait for rows before it.
    r.objekt(r.app().objekte().first());
    // Asks whether the button exists, not whether it is in view, since it can lie further down the
    // page. Scrolling to the end then brings up the lower part.
    if (r.bisDahin([&r] { return r.finden(QStringLiteral("einblickErstellen")) != nullptr; }))
        r.rollen(QStringLiteral("detailRolle"), 1.0);
}

// False while the sheet loads and also for a listing without links, because at least one link's
// switch must be visible. A wait on this alone would run out on an emptied listing.
bool listeDa(Rundgang& r) { return r.sichtbar(QStringLiteral("linksListe")) && r.sichtbar(QStringLiteral("linkAn")); }

// The second listing's sheet with its links deleted one by one (the demo keeps them deleted).
void alleLoeschen(Rundgang& r) {
    // Works on the second listing, so the links of the first, which most other steps open, stay as
    // they are.
    blattOeffnen(r, false, 1);
    // Either outcome ends the wait: when the links were deleted in an earlier run, the empty
    // notice shows at once and the loop below has nothing to do.
    if (!r.bisDahin([&r] { return listeDa(r) || r.sichtbar(QStringLiteral("linksLeer")); })) return;
    // One link goes per pass, and the button is looked up afresh each time: with two links the
    // body runs twice and the third check finds no button.
    while (r.sichtbar(QStringLiteral("linkLoeschen"))) {
        auto* knopf = r.finden<QAbstractButton>(QStringLiteral("linkLoeschen"));
        // `click()` does nothing on a disabled button, so without this wait the pass would delete
        // nothing and then wait in vain for the card to go.
        if (!knopf || !r.bisDahin([knopf] { return knopf->isEnabled(); })) return;
        // Becomes null when the button is destroyed along with its card, so the wait below can ask
        // about it without touching freed memory.
        const QPointer<QAbstractButton> weg(knopf);
        // Set before the click, so that the answer is already there when the click raises the
        // question.
        Dialoge::Vorgabe::antwort(QStringLiteral("loeschen"));
        knopf->click();
        // The next pass must not find this same button again. If it stays visible, the function
        // returns, which also keeps the loop from running forever when a deletion does not go
        // through.
        if (!r.bisDahin([weg] { return weg.isNull() || !weg->isVisible(); })) return;
    }
}

// The card of the listing's link of kind `art` ("lock.fill" private, "globe" public).
QWidget* karteMit(Rundgang& r, const QString& symbol) {
    // Finds the card through its kind icon: the icon's direct parent is taken as the card, so an
    // extra container around the icon would make the callers' searches inside it fail. Null when
    // there is no list or no visible icon of that kind.
    auto* liste = r.finden(QStringLiteral("linksListe"));
    if (!liste) return nullptr;
    for (QWidget* w : liste->findChildren<QWidget*>(QStringLiteral("linkArt")))
        if (w->isVisible() && w->property("symbol").toString() == symbol) return w->parentWidget();
    return nullptr;
}

// The third listing's sheet, its public link expired and its private one locked and switched off.
void ausUndAbgelaufen(Rundgang& r) {
    r.bereich(QStringLiteral("objekte"));
    if (!r.bisDahin([&r] { return r.zeilen(QStringLiteral("zeilen")) > 0; })) return;
    const QList<QUuid> ids = r.app().objekte();
    // Three are needed because the third listing has index 2, the same place that is handed to
    // `blattOeffnen` below.
    if (ids.size() < 3) return;
    // Changed before the sheet opens, so that the sheet loads the links in their new state.
    r.app().linksAbgelaufenUndGesperrt(ids[2]);
    blattOeffnen(r, false, 2);
    // The wait also asks for the private card, which is why the next line may use `karteMit`
    // without a null check.
    if (!r.bisDahin([&r] { return listeDa(r) && karteMit(r, QStringLiteral("lock.fill")); })) return;
    auto* an = karteMit(r, QStringLiteral("lock.fill"))->findChild<QAbstractButton*>(QStringLiteral("linkAn"));
    // The click toggles. Several steps come through here, and a link that is already off would be
    // switched on again without the check.
    if (an && an->isChecked()) an->click();
}

// Holds once the switch is off and usable again and the lock's line is visible. A missing card
// gives false, so it can serve both as a `bereit` and as a wait while the sheet is still building.
bool privatAus(Rundgang& r) {
    QWidget* k = karteMit(r, QStringLiteral("lock.fill"));
    auto* an = k ? k->findChild<QAbstractButton*>(QStringLiteral("linkAn")) : nullptr;
    return an && !an->isChecked() && an->isEnabled() && r.sichtbar(QStringLiteral("linkSperre"));
}

}  // namespace

// In each step `hin` leads to the state, `bereit` tells whether it is reached and `weg`, where
// given, clears up. Designated initialisers must follow the order in which `Schritt` declares its
// members; those left out keep their defaults.
QList<Schritt> objektLinkSchritte() {
    QList<Schritt> s;
    s.append({.name = QStringLiteral("links-liste"),
              .zustand = QStringLiteral("geladen"),
              .hin = [](Rundgang& r) { blattOeffnen(r); },
              .bereit = listeDa,
              .weg = schliessen});
    s.append({.name = QStringLiteral("links-passwort"),
              .zustand = QStringLiteral("Passwort gezeigt"),
              .hin =
                  [](Rundgang& r) {
                      blattOeffnen(r);
                      // The sheet opens before its links are there, so a click right after
                      // `blattOeffnen` could come too early.
                      if (r.bisDahin([&r] { return listeDa(r); })) r.klicken(QStringLiteral("linkAnsehen"));
                  },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("linkAnsehen")) && listeDa(r); },
              .weg = schliessen});
    s.append({.name = QStringLiteral("links-passwort-aendern"),
              .zustand = QStringLiteral("neues Passwort"),
              .hin =
                  [](Rundgang& r) {
                      blattOeffnen(r);
                      if (!r.bisDahin([&r] { return listeDa(r); })) return;
                      r.klicken(QStringLiteral("linkAendern"));
                      // The new password is typed but never saved: no step presses
                      // `linkSpeichern`, so closing the sheet ends the edit.
                      r.tippen(QStringLiteral("linkNeuePin"), QStringLiteral("sommer26"));
                  },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("linkSpeichern")); },
              .weg = schliessen});
    s.append({.name = QStringLiteral("links-aus-abgelaufen"),
              .zustand = QStringLiteral("aus, gesperrt und abgelaufen"),
              .hin = ausUndAbgelaufen,
              .bereit = privatAus,
              .weg = schliessen});
    s.append({.name = QStringLiteral("links-loeschen-frage"),
              .zustand = QStringLiteral("Löschen bestätigen"),
              .hin =
                  [](Rundgang& r) {
                      blattOeffnen(r);
                      // Unlike in `alleLoeschen`, no answer is preset, so the question stays open
                      // for the picture.
                      if (r.bisDahin([&r] { return listeDa(r); })) r.klicken(QStringLiteral("linkLoeschen"));
                  },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("linkLoeschenFrage")); },
              .weg =
                  [](Rundgang& r) {
                      // The question is cancelled first, as it stands over the sheet; this also
                      // keeps the link. The check covers a run in which the question never came
                      // up.
                      if (r.sichtbar(QStringLiteral("linkLoeschenFrage"))) r.klicken(QStringLiteral("abbrechen"));
                      schliessen(r);
                  }});
    s.append({.name = QStringLiteral("links-laedt"),
              .zustand = QStringLiteral("lädt"),
              .hin = [](Rundgang& r) { blattOeffnen(r, true); },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("linksLaedt")); },
              .weg = schliessen});
    // `scheitert` names the load that is to fail. `hin` does not wait for `listeDa`, which cannot
    // come true without links; `bereit` looks for the retry button instead.
    s.append({.name = QStringLiteral("links-fehler"),
              .zustand = QStringLiteral("Fehler"),
              .start = {.daten = {.scheitert = QStringLiteral("linksLaden")}},
              .hin = [](Rundgang& r) { blattOeffnen(r); },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("linksErneut")); },
              .weg = schliessen});
    s.append({.name = QStringLiteral("links-leer"),
              .zustand = QStringLiteral("leer"),
              .hin = alleLoeschen,
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("linksLeer")); },
              .weg = schliessen});
    s.append({.name = QStringLiteral("links-neu"),
              .zustand = QStringLiteral("offen"),
              .hin =
                  [](Rundgang& r) {
                      blattOeffnen(r);
                      if (!r.bisDahin([&r] { return listeDa(r); })) return;
                      r.klicken(QStringLiteral("linksNeu"));
                      if (r.bisDahin([&r] { return r.sichtbar(QStringLiteral("neuerLinkPrivat")); })) {
                          // The form opens on the public kind, as the step for public links shows
                          // without choosing it, so private has to be picked here.
                          r.klicken(QStringLiteral("neuerLinkPrivat"));
                          r.tippen(QStringLiteral("neuerLinkName"), QStringLiteral("Familie Huber"));
                          r.tippen(QStringLiteral("neuerLinkPin"), QStringLiteral("12345"));
                      }
                  },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("neuerLinkPinFuss")); },
              .weg = schliessen});
    // The expiry switched on and its calendar open below the date field.
    s.append({.name = QStringLiteral("links-neu-ablauf-kalender"),
              .zustand = QStringLiteral("Kalender offen"),
              .hin =
                  [](Rundgang& r) {
                      blattOeffnen(r);
                      if (!r.bisDahin([&r] { return listeDa(r); })) return;
                      r.klicken(QStringLiteral("linksNeu"));
                      if (!r.bisDahin([&r] { return r.sichtbar(QStringLiteral("neuerLinkMitAblauf")); })) return;
                      // Clicked just when it is off: a click on a switch that is already on would
                      // turn the expiry off and take the date away.
                      if (auto* k = r.finden<QAbstractButton>(QStringLiteral("neuerLinkMitAblauf"));
                          k && !k->isChecked())
                          k->click();
                      // Its sheet scrolled so the field stands in view with room for the calendar.
                      QWidget* feld = r.finden(QStringLiteral("neuerLinkAblauf"));
                      // Climbs from the field to the nearest scroll area around it and stops
                      // there, leaving outer ones alone. If the field is missing, the loop does
                      // not run at all.
                      for (QWidget* w = feld; w; w = w->parentWidget())
                          if (auto* rolle = qobject_cast<QScrollArea*>(w)) {
                              rolle->ensureWidgetVisible(feld, 0, 40);
                              break;
                          }
                      // Opened last, when scrolling has given the field its final place, because
                      // the calendar is placed by the field.
                      r.kalenderOeffnen(QStringLiteral("neuerLinkAblauf"));
                  },
              .bereit =
                  [](Rundgang& r) {
                      // The calendar is a top-level window of its own and not a child of the
                      // sheet, so it is sought among the application's windows. The test accepts
                      // any visible popup; the field's visibility ties it to this form.
                      if (!r.sichtbar(QStringLiteral("neuerLinkAblauf"))) return false;
                      for (QWidget* w : QApplication::topLevelWidgets())
                          if (w->isVisible() && w->windowType() == Qt::Popup) return true;
                      return false;
                  },
              .jeGroesse = true,
              .weg =
                  [](Rundgang& r) {
                      // An open popup takes the mouse input, so it is closed before `schliessen`
                      // clicks the buttons beneath it.
                      for (QWidget* w : QApplication::topLevelWidgets())
                          if (w->isVisible() && w->windowType() == Qt::Popup) w->close();
                      schliessen(r);
                  }});
    s.append({.name = QStringLiteral("links-neu-oeffentlich"),
              .zustand = QStringLiteral("öffentlich mit Hinweis"),
              .hin =
                  [](Rundgang& r) {
                      blattOeffnen(r);
                      if (r.bisDahin([&r] { return listeDa(r); })) r.klicken(QStringLiteral("linksNeu"));
                  },
              .bereit =
                  [](Rundgang& r) {
                      // `hin` does not choose a kind, so this also checks that public is the one
                      // preselected.
                      auto* o = r.finden<QAbstractButton>(QStringLiteral("neuerLinkOeffentlich"));
                      return o && o->isChecked() && r.sichtbar(QStringLiteral("neuerLinkHinweis"));
                  },
              .weg = schliessen});
    s.append({.name = QStringLiteral("links-neu-fertig"),
              .zustand = QStringLiteral("fertig"),
              .hin =
                  [](Rundgang& r) {
                      blattOeffnen(r);
                      if (!r.bisDahin([&r] { return listeDa(r); })) return;
                      r.klicken(QStringLiteral("linksNeu"));
                      if (r.bisDahin([&r] { return r.sichtbar(QStringLiteral("neuerLinkPrivat")); })) {
                          r.klicken(QStringLiteral("neuerLinkPrivat"));
                          r.klicken(QStringLiteral("neuerLinkVorschlag"));
                          // This creates a real link in the demo's first listing. The result's QR
                          // code, awaited in `bereit`, shows that it went through.
                          r.klicken(QStringLiteral("neuerLinkErstellen"));
                      }
                  },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("neuerLinkQR")); },
              .weg = schliessen});
    s.append({.name = QStringLiteral("links-qr"),
              .zustand = QStringLiteral("offen"),
              .hin =
                  [](Rundgang& r) {
                      blattOeffnen(r);
                      if (r.bisDahin([&r] { return listeDa(r); })) r.klicken(QStringLiteral("linkQR"));
                  },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("qrBild")); },
              .weg = schliessen});
    // The QR code of a switched-off link and of an expired one: the sheet says the link is off.
    for (const auto& [name, symbolName] : {std::pair{QStringLiteral("links-qr-aus"), QStringLiteral("lock.fill")},
                                           std::pair{QStringLiteral("links-qr-abgelaufen"), QStringLiteral("globe")}}) {
        // Copied: a lambda does not capture a structured binding in every compiler.
        const QString symbol = symbolName;
        // The step outlives this pass of the loop, so its lambda holds `symbol` by value; a
        // reference would dangle by the time `hin` runs.
        s.append({.name = name,
                  .zustand = QStringLiteral("Link aus"),
                  .hin =
                      [symbol](Rundgang& r) {
                          ausUndAbgelaufen(r);
                          // Waited for in both cases, although the public link is off through its
                          // expiry: the sheet should have settled after the switch before the QR
                          // code is opened.
                          if (!r.bisDahin([&r] { return privatAus(r); })) return;
                          // Every card can carry a button of this name, so it is looked up inside
                          // the chosen card; a search by name alone could open the other link's
                          // code.
                          if (QWidget* karte = karteMit(r, symbol))
                              if (auto* qr = karte->findChild<QAbstractButton*>(QStringLiteral("linkQR"))) qr->click();
                      },
                  .bereit =
                      [](Rundgang& r) {
                          // The image alone would not do, since it is also there for a link that
                          // is on; the notice tells the two states apart.
                          return r.sichtbar(QStringLiteral("qrBild")) && r.sichtbar(QStringLiteral("qrAus"));
                      },
                  .weg = schliessen});
    }
    s.append({.name = QStringLiteral("eigentuemer-karte"),
              .zustand = QStringLiteral("geladen"),
              .hin = einblickZeigen,
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("einblickErstellen")); },
              .jeGroesse = true});
    s.append({.name = QStringLiteral("eigentuemer-erstellt"),
              .zustand = QStringLiteral("fertig"),
              .hin =
                  [](Rundgang& r) {
                      einblickZeigen(r);
                      // At the second size the report made at the first is still shown.
                      if (!r.sichtbar(QStringLiteral("einblickLink")) &&
                          r.sichtbar(QStringLiteral("einblickErstellen")))
                          r.klicken(QStringLiteral("einblickErstellen"));
                  },
              // The page is longer at 960 wide: the link and its buttons are brought into view
              // once it is there.
              .bereit =
                  [](Rundgang& r) {
                      // Besides asking, this check scrolls, so calling it again after a change of
                      // size brings the link back into view.
                      auto* flaeche = r.finden<QScrollArea>(QStringLiteral("detailRolle"));
                      QWidget* link = r.finden(QStringLiteral("einblickLink"));
                      if (!flaeche || !link || !r.sichtbar(QStringLiteral("einblickLink"))) return false;
                      flaeche->ensureWidgetVisible(link, 0, 48);
                      // The link's rectangle in the viewport's coordinates, which must lie inside
                      // it completely. In a viewport 600 high, a link 40 high at y 580 ends at 620
                      // and fails; at y 500 it passes.
                      const QRect imBild(link->mapTo(flaeche->viewport(), QPoint(0, 0)), link->size());
                      return flaeche->viewport()->rect().contains(imBild);
                  },
              .jeGroesse = true});
    // A recipient typed: the buttons that create and send, and the one that only creates.
    s.append({.name = QStringLiteral("eigentuemer-empfaenger"),
              .zustand = QStringLiteral("mit Empfänger"),
              .hin =
                  [](Rundgang& r) {
                      einblickZeigen(r);
                      if (!r.bisDahin([&r] { return r.sichtbar(QStringLiteral("einblickEmpfaenger")); })) return;
                      r.tippen(QStringLiteral("einblickEmpfaenger"), QStringLiteral("eigentuemer@beispiel.de"));
                      if (auto* flaeche = r.finden<QScrollArea>(QStringLiteral("detailRolle")))
                          if (QWidget* senden = r.finden(QStringLiteral("einblickSenden")))
                              flaeche->ensureWidgetVisible(senden, 0, 48);
                  },
              .bereit =
                  [](Rundgang& r) {
                      // Both buttons are asked for, as they belong to the state with a recipient;
                      // the steps around this one look for `einblickErstellen` instead.
                      return r.sichtbar(QStringLiteral("einblickSenden")) &&
                             r.sichtbar(QStringLiteral("einblickNurErstellen"));
                  },
              .weg =
                  [](Rundgang& r) {
                      // The field is emptied so that the next steps find the card without a
                      // recipient. The key press counts as user input, which makes `QLineEdit`
                      // emit `textEdited`; setting the text in code would not.
                      if (auto* feld = r.finden<QLineEdit>(QStringLiteral("einblickEmpfaenger"))) {
                          feld->selectAll();
                          QTest::keyClick(feld, Qt::Key_Backspace);
                      }
                  }});
    // The create button while it works and once it is done (the reset after it held).
    for (const auto& [name, textName] :
         {std::pair{QStringLiteral("eigentuemer-wird-erstellt"), QStringLiteral("Wird erstellt")},
          std::pair{QStringLiteral("eigentuemer-knopf-erstellt"), QStringLiteral("Bericht erstellt")}}) {
        const QString text = textName;
        // `text` serves twice: as the state's name and as the wording the button must show in
        // `bereit`. Changing it therefore changes what the step waits for.
        s.append({.name = name,
                  .zustand = text,
                  .hin =
                      [text](Rundgang& r) {
                          einblickZeigen(r);
                          if (!r.bisDahin([&r] { return r.sichtbar(QStringLiteral("einblickErstellen")); })) return;
                          // The clock is set after the page has loaded and before the click.
                          // Stopped entirely, it keeps the creation running; in the other case
                          // just the button's reset is held, so the creation still finishes. `weg`
                          // releases both.
                          if (text == u"Wird erstellt")
                              r.uhr().halten(true);
                          else
                              r.uhr().haltenAb(EinblickKarteModell::ruecksetzen);
                          r.klicken(QStringLiteral("einblickErstellen"));
                      },
                  .bereit =
                      [text](Rundgang& r) {
                          // Compares the text the button shows at the moment, ignoring case, so
                          // "WIRD ERSTELLT" matches as well. The button is scrolled into view
                          // after the text fits, until then the step is not ready.
                          auto* k = r.finden<Zustandsknopf>(QStringLiteral("einblickErstellen"));
                          auto* flaeche = r.finden<QScrollArea>(QStringLiteral("detailRolle"));
                          if (!k || !flaeche || k->sichtbarerText().compare(text, Qt::CaseInsensitive) != 0)
                              return false;
                          flaeche->ensureWidgetVisible(k, 0, 48);
                          return true;
                      },
                  .jeGroesse = true,
                  .weg = [](Rundgang& r) { r.uhr().halten(false); }});
    }
    return s;
}
