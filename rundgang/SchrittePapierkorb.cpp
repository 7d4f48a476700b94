// The trash: empty and filled, a row's actions and question, a failed and a running restore.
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

// Builds the tour steps for the trash in three lists. Each step pairs a `hin` that drives the
// window to a state with a `bereit` that tells when it is on screen, and mostly a `weg` that
// clears up. The first list depends on its order: the empty trash comes before the step that
// deletes a listing, the archive entry after it. The row steps start from `papierkorbGefuellt` and
// then act on a row or through `papierkorbAktion`. The restoring step runs with `eigen` set and
// leaves the clock held.
QList<Schritt> papierkorbSchritte() {
    using namespace schritte;
    QList<Schritt> s;
    // The trash, empty and after a delete.
    s.append({.name = QStringLiteral("papierkorb"),
              .zustand = QStringLiteral("leer"),
              .hin = papierkorbOeffnen,
              .bereit = da(QStringLiteral("papierkorb")),
              .weg = alleZeigen});
    s.append({.name = QStringLiteral("papierkorb-gefuellt"),
              .zustand = QStringLiteral("ein Objekt"),
              .hin =
                  [](Rundgang& r) {
                      // Deleting comes first, so the trash opens with a row to show and not with
                      // its empty notice.
                      letztesObjektLoeschen(r);
                      papierkorbOeffnen(r);
                  },
              .bereit =
                  [](Rundgang& r) {
                      // `papierkorb` alone is visible for the empty trash too, so the empty notice
                      // must also be gone.
                      return r.sichtbar(QStringLiteral("papierkorb")) && !r.sichtbar(QStringLiteral("papierkorbLeer"));
                  },
              .weg = alleZeigen});
    // The entry under the archived listings, with the listing the step before deleted.
    s.append({.name = QStringLiteral("objekte-papierkorb-eintrag"),
              .zustand = QStringLiteral("Archiv mit Papierkorb"),
              .hin =
                  [](Rundgang& r) {
                      objekteZeigen(r);
                      r.pilleWaehlen(QStringLiteral("filter"), QStringLiteral("Archiv"));
                  },
              .bereit = da(QStringLiteral("papierkorbEintrag")),
              .weg = alleZeigen});
    return s;
}

QList<Schritt> papierkorbZeilenSchritte() {
    using namespace objektschritte;
    QList<Schritt> s;
    // The trash: a row's actions, the question before the final delete, a failed restore.
    s.append({.name = QStringLiteral("papierkorb-menue"),
              .zustand = QStringLiteral("offen"),
              .hin =
                  [](Rundgang& r) {
                      papierkorbGefuellt(r);
                      PapierkorbAnsicht* blatt = papierkorb(r);
                      // Rows may arrive after the sheet, and row 0 is needed below for the menu
                      // and for its place. Without a sheet or a row the function ends here and no
                      // menu opens.
                      if (!blatt || !r.bisDahin([blatt] { return blatt->liste()->model()->rowCount() > 0; })) return;
                      QMenu* menue = blatt->aktionenMenue(0, blatt);
                      // `popup` leaves nobody waiting to delete the menu, so closing it has to.
                      // Otherwise a hidden menu of the same name could stay behind for `finden` to
                      // meet.
                      menue->setAttribute(Qt::WA_DeleteOnClose);
                      const QRect zeile = blatt->liste()->visualRect(blatt->liste()->model()->index(0, 0));
                      // `popup` returns at once, where `exec` would keep the tour inside the
                      // menu's own event loop. The point lies 60 pixels left of the row's top
                      // right corner and 48 below it; `visualRect` counts in viewport coordinates,
                      // so the viewport does the mapping.
                      menue->popup(blatt->liste()->viewport()->mapToGlobal(zeile.topRight() + QPoint(-60, 48)));
                  },
              .bereit =
                  [](Rundgang& r) {
                      auto* m = r.finden<QMenu>(QStringLiteral("papierkorbAktionen"));
                      return m && m->isVisible();
                  },
              .jeGroesse = true,
              .weg =
                  [](Rundgang& r) {
                      // The popup goes before the view changes, because it holds mouse and
                      // keyboard while it is open.
                      if (auto* m = r.finden<QMenu>(QStringLiteral("papierkorbAktionen"))) m->close();
                      alleZeigen(r);
                  }});
    s.append({.name = QStringLiteral("papierkorb-frage"),
              .zustand = QStringLiteral("Frage"),
              .hin =
                  [](Rundgang& r) {
                      papierkorbGefuellt(r);
                      if (QAction* a = papierkorbAktion(r, QStringLiteral("endgueltigLoeschen"))) a->trigger();
                  },
              .bereit = [](Rundgang& r) { return da(r, QStringLiteral("endgueltigFrage")); },
              .weg =
                  [](Rundgang& r) {
                      if (r.sichtbar(QStringLiteral("frageAbbrechen"))) r.klicken(QStringLiteral("frageAbbrechen"));
                      alleZeigen(r);
                  }});
    s.append({.name = QStringLiteral("papierkorb-fehler"),
              .zustand = QStringLiteral("Fehler"),
              .hin =
                  [](Rundgang& r) {
                      papierkorbGefuellt(r);
                      // Armed before the trigger, since it applies to the next call of that name.
                      // The other way round the restore could already have gone through.
                      r.app().naechsterAufrufScheitert(QStringLiteral("objektWiederherstellen"));
                      if (QAction* a = papierkorbAktion(r, QStringLiteral("wiederherstellen"))) a->trigger();
                  },
              .bereit =
                  [](Rundgang& r) {
                      PapierkorbAnsicht* blatt = papierkorb(r);
                      // Searched below the sheet, so a `meldung` elsewhere in the window cannot
                      // match.
                      auto* m = blatt ? blatt->findChild<QLabel*>(QStringLiteral("meldung")) : nullptr;
                      return m && m->isVisible() && !m->text().isEmpty();
                  },
              .weg = alleZeigen});
    return s;
}

QList<Schritt> papierkorbArbeitetSchritte() {
    using namespace objektschritte;
    QList<Schritt> s;
    // A trash row while it is restored.
    s.append({.name = QStringLiteral("papierkorb-arbeitet"),
              .zustand = QStringLiteral("stellt wieder her"),
              .start = {.eigen = true},
              .hin =
                  [](Rundgang& r) {
                      papierkorbGefuellt(r);
                      QAction* a = papierkorbAktion(r, QStringLiteral("wiederherstellen"));
                      if (!a) return;
                      // Held only once the trash is filled and the action found, and before the
                      // trigger, so that the restore is still under way when `bereit` looks.
                      r.uhr().halten(true);
                      a->trigger();
                  },
              .bereit =
                  [](Rundgang& r) {
                      PapierkorbAnsicht* blatt = papierkorb(r);
                      return blatt && blatt->isVisible() && blatt->modell().arbeitet().has_value();
                  }});
    return s;
}
