// The listings list: loading, empty, failed, filtered, selecting and its sheets; the rows the
// samples lack.
#include "Rundgang.h"

#include "SchritteHilfen.h"
#include "SchritteObjekteHilfen.h"

#include "RundgangUhr.h"
#include "design/Zustandsknopf.h"
#include "fenster/OfflineHinweis.h"
#include <QScrollArea>
#include <QScrollBar>
#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>
#include <memory>
#include "bereiche/objekte/ObjektTabelle.h"
#include "bereiche/objekte/ObjektTabelleModell.h"
#include "bereiche/objekte/PapierkorbAnsicht.h"
#include "bereiche/objekte/WohnungenKarte.h"
#include "bereiche/objekte/PapierkorbModell.h"
#include "design/Eingabe.h"
#include <QAction>
#include <QCoreApplication>
#include <QListView>
#include <QItemSelectionModel>
#include <QTableView>
#include <QFontMetrics>
#include <QToolTip>

// Builds the tour steps for the listings list and for sample rows with gaps. A step is plain data:
// hin brings the application into a state, bereit tells when it is reached, and weg, where given,
// undoes what would outlive the step. Nothing is shown while the lists are built; the step lambdas
// act later on the Rundgang handed to them, so they capture by value or not at all. Filter, view
// choice and selection mode belong to the application and can carry over, so a step that changes
// them needs its way back.
QList<Schritt> objektlisteSchritte() {
    using namespace schritte;
    QList<Schritt> s;
    // The listings area: loading, empty, failed, filtered, as a table, selecting, its sheets.
    s.append({.name = QStringLiteral("objekte-laedt"),
              .zustand = QStringLiteral("lädt"),
              .start = {.gehalten = true},
              .hin = [](Rundgang& r) { r.bereich(objekteBereich); },
              .bereit =
                  [](Rundgang& r) {
                      // No rows would also fit an empty result. What makes this the loading state
                      // is the start with gehalten; the empty state below waits for leerHinweis
                      // instead.
                      return r.sichtbar(QStringLiteral("objektListe")) && r.zeilen(QStringLiteral("zeilen")) == 0;
                  }});
    s.append({.name = QStringLiteral("objekte-leer"),
              .zustand = QStringLiteral("leer"),
              .start = {.daten = {.leer = true}},
              .hin = [](Rundgang& r) { r.bereich(objekteBereich); },
              .bereit = da(QStringLiteral("leerHinweis"))});
    s.append({.name = QStringLiteral("objekte-fehler"),
              .zustand = QStringLiteral("Fehler"),
              .start = {.daten = {.scheitert = QStringLiteral("objektSeite")}},
              .hin = [](Rundgang& r) { r.bereich(objekteBereich); },
              .bereit = textDa(QStringLiteral("fehlerMeldung"))});
    // The chosen filter stays in force after the step, so weg goes through alleZeigen. Otherwise
    // the next step could wait for rows that the archive filter hides.
    s.append({.name = QStringLiteral("objekte-archiv"),
              .zustand = QStringLiteral("Filter Archiv"),
              .hin =
                  [](Rundgang& r) {
                      objekteZeigen(r);
                      r.pilleWaehlen(QStringLiteral("filter"), QStringLiteral("Archiv"));
                  },
              .weg = alleZeigen});
    s.append({.name = QStringLiteral("objekte-tabelle"),
              .zustand = QStringLiteral("geladen"),
              .hin =
                  [](Rundgang& r) {
                      objekteZeigen(r);
                      // The view choice is a setting and outlasts the step. weg therefore puts the
                      // picker back to "Liste", because the steps after this one look for the
                      // widget "zeilen" and not for "tabelle".
                      r.pilleWaehlen(QStringLiteral("darstellung"), QStringLiteral("Tabelle"));
                  },
              .bereit =
                  [](Rundgang& r) {
                      // A visible table may still be without rows, so both conditions are needed
                      // before the state counts as loaded.
                      return r.sichtbar(QStringLiteral("tabelle")) && r.zeilen(QStringLiteral("tabelle")) > 0;
                  },
              .weg = [](Rundgang& r) { r.pilleWaehlen(QStringLiteral("darstellung"), QStringLiteral("Liste")); }});
    // One step for each pair: the second one becomes "objekte-entwuerfe" with the state "Filter
    // Entwürfe". The bindings refer to a pair that is gone after the loop, while hin runs much
    // later, so filter = filter copies the text into the lambda.
    for (const auto& [name, filter] : {std::pair{QStringLiteral("objekte-online"), QStringLiteral("Online")},
                                       std::pair{QStringLiteral("objekte-entwuerfe"), QStringLiteral("Entwürfe")}})
        s.append({.name = name,
                  .zustand = QStringLiteral("Filter ") + filter,
                  .hin =
                      [filter = filter](Rundgang& r) {
                          objekteZeigen(r);
                          r.pilleWaehlen(QStringLiteral("filter"), filter);
                      },
                  .weg = alleZeigen});
    // A filter with nothing to show.
    s.append({.name = QStringLiteral("objekte-filter-leer"),
              .zustand = QStringLiteral("Filter ohne Treffer"),
              .start = {.daten = {.leer = true}},
              .hin =
                  [](Rundgang& r) {
                      // The area is opened directly, as in "objekte-leer": with the leer data
                      // there is no row to wait for. The filter is set on top of that, and the
                      // same widget leerHinweis is awaited.
                      r.bereich(objekteBereich);
                      r.pilleWaehlen(QStringLiteral("filter"), QStringLiteral("Online"));
                  },
              .bereit = textDa(QStringLiteral("leerHinweis"))});
    // A listing in a window of its own.
    s.append({.name = QStringLiteral("objekt-fenster"),
              .zustand = QStringLiteral("offen"),
              .hin =
                  [](Rundgang& r) {
                      objekteZeigen(r);
                      // The id comes from the application's listings, so the list is shown first
                      // and the window opened second.
                      r.app().objektFensterOeffnen(r.app().objekte().first());
                  },
              .bereit =
                  [](Rundgang& r) {
                      auto* fenster = r.finden(QStringLiteral("objektFenster"));
                      // The window alone does not prove that a listing is in it, so the title has
                      // to be visible as well.
                      return fenster && fenster->isVisible() && r.sichtbar(QStringLiteral("detailTitel"));
                  },
              .weg =
                  [](Rundgang& r) {
                      // The window is looked up again instead of being remembered from hin. If it
                      // never opened, the lookup yields null and there is nothing to close.
                      if (auto* fenster = r.finden(QStringLiteral("objektFenster"))) fenster->close();
                  }});
    // A listing window opened while nobody is signed in shows the background alone.
    s.append({.name = QStringLiteral("objekt-fenster-abgemeldet"),
              .zustand = QStringLiteral("abgemeldet"),
              .start = abgemeldet,
              .hin =
                  [](Rundgang& r) {
                      // The sign-in field is awaited first, so that the window opens onto a
                      // settled signed-out state and not in the middle of the start. The id comes
                      // from the helpers, not from the application's listings as in the step
                      // above.
                      r.bisDahin([&r] { return r.sichtbar(QStringLiteral("anmeldungEmail")); });
                      r.app().objektFensterOeffnen(fremdesObjekt);
                  },
              .bereit =
                  [](Rundgang& r) {
                      auto* fenster = r.finden(QStringLiteral("objektFenster"));
                      // The title is tested with finden and not with sichtbar: it must not exist
                      // at all, so even a hidden one keeps the step from being ready. The sign-in
                      // field has to stay visible next to the window's background.
                      return fenster && fenster->isVisible() && r.sichtbar(QStringLiteral("objektFensterGrund")) &&
                             !r.finden(QStringLiteral("detailTitel")) && r.sichtbar(QStringLiteral("anmeldungEmail"));
                  },
              .weg =
                  [](Rundgang& r) {
                      if (auto* fenster = r.finden(QStringLiteral("objektFenster"))) fenster->close();
                  }});
    // The list/table picker's tooltip below it, as a resting pointer brings it up.
    s.append({.name = QStringLiteral("objekte-darstellung-kurzinfo"),
              .zustand = QStringLiteral("Kurzinfo"),
              .hin =
                  [](Rundgang& r) {
                      if (!objekteZeigen(r)) return;
                      // No pointer is moved. The tip is shown directly with the widget's own
                      // toolTip(), 4 pixels below its lower edge, and 600000 milliseconds keep it
                      // up for ten minutes.
                      QWidget* k = r.finden(QStringLiteral("darstellung"));
                      if (!k || !k->isVisible()) return;
                      // Held for the step: the tip label hides after its display time.
                      QToolTip::showText(k->mapToGlobal(QPoint(0, k->height() + 4)), k->toolTip(), k, {}, 600000);
                  },
              .bereit =
                  [](Rundgang& r) {
                      // Two comparisons: the picker must carry exactly this text, and the tip on
                      // screen must be the picker's and not one left by another widget. Rewording
                      // the tooltip means changing the text here too. The tip is shared by the
                      // whole application, hence hideText in weg.
                      QWidget* k = r.finden(QStringLiteral("darstellung"));
                      return k && k->toolTip() == QStringLiteral("Als Liste oder als Tabelle zeigen") &&
                             QToolTip::isVisible() && QToolTip::text() == k->toolTip();
                  },
              .jeGroesse = true,
              .kurzinfo = true,
              .weg = [](Rundgang&) { QToolTip::hideText(); }});
    // The guide button's tooltip names its shortcut.
    s.append({.name = QStringLiteral("objekte-guide-kurzinfo"),
              .zustand = QStringLiteral("Kurzinfo"),
              .hin =
                  [](Rundgang& r) {
                      if (!objekteZeigen(r)) return;
                      QWidget* k = r.finden(QStringLiteral("guideKnopf"));
                      if (!k || !k->isVisible()) return;
                      // Below the button, its right edge at the button's, inside the window.
                      const int breite = QFontMetrics(QToolTip::font()).horizontalAdvance(k->toolTip()) + 24;
                      // The x offset is usually negative. With a button 40 wide and a text 176
                      // wide, breite is 200 and the tip is placed at 40 - 200 = -160, that is 160
                      // pixels left of the button's left edge, so that it ends near the right one.
                      // Starting at the button's left edge it could run out of the window.
                      QToolTip::showText(k->mapToGlobal(QPoint(k->width() - breite, k->height() + 4)), k->toolTip(), k,
                                         {}, 600000);
                  },
              .bereit =
                  [](Rundgang& r) {
                      QWidget* k = r.finden(QStringLiteral("guideKnopf"));
                      // Only the shortcut is fixed here; the rest of the wording may change
                      // without touching this step.
                      return k && k->toolTip().contains(QStringLiteral("Strg+J")) && QToolTip::isVisible() &&
                             QToolTip::text() == k->toolTip();
                  },
              .jeGroesse = true,
              .kurzinfo = true,
              .weg = [](Rundgang&) { QToolTip::hideText(); }});
    // Marking rows switches the list into its selection mode, which would still be on for the next
    // step. Each step here that marks rows therefore ends with auswahlBeenden.
    s.append({.name = QStringLiteral("objekte-auswahl"),
              .zustand = QStringLiteral("zwei markiert"),
              .hin = zweiMarkieren,
              .bereit = da(QStringLiteral("auswahlLeiste")),
              .weg = auswahlBeenden});
    // Archive or delete the marked listings from the selection bar.
    for (const auto& [name, knopf] : {std::pair{QStringLiteral("mehrere-archivieren"), QStringLiteral("archivieren")},
                                      std::pair{QStringLiteral("mehrere-loeschen"), QStringLiteral("loeschen")}})
        s.append({.name = name,
                  .zustand = QStringLiteral("offen"),
                  .hin =
                      [knopf = knopf](Rundgang& r) {
                          zweiMarkieren(r);
                          // The button is searched inside the selection bar, because a listing's
                          // page has a button named "archivieren" too and a search by name alone
                          // could meet that one. Both steps wait for the same sheet, so bereit
                          // does not tell archiving from deleting; only the button pressed here
                          // does.
                          if (auto* leiste = r.finden(QStringLiteral("auswahlLeiste")))
                              if (auto* k = leiste->findChild<QAbstractButton*>(knopf)) k->click();
                      },
                  .bereit = da(QStringLiteral("objektEntfernen")),
                  .weg = auswahlBeenden});
    s.append({.name = QStringLiteral("preis-fuer-mehrere"),
              .zustand = QStringLiteral("offen"),
              .hin =
                  [](Rundgang& r) {
                      zweiMarkieren(r);
                      // Goes only as far as the open sheet. No price is typed, so the marked
                      // listings keep theirs.
                      r.klicken(QStringLiteral("preisAendern"));
                  },
              .bereit = da(QStringLiteral("preisFuerMehrere")),
              .weg = auswahlBeenden});
    s.append({.name = QStringLiteral("neues-objekt"),
              .zustand = QStringLiteral("offen"),
              .hin =
                  [](Rundgang& r) {
                      objekteZeigen(r);
                      r.klicken(QStringLiteral("neuesObjekt"));
                  },
              .bereit = da(QStringLiteral("neuesObjektBlatt")),
              .weg = druecken(QStringLiteral("neuWerkzeug"))});
    return s;
}

