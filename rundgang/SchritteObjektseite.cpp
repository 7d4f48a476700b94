// A listing's page: scrolled, loading and failed, its menus and sheets, its hints, checklist and
// history, archived, in the trash, and a toolbar symbol's tooltip.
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
#include <QToolTip>

// Builds the lists of steps for a tour through a listing's page; nothing is carried out here,
// since the functions return descriptions whose lambdas run later. In a step, hin brings the page
// into the wanted state and bereit tells whether it is reached; some bereit checks also scroll,
// and then confirm the position at a later call. Control passes through the Rundgang handed to the
// lambdas, which finds widgets by object name, so those names tie the steps to the page. A held
// clock or an announced failure is set after the list or page has loaded and before the action it
// is meant for.
QList<Schritt> objektseiteSchritte() {
    using namespace schritte;
    QList<Schritt> s;
    // The detail page, scrolled in three steps, loading and failed, its menus and sheets.
    s.append(detailGerollt(QStringLiteral("objekt-oben"), 0));
    // The number is a share of the way from the page's top to its end, as the three step names
    // show: 0 for oben, 0.5 for mitte, 1 for unten.
    s.append(detailGerollt(QStringLiteral("objekt-mitte"), 0.5));
    s.append(detailGerollt(QStringLiteral("objekt-unten"), 1));
    // The checklist card in view: its rows with their dividers, the input row and the status line.
    s.append({.name = QStringLiteral("objekt-checkliste"),
              .zustand = QStringLiteral("gerollt"),
              .hin = [](Rundgang& r) { objektGeladen(r); },
              .bereit =
                  [](Rundgang& r) {
                      // Loading comes first: the card's position means little while the page is
                      // still filling. The widgets are looked up anew at each call and tested for
                      // null, so a check that comes before they exist just answers false.
                      if (!detailGeladen(r)) return false;
                      auto* rolle = r.finden<QScrollArea>(QStringLiteral("detailRolle"));
                      auto* karte = r.finden(QStringLiteral("checkliste"));
                      if (!rolle || !rolle->widget() || !karte || !karte->isVisible()) return false;
                      // Scrolled again at each check until the page's layout has settled.
                      QScrollBar* leiste = rolle->verticalScrollBar();
                      // mapTo gives the card's top in the coordinates of the scrolled page, which
                      // do not shift with scrolling, and 40 pixels stay free above it. The bar's
                      // maximum caps the target, since setValue would cut a larger one and the
                      // comparison could never match. A card at 900 gives 860; with a maximum of
                      // 700 the target is 700.
                      const int ziel =
                          std::min(karte->mapTo(rolle->widget(), QPoint(0, 0)).y() - 40, leiste->maximum());
                      // Compared before it is set, so the call that scrolls answers false and a
                      // later one confirms that the target still holds. If the layout grew in
                      // between, the target differs and the bar moves again. A target of 0 does
                      // not count, because a page not yet laid out has a maximum of 0 and would
                      // match at once.
                      if (leiste->value() == ziel && ziel > 0) return true;
                      leiste->setValue(ziel);
                      return false;
                  },
              .jeGroesse = true});
    // While the listing loads, the page shows the list's copy with the details' placeholder.
    s.append({.name = QStringLiteral("objekt-laedt"),
              .zustand = QStringLiteral("lädt"),
              .hin =
                  [](Rundgang& r) {
                      // The list has to be loaded before the clock is held, because the page takes
                      // its first content from the list's copy. Holding comes before the listing
                      // is opened, so the details stay outstanding and the placeholder stays up.
                      if (!objekteZeigen(r)) return;
                      r.uhr().halten(true);
                      objektOeffnen(r, -1);
                  },
              // Scrolled to the placeholder, which stands below the photo and the header.
              .bereit =
                  [](Rundgang& r) {
                      auto* rolle = r.finden<QScrollArea>(QStringLiteral("detailRolle"));
                      QWidget* platzhalter = r.finden(QStringLiteral("angabenPlatzhalter"));
                      if (!rolle || !rolle->widget() || !platzhalter || !platzhalter->isVisible()) return false;
                      rolle->ensureWidgetVisible(platzhalter, 0, 24);
                      const QPoint oben = platzhalter->mapTo(rolle->viewport(), QPoint());
                      // The placeholder must lie wholly inside the viewport. With a height of 300
                      // in a viewport of 800 its top may stand from 0 to 500. The std::min covers
                      // a placeholder taller than the viewport, which could never fit: there the
                      // top has to be exactly 0, so that it fills the view.
                      return oben.y() >= 0 && oben.y() + std::min(platzhalter->height(), rolle->viewport()->height()) <=
                                                  rolle->viewport()->height();
                  }});
    s.append({.name = QStringLiteral("objekt-fremd-laedt"),
              .zustand = QStringLiteral("lädt"),
              .hin =
                  [](Rundgang& r) {
                      // Same order as in the step before: list first, then the held clock, then
                      // the listing. This one waits for detailLaedt and not for
                      // angabenPlatzhalter, so the two loading steps show different states of the
                      // page.
                      if (!objekteZeigen(r)) return;
                      r.uhr().halten(true);
                      r.objekt(fremdesObjekt);
                  },
              .bereit = da(QStringLiteral("detailLaedt"))});
    s.append({.name = QStringLiteral("objekt-fremd-fehler"),
              .zustand = QStringLiteral("Fehler"),
              .hin =
                  [](Rundgang& r) {
                      if (!objekteZeigen(r)) return;
                      // Announced after the list has loaded and directly before the listing is
                      // opened, so that the failure meets this listing's load.
                      r.app().naechsterAufrufScheitert(QStringLiteral("objektLaden"));
                      r.objekt(fremdesObjekt);
                  },
              .bereit = da(QStringLiteral("detailFehlerKarte"))});
    s.append({.name = QStringLiteral("objekt-bearbeiten-menue"),
              .zustand = QStringLiteral("offen"),
              .hin =
                  [](Rundgang& r) {
                      objektGeladen(r);
                      // The button and its menu have different names here: bearbeiten is opened,
                      // and bearbeitenMenue is what bereit waits for.
                      r.menueOeffnen(QStringLiteral("bearbeiten"));
                  },
              .bereit = da(QStringLiteral("bearbeitenMenue")),
              .jeGroesse = true});
    s.append({.name = QStringLiteral("objekt-stand-menue"),
              .zustand = QStringLiteral("offen"),
              .hin =
                  [](Rundgang& r) {
                      objektGeladen(r);
                      // The name used to open the menu is the same one bereit asks about. Finding
                      // a widget called standMenue would therefore not prove that a menu is open,
                      // which is why this step uses menueOffen where its neighbour uses da.
                      r.menueOeffnen(QStringLiteral("standMenue"));
                  },
              .bereit = [](Rundgang& r) { return menueOffen(r, QStringLiteral("standMenue")); },
              .jeGroesse = true});
    s.append({.name = QStringLiteral("abschnitt-bearbeiten"),
              .zustand = QStringLiteral("offen"),
              .hin =
                  [](Rundgang& r) {
                      objektGeladen(r);
                      // The entry is chosen by its name and not by its label. This step and the
                      // next wait for the same sheet, abschnittBearbeiten, so the section shown
                      // depends on the entry named here alone.
                      r.menueWaehlen(QStringLiteral("bearbeiten"), QStringLiteral("basis"));
                  },
              .bereit = da(QStringLiteral("abschnittBearbeiten"))});
    // A section of grouped fields: prices with the listing's currency.
    s.append({.name = QStringLiteral("abschnitt-preise"),
              .zustand = QStringLiteral("offen"),
              .hin =
                  [](Rundgang& r) {
                      objektGeladen(r);
                      r.menueWaehlen(QStringLiteral("bearbeiten"), QStringLiteral("abschnitt-pricing"));
                  },
              .bereit = da(QStringLiteral("abschnittBearbeiten"))});
    s.append({.name = QStringLiteral("archivieren"),
              .zustand = QStringLiteral("offen"),
              .hin =
                  [](Rundgang& r) {
                      objektGeladen(r);
                      r.klicken(QStringLiteral("archivieren"));
                  },
              .bereit = da(QStringLiteral("archivierenBlatt"))});
    // The portal choice made: the chosen card in gold, the confirm button enabled.
    s.append({.name = QStringLiteral("archivieren-gewaehlt"),
              .zustand = QStringLiteral("offen"),
              .hin =
                  [](Rundgang& r) {
                      objektGeladen(r);
                      r.klicken(QStringLiteral("archivieren"));
                      // The sheet opens as a result of the click, so its choices need not exist
                      // when klicken returns. Without this wait the second click could come before
                      // there is anything to hit. The lambda may capture r by reference, because
                      // bisDahin runs it while hin is still on the stack.
                      r.bisDahin([&r] { return r.sichtbar(QStringLiteral("wahlAuchPlattformen")); });
                      r.klicken(QStringLiteral("wahlAuchPlattformen"));
                  },
              .bereit =
                  [](Rundgang& r) {
                      // Visible is not enough: the sheet shows this choice before it is made as
                      // well, as in the step without a choice. isChecked proves that the click
                      // took effect.
                      auto* wahl = r.finden<QAbstractButton>(QStringLiteral("wahlAuchPlattformen"));
                      return wahl && wahl->isVisible() && wahl->isChecked();
                  }});
    s.append({.name = QStringLiteral("loeschen"),
              .zustand = QStringLiteral("offen"),
              .hin =
                  [](Rundgang& r) {
                      objektGeladen(r);
                      r.klicken(QStringLiteral("loeschen"));
                  },
              .bereit = da(QStringLiteral("loeschenBlatt"))});
    // The choice made in the delete sheet: "Löschen" enabled, in red.
    s.append({.name = QStringLiteral("loeschen-gewaehlt"),
              .zustand = QStringLiteral("gewählt"),
              .hin =
                  [](Rundgang& r) {
                      objektGeladen(r);
                      r.klicken(QStringLiteral("loeschen"));
                      r.bisDahin([&r] { return r.sichtbar(QStringLiteral("wahlNurRivur")); });
                      r.klicken(QStringLiteral("wahlNurRivur"));
                  },
              .bereit =
                  [](Rundgang& r) {
                      QWidget* blatt = r.finden(QStringLiteral("loeschenBlatt"));
                      auto* wahl = r.finden<QAbstractButton>(QStringLiteral("wahlNurRivur"));
                      // The confirm button is looked up inside the sheet and not on the whole
                      // page, so another widget named los cannot satisfy the check. Without a
                      // sheet the pointer stays null and the check answers false.
                      auto* los = blatt ? blatt->findChild<QAbstractButton*>(QStringLiteral("los")) : nullptr;
                      // The tick and the button are tested together, as the button follows the
                      // choice: a ticked choice with los still disabled answers false and is
                      // looked at again. The label is compared too, so a button that is enabled
                      // but reads differently does not pass.
                      return wahl && wahl->isVisible() && wahl->isChecked() && los && los->isVisible() &&
                             los->isEnabled() && los->text() == QStringLiteral("Löschen");
                  }});
    return s;
}

