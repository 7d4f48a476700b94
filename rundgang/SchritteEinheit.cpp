// A development and its units: the header, a unit's page, its locked fields and sale state.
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

// Builds lists of Schritt entries for development and unit screens, pairing an action that leads
// to the screen (hin) with a test that tells whether it has arrived (bereit). The functions only
// assemble data; the lambdas run later, when they are called with a Rundgang, and capture nothing
// from the function that built them. All steps start from mitProjekten. An action that cannot get
// through simply returns, and its failure shows only because bereit stays false. Widgets are found
// by object name, so renaming one in the interface breaks its step without a compile error.
QList<Schritt> projektUndEinheitSchritte() {
    using namespace objektschritte;
    QList<Schritt> s;
    // A development's header with its price line, a unit's page with its project link.
    s.append({.name = QStringLiteral("projekt-kopf"),
              .zustand = QStringLiteral("geladen"),
              .start = mitProjekten,
              .hin = [](Rundgang& r) { objektZeigen(r, QStringLiteral("Westhang,")); },
              .bereit = [](Rundgang& r) { return seiteGeladen(r) && r.sichtbar(QStringLiteral("detailKopf")); }});
    s.append({.name = QStringLiteral("einheit-seite"),
              .zustand = QStringLiteral("geladen"),
              .start = mitProjekten,
              .hin = einheitZeigen,
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("projektVerweis")) && seiteGeladen(r); }});
    // The unit's inherited fields, locked in its section editor.
    s.append({.name = QStringLiteral("abschnitt-gesperrt"),
              .zustand = QStringLiteral("gesperrte Felder"),
              .start = mitProjekten,
              .hin =
                  [](Rundgang& r) {
                      // The unit's page has to be shown first, because the menu named "bearbeiten"
                      // is chosen from there.
                      einheitZeigen(r);
                      // The location text comes from the development.
                      r.menueWaehlen(QStringLiteral("bearbeiten"), QStringLiteral("texte"));
                  },
              .bereit =
                  [](Rundgang& r) {
                      // An open editor is not enough: geerbt must also hold, and formularZu must
                      // hold for the location text, so the step does not count as ready while
                      // another part of the form is in front.
                      return da(r, QStringLiteral("abschnittBearbeiten")) && geerbt(r) &&
                             formularZu(r, QStringLiteral("locationText"));
                  }});
    // The same editor at its top: the notice that the development holds these fields, with the
    // way to it.
    s.append({.name = QStringLiteral("abschnitt-einheit-hinweis"),
              .zustand = QStringLiteral("Hinweis mit Sprung zum Projekt"),
              .start = mitProjekten,
              .hin =
                  [](Rundgang& r) {
                      einheitZeigen(r);
                      r.menueWaehlen(QStringLiteral("bearbeiten"), QStringLiteral("texte"));
                  },
              .bereit =
                  [](Rundgang& r) {
                      // This test also acts: it moves the form when it is not at its top, so it
                      // counts on being called again after it has returned false.
                      auto* rolle = r.finden<QScrollArea>(QStringLiteral("formular"));
                      auto* k = r.finden<QAbstractButton>(QStringLiteral("zumProjekt"));
                      // The button must be visible, enabled and labelled, not merely present in
                      // the widget tree; an unlabelled one would leave the notice incomplete.
                      if (!da(r, QStringLiteral("abschnittBearbeiten")) || !rolle || !k || !k->isVisible() ||
                          !k->isEnabled() || k->text().isEmpty())
                          return false;
                      // The scroll position is confirmed by a later call. With the bar at 120, the
                      // first call sets 0 and returns false, and the next one reads 0 and returns
                      // true.
                      if (rolle->verticalScrollBar()->value() == 0) return true;
                      rolle->verticalScrollBar()->setValue(0);
                      return false;
                  }});
    return s;
}

// Uses the same path to the unit's page as the steps above, but waits inside hin, since a further
// action depends on the page being loaded.
QList<Schritt> einheitStandSchritte() {
    using namespace objektschritte;
    QList<Schritt> s;
    // A unit's sale state whose save failed ("Verkaufsstand nicht geändert").
    s.append({.name = QStringLiteral("einheit-stand-fehler"),
              .zustand = QStringLiteral("Fehler"),
              .start = mitProjekten,
              .hin =
                  [](Rundgang& r) {
                      einheitZeigen(r);
                      // The state can only be changed on a loaded page; if the wait fails, no
                      // failure is armed and no state is chosen.
                      if (!r.bisDahin([&] { return r.sichtbar(QStringLiteral("projektVerweis")) && seiteGeladen(r); }))
                          return;
                      // Armed directly before the choice that triggers the save, and after
                      // loading, so that the failure meets this call. Swapping the two lines would
                      // let the save go out before the failure is set.
                      r.app().naechsterAufrufScheitert(QStringLiteral("formularAendern"));
                      anderenStandWaehlen(r);
                  },
              .bereit =
                  [](Rundgang& r) {
                      // The window title is compared as well as the object name, so a message with
                      // another title does not count.
                      QWidget* frage = r.finden(QStringLiteral("standFehler"));
                      return frage && frage->isVisible() &&
                             frage->windowTitle() == QStringLiteral("Verkaufsstand nicht geändert");
                  }});
    return s;
}

// The unit is looked up through the app instead of by einheitZeigen, since it has to belong to a
// development that is not sold by unit.
QList<Schritt> einheitNurGanzSchritte() {
    using namespace objektschritte;
    QList<Schritt> s;
    // A unit of a development sold only as a whole: its line names the house, without a menu.
    s.append({.name = QStringLiteral("einheit-nur-ganz"),
              .zustand = QStringLiteral("nur als Ganzes"),
              .start = mitProjekten,
              .hin =
                  [](Rundgang& r) {
                      if (!listeGeladen(r)) return;
                      // The lookup may yield nothing; then no page is opened and bereit has to
                      // turn the step down.
                      if (const auto einheit = r.app().einheitNurGanz()) r.objekt(*einheit);
                  },
              .bereit =
                  [](Rundgang& r) {
                      auto* titel = r.finden<QLabel>(QStringLiteral("detailTitel"));
                      // The title is matched by its beginning, so "Lindenallee 12, Wohnung 3"
                      // passes while a page left open for another address does not. The sale line
                      // must be visible too, as it is the subject of the picture.
                      return seiteGeladen(r) && titel && titel->text().startsWith(QStringLiteral("Lindenallee 12")) &&
                             r.sichtbar(QStringLiteral("standZeile"));
                  }});
    return s;
}
