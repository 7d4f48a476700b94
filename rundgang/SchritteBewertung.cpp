// The quick valuation in the screen tour: the pill in a listing's header, the sheet opened on a
// saved valuation and its PDF preview, the form with the listing's kept input, the running
// steps, a failed run, a plot of land, and the further details and comparables opened; the
// sheet from the overview (its listing choice loading, the start button off, a listing chosen
// with its decimals, its result), decimals typed, the exposé switch on, a result in a fallback
// mode, and the pill without a valuation and before the listing has loaded; steps of the run
// done, the PDF on its way and failed, the inputs the valuation lacks, and the agent's own
// comparables.
#include "Rundgang.h"
#include "RundgangUhr.h"

#include "bereiche/bewertung/BewertungBlattModell.h"
#include "design/Zustandsknopf.h"

#include <QAbstractButton>
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>

#include <memory>

namespace {

// The detail page of the listing at `stelle` of the store, its pill on screen.
bool mitPille(Rundgang& r, int stelle) {
    // Goes to the listings with none chosen before opening one, so that a detail page left from an
    // earlier step is not taken for the new one. The ids are read after rows have appeared, when
    // the store has something to offer.
    r.bereich(QStringLiteral("objekte"));
    r.objekt(std::nullopt);
    if (!r.bisDahin([&r] { return r.zeilen(QStringLiteral("zeilen")) > 0; })) return false;
    const QList<QUuid> ids = r.app().objekte();
    // The position counts from zero, so stelle 1 needs at least two listings: with one, 1 <= 1
    // ends here. Negative positions are not checked; the callers pass 0 and 1.
    if (ids.size() <= stelle) return false;
    r.objekt(ids[stelle]);
    // The pill arrives with the listing's own load, so it also tells that the page is filled. For
    // that reason this helper cannot serve a step that wants the header before loading.
    if (!r.bisDahin([&r] { return r.sichtbar(QStringLiteral("bewertungPille")); })) return false;
    // Scrolls just far enough to show the pill with 24 pixels of space above or below. Without the
    // scroll area the pill still counts as found.
    if (auto* rolle = r.finden<QScrollArea>(QStringLiteral("detailRolle")))
        rolle->ensureWidgetVisible(r.finden(QStringLiteral("bewertungPille")), 0, 24);
    return true;
}

// The sheet for that listing; the first listing carries a saved valuation, the second none.
bool blattOffen(Rundgang& r, int stelle) {
    // A true result says that the sheet is open, not which page it shows: either the form or a
    // result ends the wait. Callers that need one of them in particular wait for it again.
    if (!mitPille(r, stelle)) return false;
    r.klicken(QStringLiteral("bewertungPille"));
    return r.bisDahin([&r] {
        return r.sichtbar(QStringLiteral("bewertungFormular")) || r.sichtbar(QStringLiteral("bewertungErgebnis"));
    });
}

// The second listing's form with an input the start button takes.
bool formularFertig(Rundgang& r) {
    // The second wait insists on the form, because blattOffen is also content with a result page,
    // where the chips and fields below do not exist.
    if (!blattOffen(r, 1) || !r.bisDahin([&r] { return r.sichtbar(QStringLiteral("bewertungFormular")); }))
        return false;
    r.klicken(QStringLiteral("chip-apartment"));
    r.klicken(QStringLiteral("chip-good"));
    r.tippen(QStringLiteral("bewertungPlz"), QStringLiteral("87435"));
    r.tippen(QStringLiteral("bewertungFlaeche"), QStringLiteral("85"));
    r.tippen(QStringLiteral("bewertungZimmer"), QStringLiteral("3"));
    r.tippen(QStringLiteral("bewertungBaujahr"), QStringLiteral("1998"));
    // The button's state is the verdict on the whole input: if the form does not accept it, the
    // helper returns false and callers do not press a disabled button. It is read once, without
    // waiting, right after the last field.
    auto* starten = r.finden<QAbstractButton>(QStringLiteral("bewertungStarten"));
    return starten && starten->isEnabled();
}

// A new answer for the listing at `stelle` on the result page, scrolled to its save bar: the
// first listing's input adjusted and run again, the second one's form filled and run.
bool neueBewertung(Rundgang& r, int stelle) {
    // The first listing opens on its saved result and has to be taken back to the form by
    // "ergebnisAnpassen". Every other position goes to formularFertig, which always uses the
    // second listing, so a 5 here would mean the same as a 1.
    if (stelle == 0) {
        if (!blattOffen(r, 0) || !r.bisDahin([&r] { return r.sichtbar(QStringLiteral("ergebnisAnpassen")); }))
            return false;
        r.klicken(QStringLiteral("ergebnisAnpassen"));
        // The start button marks that the form has replaced the result; its fields are left as the
        // sheet filled them.
        if (!r.bisDahin([&r] { return r.sichtbar(QStringLiteral("bewertungStarten")); })) return false;
    } else if (!formularFertig(r)) {
        return false;
    }
    r.klicken(QStringLiteral("bewertungStarten"));
    // The save button stands for a new answer that has not been stored. Storing it is left to the
    // caller, so this helper by itself does not change the saved valuation.
    if (!r.bisDahin([&r] { return r.sichtbar(QStringLiteral("speicherKnopf")); })) return false;
    // The scroll position is given as a share of the way, 1.0 being the end, where the save bar
    // stands.
    r.rollen(QStringLiteral("bewertungErgebnisRolle"), 1.0);
    return true;
}

// Does nothing when no close button is showing, so it can serve as .weg even after a step that
// broke off before the sheet opened.
void schliessen(Rundgang& r) {
    if (r.sichtbar(QStringLiteral("bewertungSchliessen"))) r.klicken(QStringLiteral("bewertungSchliessen"));
}

// The sheet from the overview's tile, without a listing.
bool vonDerUebersicht(Rundgang& r) {
    // This way in has no listing behind it, so the form starts without an input taken over, and it
    // is always the form that is waited for, never a result.
    r.bereich(QStringLiteral("uebersicht"));
    if (!r.bisDahin([&r] { return r.sichtbar(QStringLiteral("bewertungKachel")); })) return false;
    r.klicken(QStringLiteral("bewertungKachel"));
    return r.bisDahin([&r] { return r.sichtbar(QStringLiteral("bewertungFormular")); });
}

// The overview's sheet with the first listing chosen, its input taken into the form; `halten`:
// the clock stops before the choice, so the chosen listing keeps loading.
bool ausDerUebersichtGewaehlt(Rundgang& r, bool halten = false) {
    // The spinner must be gone first: while the choice of listings is loading, its menu need not
    // hold the entries searched for below.
    if (!vonDerUebersicht(r) || !r.bisDahin([&r] { return !r.sichtbar(QStringLiteral("objektWahlKreisel")); }))
        return false;
    const QList<QUuid> ids = r.app().objekte();
    auto* menue = r.finden<QMenu>(QStringLiteral("bewertungObjektMenue"));
    if (ids.isEmpty() || !menue) return false;
    // Stopped after the menu is filled and before the entry is triggered. Any earlier and there
    // would be no entry to choose; any later and the listing might already be loaded.
    if (halten) r.uhr().halten(true);
    // Entries are recognised by object name, "objektWahl-" followed by the id without braces, so
    // the label shown may change freely. Triggering the action chooses the listing without opening
    // the menu on screen.
    for (QAction* a : menue->actions())
        if (a->objectName() == QStringLiteral("objektWahl-") + ids.first().toString(QUuid::WithoutBraces)) a->trigger();
    // The form stays unfilled while the clock is held, so waiting for the postcode would be in
    // vain; the step's own check looks for the spinner instead.
    if (halten) return true;
    // The postcode serves as the sign that the listing's input has arrived, since the form opened
    // without a listing and nothing is typed into it here.
    return r.bisDahin([&r] {
        auto* plz = r.finden<QLineEdit>(QStringLiteral("bewertungPlz"));
        return plz && !plz->text().isEmpty();
    });
}

// Takes the scroll area's name first, then the widget's. If either is missing it does nothing, so
// a .bereit may call it at every look, even before the widget exists.
void imBlick(Rundgang& r, const QString& rolle, const QString& name) {
    if (auto* flaeche = r.finden<QScrollArea>(rolle))
        if (QWidget* w = r.finden(name)) flaeche->ensureWidgetVisible(w, 0, 24);
}

}  // namespace

