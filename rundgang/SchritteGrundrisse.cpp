// The floor-plans card of the listing page in the screen tour: the first listing's three plans,
// one removed with its undo bar, a move whose save failed (message and shake), the empty card of
// a listing without plans, a plan's menu and its caption dialog, a drag under way, the hint of a
// dropped PDF that did not open, files held over the card, a plan's upload running, and a
// yellowed plan dropped in with its "Aufarbeiten?" pill; the card of a development's unit, and of
// a unit with its plan and the plan's menu.
#include "Rundgang.h"
#include "RundgangUhr.h"

#include "bereiche/fotos/FotosOrdnenModell.h"
#include "bereiche/fotos/ObjektGrundrisseKarte.h"
#include "bereiche/fotos/ObjektGrundrisseKarteModell.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QListView>
#include <QMenu>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QUrl>

namespace {

ObjektGrundrisseKarte* karte(Rundgang& r) { return r.finden<ObjektGrundrisseKarte>(QStringLiteral("grundrisseKarte")); }

// The card of the listing at `stelle` in the list, scrolled into view.
void oeffnen(Rundgang& r, int stelle) {
    r.bereich(QStringLiteral("objekte"));
    r.objekt(std::nullopt);
    if (!r.bisDahin([&r, stelle] { return r.app().objekte().size() > stelle; })) return;
    r.objekt(r.app().objekte().at(stelle));
    r.bisDahin([&r] { return r.sichtbar(QStringLiteral("grundrisseKarte")); });
}

// Scrolls the page so that the card stands at its top, below the soft edge under the toolbar
// (the drop outline a little outside the card included), or with `unten` its message rows at
// the bottom.
bool imBild(Rundgang& r, bool unten = false) {
    ObjektGrundrisseKarte* k = karte(r);
    auto* rolle = r.finden<QScrollArea>(QStringLiteral("detailRolle"));
    // Laid out once its content has a height.
    if (!k || !rolle || !rolle->widget() || k->height() < 100) return false;
    const int oben = k->mapTo(rolle->widget(), QPoint(0, 0)).y();
    rolle->verticalScrollBar()->setValue(unten ? oben + k->height() + 16 - rolle->viewport()->height() : oben - 28);
    return true;
}

bool ruhig(Rundgang& r, int plaene, bool unten = false) {
    ObjektGrundrisseKarte* k = karte(r);
    return k && k->isVisible() && k->modell().laeuft() == 0 && k->modell().kacheln().anzahl() == plaene &&
           imBild(r, unten);
}

QString ablage(const QString& name) {
    const QDir ordner(QDir::temp().filePath(QStringLiteral("rivur-rundgang-ablage")));
    ordner.mkpath(QStringLiteral("."));
    return ordner.filePath(name);
}

// A scanned plan on yellowed paper, as dropped from the file manager.
QUrl vergilbterPlan() {
    const QString pfad = ablage(QStringLiteral("Plan 1962.jpg"));
    QImage bild(800, 600, QImage::Format_RGB32);
    bild.fill(QColor(236, 222, 168));
    QPainter p(&bild);
    p.setPen(QPen(QColor(60, 52, 40), 6));
    p.drawRect(120, 100, 560, 400);
    p.drawLine(400, 100, 400, 340);
    p.drawLine(120, 300, 400, 300);
    p.end();
    bild.save(pfad, "JPEG");
    return QUrl::fromLocalFile(pfad);
}

QUrl kaputtesPdf() {
    const QString pfad = ablage(QStringLiteral("Grundriss alt.pdf"));
    QFile datei(pfad);
    if (datei.open(QIODevice::WriteOnly)) datei.write("%PDF-1.4\nabgeschnitten");
    return QUrl::fromLocalFile(pfad);
}

QString planId(ObjektGrundrisseKarte* k, int zeile) {
    return k->modell().kacheln().index(zeile, 0).data(OrdnenKachelnModell::IdRolle).toString();
}

}  // namespace

