// The listings table: loading, empty, failed, its row menu, a pushed page, two rows chosen.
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

#include <optional>

namespace {

// The table's context menu as a right click at `ort` of its viewport opens it, named for the step.
void tabellenMenueBei(Rundgang& r, QPoint ort) {
    auto* t = r.finden<ObjektTabelle>(QStringLiteral("objektTabelle"));
    auto* v = r.finden<QTableView>(QStringLiteral("tabelle"));
    if (!t || !v) return;
    // Emitting the signal replaces the mouse event. A directly connected slot has run when emit
    // returns, so the menu is already up for the search below; this relies on the table opening it
    // without blocking.
    emit v->customContextMenuRequested(ort);
    // Direct children alone are searched, which leaves out submenus, and visibility leaves out
    // menus closed earlier. The name given here is how menueTexte and tabellenMenueZu find the
    // menu again. If none opened, nothing is named.
    for (QMenu* m : t->findChildren<QMenu*>(Qt::FindDirectChildrenOnly))
        if (m->isVisible()) m->setObjectName(QStringLiteral("tabellenMenue"));
}

// visualRect answers in viewport coordinates, which is what the context menu signal of a table
// view carries, so the point is passed on without mapping. The row has to be scrolled into view,
// or the point lies outside the viewport.
QPoint zeilenMitte(QTableView* v, int zeile) { return v->visualRect(v->model()->index(zeile, 1)).center(); }

// A point of the viewport beside every row: below the last one, else right of the last column.
std::optional<QPoint> nebenDenZeilen(QTableView* v) {
    const QAbstractItemModel* m = v->model();
    // The last cell gives both edges at once: its bottom ends the rows, its right side ends the
    // columns.
    const QRect letzte = v->visualRect(m->index(m->rowCount() - 1, m->columnCount() - 1));
    const QRect sicht = v->viewport()->rect();
    // Asking for 24 pixels but going 16 down leaves some distance to the viewport's edge. In a
    // viewport of 1000 by 600 with the last row ending at 400 the point is (500, 416). With the
    // row ending at 590 there is no room, and the next line tries the right side.
    if (letzte.bottom() + 24 < sicht.bottom()) return QPoint(sicht.width() / 2, letzte.bottom() + 16);
    // With the columns ending at 900 in that viewport the point is (916, 300).
    if (letzte.right() + 24 < sicht.right()) return QPoint(letzte.right() + 16, sicht.height() / 2);
    // The cells fill the viewport both ways. The caller then opens no menu, and its step does not
    // become ready.
    return std::nullopt;
}

// A missing or hidden menu gives an empty list. An empty list also lacks unwanted entries, so a
// check needs one entry that must be there beside those that must not. Separators are left out,
// which lets a menu be compared with a plain list of its labels.
QStringList menueTexte(Rundgang& r) {
    auto* m = r.finden<QMenu>(QStringLiteral("tabellenMenue"));
    QStringList texte;
    if (!m || !m->isVisible()) return texte;
    for (QAction* a : m->actions())
        if (!a->isSeparator()) texte << a->text();
    return texte;
}

void tabellenMenueZu(Rundgang& r) {
    if (auto* m = r.finden<QMenu>(QStringLiteral("tabellenMenue"))) m->close();
}

}  // namespace

