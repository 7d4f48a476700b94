// The section editor: its kinds of fields, a failed save, the price question, saving.
#include "Rundgang.h"

#include "SchritteObjekteHilfen.h"

#include "RundgangUhr.h"
#include "bereiche/objekte/ObjektTabelle.h"
#include "bereiche/objekte/ObjektTabelleModell.h"
#include "bereiche/objekte/PapierkorbAnsicht.h"
#include "bereiche/objekte/WohnungenKarte.h"
#include "bereiche/objekte/PapierkorbModell.h"
#include "design/Datumsfeld.h"
#include "design/Eingabe.h"
#include "formular/MehrfachAuswahl.h"
#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QItemSelectionModel>
#include <QTableView>
#include <QToolButton>
#include <QToolTip>
#include <QTest>

// Builds the steps that bring the section editor into each state worth showing. In every step
// `hin` drives the sheet through its object names, `bereit` looks at the widgets to tell whether
// the state is reached, and `weg`, where there is one, undoes the input so that the sheet can
// close without asking. The lambdas capture nothing and look their widgets up through `r` at each
// call, so no pointer is kept from one call to the next. A step that needs a refused save arms the
// refusal first and clicks save last.
QList<Schritt> abschnittSchritte() {
    using namespace objektschritte;
    // The designated initializers must follow the order in which `Schritt` declares its fields:
    // name, zustand, start, hin, bereit, jeGroesse, weg. A field may be left out, but C++ does not
    // allow swapping two of them.
    QList<Schritt> s;
    // The section editor: a date, choices and chips; a failed save; the question when the kind
    // of marketing changes while a price is entered.
    s.append({.name = QStringLiteral("abschnitt-energie"),
              .zustand = QStringLiteral("Datum, Auswahl, Chips"),
              .hin = [](Rundgang& r) { abschnittOeffnen(r, QStringLiteral("abschnitt-energie")); },
              .bereit =
                  [](Rundgang& r) {
                      return da(r, QStringLiteral("abschnittBearbeiten")) && formularZu(r, QStringLiteral("fuelTypes"));
                  }});
    s.append({.name = QStringLiteral("abschnitt-fehler"),
              .zustand = QStringLiteral("Fehler"),
              .hin =
                  [](Rundgang& r) {
                      abschnittOeffnen(r, QStringLiteral("abschnitt-energie"));
                      // The typed value makes the form a changed one, so there is something to
                      // save. It is also why `weg` has to empty this field again.
                      r.tippen(QStringLiteral("feld_energyConsumption"), QStringLiteral("98"));
                      // Armed after the sheet is open and just before the click, so that the
                      // refusal meets this save.
                      r.app().naechsterAufrufScheitert(QStringLiteral("formularAendern"));
                      r.klicken(QStringLiteral("sichernKnopf"));
                  },
              // The sheet scrolls its message into view.
              .bereit =
                  [](Rundgang& r) {
                      auto* rolle = r.finden<QScrollArea>(QStringLiteral("formular"));
                      QWidget* m = r.finden(QStringLiteral("meldungsAbschnitt"));
                      // `isVisible()` stays true for a widget that is merely scrolled out of
                      // sight, so the position is checked separately below.
                      if (!rolle || !m || !m->isVisible()) return false;
                      const QPoint oben = m->mapTo(rolle->viewport(), QPoint());
                      // The whole message must lie inside the viewport. With a viewport 600 high
                      // and a message 80 high, a top at 520 passes (520 + 80 = 600), while 521 or
                      // -1 does not.
                      return oben.y() >= 0 && oben.y() + m->height() <= rolle->viewport()->height();
                  },
              .jeGroesse = true,
              .weg =
                  [](Rundgang& r) {
                      // The changed form asks before it closes: it is taken back first.
                      r.tippen(QStringLiteral("feld_energyConsumption"), QString());
                  }});
    // A save refused because the listing changed meanwhile: the way to reload keeping the input.
    s.append({.name = QStringLiteral("abschnitt-veraltet"),
              .zustand = QStringLiteral("veraltet"),
              .hin =
                  [](Rundgang& r) {
                      abschnittOeffnen(r, QStringLiteral("abschnitt-energie"));
                      r.tippen(QStringLiteral("feld_energyConsumption"), QStringLiteral("98"));
                      // The same path as the failed save, but the call is answered as outdated,
                      // which is what brings the reload button checked in `bereit`.
                      r.app().naechsterAufrufVeraltet(QStringLiteral("formularAendern"));
                      r.klicken(QStringLiteral("sichernKnopf"));
                  },
              .bereit =
                  [](Rundgang& r) {
                      auto* rolle = r.finden<QScrollArea>(QStringLiteral("formular"));
                      QWidget* m = r.finden(QStringLiteral("meldungsAbschnitt"));
                      QWidget* blatt = r.finden(QStringLiteral("abschnittBearbeiten"));
                      // Searched beneath the sheet only, so a button of the same name elsewhere in
                      // the window does not count.
                      auto* k = blatt ? blatt->findChild<QAbstractButton*>(QStringLiteral("neuLaden")) : nullptr;
                      if (!rolle || !m || !m->isVisible() || !k || !k->isVisible()) return false;
                      const QPoint oben = m->mapTo(rolle->viewport(), QPoint());
                      return oben.y() >= 0 && oben.y() + m->height() <= rolle->viewport()->height();
                  },
              .jeGroesse = true,
              .weg = [](Rundgang& r) { r.tippen(QStringLiteral("feld_energyConsumption"), QString()); }});
    // A date filled in (the field with its clear button) and two fuel chips chosen.
    s.append({.name = QStringLiteral("abschnitt-gefuellt"),
              .zustand = QStringLiteral("Datum und Chips gewählt"),
              .hin =
                  [](Rundgang& r) {
                      abschnittOeffnen(r, QStringLiteral("abschnitt-energie"));
                      QWidget* blatt = r.finden(QStringLiteral("abschnittBearbeiten"));
                      QWidget* chips = r.finden(QStringLiteral("zeile_fuelTypes"));
                      // Giving up here is enough: `bereit` looks for the same two widgets and
                      // stays false without them.
                      if (!blatt || !chips) return;
                      int gewaehlt = 0;
                      // Counts the first two visible chips, whether or not they were chosen
                      // before. If the first is already chosen, only the second is clicked.
                      for (auto* k : chips->findChildren<AuswahlChip*>())
                          if (k->isVisible() && gewaehlt < 2) {
                              // A click toggles the chip, so clicking one that is already chosen
                              // would take it out again.
                              if (!k->gewaehlt()) k->click();
                              ++gewaehlt;
                          }
                      // The first date of the form, then a fixed day (the button writes today's).
                      for (auto* k : blatt->findChildren<QAbstractButton*>())
                          if (k->objectName().startsWith(QStringLiteral("datumWaehlen_")) && k->isVisible()) {
                              // The prefix `datumWaehlen_` has 13 characters; what follows is the
                              // field's key. A button `datumWaehlen_x` gives `x`, and its date
                              // field is then sought as `datum_x`. Changing the prefix means
                              // changing this number.
                              const QString schluessel = k->objectName().mid(13);
                              k->click();
                              // Looked up after the click, so that a field which only appears
                              // through the click is found too. The fixed day replaces today's,
                              // which keeps the picture the same on every run.
                              if (auto* d = blatt->findChild<Datumsfeld*>(QStringLiteral("datum_") + schluessel))
                                  d->setDate(QDate(2025, 11, 14));
                              // One date is enough. Leaving the loop also means that the remaining
                              // pointers of the list are not touched after the click has changed
                              // the form.
                              break;
                          }
                  },
              .bereit =
                  [](Rundgang& r) {
                      QWidget* blatt = r.finden(QStringLiteral("abschnittBearbeiten"));
                      QWidget* chips = r.finden(QStringLiteral("zeile_fuelTypes"));
                      if (!blatt || !blatt->isVisible() || !chips) return false;
                      // Counted afresh from the chips rather than taken over from `hin`, so it
                      // reflects what the form really shows.
                      int gewaehlt = 0;
                      for (auto* k : chips->findChildren<AuswahlChip*>())
                          if (k->isVisible() && k->gewaehlt()) ++gewaehlt;
                      // Becomes true with the first visible clear button and stays so; hidden ones
                      // of other date fields do not reset it.
                      bool leeren = false;
                      for (auto* k : blatt->findChildren<QAbstractButton*>())
                          leeren =
                              leeren || (k->objectName().startsWith(QStringLiteral("datumLeeren_")) && k->isVisible());
                      // Exactly two: a form that came with a further chip already chosen would not
                      // count as ready.
                      return gewaehlt == 2 && leeren && formularZu(r, QStringLiteral("fuelTypes"));
                  },
              .weg =
                  [](Rundgang& r) {
                      // The changed form asks before it closes: the choices are taken back first.
                      QWidget* blatt = r.finden(QStringLiteral("abschnittBearbeiten"));
                      // Without a sheet there is no input left to take back.
                      if (!blatt) return;
                      // Goes through all chips of the sheet, not just the fuel row, and clicks the
                      // chosen ones, which toggles them off.
                      for (auto* k : blatt->findChildren<AuswahlChip*>())
                          if (k->isVisible() && k->gewaehlt()) k->click();
                      // Each visible clear button is pressed, so the date set by `hin` is emptied
                      // along with any other.
                      for (auto* k : blatt->findChildren<QAbstractButton*>())
                          if (k->objectName().startsWith(QStringLiteral("datumLeeren_")) && k->isVisible()) k->click();
                  }});
    s.append({.name = QStringLiteral("abschnitt-preisfrage"),
              .zustand = QStringLiteral("Frage"),
              .hin =
                  [](Rundgang& r) {
                      // The price question belongs to another section than the steps above: the
                      // kind of marketing is a tile in `basis`.
                      abschnittOeffnen(r, QStringLiteral("basis"));
                      r.klicken(QStringLiteral("kachel_rent"));
                  },
              .bereit = [](Rundgang& r) { return da(r, QStringLiteral("preisWechsel")); },
              .weg =
                  [](Rundgang& r) {
                      // Cancelled rather than confirmed, so the change of the kind of marketing is
                      // not carried through. The click is skipped when the question is not on
                      // screen.
                      if (r.sichtbar(QStringLiteral("frageAbbrechen"))) r.klicken(QStringLiteral("frageAbbrechen"));
                  }});
    return s;
}

