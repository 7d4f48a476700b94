// The archive-or-delete sheet: checking the portals, without a portal, after a partial failure.
#include "Rundgang.h"

#include "SchritteObjekteHilfen.h"

#include "RundgangUhr.h"
#include "bereiche/objekte/ObjektTabelle.h"
#include "bereiche/objekte/ObjektTabelleModell.h"
#include "bereiche/objekte/PapierkorbAnsicht.h"
#include "bereiche/objekte/WohnungenKarte.h"
#include "bereiche/objekte/PapierkorbModell.h"
#include "design/Eingabe.h"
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

// Builds the steps that bring up the archive-or-delete sheet in three situations, reached from a
// listing's page or from a selection of two rows. The first two steps stop once the sheet is asked
// for, while the third carries the run through to its partial failure. Both routes press a button
// named "archivieren", and the tests then look inside the sheet through imBlatt. The order within
// each action matters: the held clock and the armed failure must be in place before the click they
// are meant to affect.
QList<Schritt> entfernenSchritte() {
    using namespace objektschritte;
    QList<Schritt> s;
    // The archive-or-delete sheet while it checks the portals (its spinner row), for a listing on
    // no portal, and after a run in which one of two listings failed.
    s.append({.name = QStringLiteral("entfernen-prueft"),
              .zustand = QStringLiteral("prüft"),
              .hin =
                  [](Rundgang& r) {
                      // The page is opened while the clock still runs; only then is the clock
                      // held, and the click comes last, so the check begins under a held clock and
                      // its spinner row stays up to be seen.
                      if (!objektZeigen(r)) return;
                      r.uhr().halten(true);
                      r.klicken(QStringLiteral("archivieren"));
                  },
              .bereit = [](Rundgang& r) { return imBlatt(r, QStringLiteral("pruefZeile")); }});
    s.append({.name = QStringLiteral("entfernen-ohne-portal"),
              .zustand = QStringLiteral("auf keiner Plattform"),
              .hin =
                  [](Rundgang& r) {
                      // The click depends on objektZeigen succeeding, so a missing listing does
                      // not lead to pressing a button on some other page.
                      if (objektZeigen(r, QStringLiteral("Bürofläche"))) r.klicken(QStringLiteral("archivieren"));
                  },
              .bereit =
                  [](Rundgang& r) {
                      // The sentence is compared along with the widget name, because the same
                      // label also carries other wording, such as the plural used for a selection
                      // further down.
                      return imBlatt(r, QStringLiteral("plattformText"),
                                     QStringLiteral("Das Objekt steht auf keiner Plattform."));
                  }});
    s.append({.name = QStringLiteral("entfernen-teilweise"),
              .zustand = QStringLiteral("eines von zweien gescheitert"),
              .start = {.eigen = true},
              .hin =
                  [](Rundgang& r) {
                      // The rows are picked by position, so the list must be loaded before 0 and 1
                      // refer to anything.
                      if (!listeGeladen(r)) return;
                      r.klicken(QStringLiteral("auswaehlen"));
                      r.zeileKlicken(QStringLiteral("zeilen"), 0);
                      r.zeileKlicken(QStringLiteral("zeilen"), 1);
                      // The button is searched for inside the selection bar because a listing's
                      // page uses the same object name; a search across the whole window could hit
                      // the wrong one.
                      if (auto* leiste = r.finden(QStringLiteral("auswahlLeiste")))
                          if (auto* k = leiste->findChild<QAbstractButton*>(QStringLiteral("archivieren"))) k->click();
                      // The portal check can end in two ways: with a choice to make, or with the
                      // text that neither listing is on a portal. Waiting for either keeps the
                      // step independent of which listings come first.
                      if (!r.bisDahin([&r] {
                              return imBlatt(r, QStringLiteral("wahlNurRivur")) ||
                                     imBlatt(r, QStringLiteral("plattformText"),
                                             QStringLiteral("Keines steht auf einer Plattform."));
                          }))
                          return;
                      QWidget* blatt = entfernenBlatt(r);
                      // The choice exists only in the first of the two outcomes, so it is tested
                      // again before it is clicked.
                      if (imBlatt(r, QStringLiteral("wahlNurRivur")))
                          blatt->findChild<QAbstractButton*>(QStringLiteral("wahlNurRivur"))->click();
                      // Set after the portal check and before the run starts. One failing change
                      // among two listings gives the partial result; a failure of the whole run
                      // would show a different state.
                      r.app().naechsterAufrufScheitert(QStringLiteral("sichtbarkeitAendern"));
                      // A click on a disabled QAbstractButton does nothing, so the button has to
                      // become enabled first.
                      if (auto* los = blatt->findChild<QAbstractButton*>(QStringLiteral("los"));
                          r.bisDahin([los] { return los->isEnabled(); }))
                          los->click();
                  },
              .bereit =
                  [](Rundgang& r) {
                      QWidget* blatt = entfernenBlatt(r);
                      auto* los = blatt ? blatt->findChild<QAbstractButton*>(QStringLiteral("los")) : nullptr;
                      // The message alone could appear while the run is still busy; the enabled
                      // button shows that the sheet can be used again.
                      return imBlatt(r, QStringLiteral("meldung")) && los && los->isEnabled();
                  },
              .weg = auswahlBeenden});
    return s;
}