// Covers the states that depend on which listing is open or on how its history loads. The checks
// use da or sichtbar first and hinrollen second: the && keeps the page from being scrolled until
// the wanted part is there, and the step is ready when both hold.
QList<Schritt> objektHinweiseSchritte() {
    using namespace objektschritte;
    QList<Schritt> s;
    // The page's hints, the checklist's empty state and the history's states.
    s.append(gerolltZu(QStringLiteral("objekt-off-market"), QStringLiteral("Hinweis"), QStringLiteral("Baugrundstück"),
                       QStringLiteral("offMarketHinweis")));
    s.append(gerolltZu(QStringLiteral("objekt-verborgen"), QStringLiteral("Hinweis"),
                       QStringLiteral("Stadthaus am Lech"), QStringLiteral("verborgenHinweis")));
    s.append({.name = QStringLiteral("objekt-checkliste-leer"),
              .zustand = QStringLiteral("leer"),
              .hin =
                  [](Rundgang& r) {
                      // Without a loaded list there are no ids to go through. Returning leaves
                      // checkLeer absent, so bereit does not hold by accident.
                      if (!listeGeladen(r)) return;
                      // The first listing whose checklist has no task yet.
                      for (const QUuid& id : r.app().objekte()) {
                          r.objekt(id);
                          // The checklist must exist before its empty state can be judged, or a
                          // card that is still missing would look like one with tasks. If a page
                          // does not get that far, the search ends instead of trying the next
                          // listing. If all listings have tasks, the last one stays open and
                          // bereit remains false.
                          if (!r.bisDahin([&r] { return seiteGeladen(r) && r.finden(QStringLiteral("checkliste")); }))
                              return;
                          if (r.sichtbar(QStringLiteral("checkLeer"))) return;
                      }
                  },
              .bereit =
                  [](Rundgang& r) {
                      return da(r, QStringLiteral("checkLeer")) && hinrollen(r, QStringLiteral("checkliste"));
                  },
              .jeGroesse = true});
    s.append({.name = QStringLiteral("objekt-verlauf"),
              .zustand = QStringLiteral("aufgeklappt"),
              .hin =
                  [](Rundgang& r) {
                      if (!objektZeigen(r)) return;
                      // The rows appear after a click on the card's header, so bereit looks for
                      // verlaufZeile0; a history without a row would not satisfy this step.
                      r.klicken(QStringLiteral("verlaufKopf"));
                  },
              .bereit =
                  [](Rundgang& r) {
                      return r.sichtbar(QStringLiteral("verlaufZeile0")) && hinrollen(r, QStringLiteral("verlauf"));
                  },
              .jeGroesse = true});
    s.append({.name = QStringLiteral("objekt-verlauf-laedt"),
              .zustand = QStringLiteral("lädt"),
              .hin =
                  [](Rundgang& r) {
                      // Reached again at the second size: the page loads with the clock running.
                      r.uhr().halten(false);
                      if (!objektZeigen(r)) return;
                      // Held between the page's load and the click. Any earlier and the page
                      // itself would not finish loading; after the click the history could already
                      // be there and the placeholder gone.
                      r.uhr().halten(true);
                      r.klicken(QStringLiteral("verlaufKopf"));
                  },
              .bereit =
                  [](Rundgang& r) {
                      return r.sichtbar(QStringLiteral("verlaufPlatzhalter")) &&
                             hinrollen(r, QStringLiteral("verlauf"));
                  },
              .jeGroesse = true});
    s.append({.name = QStringLiteral("objekt-verlauf-fehler"),
              .zustand = QStringLiteral("Fehler"),
              .hin =
                  [](Rundgang& r) {
                      if (!objektZeigen(r)) return;
                      // The history is fetched once its header is clicked, so the failure is
                      // announced just before that. The page around it has loaded normally and
                      // shows the error inside the history card.
                      r.app().naechsterAufrufScheitert(QStringLiteral("verlaufLaden"));
                      r.klicken(QStringLiteral("verlaufKopf"));
                  },
              .bereit =
                  [](Rundgang& r) {
                      return r.sichtbar(QStringLiteral("verlaufFehler")) && hinrollen(r, QStringLiteral("verlauf"));
                  },
              .jeGroesse = true});
    return s;
}