// Works with the helpers of objektschritte, while objektlisteSchritte uses those of schritte. The
// using directives stay inside the functions because names overlap: da(name) above yields a
// condition for later, whereas da(r, name) here answers at once.
QList<Schritt> objektAuswahlSchritte() {
    using namespace objektschritte;
    QList<Schritt> s;
    // The list's selection bar before anything is marked.
    s.append(
        {.name = QStringLiteral("objekte-auswahl-keine"),
         .zustand = QStringLiteral("nichts markiert"),
         .hin =
             [](Rundgang& r) {
                 // listeGeladen also switches back from the table and waits for a first row. If
                 // none comes, nothing is pressed, the bar stays away and bereit does not become
                 // true. No row is clicked afterwards, which leaves the count at nothing marked.
                 if (listeGeladen(r)) r.klicken(QStringLiteral("auswaehlen"));
             },
         .bereit =
             [](Rundgang& r) { return da(r, QStringLiteral("auswahlLeiste")) && da(r, QStringLiteral("zaehler")); },
         .weg = auswahlBeenden});
    return s;
}

// Every step here starts with the sonderfaelle data. Without that start the rows searched for by
// title below would be lacking.
QList<Schritt> sonderfaelleSchritte() {
    using namespace objektschritte;
    QList<Schritt> s;
    // The rows the samples lack: without photos, blocked, without a title, without a price; in
    // the list, in the table and on their pages.
    s.append({.name = QStringLiteral("objekte-sonderfaelle"),
              .zustand = QStringLiteral("ohne Fotos, gesperrt, ohne Titel, ohne Preis"),
              .start = sonderfaelle,
              .hin = [](Rundgang& r) { listeGeladen(r); },
              .bereit = [](Rundgang& r) { return r.zeilen(QStringLiteral("zeilen")) > 4; }});
    s.append({.name = QStringLiteral("objekte-tabelle-sonderfaelle"),
              .zustand = QStringLiteral("ohne Fotos, gesperrt, ohne Titel, ohne Preis"),
              .start = sonderfaelle,
              .hin = [](Rundgang& r) { tabelleGeladen(r); },
              .bereit =
                  [](Rundgang& r) {
                      // At least five rows are required. tabelleGeladen is already content with
                      // two, so a table that is only partly filled would pass there but not here.
                      return r.sichtbar(QStringLiteral("tabelle")) && r.zeilen(QStringLiteral("tabelle")) > 4;
                  },
              .weg = tabelleAus});
    // The row of a listing with neither a title nor an address, scrolled into view.
    s.append({.name = QStringLiteral("objekte-ohne-titel"),
              .zustand = QStringLiteral("Objekt ohne Titel"),
              .start = sonderfaelle,
              .hin = [](Rundgang& r) { listeGeladen(r); },
              .bereit =
                  [](Rundgang& r) {
                      auto* sicht = r.finden<QListView>(QStringLiteral("zeilen"));
                      if (!sicht || !sicht->isVisible() || !sicht->model()) return false;
                      // Searches from the first row for one exact match on the displayed text,
                      // whether or not the row is scrolled into view. The list must therefore show
                      // precisely this wording for a listing without a title. While the model is
                      // still empty the result is empty too and the step is not ready.
                      const QModelIndexList treffer =
                          sicht->model()->match(sicht->model()->index(0, 0), Qt::DisplayRole,
                                                QStringLiteral("Objekt ohne Titel"), 1, Qt::MatchExactly);
                      if (treffer.isEmpty()) return false;
                      // The whole row has to be inside the viewport. With a viewport 600 high, a
                      // row 80 high at y = 560 would end at 640 and does not count; it is centred
                      // to about y = 260, and the next call returns true.
                      if (sicht->viewport()->rect().contains(sicht->visualRect(treffer.first()))) return true;
                      sicht->scrollTo(treffer.first(), QAbstractItemView::PositionAtCenter);
                      // Scrolling does not count as done: the position is measured afresh on the
                      // next call, so a list that moves in between is scrolled again.
                      return false;
                  },
              .jeGroesse = true});
    // The titles are beginnings, not full titles. objektZeigen takes the last listing that starts
    // with one, so a further sample with the same beginning could change which page is shown.
    for (const auto& [name, titel] :
         {std::pair{QStringLiteral("objekt-ohne-fotos"), QStringLiteral("Ferienwohnung")},
          std::pair{QStringLiteral("objekt-gesperrt"), QStringLiteral("Einfamilienhaus")},
          std::pair{QStringLiteral("objekt-ohne-preis"), QStringLiteral("Stadthaus am Lech")}})
        s.append({.name = name,
                  .zustand = QStringLiteral("geladen"),
                  .start = sonderfaelle,
                  .hin = [titel = titel](Rundgang& r) { objektZeigen(r, titel); },
                  .bereit =
                      [titel = titel](Rundgang& r) {
                          // objektZeigen falls back to the first listing when no title fits, and
                          // that page would satisfy seiteGeladen as well. Comparing the shown
                          // title keeps the wrong page from passing as this state.
                          auto* t = r.finden<QLabel>(QStringLiteral("detailTitel"));
                          return seiteGeladen(r) && t && t->text().startsWith(titel);
                      }});
    return s;
}