QList<Schritt> grundrisseSchritte() {
    QList<Schritt> s;
    s.append({.name = QStringLiteral("grundrisse"),
              .zustand = QStringLiteral("geladen"),
              .hin = [](Rundgang& r) { oeffnen(r, 0); },
              .bereit = [](Rundgang& r) { return ruhig(r, 3); },
              .jeGroesse = true});
    // The middle plan removed. The tour's waits end at once, so the clock is held while the
    // step is on screen (the save waits with it); undo puts the plan back when the step goes.
    s.append({.name = QStringLiteral("grundrisse-rueckgaengig"),
              .zustand = QStringLiteral("Rückgängig"),
              .hin =
                  [](Rundgang& r) {
                      oeffnen(r, 0);
                      if (!r.bisDahin([&r] { return ruhig(r, 3); })) return;
                      ObjektGrundrisseKarteModell& m = karte(r)->modell();
                      r.uhr().halten(true);
                      m.entfernen(m.stand().grundrisse.at(1));
                  },
              .bereit =
                  [](Rundgang& r) {
                      ObjektGrundrisseKarte* k = karte(r);
                      return k && k->modell().kacheln().anzahl() == 2 && imBild(r, true) &&
                             r.sichtbar(QStringLiteral("grundrisseRueckgaengigLeiste"));
                  },
              .jeGroesse = true,
              .weg =
                  [](Rundgang& r) {
                      r.uhr().halten(false);
                      if (ObjektGrundrisseKarte* k = karte(r)) k->modell().rueckgaengig();
                      r.bisDahin([&r] { return ruhig(r, 3); });
                  }});
    s.append({.name = QStringLiteral("grundrisse-fehler"),
              .zustand = QStringLiteral("Fehler"),
              .hin =
                  [](Rundgang& r) {
                      oeffnen(r, 0);
                      if (!r.bisDahin([&r] { return ruhig(r, 3); })) return;
                      ObjektGrundrisseKarteModell& m = karte(r)->modell();
                      r.app().naechsterAufrufScheitert(QStringLiteral("bilderAendern"));
                      m.umstellen(m.stand().grundrisse.at(0), 1);
                  },
              .bereit =
                  [](Rundgang& r) {
                      ObjektGrundrisseKarte* k = karte(r);
                      return ruhig(r, 3, true) && k->modell().meldung() && k->modell().meldung()->fehler &&
                             r.sichtbar(QStringLiteral("grundrisseMeldung"));
                  },
              .jeGroesse = true});
    // A unit of a development sold only as a whole: the card with the unit's footnote.
    s.append({.name = QStringLiteral("grundrisse-einheit"),
              .zustand = QStringLiteral("Einheit"),
              .start = {.daten = {.projekte = true}},
              .hin =
                  [](Rundgang& r) {
                      r.bereich(QStringLiteral("objekte"));
                      r.objekt(std::nullopt);
                      std::optional<QUuid> einheit;
                      if (!r.bisDahin([&] { return (einheit = r.app().einheitNurGanz()).has_value(); })) return;
                      r.objekt(*einheit);
                      r.bisDahin([&r] { return r.sichtbar(QStringLiteral("grundrisseKarte")); });
                  },
              .bereit =
                  [](Rundgang& r) {
                      ObjektGrundrisseKarte* k = karte(r);
                      return k && k->isVisible() && k->modell().laeuft() == 0 &&
                             r.sichtbar(QStringLiteral("grundrisseFussnote")) && imBild(r);
                  },
              .jeGroesse = true});
    // A unit of a development sold unit by unit, with its plan: the project's footnote, and the
    // plan's "…" menu as it opens at its button (a unit's plans take no edits of their own).
    const auto einheitZeigen = [](Rundgang& r) {
        r.bereich(QStringLiteral("objekte"));
        r.objekt(std::nullopt);
        std::optional<QUuid> einheit;
        if (!r.bisDahin([&] { return (einheit = r.app().einheitMitGrundriss()).has_value(); })) return false;
        r.objekt(*einheit);
        return r.bisDahin([&r] { return ruhig(r, 1); });
    };
    s.append({.name = QStringLiteral("grundrisse-einheit-plan"),
              .zustand = QStringLiteral("Einheit mit Plan"),
              .start = {.daten = {.projekte = true}},
              .hin = [einheitZeigen](Rundgang& r) { einheitZeigen(r); },
              .bereit = [](Rundgang& r) { return ruhig(r, 1) && r.sichtbar(QStringLiteral("grundrisseFussnote")); },
              .jeGroesse = true});
    s.append({.name = QStringLiteral("grundrisse-einheit-menue"),
              .zustand = QStringLiteral("Planmenü der Einheit"),
              .start = {.daten = {.projekte = true}},
              .hin =
                  [einheitZeigen](Rundgang& r) {
                      if (!einheitZeigen(r)) return;
                      ObjektGrundrisseKarte* k = karte(r);
                      QListView* gitter = k->gitter();
                      const QRect zelle = gitter->visualRect(gitter->model()->index(0, 0));
                      const int zeile = ObjektGrundrisseKarte::zeileHoehe;
                      QMenu* menue = k->planMenue(0, k);
                      menue->setObjectName(QStringLiteral("rundgangPlanMenue"));
                      menue->setAttribute(Qt::WA_DeleteOnClose);
                      // Where a click on the caption row's "…" opens it.
                      menue->popup(gitter->viewport()->mapToGlobal(
                          QPoint(zelle.right() + 1 - zeile / 2, zelle.bottom() + 1 - zeile / 2)));
                  },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("rundgangPlanMenue")); },
              .jeGroesse = true,
              .weg =
                  [](Rundgang& r) {
                      if (auto* m = r.finden<QMenu>(QStringLiteral("rundgangPlanMenue"))) m->close();
                  }});
    s.append({.name = QStringLiteral("grundrisse-leer"),
              .zustand = QStringLiteral("leer"),
              .hin = [](Rundgang& r) { oeffnen(r, 1); },
              .bereit = [](Rundgang& r) { return ruhig(r, 0) && r.sichtbar(QStringLiteral("grundrisseLeer")); },
              .jeGroesse = true});
    s.append({.name = QStringLiteral("grundrisse-menue"),
              .zustand = QStringLiteral("Planmenü"),
              .hin =
                  [](Rundgang& r) {
                      oeffnen(r, 0);
                      if (!r.bisDahin([&r] { return ruhig(r, 3); })) return;
                      ObjektGrundrisseKarte* k = karte(r);
                      QListView* gitter = k->gitter();
                      const QRect zelle = gitter->visualRect(gitter->model()->index(0, 0));
                      QMenu* menue = k->planMenue(0, k);
                      menue->setObjectName(QStringLiteral("rundgangPlanMenue"));
                      menue->setAttribute(Qt::WA_DeleteOnClose);
                      menue->popup(gitter->viewport()->mapToGlobal(zelle.center()));
                  },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("rundgangPlanMenue")); },
              .weg =
                  [](Rundgang& r) {
                      if (auto* m = r.finden<QMenu>(QStringLiteral("rundgangPlanMenue"))) m->close();
                  }});
    s.append({.name = QStringLiteral("grundrisse-beschreibung"),
              .zustand = QStringLiteral("Beschreibung"),
              .hin =
                  [](Rundgang& r) {
                      oeffnen(r, 0);
                      if (!r.bisDahin([&r] { return ruhig(r, 3); })) return;
                      ObjektGrundrisseKarteModell& m = karte(r)->modell();
                      m.beschreibungOeffnen(m.kacheln().eintrag(0).pfad);
                  },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("beschreibungAendern")); },
              .weg =
                  [](Rundgang& r) {
                      if (r.sichtbar(QStringLiteral("beschreibungAbbrechen")))
                          r.klicken(QStringLiteral("beschreibungAbbrechen"));
                  }});
    // The first plan dragged onto the second; it goes back before the drag ends, so nothing is
    // saved.
    s.append({.name = QStringLiteral("grundrisse-ziehen"),
              .zustand = QStringLiteral("Ziehen"),
              .hin =
                  [](Rundgang& r) {
                      oeffnen(r, 0);
                      if (!r.bisDahin([&r] { return ruhig(r, 3); })) return;
                      ObjektGrundrisseKarte* k = karte(r);
                      k->modell().ziehDaten(planId(k, 0));
                      k->modell().zug().betreten(planId(k, 1));
                  },
              .bereit =
                  [](Rundgang& r) {
                      ObjektGrundrisseKarte* k = karte(r);
                      return k && k->modell().zug().laeuft() && k->modell().zug().gezogen() == planId(k, 1) &&
                             imBild(r);
                  },
              .jeGroesse = true,
              .weg =
                  [](Rundgang& r) {
                      if (ObjektGrundrisseKarte* k = karte(r)) {
                          Zugordnung& zug = k->modell().zug();
                          zug.betreten(planId(k, 0));
                          zug.beenden();
                      }
                  }});
    s.append({.name = QStringLiteral("grundrisse-pdf-hinweis"),
              .zustand = QStringLiteral("PDF-Hinweis"),
              .hin =
                  [](Rundgang& r) {
                      oeffnen(r, 0);
                      if (r.bisDahin([&r] { return ruhig(r, 3); })) karte(r)->modell().dateienAblegen({kaputtesPdf()});
                  },
              .bereit =
                  [](Rundgang& r) {
                      ObjektGrundrisseKarte* k = karte(r);
                      return k && k->modell().meldung() && !k->modell().meldung()->fehler && ruhig(r, 3, true) &&
                             r.sichtbar(QStringLiteral("grundrisseMeldung"));
                  },
              .jeGroesse = true});
    // Files from the file manager held over the card.
    s.append({.name = QStringLiteral("grundrisse-dateien-drueber"),
              .zustand = QStringLiteral("Dateien darüber"),
              .hin =
                  [](Rundgang& r) {
                      oeffnen(r, 0);
                      if (r.bisDahin([&r] { return ruhig(r, 3); })) karte(r)->modell().setzeDateiDrueber(true);
                  },
              .bereit =
                  [](Rundgang& r) {
                      ObjektGrundrisseKarte* k = karte(r);
                      return k && k->modell().dateiDrueber() && ruhig(r, 3);
                  },
              .jeGroesse = true,
              .weg =
                  [](Rundgang& r) {
                      if (ObjektGrundrisseKarte* k = karte(r)) k->modell().setzeDateiDrueber(false);
                  }});
    // A plan dropped in whose upload waits on the held clock: its upload tile after the plans.
    // In an application of its own: the plan would join the listing.
    s.append(
        {.name = QStringLiteral("grundrisse-uploads"),
         .zustand = QStringLiteral("lädt hoch"),
         .start = {.gehalten = true},
         .hin =
             [](Rundgang& r) {
                 // At the second size the upload waits still.
                 if (karte(r) && karte(r)->modell().hatAuftraege()) return;
                 r.uhr().halten(false);
                 oeffnen(r, 0);
                 if (!r.bisDahin([&r] { return ruhig(r, 3); })) return;
                 r.uhr().halten(true);
                 karte(r)->modell().dateienAblegen({vergilbterPlan()});
             },
         .bereit =
             [](Rundgang& r) {
                 ObjektGrundrisseKarte* k = karte(r);
                 if (!k || !k->gitter()->isVisible()) return false;
                 const int plaene = k->modell().kacheln().rowCount();
                 QListView* gitter = k->gitter();
                 if (plaene == 0 || gitter->model()->rowCount() != plaene + 1) return false;
                 // Scrolled to the card's bottom until the upload tile stands in view (the
                 // page may not have grown round the card yet).
                 const QRect kachel = gitter->visualRect(gitter->model()->index(plaene, 0));
                 auto* rolle = r.finden<QScrollArea>(QStringLiteral("detailRolle"));
                 if (!kachel.isValid() || !gitter->viewport()->rect().contains(kachel) || !rolle || !imBild(r, true))
                     return false;
                 const QRect imFenster(gitter->viewport()->mapTo(rolle->viewport(), kachel.topLeft()), kachel.size());
                 return rolle->viewport()->rect().contains(imFenster);
             },
         .jeGroesse = true});
    // In an application of its own: the plan joins the listing.
    s.append({.name = QStringLiteral("grundrisse-aufarbeiten"),
              .zustand = QStringLiteral("Aufarbeiten?"),
              .start = {.gehalten = true},
              .hin =
                  [](Rundgang& r) {
                      r.uhr().halten(false);
                      oeffnen(r, 0);
                      // At the second size the plan is there already.
                      if (r.bisDahin([&r] { return ruhig(r, 3) || ruhig(r, 4); }) && ruhig(r, 3))
                          karte(r)->modell().dateienAblegen({vergilbterPlan()});
                  },
              .bereit =
                  [](Rundgang& r) {
                      ObjektGrundrisseKarte* k = karte(r);
                      // The dropped plan is the last tile: the card's bottom in view.
                      if (!k || !ruhig(r, 4, true) || k->modell().hatAuftraege()) return false;
                      const auto& papier = k->modell().papier();
                      for (auto it = papier.cbegin(); it != papier.cend(); ++it)
                          if (it->aufarbeiten && k->bildGezeigt(it.key())) return true;
                      return false;
                  },
              .jeGroesse = true});
    return s;
}