// The steps of this function switch the table on through tabelleEin or tabelleGeladen and end with
// tabelleAus, so that the tour goes on without the table. Steps with a menu close it first, while
// the table it belongs to is still shown.
QList<Schritt> objekttabelleSchritte() {
    using namespace objektschritte;
    QList<Schritt> s;
    // The table: loading, empty, failed, its row menu and a listing pushed from it.
    s.append({.name = QStringLiteral("objekte-tabelle-laedt"),
              .zustand = QStringLiteral("lädt"),
              .start = {.gehalten = true},
              .hin = tabelleEin,
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("tabelleLaedt")); },
              .weg = tabelleAus});
    s.append({.name = QStringLiteral("objekte-tabelle-leer"),
              .zustand = QStringLiteral("leer"),
              .start = {.daten = {.leer = true}},
              .hin = tabelleEin,
              .bereit =
                  [](Rundgang& r) {
                      auto* l = r.finden<QLabel>(QStringLiteral("leerHinweis"));
                      // The text matters as well as the visibility: under a filter without hits
                      // the same tabelleLeer and leerHinweis appear with other words.
                      return r.sichtbar(QStringLiteral("tabelleLeer")) && l && l->isVisible() &&
                             l->text() == QStringLiteral("Noch keine Objekte");
                  },
              .weg = tabelleAus});
    s.append({.name = QStringLiteral("objekte-tabelle-fehler"),
              .zustand = QStringLiteral("Fehler"),
              .start = {.daten = {.scheitert = QStringLiteral("objektSeite")}},
              .hin = tabelleEin,
              .bereit =
                  [](Rundgang& r) {
                      return r.sichtbar(QStringLiteral("objektTabelle")) && r.sichtbar(QStringLiteral("fehlerMeldung"));
                  },
              .weg = tabelleAus});
    s.append({.name = QStringLiteral("objekte-tabelle-menue"),
              .zustand = QStringLiteral("offen"),
              .hin =
                  [](Rundgang& r) {
                      // The table, the view and its rows are used below without null checks, so
                      // this return is their precondition. Row 1 is the second row, so at least
                      // two listings are needed.
                      if (!tabelleGeladen(r)) return;
                      auto* t = r.finden<ObjektTabelle>(QStringLiteral("objektTabelle"));
                      auto* v = r.finden<QTableView>(QStringLiteral("tabelle"));
                      v->selectRow(1);
                      const QModelIndex zeile = v->model()->index(1, 0);
                      // The menu is requested directly for one id, read from the row's model data,
                      // and not by way of a click as in the steps that follow. The table becomes
                      // its parent.
                      QMenu* menu = t->kontextMenu({zeile.data(ObjektTabelleModell::IdRolle).toUuid()}, t);
                      menu->setObjectName(QStringLiteral("tabellenMenue"));
                      // Closing the menu in weg also deletes it, so a repeat at another size does
                      // not find an old menu under the same name.
                      menu->setAttribute(Qt::WA_DeleteOnClose);
                      // popup returns at once, where exec would block until the menu is closed and
                      // hin would never finish. It takes global coordinates, hence the mapping
                      // from the viewport.
                      menu->popup(v->viewport()->mapToGlobal(v->visualRect(v->model()->index(1, 1)).center()));
                  },
              .bereit =
                  [](Rundgang& r) {
                      auto* m = r.finden<QMenu>(QStringLiteral("tabellenMenue"));
                      return m && m->isVisible();
                  },
              .jeGroesse = true,
              .weg =
                  [](Rundgang& r) {
                      if (auto* m = r.finden<QMenu>(QStringLiteral("tabellenMenue"))) m->close();
                      tabelleAus(r);
                  }});
    // The menu on three chosen rows, beside the rows and on an archived row under "Archiv".
    s.append({.name = QStringLiteral("objekte-tabelle-menue-mehrere"),
              .zustand = QStringLiteral("drei gewählt"),
              .hin =
                  [](Rundgang& r) {
                      if (!tabelleGeladen(r)) return;
                      auto* v = r.finden<QTableView>(QStringLiteral("tabelle"));
                      const QAbstractItemModel* m = v->model();
                      // Rows widens the selection to whole rows and ClearAndSelect drops an
                      // earlier one, so exactly rows 0 to 2 are chosen.
                      v->selectionModel()->select(QItemSelection(m->index(0, 0), m->index(2, m->columnCount() - 1)),
                                                  QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
                      // The click lies on the middle one of the three chosen rows, inside the
                      // selection, so the menu is asked for all of them.
                      tabellenMenueBei(r, zeilenMitte(v, 1));
                  },
              .bereit =
                  [](Rundgang& r) {
                      const QStringList texte = menueTexte(r);
                      // contains compares whole entries, so "Öffnen" is not found within "In
                      // eigenen Fenstern öffnen". The first entry marks the menu for several rows,
                      // and the missing second one rules out the menu for a single row.
                      return texte.contains(QStringLiteral("In eigenen Fenstern öffnen")) &&
                             !texte.contains(QStringLiteral("Öffnen"));
                  },
              .jeGroesse = true,
              .weg =
                  [](Rundgang& r) {
                      tabellenMenueZu(r);
                      tabelleAus(r);
                  }});
    s.append({.name = QStringLiteral("objekte-tabelle-menue-daneben"),
              .zustand = QStringLiteral("neben den Zeilen"),
              .hin =
                  [](Rundgang& r) {
                      if (!tabelleGeladen(r)) return;
                      auto* v = r.finden<QTableView>(QStringLiteral("tabelle"));
                      // Without a free point no menu opens. bereit expects exactly one entry, so a
                      // menu for a row, which has more or other entries, does not pass.
                      if (const auto ort = nebenDenZeilen(v)) tabellenMenueBei(r, *ort);
                  },
              .bereit = [](Rundgang& r) { return menueTexte(r) == QStringList{QStringLiteral("Neues Objekt …")}; },
              .jeGroesse = true,
              .weg =
                  [](Rundgang& r) {
                      tabellenMenueZu(r);
                      tabelleAus(r);
                  }});
    s.append({.name = QStringLiteral("objekte-tabelle-menue-archiv"),
              .zustand = QStringLiteral("Filter Archiv"),
              .hin =
                  [](Rundgang& r) {
                      if (!tabelleGeladen(r)) return;
                      r.pilleWaehlen(QStringLiteral("filter"), QStringLiteral("Archiv"));
                      // The filter changes the rows, and selecting row 0 needs one to be there.
                      // With an empty archive the step stops here.
                      if (!r.bisDahin([&r] { return r.zeilen(QStringLiteral("tabelle")) > 0; })) return;
                      auto* v = r.finden<QTableView>(QStringLiteral("tabelle"));
                      v->selectRow(0);
                      tabellenMenueBei(r, zeilenMitte(v, 0));
                  },
              .bereit =
                  [](Rundgang& r) {
                      const QStringList texte = menueTexte(r);
                      // An archived listing can still be deleted but not archived again, so the
                      // absence of that entry shows that the menu belongs to an archived row.
                      return texte.contains(QStringLiteral("Löschen …")) &&
                             !texte.contains(QStringLiteral("Archivieren …"));
                  },
              .jeGroesse = true,
              .weg =
                  [](Rundgang& r) {
                      tabellenMenueZu(r);
                      // The filter is taken back before the table is left, so the archive does not
                      // stay chosen for what follows.
                      alleZeigen(r);
                      tabelleAus(r);
                  }});
    s.append({.name = QStringLiteral("objekte-tabelle-objekt"),
              .zustand = QStringLiteral("geöffnet"),
              .hin =
                  [](Rundgang& r) {
                      if (!tabelleGeladen(r)) return;
                      auto* v = r.finden<QTableView>(QStringLiteral("tabelle"));
                      v->selectRow(0);
                      // The signal stands in for a real double click, which would also have
                      // selected the row first. bereit then waits for the back button as well as
                      // the loaded page, since that button shows that the page was opened from the
                      // table.
                      emit v->doubleClicked(v->model()->index(0, 0));
                  },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("detailZurueck")) && seiteGeladen(r); },
              .weg = tabelleAus});
    return s;
}

