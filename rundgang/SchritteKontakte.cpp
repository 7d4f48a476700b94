// The contacts area in the screen tour: loading, loaded, a failed reload keeping the rows, empty,
// failed, filtered, the filter menu, selection mode (nothing marked, two marked, working, the
// delete question) and the tag sheet; the table with its states and its context menu; the import sheet's pages (a vCard, a
// mapping without names, creating).
#include "Rundgang.h"
#include "RundgangUhr.h"

#include "bereiche/kontakte/KontaktTabelle.h"
#include "modell/Dialoge.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAction>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>

#include <memory>

namespace {

// The object name of the navigation area that the steps open. At namespace scope, it can be used
// by the steps' lambdas without being captured, so they stay valid after the function that builds
// them has returned.
const QString kontakte = QStringLiteral("kontakte");
// Object name of the item view behind the list display. The steps find the view by it and count
// its rows through Rundgang.
const QString zeilen = QStringLiteral("kontaktZeilen");

// The area with its contacts loaded (the sample contacts and their sections).
bool kontakteZeigen(Rundgang& r) {
    // Opens the area but leaves the display as it is: whether list or table shows depends on the
    // "darstellung" pill. Table steps therefore go back to the list in their .weg.
    r.bereich(kontakte);
    // More than six rows means loaded. Exactly six is what the loading step accepts while the
    // answers are held, so a limit of 6 or more would already let the loading state pass.
    return r.bisDahin([&r] { return r.zeilen(zeilen) > 6; });
}

// Looks once and does not wait, which suits a .bereit check; kontakteZeigen is the one that waits.
// Visibility counts as well, so rows in a hidden list do not pass for a loaded one.
bool geladen(Rundgang& r) { return r.sichtbar(zeilen) && r.zeilen(zeilen) > 6; }

void auswahlBeenden(Rundgang& r) {
    // The button is asked for first, because this also runs as .weg after a .hin that may have
    // stopped before selection mode began.
    if (r.sichtbar(QStringLiteral("fertig"))) r.klicken(QStringLiteral("fertig"));
}

// Selection mode with the two due contacts marked (rows 1 and 2 under "Heute melden").
void zweiMarkieren(Rundgang& r) {
    // Without the rows there is nothing to mark. The function reports no result, so a step learns
    // from its own .bereit, for instance from the text "2 gewählt", whether the marking worked.
    if (!kontakteZeigen(r)) return;
    // Selection mode has to be on before the rows are clicked, since the two clicks are meant as
    // marks and not as opening a contact.
    r.menueWaehlen(QStringLiteral("mehr"), QStringLiteral("auswaehlen"));
    r.zeileKlicken(zeilen, 1);
    r.zeileKlicken(zeilen, 2);
}

// Object name of the QTableView inside the table display; the KontaktTabelle around it has its own
// name, "kontaktTabelle".
const QString tabelle = QStringLiteral("tabelle");

// Counts the rows of the table's model, and gives 0 when the table does not exist or is hidden. A
// model that is already filled behind the list display thus does not count as a table on show.
int tabellenZeilen(Rundgang& r) {
    auto* t = r.finden<QTableView>(tabelle);
    return t && t->isVisible() ? t->model()->rowCount() : 0;
}

// The contacts as a table; `geladen` waits for the rows.
bool tabelleZeigen(Rundgang& r, bool geladen = true) {
    // The area comes first, because the pill that switches the display belongs to it. Inside this
    // function the parameter hides the function of the same name.
    r.bereich(kontakte);
    r.pilleWaehlen(QStringLiteral("darstellung"), QStringLiteral("Tabelle"));
    // With `geladen` false the answer is true at once, without a look at the table. Steps with
    // held, empty or failing data need that, as more than six rows would not arrive there and the
    // wait would be in vain.
    return !geladen || r.bisDahin([&r] { return tabellenZeilen(r) > 6; });
}

// Puts the display back to the list. Its signature fits .weg, so most table steps name it
// directly; the others call it after closing what they opened.
void listeZeigen(Rundgang& r) { r.pilleWaehlen(QStringLiteral("darstellung"), QStringLiteral("Liste")); }

// One folder shared by both sample files. The static is created at the first call and lives until
// the program ends, when QTemporaryDir removes it with its contents; a local folder would be gone
// before the sheet could read from it.
QTemporaryDir& beispielOrdner() {
    static QTemporaryDir ordner;
    return ordner;
}

// A small contact list to choose in the import sheet (the demo answers its sample whatever it holds).
QString beispielDatei() {
    // The same path comes back at each call, and the file is written at the first one alone, so
    // the many import steps share one file.
    const QString pfad = beispielOrdner().filePath(QStringLiteral("Kontakte Frühjahr.csv"));
    if (!QFile::exists(pfad)) {
        // The QFile closes when this block ends, so the text has reached the file before the path
        // is handed out.
        QFile f(pfad);
        if (f.open(QIODevice::WriteOnly))
            f.write("Vorname;Nachname;E-Mail-Adresse\nMaximilian;Ott;m.ott@beispielpost.de\n");
    }
    return pfad;
}

// The same as a vCard file (the demo answers its vCard sample for the suffix).
QString vcardDatei() {
    // Works like beispielDatei and in the same folder. The suffix matters more than the content
    // here, because it decides which sample comes back.
    const QString pfad = beispielOrdner().filePath(QStringLiteral("Visitenkarten.vcf"));
    if (!QFile::exists(pfad)) {
        QFile f(pfad);
        if (f.open(QIODevice::WriteOnly)) f.write("BEGIN:VCARD\nVERSION:3.0\nFN:Petra Hallmayer\nEND:VCARD\n");
    }
    return pfad;
}

// Chooses "Keine" in the column menu `feld` of the preview's mapping (1 first, 2 last name).
void spalteLeeren(Rundgang& r, int feld) {
    // The menu is found by a name built from the field number: 1 gives "zuordnungMenu-1", 2 gives
    // "zuordnungMenu-2".
    auto* menue = r.finden<QMenu>(QStringLiteral("zuordnungMenu-%1").arg(feld));
    if (!menue) return;
    // The action is triggered directly, so the menu need not be open on the screen. If the menu or
    // the action is missing, the mapping stays as it was.
    if (auto* keine = menue->findChild<QAction*>(QStringLiteral("keine"))) keine->trigger();
}

// Asks for the preview page and its create button together. Steps use it before pressing "anlegen"
// or changing the mapping, where the page alone would not be enough.
bool vorschauDa(Rundgang& r) {
    return r.sichtbar(QStringLiteral("importVorschau")) && r.sichtbar(QStringLiteral("anlegen"));
}

// The import sheet from the table's toolbar.
bool importOeffnen(Rundgang& r) {
    // The import does not depend on the contacts, so the table is shown without waiting for rows.
    // This also lets the sheet open in the step whose answers are held from the start.
    if (!tabelleZeigen(r, false)) return false;
    r.klicken(QStringLiteral("importieren"));
    return r.bisDahin([&r] { return r.sichtbar(QStringLiteral("importStart")); });
}

// Opens the sheet and has it read `pfad`, then returns without waiting for the result. What
// follows differs by step (reading page, preview or error), so each caller waits for its own page.
void dateiLesen(Rundgang& r, const QString& pfad) {
    if (!importOeffnen(r)) return;
    // The answer to the file dialog is laid down before the click that asks for it; the other way
    // round the click would find no file chosen.
    Dialoge::Vorgabe::dateien({pfad});
    r.klicken(QStringLiteral("dateiWaehlen"));
}

// The .weg of the import steps. It closes the sheet if it is still there and returns to the list
// in either case. The same button serves on the progress page, where it reads "Im Hintergrund".
void importSchliessen(Rundgang& r) {
    if (r.sichtbar(QStringLiteral("kontakteImportBlatt"))) r.klicken(QStringLiteral("schliessen"));
    listeZeigen(r);
}

// Whether the widget of that name stands whole in the view of the scroll area around it, at the
// same place as at the last look; scrolls it there if not.
bool imBlick(Rundgang& r, const QString& name) {
    // The last place is kept across calls and shared by all names and steps, so the function
    // follows one target at a time. Asking for two targets in turn would overwrite the place each
    // time, and neither would come to rest.
    static QRect zuletzt;
    QWidget* ziel = r.finden(name);
    if (!ziel || !ziel->isVisible()) return false;
    QScrollArea* rolle = nullptr;
    // Climbs from the target's parent to the nearest enclosing QScrollArea. As the area is found
    // among the ancestors, its viewport can serve for mapTo below, which needs an ancestor to map
    // into.
    for (QWidget* w = ziel->parentWidget(); w && !rolle; w = w->parentWidget()) rolle = qobject_cast<QScrollArea*>(w);
    if (!rolle) return false;
    // The place is measured in the viewport's coordinates, so it changes with scrolling as well as
    // with a new layout, and the size takes part in the comparison too.
    const QRect ort(ziel->mapTo(rolle->viewport(), QPoint(0, 0)), ziel->size());
    const bool ruhig = ort == zuletzt;
    // Stored before the early return below, so that after a scroll the next look compares with the
    // place before it and does not take the move for rest.
    zuletzt = ort;
    if (!rolle->viewport()->rect().contains(ort)) {
        // The margin of 80 pixels above and below keeps the target off the very edge. The answer
        // is still false, because the picture has only now changed.
        rolle->ensureWidgetVisible(ziel, 0, 80);
        return false;
    }
    return ruhig;
}

}  // namespace