// Two groups of steps: the archived listing, and the state line while saving and after a refusal.
// The archive steps go in through archivSeite and name archivVerlassen as their way out; a further
// step that enters the archive this way needs the same weg. The state steps share
// anderenStandWaehlen and differ in what is set up before it.
QList<Schritt> objektArchivUndStandSchritte() {
    using namespace objektschritte;
    QList<Schritt> s;
    // An archived listing's page with "Reaktivieren", and its failure.
    s.append({.name = QStringLiteral("objekt-archiviert"),
              .zustand = QStringLiteral("archiviert"),
              .hin = archivSeite,
              .bereit = reaktivierenDa,
              .weg = archivVerlassen});
    s.append({.name = QStringLiteral("objekt-nicht-reaktiviert"),
              .zustand = QStringLiteral("Fehler"),
              .hin =
                  [](Rundgang& r) {
                      archivSeite(r);
                      // The button must be in place before the failure is announced and the click
                      // follows. If it does not come up, hin stops here and no announced failure
                      // is left waiting for a later step.
                      if (!r.bisDahin([&r] { return reaktivierenDa(r); })) return;
                      r.app().naechsterAufrufScheitert(QStringLiteral("sichtbarkeitAendern"));
                      // The button keeps the object name archivieren on an archived listing, so
                      // the same name that archives elsewhere starts the reactivation here.
                      r.klicken(QStringLiteral("archivieren"));
                  },
              .bereit = [](Rundgang& r) { return da(r, QStringLiteral("archivFehler")); },
              .weg = archivVerlassen});
    // The state line saving, and a refused change.
    s.append({.name = QStringLiteral("objekt-stand-speichert"),
              .zustand = QStringLiteral("speichert"),
              .start = {.eigen = true},
              .hin =
                  [](Rundgang& r) {
                      if (!objektZeigen(r)) return;
                      // Saving is a passing state. With the clock held after the page has loaded
                      // and before the change, the answer does not arrive and standKreisel stays
                      // visible.
                      r.uhr().halten(true);
                      anderenStandWaehlen(r);
                  },
              .bereit = [](Rundgang& r) { return da(r, QStringLiteral("standKreisel")); }});
    s.append({.name = QStringLiteral("objekt-stand-fehler"),
              .zustand = QStringLiteral("Fehler"),
              .hin =
                  [](Rundgang& r) {
                      if (!objektZeigen(r)) return;
                      // The state line saves through formularAendern, the name the checklist's
                      // failure step uses as well. The failure goes to the next such call, so no
                      // other save may come between this line and the choice.
                      r.app().naechsterAufrufScheitert(QStringLiteral("formularAendern"));
                      anderenStandWaehlen(r);
                  },
              .bereit = [](Rundgang& r) { return da(r, QStringLiteral("standFehler")); }});
    // Refused because the listing changed meanwhile: the question offers "Neu laden" too.
    s.append({.name = QStringLiteral("objekt-stand-veraltet"),
              .zustand = QStringLiteral("veraltet"),
              .hin =
                  [](Rundgang& r) {
                      if (!objektZeigen(r)) return;
                      // Differs from the step before in the kind of refusal alone; the page, the
                      // call and the choice are the same.
                      r.app().naechsterAufrufVeraltet(QStringLiteral("formularAendern"));
                      anderenStandWaehlen(r);
                  },
              .bereit =
                  [](Rundgang& r) {
                      // A plain failure shows a widget named standFehler too, so its presence does
                      // not tell the two apart. The button neuLaden inside it, with its label, is
                      // what marks the outdated listing.
                      QWidget* frage = r.finden(QStringLiteral("standFehler"));
                      auto* k = frage ? frage->findChild<QAbstractButton*>(QStringLiteral("neuLaden")) : nullptr;
                      return frage && frage->isVisible() && k && k->isVisible() &&
                             k->text() == QStringLiteral("Neu laden");
                  }});
    return s;
}