QList<Schritt> objekttabelleAuswahlSchritte() {
    using namespace objektschritte;
    QList<Schritt> s;
    // The table with two rows chosen, and under a filter without hits.
    s.append({.name = QStringLiteral("objekte-tabelle-mehrere"),
              .zustand = QStringLiteral("zwei gewählt"),
              .hin =
                  [](Rundgang& r) {
                      if (!tabelleGeladen(r)) return;
                      auto* v = r.finden<QTableView>(QStringLiteral("tabelle"));
                      const QAbstractItemModel* m = v->model();
                      // The selection runs from the first cell of row 0 to the last cell of row 1,
                      // and the Rows flag keeps whole rows chosen.
                      v->selectionModel()->select(QItemSelection(m->index(0, 0), m->index(1, m->columnCount() - 1)),
                                                  QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
                  },
              .bereit =
                  [](Rundgang& r) {
                      auto* v = r.finden<QTableView>(QStringLiteral("tabelle"));
                      // selectedRows counts rows and not cells: two rows of six columns make
                      // twelve selected cells but a size of 2. A selection lost through a reload
                      // of the table would fail here.
                      return v && v->isVisible() && v->selectionModel()->selectedRows().size() == 2;
                  },
              .weg = tabelleAus});
    s.append({.name = QStringLiteral("objekte-tabelle-filter-leer"),
              .zustand = QStringLiteral("Filter ohne Treffer"),
              .start = {.daten = {.leer = true}},
              .hin =
                  [](Rundgang& r) {
                      tabelleEin(r);
                      // The table has to show its ordinary empty state before the filter is
                      // chosen, so that the change of text is the filter's doing.
                      r.bisDahin([&r] { return r.sichtbar(QStringLiteral("tabelleLeer")); });
                      r.pilleWaehlen(QStringLiteral("filter"), QStringLiteral("Online"));
                  },
              .bereit =
                  [](Rundgang& r) {
                      auto* l = r.finden<QLabel>(QStringLiteral("leerHinweis"));
                      // tabelleLeer is visible before and after the filter, so it alone proves
                      // nothing. The label has to have changed from "Noch keine Objekte" to this
                      // text.
                      return r.sichtbar(QStringLiteral("tabelleLeer")) && l && l->isVisible() &&
                             l->text() == QStringLiteral("Hier ist gerade nichts");
                  },
              .weg = tabelleAus});
    return s;
}