// Most steps open the sheet and close it again in .weg, so that the next one starts without it.
// Each step that holds the clock in .hin lets it run again in .weg; a new one has to do the same,
// or the steps after it may wait in vain. The order of appending is the order returned.
QList<Schritt> bewertungSchritte() {
    QList<Schritt> s;
    s.append({.name = QStringLiteral("bewertung-pille"),
              .zustand = QStringLiteral("im Objektkopf"),
              .hin = [](Rundgang& r) { mitPille(r, 0); },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("bewertungPille")); }});
    // The check is the same as in the step before; what differs is the listing opened, so this
    // picture depends on the second one having no saved valuation.
    s.append({.name = QStringLiteral("bewertung-pille-ohne"),
              .zustand = QStringLiteral("ohne Bewertung"),
              .hin = [](Rundgang& r) { mitPille(r, 1); },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("bewertungPille")); }});
    // Only the listing's own load held (the pill comes with it): the header without the pill.
    s.append({.name = QStringLiteral("bewertung-pille-vorher"),
              .zustand = QStringLiteral("vor dem Laden"),
              .hin =
                  [](Rundgang& r) {
                      // The first half of mitPille is repeated here because that helper waits for
                      // the pill, which must not appear in this step.
                      r.bereich(QStringLiteral("objekte"));
                      r.objekt(std::nullopt);
                      if (!r.bisDahin([&r] { return r.zeilen(QStringLiteral("zeilen")) > 0; })) return;
                      const QList<QUuid> ids = r.app().objekte();
                      if (ids.isEmpty()) return;
                      // The clock holds waits from the length of zoegern on, and the listing's
                      // load is the call told to hesitate. Both are set before the listing is
                      // opened; after that the load could already have passed.
                      r.uhr().haltenAb(AppZugang::zoegern);
                      r.app().naechsterAufrufZoegert(QStringLiteral("objektLaden"));
                      r.objekt(ids.first());
                  },
              .bereit =
                  [](Rundgang& r) {
                      // The title must be there while the pill must not exist at all, which is
                      // stricter than its being hidden. This separates the page before loading
                      // from an empty one.
                      return r.sichtbar(QStringLiteral("detailRolle")) && r.sichtbar(QStringLiteral("detailTitel")) &&
                             !r.finden(QStringLiteral("bewertungPille"));
                  },
              .weg = [](Rundgang& r) { r.uhr().halten(false); }});
    s.append({.name = QStringLiteral("bewertung-uebersicht-laedt"),
              .zustand = QStringLiteral("gewähltes Objekt lädt"),
              .hin = [](Rundgang& r) { ausDerUebersichtGewaehlt(r, true); },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("objektWahlKreisel")); },
              .weg =
                  [](Rundgang& r) {
                      // The sheet goes first and the clock second, so the held load does not fill
                      // the form while it is being cleared away.
                      schliessen(r);
                      r.uhr().halten(false);
                  }});
    s.append({.name = QStringLiteral("bewertung-uebersicht-leer"),
              .zustand = QStringLiteral("Start aus"),
              .hin =
                  [](Rundgang& r) {
                      // Scrolls only if the sheet did open; otherwise .bereit finds no start
                      // button and answers false.
                      if (vonDerUebersicht(r)) r.rollen(QStringLiteral("bewertungFormularRolle"), 1.0);
                  },
              // The disabled button stays in view at 960 too, where the sheet's form is longer.
              .bereit =
                  [](Rundgang& r) {
                      auto* starten = r.finden<QAbstractButton>(QStringLiteral("bewertungStarten"));
                      auto* rolle = r.finden<QScrollArea>(QStringLiteral("bewertungFormularRolle"));
                      // An enabled button is the wrong state here, as is a spinner: the button
                      // could then be off merely because the choice of listings is still loading.
                      if (!starten || !rolle || !starten->isVisible() || starten->isEnabled() ||
                          r.sichtbar(QStringLiteral("objektWahlKreisel")))
                          return false;
                      rolle->ensureWidgetVisible(starten, 0, 48);
                      // The button's rectangle is converted to the viewport's coordinates after
                      // the scroll and must lie inside completely. In a viewport 600 high, a
                      // button 40 high at y 580 would end at 619 and fail; at y 512 it ends at 551
                      // and passes.
                      const QRect imBild(starten->mapTo(rolle->viewport(), QPoint(0, 0)), starten->size());
                      return rolle->viewport()->rect().contains(imBild);
                  },
              .jeGroesse = true,
              .weg = schliessen});
    s.append({.name = QStringLiteral("bewertung-uebersicht-gewaehlt"),
              .zustand = QStringLiteral("Objekt gewählt"),
              .hin = [](Rundgang& r) { ausDerUebersichtGewaehlt(r); },
              .bereit =
                  [](Rundgang& r) {
                      auto* plz = r.finden<QLineEdit>(QStringLiteral("bewertungPlz"));
                      // The same sign the helper waits for, so a choice that did not arrive cannot
                      // pass as ready here.
                      return plz && !plz->text().isEmpty();
                  },
              .weg = schliessen});
    s.append({.name = QStringLiteral("bewertung-uebersicht-ergebnis"),
              .zustand = QStringLiteral("Ergebnis aus der Übersicht"),
              .hin =
                  [](Rundgang& r) {
                      if (!ausDerUebersichtGewaehlt(r)) return;
                      // Found again at each look: the form may build its button anew while it waits.
                      const auto starten = [&r] {
                          return r.finden<QAbstractButton>(QStringLiteral("bewertungStarten"));
                      };
                      // Waits until the chosen listing's input has made the button usable, then
                      // looks it up once more for the click. The dereference relies on the
                      // condition having held just before, so nothing that runs events should be
                      // put in between.
                      if (r.bisDahin([&] { return starten() && starten()->isEnabled(); })) starten()->click();
                  },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("spannenbalken")); },
              .weg = schliessen});
    s.append({.name = QStringLiteral("bewertung-komma"),
              .zustand = QStringLiteral("Dezimalzahlen"),
              .hin =
                  [](Rundgang& r) {
                      // The second listing is used because it opens on the form; the first would
                      // show its result, without fields to type in.
                      if (!blattOffen(r, 1) ||
                          !r.bisDahin([&r] { return r.sichtbar(QStringLiteral("bewertungFormular")); }))
                          return;
                      r.klicken(QStringLiteral("chip-apartment"));
                      r.tippen(QStringLiteral("bewertungFlaeche"), QStringLiteral("85,5"));
                      r.tippen(QStringLiteral("bewertungZimmer"), QStringLiteral("3,5"));
                      imBlick(r, QStringLiteral("bewertungFormularRolle"), QStringLiteral("bewertungZimmer"));
                  },
              .bereit =
                  [](Rundgang& r) {
                      auto* zimmer = r.finden<QLineEdit>(QStringLiteral("bewertungZimmer"));
                      // The text has to be exactly as typed, comma included. A field that turned
                      // it into "3.5" or dropped the comma would not count.
                      return zimmer && zimmer->isVisible() && zimmer->text() == QStringLiteral("3,5");
                  },
              .weg = schliessen});
    // The range bar belongs to the result, so a sheet that opened on the form would not pass.
    s.append({.name = QStringLiteral("bewertung-gespeichert"),
              .zustand = QStringLiteral("gespeicherte Bewertung"),
              .hin = [](Rundgang& r) { blattOffen(r, 0); },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("spannenbalken")); },
              .weg = schliessen});
    s.append({.name = QStringLiteral("bewertung-ergebnis-details"),
              .zustand = QStringLiteral("Details offen"),
              .hin =
                  [](Rundgang& r) {
                      if (!blattOffen(r, 0) || !r.bisDahin([&r] { return r.sichtbar(QStringLiteral("detailsKopf")); }))
                          return;
                      // Unfolded first and scrolled afterwards, because unfolding makes the page
                      // longer and moves its end.
                      r.klicken(QStringLiteral("detailsKopf"));
                      r.rollen(QStringLiteral("bewertungErgebnisRolle"), 1.0);
                  },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("haftungsHinweis")); },
              .weg = schliessen});
    // What the valuation still lacks, under its confidence card.
    s.append({.name = QStringLiteral("bewertung-fehlende-angaben"),
              .zustand = QStringLiteral("fehlende Angaben"),
              .hin = [](Rundgang& r) { blattOffen(r, 0); },
              .bereit =
                  [](Rundgang& r) {
                      // In view once the page has settled: scrolled there again while it moves.
                      auto* rolle = r.finden<QScrollArea>(QStringLiteral("bewertungErgebnisRolle"));
                      QWidget* zeile = r.finden(QStringLiteral("fehlendeAngaben"));
                      if (!rolle || !zeile || !zeile->isVisible()) return false;
                      const QRect ort(zeile->mapTo(rolle->viewport(), QPoint(0, 0)), zeile->size());
                      // Ready only if the row was already fully in view before this look scrolled.
                      // With the viewport 700 high and the row at y 900, this look scrolls and
                      // answers false, and the next one measures the new place and can answer
                      // true.
                      if (rolle->viewport()->rect().contains(ort)) return true;
                      rolle->ensureWidgetVisible(zeile, 0, 48);
                      return false;
                  },
              .weg = schliessen});
    s.append({.name = QStringLiteral("bewertung-pdf"),
              .zustand = QStringLiteral("Vorschau"),
              .hin =
                  [](Rundgang& r) {
                      if (blattOffen(r, 0) && r.bisDahin([&r] { return r.sichtbar(QStringLiteral("ergebnisPdf")); }))
                          r.klicken(QStringLiteral("ergebnisPdf"));
                  },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("vorschauSeiten")); },
              .weg =
                  [](Rundgang& r) {
                      // The preview was opened from the sheet, so it is closed before it. Both
                      // clicks depend on the button being there, as .hin may have stopped earlier.
                      if (r.sichtbar(QStringLiteral("vorschauSchliessen")))
                          r.klicken(QStringLiteral("vorschauSchliessen"));
                      schliessen(r);
                  }});
    // The PDF on its way: the button says so and takes no second press.
    s.append({.name = QStringLiteral("bewertung-pdf-laeuft"),
              .zustand = QStringLiteral("PDF wird erstellt"),
              .hin =
                  [](Rundgang& r) {
                      if (!blattOffen(r, 0) || !r.bisDahin([&r] { return r.sichtbar(QStringLiteral("ergebnisPdf")); }))
                          return;
                      // The clock runs until the result with its button is there and stops just
                      // before the press, so that it is the PDF that stays unfinished.
                      r.uhr().halten(true);
                      r.klicken(QStringLiteral("ergebnisPdf"));
                  },
              .bereit =
                  [](Rundgang& r) {
                      auto* knopf = r.finden<QAbstractButton>(QStringLiteral("ergebnisPdf"));
                      // The disabled button is the sign that the PDF is being made; an enabled one
                      // means that the press has not taken effect.
                      if (!knopf || knopf->isEnabled()) return false;
                      // The page's actions stand at its end.
                      r.rollen(QStringLiteral("bewertungErgebnisRolle"), 1.0);
                      return true;
                  },
              .weg =
                  [](Rundgang& r) {
                      // Released before closing, unlike in the steps with a running valuation: the
                      // held PDF can go on while its sheet is still there.
                      r.uhr().halten(false);
                      schliessen(r);
                  }});
    s.append({.name = QStringLiteral("bewertung-pdf-fehler"),
              .zustand = QStringLiteral("PDF gescheitert"),
              .hin =
                  [](Rundgang& r) {
                      if (!blattOffen(r, 0) || !r.bisDahin([&r] { return r.sichtbar(QStringLiteral("ergebnisPdf")); }))
                          return;
                      // Set after the result is showing and right before the press, so that the
                      // failure meets the PDF and the valuation itself is untouched.
                      r.app().naechsterAufrufScheitert(QStringLiteral("pdf"));
                      r.klicken(QStringLiteral("ergebnisPdf"));
                  },
              .bereit =
                  [](Rundgang& r) {
                      // Scrolls at each look and before the check: the message makes the page
                      // longer when it appears, and a single scroll from earlier would stop short
                      // of the new end.
                      r.rollen(QStringLiteral("bewertungErgebnisRolle"), 1.0);
                      return r.sichtbar(QStringLiteral("pdfFehler"));
                  },
              .weg = schliessen});
    // A comparable of the agent's own, typed into the form: its gold dot among the offers.
    s.append({.name = QStringLiteral("bewertung-eigene-angebote"),
              .zustand = QStringLiteral("eigene Vergleichsobjekte"),
              .hin =
                  [](Rundgang& r) {
                      // The form is complete and accepted before the comparable is added, so the
                      // start button can be pressed at the end without another check.
                      if (!formularFertig(r)) return;
                      r.klicken(QStringLiteral("vergleicheKopf"));
                      r.klicken(QStringLiteral("vergleichHinzufuegen"));
                      // The row's fields come into being with the click above; typing before they
                      // show would find nothing to type into.
                      if (!r.bisDahin([&r] { return r.sichtbar(QStringLiteral("vergleichFlaeche")); })) return;
                      r.tippen(QStringLiteral("vergleichOrt"), QStringLiteral("Kempten Nord"));
                      r.tippen(QStringLiteral("vergleichFlaeche"), QStringLiteral("82"));
                      r.tippen(QStringLiteral("vergleichPreis"), QStringLiteral("415000"));
                      r.klicken(QStringLiteral("bewertungStarten"));
                  },
              .bereit =
                  [](Rundgang& r) {
                      // Scrolling comes first and is repeated, since the card appears only with
                      // the answer; until then the call has no effect and the check stays false.
                      imBlick(r, QStringLiteral("bewertungErgebnisRolle"), QStringLiteral("umkreis"));
                      return r.sichtbar(QStringLiteral("umkreis"));
                  },
              .weg = schliessen});
    // The sheet as it opens for a listing without a valuation, nothing typed or pressed.
    s.append({.name = QStringLiteral("bewertung-formular"),
              .zustand = QStringLiteral("aus dem Objekt"),
              .hin = [](Rundgang& r) { blattOffen(r, 1); },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("bewertungFormular")); },
              .weg = schliessen});
    s.append({.name = QStringLiteral("bewertung-denken"),
              .zustand = QStringLiteral("läuft"),
              .hin =
                  [](Rundgang& r) {
                      if (!formularFertig(r)) return;
                      // Held, the answer never comes and the first step keeps running.
                      r.uhr().halten(true);
                      r.klicken(QStringLiteral("bewertungStarten"));
                  },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("bewertungDenken")); },
              .weg =
                  [](Rundgang& r) {
                      // Closed while still held: were the clock released first, the answer could
                      // come and replace the running steps by a result.
                      schliessen(r);
                      r.uhr().halten(false);
                  }});
    // Two steps of the run done, the third running: the done marks.
    s.append({.name = QStringLiteral("bewertung-denken-erledigt"),
              .zustand = QStringLiteral("Schritte erledigt"),
              .hin =
                  [](Rundgang& r) {
                      if (!formularFertig(r)) return;
                      r.uhr().halten(true);
                      // Allows two waits of the tick's length through the stopped clock, while the
                      // answer stays held. It has to be set before the start, as the ticks begin
                      // with the run. Two ticks finish the steps 0 and 1, and step 2 is left
                      // running.
                      r.uhr().durchlassen(BewertungBlattModell::taktIntervall, 2);
                      r.klicken(QStringLiteral("bewertungStarten"));
                  },
              .bereit =
                  [](Rundgang& r) {
                      // The steps are numbered from zero, so "denkSchritt-1" is the second. Its
                      // being done implies that both ticks have passed; looking at the first would
                      // be ready one tick too early.
                      QWidget* zweiter = r.finden(QStringLiteral("denkSchritt-1"));
                      return r.sichtbar(QStringLiteral("bewertungDenken")) && zweiter &&
                             zweiter->accessibleDescription() == QStringLiteral("erledigt");
                  },
              .weg =
                  [](Rundgang& r) {
                      schliessen(r);
                      r.uhr().halten(false);
                  }});
    s.append({.name = QStringLiteral("bewertung-fehler"),
              .zustand = QStringLiteral("Fehler"),
              .hin =
                  [](Rundgang& r) {
                      if (!formularFertig(r)) return;
                      // The failure is set once the form is filled, directly before the start, and
                      // hits the run by the name of its call.
                      r.app().naechsterAufrufScheitert(QStringLiteral("bewerten"));
                      r.klicken(QStringLiteral("bewertungStarten"));
                  },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("bewertungMeldung")); },
              .weg = schliessen});
    s.append({.name = QStringLiteral("bewertung-rueckfall"),
              .zustand = QStringLiteral("eingeschränkte Datenlage"),
              .hin =
                  [](Rundgang& r) {
                      if (!formularFertig(r)) return;
                      // The call succeeds here but with a special answer, so a result page appears
                      // and carries the notice; the failed run above ends in "bewertungMeldung"
                      // instead.
                      r.app().naechsterAufrufBesonders(QStringLiteral("bewerten"));
                      r.klicken(QStringLiteral("bewertungStarten"));
                  },
              .bereit =
                  [](Rundgang& r) {
                      // Scrolls only when the notice is there, and then reports ready in the same
                      // look.
                      if (!r.sichtbar(QStringLiteral("fallbackHinweis"))) return false;
                      imBlick(r, QStringLiteral("bewertungErgebnisRolle"), QStringLiteral("fallbackHinweis"));
                      return true;
                  },
              .weg = schliessen});
    s.append({.name = QStringLiteral("bewertung-grundstueck"),
              .zustand = QStringLiteral("Grundstück"),
              .hin =
                  [](Rundgang& r) {
                      // Choosing land brings up a block of its own in the form, which is what
                      // .bereit waits for.
                      if (blattOffen(r, 1)) r.klicken(QStringLiteral("chip-land"));
                  },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("blockGrundstueck")); },
              .weg = schliessen});
    s.append({.name = QStringLiteral("bewertung-details"),
              .zustand = QStringLiteral("aufgeklappt"),
              .hin =
                  [](Rundgang& r) {
                      if (!blattOffen(r, 1)) return;
                      r.klicken(QStringLiteral("mehrKopf"));
                      r.klicken(QStringLiteral("vergleicheKopf"));
                      r.klicken(QStringLiteral("vergleichHinzufuegen"));
                      // The two sections are unfolded and a comparable is added before scrolling,
                      // because the share refers to the page's length at that moment: 0.55 stands
                      // a little past the middle of the longer form.
                      r.rollen(QStringLiteral("bewertungFormularRolle"), 0.55);
                  },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("vergleich-0")); },
              .weg = schliessen});
    s.append({.name = QStringLiteral("bewertung-vergleiche"),
              .zustand = QStringLiteral("Vergleichsobjekte"),
              .hin =
                  [](Rundgang& r) {
                      if (!blattOffen(r, 1)) return;
                      r.klicken(QStringLiteral("vergleicheKopf"));
                      r.klicken(QStringLiteral("vergleichHinzufuegen"));
                      // Two presses give the rows "vergleich-0" and "vergleich-1". The check below
                      // asks for the second, so it cannot be ready after one.
                      r.klicken(QStringLiteral("vergleichHinzufuegen"));
                  },
              // In view once the unfolded section has its place (the form lays it out after it shows).
              .bereit =
                  [stand = std::make_shared<Stillstand>()](Rundgang& r) {
                      // The shared state is created once, when the list is built, and stays common
                      // to all copies of this lambda; a plain member would be copied and each copy
                      // would compare against its own past.
                      auto* flaeche = r.finden<QScrollArea>(QStringLiteral("bewertungFormularRolle"));
                      QWidget* zeile = r.finden(QStringLiteral("vergleich-1"));
                      // The area's inner widget is needed as the origin for measuring further
                      // down, so its absence also counts as not ready.
                      if (!flaeche || !zeile || !zeile->isVisible() || !flaeche->widget()) return false;
                      flaeche->ensureWidgetVisible(zeile, 0, 24);
                      // Two numbers are packed into one, so that a change in either counts as
                      // movement: the row's place within the form, which scrolling does not alter,
                      // and the scroll position. A row at y 640 with the bar at 300 gives
                      // 30000640. This keeps them apart while y stays below 100000, and as a
                      // 32-bit int it has room for scroll positions up to about 21000.
                      return stand->nach(zeile->mapTo(flaeche->widget(), QPoint(0, 0)).y() +
                                         flaeche->verticalScrollBar()->value() * 100000);
                  },
              .weg = schliessen});
    s.append({.name = QStringLiteral("bewertung-umkreis"),
              .zustand = QStringLiteral("Band gewählt"),
              .hin =
                  [](Rundgang& r) {
                      if (!blattOffen(r, 0) || !r.bisDahin([&r] { return r.sichtbar(QStringLiteral("umkreis")); }))
                          return;
                      if (auto* rolle = r.finden<QScrollArea>(QStringLiteral("bewertungErgebnisRolle")))
                          rolle->ensureWidgetVisible(r.finden(QStringLiteral("umkreis")), 0, 24);
                      // The card is scrolled into view before the band is pressed. The number is
                      // part of the band's object name; the info line that .bereit waits for
                      // follows from the choice.
                      r.klicken(QStringLiteral("umkreisBereich-2"));
                  },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("umkreisInfo")); },
              .weg = schliessen});
    s.append({.name = QStringLiteral("bewertung-preisspiel"),
              .zustand = QStringLiteral("Preis ausprobieren offen"),
              .hin =
                  [](Rundgang& r) {
                      // The sheet being open is not enough, since the head to press is on the
                      // result page; the second wait makes sure of it.
                      if (!blattOffen(r, 0) ||
                          !r.bisDahin([&r] { return r.sichtbar(QStringLiteral("preisSpielKopf")); }))
                          return;
                      r.klicken(QStringLiteral("preisSpielKopf"));
                  },
              .bereit =
                  [](Rundgang& r) {
                      // The slider shows that the panel has unfolded. Only then is the panel
                      // scrolled to, as its place and height are not settled before.
                      if (!r.sichtbar(QStringLiteral("preisSpielSchieber"))) return false;
                      if (auto* rolle = r.finden<QScrollArea>(QStringLiteral("bewertungErgebnisRolle")))
                          rolle->ensureWidgetVisible(r.finden(QStringLiteral("preisSpielPanel")), 0, 24);
                      return true;
                  },
              .weg = schliessen});
    s.append({.name = QStringLiteral("bewertung-miete"),
              .zustand = QStringLiteral("Mietkarte und Preis pro m²"),
              .hin =
                  [](Rundgang& r) {
                      // This wait asks merely that the rent card exists, because it may stand
                      // further down the page; whether both cards are shown is left to .bereit.
                      if (!blattOffen(r, 0) ||
                          !r.bisDahin([&r] { return r.finden(QStringLiteral("preisBlockMiete")) != nullptr; }))
                          return;
                      if (auto* rolle = r.finden<QScrollArea>(QStringLiteral("bewertungErgebnisRolle")))
                          rolle->ensureWidgetVisible(r.finden(QStringLiteral("proQmKarte")), 0, 24);
                  },
              .bereit =
                  [](Rundgang& r) {
                      return r.sichtbar(QStringLiteral("preisBlockMiete")) && r.sichtbar(QStringLiteral("proQmKarte"));
                  },
              .weg = schliessen});
    s.append({.name = QStringLiteral("bewertung-speicherleiste"),
              .zustand = QStringLiteral("gespeichert, mit Verlauf"),
              .hin =
                  [](Rundgang& r) {
                      // The badge marks a stored valuation, and the bar that holds it stands at
                      // the end of the page, so the scroll waits for it.
                      if (blattOffen(r, 0) && r.bisDahin([&r] { return r.sichtbar(QStringLiteral("speicherBadge")); }))
                          r.rollen(QStringLiteral("bewertungErgebnisRolle"), 1.0);
                  },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("exposeSchalter")); },
              .weg = schliessen});
    s.append(
        {.name = QStringLiteral("bewertung-expose-an"),
         .zustand = QStringLiteral("im Exposé"),
         .start = {.eigen = true},
         .hin =
             [](Rundgang& r) {
                 if (!blattOffen(r, 0) || !r.bisDahin([&r] { return r.sichtbar(QStringLiteral("exposeSchalter")); }))
                     return;
                 r.rollen(QStringLiteral("bewertungErgebnisRolle"), 1.0);
                 // Switched on once, it stays on for the later sizes.
                 auto* schalter = r.finden<QAbstractButton>(QStringLiteral("exposeSchalter"));
                 // A click toggles, so one on a switch that is already on would turn it off and
                 // the step would never be ready at the second size.
                 if (schalter && !schalter->isChecked()) schalter->click();
             },
         .bereit =
             [](Rundgang& r) {
                 auto* schalter = r.finden<QAbstractButton>(QStringLiteral("exposeSchalter"));
                 // On and enabled are asked for together: a switch that is on but takes no press
                 // is not finished. The clearing up below waits for the same pair with the switch
                 // off.
                 if (!schalter || !schalter->isChecked() || !schalter->isEnabled()) return false;
                 r.rollen(QStringLiteral("bewertungErgebnisRolle"), 1.0);
                 return true;
             },
         .weg =
             [](Rundgang& r) {
                 // Off again: the saved valuation outlives this step's application.
                 // Found again at each look: the saved bar is built anew when the valuation
                 // is saved again, and the switch goes with it.
                 const auto schalter = [&r] { return r.finden<QAbstractButton>(QStringLiteral("exposeSchalter")); };
                 // If .hin never reached the switch, or it is off, there is nothing to undo and
                 // the sheet is simply closed.
                 if (schalter() && schalter()->isChecked()) {
                     schalter()->click();
                     // Waits for the switch to be off and usable again before closing, so that the
                     // sheet does not go while the change is still under way.
                     r.bisDahin([&] { return schalter() && !schalter()->isChecked() && schalter()->isEnabled(); });
                 }
                 schliessen(r);
             }});
    // Ends before the save button is pressed. The second listing has to stay without a valuation,
    // because other steps count on its sheet opening with the form.
    s.append({.name = QStringLiteral("bewertung-speichern"),
              .zustand = QStringLiteral("ohne Verlauf"),
              .hin = [](Rundgang& r) { neueBewertung(r, 1); },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("speicherKnopf")); },
              .weg = schliessen});
    s.append({.name = QStringLiteral("bewertung-speichern-laeuft"),
              .zustand = QStringLiteral("lädt"),
              .hin =
                  [](Rundgang& r) {
                      // Runs again on the first listing, which already has a saved valuation; the
                      // clock must still be going here, or the new answer would not arrive.
                      if (!neueBewertung(r, 0)) return;
                      // Held, the history row is never written; the button's spinner (after
                      // its short delay) still shows.
                      r.uhr().haltenAb(std::chrono::milliseconds(400));
                      r.klicken(QStringLiteral("speicherKnopf"));
                  },
              .bereit =
                  [](Rundgang& r) {
                      auto* knopf = r.finden<Zustandsknopf>(QStringLiteral("speicherKnopf"));
                      // Running alone is not enough: the spinner appears a moment after the press,
                      // and in between the button already works but does not show it yet.
                      return knopf && knopf->isVisible() && knopf->zustand().laeuft() && knopf->kreiselSichtbar();
                  },
              .weg =
                  [](Rundgang& r) {
                      // Sheet first, clock second: the save still held does not come back to an
                      // open sheet.
                      schliessen(r);
                      r.uhr().halten(false);
                  }});
    s.append({.name = QStringLiteral("bewertung-speichern-fehler"),
              .zustand = QStringLiteral("Fehler"),
              .hin =
                  [](Rundgang& r) {
                      if (!neueBewertung(r, 0)) return;
                      // The call made to fail is the loading of the listing, which saving goes
                      // through. It must be set after neueBewertung, because opening the listing
                      // makes the same call and would use up the failure before the save button is
                      // reached.
                      r.app().naechsterAufrufScheitert(QStringLiteral("objektLaden"));
                      r.klicken(QStringLiteral("speicherKnopf"));
                  },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("speicherMeldung")); },
              .weg = schliessen});
    s.append({.name = QStringLiteral("bewertung-speichern-fertig"),
              .zustand = QStringLiteral("gespeichert"),
              .hin =
                  [](Rundgang& r) {
                      if (!neueBewertung(r, 0)) return;
                      // This step does store its answer; the first listing had a valuation before
                      // and has one afterwards, so steps that rely on that are not disturbed.
                      r.klicken(QStringLiteral("speicherKnopf"));
                      // The badge replaces the wait for the button, as it shows that the save is
                      // through. Scrolling afterwards brings the end of the changed page into
                      // view.
                      if (r.bisDahin([&r] { return r.sichtbar(QStringLiteral("speicherBadge")); }))
                          r.rollen(QStringLiteral("bewertungErgebnisRolle"), 1.0);
                  },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("speicherBadge")); },
              .weg = schliessen});
    return s;
}