// A single step that changes the data: it deletes a listing and then opens it again by its id,
// which stays usable after the listing has left the list.
QList<Schritt> objektImPapierkorbSchritte() {
    using namespace objektschritte;
    QList<Schritt> s;
    // A listing in the trash, opened again: nothing to archive or delete on its page.
    s.append({.name = QStringLiteral("objekt-im-papierkorb"),
              .zustand = QStringLiteral("im Papierkorb"),
              .start = {.eigen = true},
              .hin =
                  [](Rundgang& r) {
                      if (!listeGeladen(r)) return;
                      // Read before the deletion. Afterwards last() may name a different listing,
                      // and the step would open one that is not in the trash.
                      const QUuid id = r.app().objekte().last();
                      letztesObjektLoeschen(r);
                      r.objekt(id);
                  },
              .bereit =
                  [](Rundgang& r) {
                      auto* loeschen = r.finden<QToolButton>(QStringLiteral("loeschen"));
                      // The button stays visible and is disabled, and that is the sign of a
                      // listing in the trash. seiteGeladen is needed beside it, since a button can
                      // also be disabled while a page is loading.
                      return seiteGeladen(r) && loeschen && loeschen->isVisible() && !loeschen->isEnabled();
                  }});
    return s;
}

// Steps that change the checklist itself. With jeGroesse they are reached again at another size,
// so hin has to cope with what its first run left behind: tasks already ticked, or a template
// already saved.
QList<Schritt> checklisteFehlerSchritte() {
    using namespace objektschritte;
    QList<Schritt> s;
    // The checklist's status line after a task could not be saved.
    s.append({.name = QStringLiteral("objekt-checkliste-fehler"),
              .zustand = QStringLiteral("nicht gespeichert"),
              .hin =
                  [](Rundgang& r) {
                      // The input row is waited for separately, because a loaded page does not yet
                      // mean that the checklist is shown. The failure is announced after this
                      // wait, so that it meets the save started by checkHinzufuegen.
                      if (!objektZeigen(r) || !r.bisDahin([&r] { return r.sichtbar(QStringLiteral("checkNeu")); }))
                          return;
                      r.app().naechsterAufrufScheitert(QStringLiteral("formularAendern"));
                      r.tippen(QStringLiteral("checkNeu"), QStringLiteral("Schilder aufstellen"));
                      r.klicken(QStringLiteral("checkHinzufuegen"));
                  },
              .bereit =
                  [](Rundgang& r) {
                      auto* m = r.finden<QLabel>(QStringLiteral("checkMeldung"));
                      auto* rolle = r.finden<QScrollArea>(QStringLiteral("detailRolle"));
                      // The label can be present without text, so an empty message does not count.
                      // The wording is not compared; whatever message appears is taken.
                      if (!m || !m->isVisible() || m->text().isEmpty() || !rolle || !rolle->widget()) return false;
                      // The line near the bottom of the view, the tasks above it.
                      QScrollBar* leiste = rolle->verticalScrollBar();
                      const int unten = m->mapTo(rolle->widget(), QPoint(0, m->height())).y();
                      // Puts the label's lower edge 24 pixels above the bottom of the view. With
                      // the edge at 1500 and a viewport of 800 the target is 724, or 600 if the
                      // bar ends there. An edge at 500 gives -276, which becomes 0: the line is in
                      // view without scrolling, so 0 is a valid target here.
                      const int soll = std::clamp(unten + 24 - rolle->viewport()->height(), 0, leiste->maximum());
                      if (leiste->value() == soll) return true;
                      leiste->setValue(soll);
                      return false;
                  },
              .jeGroesse = true});
    // Every task ticked: the counter in green.
    s.append({.name = QStringLiteral("objekt-checkliste-erledigt"),
              .zustand = QStringLiteral("alles erledigt"),
              .start = {.eigen = true},
              .hin =
                  [](Rundgang& r) {
                      // checkHaken0 is the first task's tick, so this step needs a listing with at
                      // least one task; without it hin gives up after the wait.
                      if (!objektZeigen(r) || !r.bisDahin([&r] { return r.sichtbar(QStringLiteral("checkHaken0")); }))
                          return;
                      // One tick at a time: the rows wait while a save runs.
                      for (int runde = 0; runde < 20; ++runde) {
                          // Searched afresh in each round, so no pointer to a tick is kept across
                          // a save in which the card might rebuild its rows. The limit of 20
                          // rounds ends the loop even if a tick does not hold, and also means that
                          // no more than 20 tasks are ticked.
                          QAbstractButton* offen = nullptr;
                          // The ticks are numbered from 0 without a gap, so the first name that is
                          // not found ends the search. The tooltip tells an open task from a
                          // finished one: with checkHaken0 and checkHaken1 done and checkHaken2
                          // open, the third is clicked.
                          for (int i = 0; auto* k = r.finden<QAbstractButton>(QStringLiteral("checkHaken%1").arg(i));
                               ++i)
                              if (k->isVisible() && k->toolTip() == QStringLiteral("Als erledigt markieren")) {
                                  offen = k;
                                  break;
                              }
                          // Nothing open any more. At the second size this is reached in the first
                          // round, as the tasks are still ticked.
                          if (!offen) return;
                          offen->click();
                          // The first row stands for all of them, since the rows are disabled
                          // together while a save runs. A click made before it is enabled again
                          // would be lost.
                          r.bisDahin([&r] {
                              auto* zeile = r.finden(QStringLiteral("checkZeile0"));
                              return zeile && zeile->isVisible() && zeile->isEnabled();
                          });
                      }
                  },
              .bereit =
                  [](Rundgang& r) {
                      auto* z = r.finden<QLabel>(QStringLiteral("checkZaehler"));
                      if (!z || !z->isVisible()) return false;
                      // The part before the first space is split at the slash: "5/5 erledigt"
                      // gives "5" and "5" and passes, "3/5 erledigt" does not. The comparison is
                      // between texts, so both numbers have to be written the same way.
                      const QStringList teile = z->text().section(QLatin1Char(' '), 0, 0).split(QLatin1Char('/'));
                      return z->text().endsWith(QStringLiteral(" erledigt")) && teile.size() == 2 &&
                             teile[0] == teile[1] && hinrollen(r, QStringLiteral("checkliste"));
                  },
              .jeGroesse = true});
    // The tasks saved as the office's template: its message, and the line now offers that template.
    s.append(
        {.name = QStringLiteral("objekt-checkliste-vorlage"),
         .zustand = QStringLiteral("als Vorlage gespeichert"),
         .start = {.eigen = true},
         .hin =
             [](Rundgang& r) {
                 // At the second size the page still shows the message of the first: opening the
                 // listing again would build a new card without it, and whether that card's button
                 // then offered the saved template would race the template's load.
                 if (auto* m = r.finden<QLabel>(QStringLiteral("checkMeldung"));
                     m && m->isVisible() && !m->text().isEmpty())
                     return;
                 if (!objektZeigen(r) || !r.bisDahin([&r] { return r.sichtbar(QStringLiteral("checkAlsVorlage")); }))
                     return;
                 // Once only: with a template saved the button asks before it replaces it.
                 auto* k = r.finden<QAbstractButton>(QStringLiteral("checkErgaenzen"));
                 // The label of checkErgaenzen shows whether a template is saved already. If the
                 // button is missing nothing is clicked, and bereit stays false.
                 if (k && k->text() != QStringLiteral("Vorlage ergänzen")) r.klicken(QStringLiteral("checkAlsVorlage"));
             },
         .bereit =
             [](Rundgang& r) {
                 auto* m = r.finden<QLabel>(QStringLiteral("checkMeldung"));
                 auto* k = r.finden<QAbstractButton>(QStringLiteral("checkErgaenzen"));
                 // Both signs are needed: the message reports the save, and the changed label
                 // shows that the card has taken up the new template. Scrolling comes last, so it
                 // starts once the content is final.
                 return m && m->isVisible() && !m->text().isEmpty() && k && k->isVisible() &&
                        k->text() == QStringLiteral("Vorlage ergänzen") && hinrollen(r, QStringLiteral("checkliste"));
             },
         .jeGroesse = true});
    return s;
}