QList<Schritt> kontakteSchritte() {
    QList<Schritt> s;
    // The answers are held from the start, so .hin opens the area directly: kontakteZeigen would
    // wait for more than six rows. Exactly six rows in the list stand for the loading state.
    s.append({.name = QStringLiteral("kontakte-laedt"),
              .zustand = QStringLiteral("lädt"),
              .start = {.gehalten = true},
              .hin = [](Rundgang& r) { r.bereich(kontakte); },
              .bereit = [](Rundgang& r) { return r.sichtbar(zeilen) && r.zeilen(zeilen) == 6; }});
    // No rows will come, so .hin does not wait for them. The hint must be visible and carry a
    // text; an empty label would not show the state.
    s.append({.name = QStringLiteral("kontakte-leer"),
              .zustand = QStringLiteral("leer"),
              .start = {.daten = {.leer = true}},
              .hin = [](Rundgang& r) { r.bereich(kontakte); },
              .bereit =
                  [](Rundgang& r) {
                      auto* l = r.finden<QLabel>(QStringLiteral("leerHinweis"));
                      return l && l->isVisible() && !l->text().isEmpty();
                  }});
    // The call named "kontakte" fails from the start, unlike in the reload step further down,
    // which lets the first load succeed.
    s.append({.name = QStringLiteral("kontakte-fehler"),
              .zustand = QStringLiteral("Fehler"),
              .start = {.daten = {.scheitert = QStringLiteral("kontakte")}},
              .hin = [](Rundgang& r) { r.bereich(kontakte); },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("fehlerKarte")); }});
    s.append({.name = QStringLiteral("kontakte-liste"),
              .zustand = QStringLiteral("geladen"),
              .hin = [](Rundgang& r) { kontakteZeigen(r); },
              .bereit = geladen});
    // "Aktualisieren" refused: the list keeps its rows and says nothing.
    s.append(
        {.name = QStringLiteral("kontakte-neuladen-fehler"),
         .zustand = QStringLiteral("Neuladen gescheitert"),
         .start = {.eigen = true},
         .hin =
             [](Rundgang& r) {
                 // The rows must be there before the failure is ordered, or the first load would
                 // use it up and there would be no list to keep.
                 if (!kontakteZeigen(r)) return;
                 // Applies to the next call of that name, which is the reload triggered below. The
                 // step is ready when that load has failed and the list still shows more than six
                 // rows.
                 r.app().naechsterAufrufScheitert(QStringLiteral("kontakte"));
                 if (auto* bereich = r.finden(QStringLiteral("kontakteBereich")))
                     if (auto* a = bereich->findChild<QAction*>(QStringLiteral("aktualisieren"))) a->trigger();
             },
         .bereit = [](Rundgang& r) { return r.app().ladenGescheitert(QStringLiteral("kontakte")) && geladen(r); }});
    s.append({.name = QStringLiteral("kontakte-filtermenue"),
              .zustand = QStringLiteral("offen"),
              .hin =
                  [](Rundgang& r) {
                      // The menu is opened once the rows are there, so that they stand behind it
                      // in the loaded state.
                      if (kontakteZeigen(r)) r.menueOeffnen(QStringLiteral("filtern"));
                  },
              .bereit =
                  [](Rundgang& r) {
                      auto* k = r.finden<QToolButton>(QStringLiteral("filtern"));
                      // The menu is reached through its button and must itself be visible; the
                      // button is there with the menu closed as well.
                      return k && k->menu() && k->menu()->isVisible();
                  },
              .jeGroesse = true,
              .weg =
                  [](Rundgang& r) {
                      // Hidden through the button's own menu, so nothing is chosen and the list
                      // stays unfiltered for what follows.
                      if (auto* k = r.finden<QToolButton>(QStringLiteral("filtern")); k && k->menu()) k->menu()->hide();
                  }});
    s.append({.name = QStringLiteral("kontakte-mehr"),
              .zustand = QStringLiteral("offen"),
              .hin =
                  [](Rundgang& r) {
                      if (kontakteZeigen(r)) r.menueOeffnen(QStringLiteral("mehr"));
                  },
              .bereit =
                  [](Rundgang& r) {
                      auto* k = r.finden<QToolButton>(QStringLiteral("mehr"));
                      return k && k->menu() && k->menu()->isVisible();
                  },
              .jeGroesse = true,
              .weg =
                  [](Rundgang& r) {
                      if (auto* k = r.finden<QToolButton>(QStringLiteral("mehr")); k && k->menu()) k->menu()->hide();
                  }});
    s.append({.name = QStringLiteral("kontakte-suche-leer"),
              .zustand = QStringLiteral("keine Treffer"),
              .hin =
                  [](Rundgang& r) {
                      // A text that no sample contact matches. The result is told by the same
                      // "leerHinweis" label as in the empty area, though here the contacts are
                      // loaded.
                      if (kontakteZeigen(r)) r.tippen(QStringLiteral("suche"), QStringLiteral("Zzyzx"));
                  },
              .bereit =
                  [](Rundgang& r) {
                      auto* l = r.finden<QLabel>(QStringLiteral("leerHinweis"));
                      return l && l->isVisible() && !l->text().isEmpty();
                  },
              .weg =
                  [](Rundgang& r) {
                      // Clearing the field ends the search; otherwise the text would go on
                      // filtering the list.
                      if (auto* feld = r.finden<QLineEdit>(QStringLiteral("suche"))) feld->clear();
                  }});
    s.append({.name = QStringLiteral("kontakte-gefiltert"),
              .zustand = QStringLiteral("Käufer"),
              .hin =
                  [](Rundgang& r) {
                      // The chip appears once the filter is set, and clicking it in .weg takes the
                      // filter off again.
                      if (kontakteZeigen(r)) r.menueWaehlen(QStringLiteral("filtern"), QStringLiteral("art-buyer"));
                  },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("filterChip")); },
              .weg = [](Rundgang& r) { r.klicken(QStringLiteral("filterChip")); }});
    s.append({.name = QStringLiteral("kontakte-auswahl"),
              .zustand = QStringLiteral("2 gewählt"),
              .hin = zweiMarkieren,
              .bereit =
                  [](Rundgang& r) {
                      // The exact text is compared, so one marked row or three would not pass.
                      auto* l = r.finden<QLabel>(QStringLiteral("leistenText"));
                      return l && l->isVisible() && l->text() == QStringLiteral("2 gewählt");
                  },
              .weg = auswahlBeenden});
    s.append({.name = QStringLiteral("kontakte-auswahl-leer"),
              .zustand = QStringLiteral("nichts gewählt"),
              .hin =
                  [](Rundgang& r) {
                      // Enters selection mode and marks nothing; the bar then shows its prompt in
                      // the label that otherwise holds the count.
                      if (kontakteZeigen(r)) r.menueWaehlen(QStringLiteral("mehr"), QStringLiteral("auswaehlen"));
                  },
              .bereit =
                  [](Rundgang& r) {
                      auto* l = r.finden<QLabel>(QStringLiteral("leistenText"));
                      return l && l->isVisible() && l->text() == QStringLiteral("Kontakte antippen");
                  },
              .weg = auswahlBeenden});
    // Held, the kind change never answers: the bar shows its spinner.
    s.append({.name = QStringLiteral("kontakte-auswahl-arbeitet"),
              .zustand = QStringLiteral("läuft"),
              .hin =
                  [](Rundgang& r) {
                      // Marking comes before the hold, since zweiMarkieren waits for the rows to
                      // load. Then the hold must be on before the kind is chosen, or the change
                      // could be answered before the spinner is seen.
                      zweiMarkieren(r);
                      r.uhr().halten(true);
                      r.menueWaehlen(QStringLiteral("leisteArt"), QStringLiteral("setze-buyer"));
                  },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("arbeitet")); },
              .weg =
                  [](Rundgang& r) {
                      // The hold is lifted first, so that the pending change can finish; the
                      // spinner's end is awaited, and then selection mode is left. Waiting while
                      // still held would lead nowhere.
                      r.uhr().halten(false);
                      r.bisDahin([&r] { return !r.sichtbar(QStringLiteral("arbeitet")); });
                      auswahlBeenden(r);
                  }});
    // The change of kind fails: the "Kontakte" alert with the failure's sentence.
    s.append({.name = QStringLiteral("kontakte-auswahl-fehler"),
              .zustand = QStringLiteral("Meldung"),
              .hin =
                  [](Rundgang& r) {
                      zweiMarkieren(r);
                      // Ordered after the marking and right before the change that is to fail. It
                      // names the call "artSetzen", so loading the contacts is not touched by it.
                      r.app().naechsterAufrufScheitert(QStringLiteral("artSetzen"));
                      r.menueWaehlen(QStringLiteral("leisteArt"), QStringLiteral("setze-buyer"));
                  },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("kontakteMeldung")); },
              .weg =
                  [](Rundgang& r) {
                      // The alert is dismissed and its going awaited before "fertig" is looked
                      // for, so that selection mode is not ended from behind an open dialog.
                      if (auto* meldung = r.finden<QDialog>(QStringLiteral("kontakteMeldung"))) meldung->reject();
                      r.bisDahin([&r] { return !r.sichtbar(QStringLiteral("kontakteMeldung")); });
                      auswahlBeenden(r);
                  }});
    // Selection mode scrolled to the end: the last row ends above the bulk bar, which stands
    // below the rows and never covers one.
    s.append({.name = QStringLiteral("kontakte-auswahl-ende"),
              .zustand = QStringLiteral("gewählt, ans Ende gerollt"),
              .hin =
                  [](Rundgang& r) {
                      zweiMarkieren(r);
                      r.rollen(zeilen, 1);
                  },
              .bereit =
                  [stand = std::make_shared<Stillstand>()](Rundgang& r) {
                      // The lambda's operator is const and the lambda may be copied. The
                      // Stillstand therefore sits behind a shared pointer: it can change from look
                      // to look, and copies share the same one.
                      auto* liste = r.finden<QAbstractScrollArea>(zeilen);
                      auto* l = r.finden<QLabel>(QStringLiteral("leistenText"));
                      if (!liste || !l || !l->isVisible() || l->text() != QStringLiteral("2 gewählt")) return false;
                      QScrollBar* leiste = liste->verticalScrollBar();
                      // Set to the end again at each look, because the maximum can still grow
                      // while the layout settles, and a position that was the end before would
                      // then fall short.
                      leiste->setValue(leiste->maximum());
                      // A maximum of 0 means everything fits without scrolling, and the step would
                      // show nothing of the list's end. Beyond that, the position goes to
                      // Stillstand, which compares it between looks.
                      return leiste->maximum() > 0 && stand->nach(leiste->value());
                  },
              .jeGroesse = true,
              .weg = auswahlBeenden});
    // One of the two marked contacts was deleted elsewhere: one changed, one not, and the alert
    // counts both.
    s.append({.name = QStringLiteral("kontakte-auswahl-teilweise"),
              .zustand = QStringLiteral("teilweise erledigt"),
              .start = {.eigen = true},
              .hin =
                  [](Rundgang& r) {
                      zweiMarkieren(r);
                      auto* liste = r.finden<QAbstractItemView>(zeilen);
                      if (!liste) return;
                      // Row 2 is the second of the two marked rows, and its display text names the
                      // contact to remove. This comes after the marking, so the list still holds
                      // the row and the change goes out for both contacts, of which one is gone.
                      r.app().kontaktWeg(liste->model()->index(2, 0).data(Qt::DisplayRole).toString());
                      r.menueWaehlen(QStringLiteral("leisteArt"), QStringLiteral("setze-buyer"));
                  },
              .bereit =
                  [](Rundgang& r) {
                      auto* meldung = r.finden<QDialog>(QStringLiteral("kontakteMeldung"));
                      if (!meldung || !meldung->isVisible()) return false;
                      // The sentence is searched for among all labels of the alert and compared
                      // whole. The alert of a complete failure has the same object name, so its
                      // being visible would not tell the two cases apart.
                      for (auto* l : meldung->findChildren<QLabel*>())
                          if (l->text() == QStringLiteral("1 erledigt, 1 nicht. Bitte noch einmal versuchen."))
                              return true;
                      return false;
                  },
              .weg =
                  [](Rundgang& r) {
                      if (auto* meldung = r.finden<QDialog>(QStringLiteral("kontakteMeldung"))) meldung->reject();
                      r.bisDahin([&r] { return !r.sichtbar(QStringLiteral("kontakteMeldung")); });
                      auswahlBeenden(r);
                  }});
    // The eighth kind, "Sonstige", in view.
    s.append({.name = QStringLiteral("kontakte-sonstige"),
              .zustand = QStringLiteral("Art Sonstige"),
              .hin = [](Rundgang& r) { kontakteZeigen(r); },
              .bereit =
                  [stand = std::make_shared<Stillstand>()](Rundgang& r) {
                      auto* liste = r.finden<QAbstractItemView>(zeilen);
                      if (!liste || !geladen(r)) return false;
                      QAbstractItemModel* m = liste->model();
                      // Takes the first row whose accessible text names the kind and leaves the
                      // loop there, whether or not it is in place yet. If no row matches, the step
                      // is not ready.
                      for (int i = 0; i < m->rowCount(); ++i) {
                          const QModelIndex zeile = m->index(i, 0);
                          if (!zeile.data(Qt::AccessibleTextRole).toString().contains(QStringLiteral("Sonstige")))
                              continue;
                          liste->scrollTo(zeile, QAbstractItemView::PositionAtCenter);
                          // The whole row must lie inside the viewport, and the scroll position is
                          // handed to Stillstand. A row cut off at the edge fails the first test,
                          // and && then leaves Stillstand unasked.
                          return liste->viewport()->rect().contains(liste->visualRect(zeile)) &&
                                 stand->nach(liste->verticalScrollBar()->value());
                      }
                      return false;
                  },
              .jeGroesse = true});
    s.append({.name = QStringLiteral("kontakte-auswahl-loeschen"),
              .zustand = QStringLiteral("Frage"),
              .hin =
                  [](Rundgang& r) {
                      zweiMarkieren(r);
                      // Opens the question about the two marked contacts and leaves it unanswered,
                      // so the sample contacts stay.
                      r.klicken(QStringLiteral("leisteLoeschen"));
                  },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("kontakteLoeschen")); },
              .weg = auswahlBeenden});
    s.append({.name = QStringLiteral("kontakte-schlagworte"),
              .zustand = QStringLiteral("offen"),
              .hin =
                  [](Rundgang& r) {
                      zweiMarkieren(r);
                      r.klicken(QStringLiteral("leisteSchlagworte"));
                  },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("schlagwortBlatt")); },
              .weg =
                  [](Rundgang& r) {
                      // The sheet is cancelled first, so the tags stay as they are, and selection
                      // mode ends after that. The check covers the case that the sheet did not
                      // open.
                      if (r.sichtbar(QStringLiteral("schlagwortBlatt")))
                          r.klicken(QStringLiteral("schlagwortAbbrechen"));
                      auswahlBeenden(r);
                  }});

    s.append({.name = QStringLiteral("kontakte-tabelle-laedt"),
              .zustand = QStringLiteral("lädt"),
              .start = {.gehalten = true},
              .hin = [](Rundgang& r) { tabelleZeigen(r, false); },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("laedt")); },
              .weg = listeZeigen});
    s.append({.name = QStringLiteral("kontakte-tabelle-leer"),
              .zustand = QStringLiteral("leer"),
              .start = {.daten = {.leer = true}},
              .hin = [](Rundgang& r) { tabelleZeigen(r, false); },
              .bereit =
                  [](Rundgang& r) {
                      // The table's empty state has a title of its own, "leerTitel", where the
                      // list's has "leerHinweis", so the list cannot be mistaken for it.
                      auto* l = r.finden<QLabel>(QStringLiteral("leerTitel"));
                      return l && l->isVisible() && l->text() == QStringLiteral("Noch keine Kontakte");
                  },
              .weg = listeZeigen});
    s.append({.name = QStringLiteral("kontakte-tabelle-fehler"),
              .zustand = QStringLiteral("Fehler"),
              .start = {.daten = {.scheitert = QStringLiteral("kontakte")}},
              .hin = [](Rundgang& r) { tabelleZeigen(r, false); },
              .bereit =
                  [](Rundgang& r) {
                      auto* t = r.finden<KontaktTabelle>(QStringLiteral("kontaktTabelle"));
                      // "fehlerKarte" is also the name the list's failure step asks for, so the
                      // table itself must be visible too before the card counts.
                      return t && t->isVisible() && r.sichtbar(QStringLiteral("fehlerKarte"));
                  },
              .weg = listeZeigen});
    s.append({.name = QStringLiteral("kontakte-tabelle"),
              .zustand = QStringLiteral("geladen"),
              .hin = [](Rundgang& r) { tabelleZeigen(r); },
              .bereit = [](Rundgang& r) { return tabellenZeilen(r) > 6; },
              .weg = listeZeigen});
    s.append({.name = QStringLiteral("kontakte-tabelle-menue"),
              .zustand = QStringLiteral("offen"),
              .hin =
                  [](Rundgang& r) {
                      if (!tabelleZeigen(r)) return;
                      auto* t = r.finden<KontaktTabelle>(QStringLiteral("kontaktTabelle"));
                      auto* v = r.finden<QTableView>(tabelle);
                      v->selectRow(1);
                      // The menu is asked for directly with the ids it is to act on, here the one
                      // id that row 1 keeps in column 0 under Qt::UserRole + 1.
                      QMenu* menu = t->kontextMenu({v->model()->index(1, 0).data(Qt::UserRole + 1).toUuid()}, t);
                      // Closing the menu also deletes it. Two steps look for a menu named
                      // "kontextMenu", and one left over from the first could be found in the
                      // second.
                      menu->setAttribute(Qt::WA_DeleteOnClose);
                      const QRect zeile = v->visualRect(v->model()->index(1, 1));
                      // The row's rectangle is in viewport coordinates, hence the mapping to the
                      // screen. popup() returns at once, where exec() would block .hin until the
                      // menu closed.
                      menu->popup(v->viewport()->mapToGlobal(zeile.center()));
                  },
              .bereit =
                  [](Rundgang& r) {
                      auto* m = r.finden<QMenu>(QStringLiteral("kontextMenu"));
                      return m && m->isVisible();
                  },
              .jeGroesse = true,
              .weg =
                  [](Rundgang& r) {
                      // close() and not hide(): WA_DeleteOnClose acts on closing, so a menu that
                      // was merely hidden would stay alive.
                      if (auto* m = r.finden<QMenu>(QStringLiteral("kontextMenu"))) m->close();
                      listeZeigen(r);
                  }});
    // The menu of the empty space below the rows: "Neuer Kontakt …" alone, no row chosen.
    s.append({.name = QStringLiteral("kontakte-tabelle-menue-leer"),
              .zustand = QStringLiteral("offen, ohne Zeile"),
              .hin =
                  [](Rundgang& r) {
                      if (!tabelleZeigen(r)) return;
                      auto* t = r.finden<KontaktTabelle>(QStringLiteral("kontaktTabelle"));
                      auto* v = r.finden<QTableView>(tabelle);
                      // The selection is cleared and an empty list of ids passed, so the menu
                      // belongs to no contact.
                      v->clearSelection();
                      QMenu* menu = t->kontextMenu({}, t);
                      menu->setAttribute(Qt::WA_DeleteOnClose);
                      const QRect letzte = v->visualRect(v->model()->index(v->model()->rowCount() - 1, 1));
                      // Two row heights below the centre of the last row: with rows 40 pixels high
                      // that is 80 below the centre, or 60 below the row's lower edge, in the
                      // empty space.
                      menu->popup(v->viewport()->mapToGlobal(letzte.center() + QPoint(0, 2 * letzte.height())));
                  },
              .bereit =
                  [](Rundgang& r) {
                      auto* m = r.finden<QMenu>(QStringLiteral("kontextMenu"));
                      // The action for a new contact must be there and be the single one, which
                      // sets this menu apart from the one for a row.
                      return m && m->isVisible() && m->findChild<QAction*>(QStringLiteral("menu-neu")) &&
                             m->actions().size() == 1;
                  },
              .jeGroesse = true,
              .weg =
                  [](Rundgang& r) {
                      if (auto* m = r.finden<QMenu>(QStringLiteral("kontextMenu"))) m->close();
                      listeZeigen(r);
                  }});
    // Two rows chosen: the subtitle counts them; then the first one opened from the table.
    s.append({.name = QStringLiteral("kontakte-tabelle-auswahl"),
              .zustand = QStringLiteral("2 gewählt"),
              .hin =
                  [](Rundgang& r) {
                      if (!tabelleZeigen(r)) return;
                      auto* v = r.finden<QTableView>(tabelle);
                      // In MultiSelection the second selectRow adds its row. In ExtendedSelection
                      // it would replace the first, leaving one row chosen. Switching the mode
                      // back afterwards keeps the selection.
                      v->setSelectionMode(QAbstractItemView::MultiSelection);
                      v->selectRow(0);
                      v->selectRow(2);
                      v->setSelectionMode(QAbstractItemView::ExtendedSelection);
                  },
              .bereit =
                  [](Rundgang& r) {
                      auto* l = r.finden<QLabel>(QStringLiteral("untertitel"));
                      // Compares the beginning alone, "2 von", so the step does not depend on how
                      // many contacts the sample holds.
                      return l && l->text().startsWith(QStringLiteral("2 von"));
                  },
              .weg = listeZeigen});
    s.append({.name = QStringLiteral("kontakte-tabelle-kontakt"),
              .zustand = QStringLiteral("geöffnet"),
              .hin =
                  [](Rundgang& r) {
                      if (!tabelleZeigen(r)) return;
                      auto* v = r.finden<QTableView>(tabelle);
                      v->selectRow(0);
                      // The signal is sent by hand in place of a mouse double-click, and whatever
                      // is connected to it opens the contact of row 0.
                      emit v->doubleClicked(v->model()->index(0, 0));
                  },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("kontaktUeberTabelle")); },
              .weg =
                  [](Rundgang& r) {
                      // The way back leads from the contact to the table first, and from there to
                      // the list.
                      r.klicken(QStringLiteral("zurTabelle"));
                      listeZeigen(r);
                  }});
    s.append({.name = QStringLiteral("kontakte-import-start"),
              .zustand = QStringLiteral("offen"),
              .hin = [](Rundgang& r) { importOeffnen(r); },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("importStart")); },
              .weg = importSchliessen});
    // Opening the sheet asks for no contacts, so it works though the answers are held; the reading
    // of the file then stays open, and its page stands.
    s.append({.name = QStringLiteral("kontakte-import-lesen"),
              .zustand = QStringLiteral("lädt"),
              .start = {.gehalten = true},
              .hin = [](Rundgang& r) { dateiLesen(r, beispielDatei()); },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("importLesen")); },
              .weg = importSchliessen});
    s.append({.name = QStringLiteral("kontakte-import-vorschau"),
              .zustand = QStringLiteral("geladen"),
              .hin = [](Rundgang& r) { dateiLesen(r, beispielDatei()); },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("importVorschau")); },
              .weg = importSchliessen});
    // A contact of the file is there already: its row is dimmed with the "schon da" pill.
    s.append({.name = QStringLiteral("kontakte-import-schon-da"),
              .zustand = QStringLiteral("Dublette"),
              .hin = [](Rundgang& r) { dateiLesen(r, beispielDatei()); },
              .bereit = [](Rundgang& r) { return vorschauDa(r) && imBlick(r, QStringLiteral("schonDa")); },
              .weg = importSchliessen});
    s.append({.name = QStringLiteral("kontakte-import-vcard"),
              .zustand = QStringLiteral("vCard"),
              .hin = [](Rundgang& r) { dateiLesen(r, vcardDatei()); },
              .bereit = [](Rundgang& r) { return vorschauDa(r) && !r.finden(QStringLiteral("zuordnung")); },
              .weg = importSchliessen});
    s.append({.name = QStringLiteral("kontakte-import-ohne-namen"),
              .zustand = QStringLiteral("ohne Namen"),
              .hin =
                  [](Rundgang& r) {
                      dateiLesen(r, beispielDatei());
                      if (!r.bisDahin([&r] { return vorschauDa(r); })) return;
                      // The two columns are cleared one after the other. Between them the step
                      // waits until the preview is back and the first field's button reads
                      // "Keine", so the second change builds on the first. With neither first nor
                      // last name mapped, "ohneNamen" appears.
                      spalteLeeren(r, 1);
                      if (!r.bisDahin([&r] {
                              auto* k = r.finden<QAbstractButton>(QStringLiteral("zuordnung-1"));
                              return vorschauDa(r) && k && k->text() == QStringLiteral("Keine");
                          }))
                          return;
                      spalteLeeren(r, 2);
                  },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("ohneNamen")); },
              .weg = importSchliessen});
    // Held, the creation never ends: the progress page with "Im Hintergrund".
    s.append({.name = QStringLiteral("kontakte-import-anlegen"),
              .zustand = QStringLiteral("legt an"),
              .hin =
                  [](Rundgang& r) {
                      dateiLesen(r, beispielDatei());
                      // The preview has to arrive before the hold, as reading the file needs an
                      // answer too; held earlier, the step would not get beyond the reading page.
                      if (!r.bisDahin([&r] { return vorschauDa(r); })) return;
                      r.uhr().halten(true);
                      r.klicken(QStringLiteral("anlegen"));
                  },
              .bereit =
                  [](Rundgang& r) {
                      // The progress page is recognised by its closing button as well, which keeps
                      // its object name but changes its text there.
                      auto* k = r.finden<QAbstractButton>(QStringLiteral("schliessen"));
                      return r.sichtbar(QStringLiteral("importAnlegen")) && k &&
                             k->text() == QStringLiteral("Im Hintergrund");
                  },
              .weg =
                  [](Rundgang& r) {
                      // Here the sheet is closed while the call is still held, and the clock goes
                      // on afterwards, the reverse of the held bulk change. The progress page thus
                      // does not turn into the result page in between.
                      importSchliessen(r);
                      r.uhr().halten(false);
                  }});
    // Held halfway: the bar's gold fill stands at half.
    s.append({.name = QStringLiteral("kontakte-import-halb"),
              .zustand = QStringLiteral("legt an, zur Hälfte"),
              .start = {.eigen = true},
              .hin =
                  [](Rundgang& r) {
                      // Arranged before the file is read, so it is in force when the creation
                      // starts; the hold, set after the preview, then keeps the progress where it
                      // stands.
                      r.app().kontakteImportHalb(true);
                      dateiLesen(r, beispielDatei());
                      if (!r.bisDahin([&r] { return vorschauDa(r); })) return;
                      r.uhr().halten(true);
                      r.klicken(QStringLiteral("anlegen"));
                  },
              .bereit =
                  [](Rundgang& r) {
                      auto* balken = r.finden<QWidget>(QStringLiteral("fortschritt"));
                      if (!balken || !balken->isVisible() || !r.sichtbar(QStringLiteral("importAnlegen"))) return false;
                      // Read as a property, so the bar's class need not be known here. A widget
                      // without such a property gives 0 and does not count as ready.
                      const int wert = balken->property("value").toInt();
                      // Strictly between the ends: 500 passes, while 0 (not begun) and 1000
                      // (complete) do not.
                      return wert > 0 && wert < 1000;
                  },
              .weg =
                  [](Rundgang& r) {
                      importSchliessen(r);
                      r.uhr().halten(false);
                  }});
    // A file without contacts: "0 Kontakte gefunden" and the create button dimmed.
    s.append({.name = QStringLiteral("kontakte-import-keine"),
              .zustand = QStringLiteral("0 gefunden"),
              .start = {.eigen = true},
              .hin =
                  [](Rundgang& r) {
                      // Must be set before the reading, because the preview's count comes from
                      // that answer.
                      r.app().kontakteImportLeer(true);
                      dateiLesen(r, beispielDatei());
                  },
              .bereit =
                  [](Rundgang& r) {
                      auto* k = r.finden<QAbstractButton>(QStringLiteral("anlegen"));
                      auto* gefunden = r.finden<QLabel>(QStringLiteral("gefunden"));
                      // The space after the 0 is part of the test: "0 Kontakte gefunden" passes,
                      // "10 Kontakte gefunden" does not. imBlick stands last, so the sheet is
                      // scrolled once everything else holds.
                      return vorschauDa(r) && k && !k->isEnabled() && gefunden &&
                             gefunden->text().startsWith(QStringLiteral("0 ")) && imBlick(r, QStringLiteral("anlegen"));
                  },
              .weg = importSchliessen});
    s.append({.name = QStringLiteral("kontakte-import-fertig"),
              .zustand = QStringLiteral("fertig"),
              .hin =
                  [](Rundgang& r) {
                      dateiLesen(r, beispielDatei());
                      // Waits for the button before pressing it. Nothing is held here, so the
                      // creation runs through to the result page.
                      if (r.bisDahin([&r] { return r.sichtbar(QStringLiteral("anlegen")); }))
                          r.klicken(QStringLiteral("anlegen"));
                  },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("importFertig")); },
              .weg = importSchliessen});
    // A list longer than the preview's sample: "und 6 weitere" below its rows.
    s.append({.name = QStringLiteral("kontakte-import-weitere"),
              .zustand = QStringLiteral("und weitere"),
              .hin =
                  [](Rundgang& r) {
                      // Ordered before dateiLesen makes the call of that name, so that this very
                      // reading returns the longer list.
                      r.app().naechsterAufrufBesonders(QStringLiteral("dateiLesen"));
                      dateiLesen(r, beispielDatei());
                  },
              .bereit = [](Rundgang& r) { return vorschauDa(r) && imBlick(r, QStringLiteral("weitere")); },
              .weg = importSchliessen});
    // The server refused two of the contacts: the result names them.
    s.append({.name = QStringLiteral("kontakte-import-teilweise"),
              .zustand = QStringLiteral("fertig mit Fehlern"),
              .hin =
                  [](Rundgang& r) {
                      // Meant for the creation and not for the reading that comes first. It is
                      // tied to the call's name, so it can be ordered ahead of both.
                      r.app().naechsterAufrufBesonders(QStringLiteral("kontakteAnlegen"));
                      dateiLesen(r, beispielDatei());
                      if (r.bisDahin([&r] { return r.sichtbar(QStringLiteral("anlegen")); }))
                          r.klicken(QStringLiteral("anlegen"));
                  },
              .bereit =
                  [](Rundgang& r) {
                      // The result page also stands after a complete import, so the
                      // "fehlgeschlagen" part is asked for as well.
                      return r.sichtbar(QStringLiteral("importFertig")) && r.sichtbar(QStringLiteral("fehlgeschlagen"));
                  },
              .weg = importSchliessen});
    // The failure is set for the reading of the file alone, so the table and the sheet open as
    // usual and the error page shows in the sheet.
    s.append({.name = QStringLiteral("kontakte-import-fehler"),
              .zustand = QStringLiteral("Fehler"),
              .start = {.daten = {.scheitert = QStringLiteral("dateiLesen")}},
              .hin = [](Rundgang& r) { dateiLesen(r, beispielDatei()); },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("importFehler")); },
              .weg = importSchliessen});
    return s;
}