// Kept apart from the other editor steps as a list of its own with a single step. That step halts
// the clock and has no `weg` that would let it run again or empty the field, which is why it
// carries a start of its own.
QList<Schritt> abschnittSpeichertSchritte() {
    using namespace objektschritte;
    QList<Schritt> s;
    // The section editor while it saves.
    s.append({.name = QStringLiteral("abschnitt-speichert"),
              .zustand = QStringLiteral("speichert"),
              .start = {.eigen = true},
              .hin =
                  [](Rundgang& r) {
                      abschnittOeffnen(r, QStringLiteral("abschnitt-energie"));
                      r.tippen(QStringLiteral("feld_energyConsumption"), QStringLiteral("98"));
                      // Held only once the sheet is open and filled, and before the click: opening
                      // still runs on a moving clock, while the save stays under way long enough
                      // to be seen.
                      r.uhr().halten(true);
                      r.klicken(QStringLiteral("sichernKnopf"));
                  },
              .bereit =
                  [](Rundgang& r) {
                      // `sichern` is the control that knows whether a save is running;
                      // `sichernKnopf`, clicked above, is the button. Asking `arbeitet()` tells
                      // the running save from a sheet that is merely open.
                      auto* sichern = r.finden<BlattSichern>(QStringLiteral("sichern"));
                      return da(r, QStringLiteral("abschnittBearbeiten")) && sichern && sichern->arbeitet();
                  }});
    return s;
}