// A single step. Its weg hides the tooltip, which belongs to the application and not to the page,
// and would otherwise stay over the following steps for its long display time.
QList<Schritt> werkzeugKurzinfoSchritte() {
    using namespace objektschritte;
    QList<Schritt> s;
    // A toolbar symbol's tooltip, shown below the button as a resting pointer brings it up.
    s.append({.name = QStringLiteral("objekt-werkzeug-kurzinfo"),
              .zustand = QStringLiteral("Kurzinfo"),
              .hin =
                  [](Rundgang& r) {
                      if (!objektZeigen(r)) return;
                      // The tip is placed 4 pixels below the button's lower left corner, in global
                      // coordinates as QToolTip expects them. The empty rectangle keeps pointer
                      // movement from hiding it, and 600000 milliseconds are ten minutes.
                      QWidget* k = r.finden(QStringLiteral("linkTeilen"));
                      if (!k || !k->isVisible()) return;
                      // Held for the step: the tip label hides after its display time.
                      QToolTip::showText(k->mapToGlobal(QPoint(0, k->height() + 4)), k->toolTip(), k, {}, 600000);
                  },
              .bereit =
                  [](Rundgang& r) {
                      QWidget* k = r.finden(QStringLiteral("linkTeilen"));
                      // There is one tooltip for the whole application, so its text is compared
                      // with the button's to rule out another widget's tip. An empty tooltip is
                      // refused first, as it would show nothing.
                      return k && !k->toolTip().isEmpty() && QToolTip::isVisible() && QToolTip::text() == k->toolTip();
                  },
              .jeGroesse = true,
              .kurzinfo = true,
              .weg = [](Rundgang&) { QToolTip::hideText(); }});
    return s;
}
