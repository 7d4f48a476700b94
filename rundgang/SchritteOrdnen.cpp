// The photo ordering sheet in the screen tour: opened from the first listing's edit menu with
// its photos stamped as it opens, with the stamping's save failed, its context menu, a hidden
// photo, the add menu, the caption dialog, the final-delete question, and emptied into the trash.
#include "Rundgang.h"

#include "bereiche/fotos/FotosOrdnen.h"
#include "bereiche/fotos/FotosOrdnenModell.h"

#include <QDialog>
#include <QListView>
#include <QMenu>

namespace {

FotosOrdnen* blatt(Rundgang& r) { return r.finden<FotosOrdnen>(QStringLiteral("fotosOrdnen")); }

void oeffnen(Rundgang& r) {
    r.bereich(QStringLiteral("objekte"));
    r.objekt(std::nullopt);
    if (!r.bisDahin([&r] { return !r.app().objekte().isEmpty(); })) return;
    r.objekt(r.app().objekte().first());
    if (!r.bisDahin([&r] { return r.sichtbar(QStringLiteral("detailRolle")); })) return;
    r.menueWaehlen(QStringLiteral("bearbeiten"), QStringLiteral("fotosOrdnen"));
}

bool offen(Rundgang& r) {
    FotosOrdnen* b = blatt(r);
    return b && b->isVisible() && b->modell().fotos().anzahl() > 0;
}

// Open with the office settings in and no run or save going.
bool ruhig(Rundgang& r) {
    FotosOrdnen* b = blatt(r);
    return offen(r) && b->modell().buero() && !b->modell().stempelt() && b->modell().laeuft() == 0;
}

void schliessen(Rundgang& r) {
    if (FotosOrdnen* b = blatt(r)) b->close();
}

}  // namespace

QList<Schritt> ordnenSchritte() {
    QList<Schritt> s;
    s.append({.name = QStringLiteral("fotos-ordnen"),
              .zustand = QStringLiteral("geladen"),
              .hin = oeffnen,
              .bereit = ruhig,
              .weg = schliessen});
    s.append({.name = QStringLiteral("fotos-ordnen-fehler"),
              .zustand = QStringLiteral("Fehler"),
              .start = {.daten = {.scheitert = QStringLiteral("bilderAendern")}},
              .hin = oeffnen,
              .bereit =
                  [](Rundgang& r) {
                      return offen(r) && blatt(r)->modell().meldung().has_value() && blatt(r)->modell().laeuft() == 0;
                  },
              .weg = schliessen});
    s.append({.name = QStringLiteral("fotos-ordnen-menue"),
              .zustand = QStringLiteral("Kontextmenü"),
              .hin =
                  [](Rundgang& r) {
                      oeffnen(r);
                      if (!r.bisDahin([&r] { return ruhig(r); })) return;
                      FotosOrdnen* b = blatt(r);
                      QListView* gitter = b->fotoGitter();
                      const QRect zelle = gitter->visualRect(gitter->model()->index(1, 0));
                      QMenu* menue = b->fotoMenue(1, b);
                      menue->setAttribute(Qt::WA_DeleteOnClose);
                      menue->popup(gitter->viewport()->mapToGlobal(zelle.center()));
                  },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("fotoMenue")); },
              .weg = schliessen});
    s.append({.name = QStringLiteral("fotos-ordnen-versteckt"),
              .zustand = QStringLiteral("ein Foto ausgeblendet"),
              .hin =
                  [](Rundgang& r) {
                      oeffnen(r);
                      if (!r.bisDahin([&r] { return ruhig(r); })) return;
                      FotosOrdnenModell& m = blatt(r)->modell();
                      m.ausblendenUmschalten(m.stand().reihenfolge.value(1), false);
                  },
              .bereit = [](Rundgang& r) { return ruhig(r) && blatt(r)->modell().stand().versteckt.size() == 1; },
              .weg =
                  [](Rundgang& r) {
                      if (FotosOrdnen* b = blatt(r))
                          for (const QString& p : b->modell().stand().versteckt)
                              b->modell().ausblendenUmschalten(p, true);
                      r.bisDahin([&r] { return ruhig(r); });
                      schliessen(r);
                  }});
    s.append({.name = QStringLiteral("fotos-ordnen-hinzufuegen"),
              .zustand = QStringLiteral("Menü"),
              .hin =
                  [](Rundgang& r) {
                      oeffnen(r);
                      if (r.bisDahin([&r] { return ruhig(r); }))
                          r.menueOeffnen(QStringLiteral("fotosHinzufuegenKnopf"));
                  },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("fotosHinzufuegenMenue")); },
              .jeGroesse = true,
              .weg =
                  [](Rundgang& r) {
                      if (auto* m = r.finden<QMenu>(QStringLiteral("fotosHinzufuegenMenue"))) m->hide();
                      schliessen(r);
                  }});
    s.append({.name = QStringLiteral("fotos-ordnen-beschreibung"),
              .zustand = QStringLiteral("Beschreibung"),
              .hin =
                  [](Rundgang& r) {
                      oeffnen(r);
                      if (!r.bisDahin([&r] { return ruhig(r); })) return;
                      FotosOrdnenModell& m = blatt(r)->modell();
                      m.ausfuehren(FotosOrdnenModell::Befehl::beschreibung, m.stand().reihenfolge.value(0));
                  },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("beschreibungAendern")); },
              .weg =
                  [](Rundgang& r) {
                      if (r.sichtbar(QStringLiteral("beschreibungAbbrechen")))
                          r.klicken(QStringLiteral("beschreibungAbbrechen"));
                      schliessen(r);
                  }});
    s.append({.name = QStringLiteral("fotos-ordnen-endgueltig"),
              .zustand = QStringLiteral("Frage"),
              .hin =
                  [](Rundgang& r) {
                      oeffnen(r);
                      if (!r.bisDahin([&r] { return ruhig(r); })) return;
                      FotosOrdnenModell& m = blatt(r)->modell();
                      m.setzeEndgueltigFragen(m.stand().reihenfolge.value(0));
                  },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("endgueltigFrage")); },
              .weg =
                  [](Rundgang& r) {
                      if (auto* d = r.finden<QDialog>(QStringLiteral("endgueltigFrage"))) d->reject();
                      schliessen(r);
                  }});
    // Every photo into the trash: the empty state above the trash; brought back afterwards.
    s.append({.name = QStringLiteral("fotos-ordnen-leer"),
              .zustand = QStringLiteral("leer"),
              .hin =
                  [](Rundgang& r) {
                      oeffnen(r);
                      if (!r.bisDahin([&r] { return ruhig(r); })) return;
                      FotosOrdnenModell& m = blatt(r)->modell();
                      for (const QString& p : m.stand().reihenfolge) m.inDenPapierkorb(p);
                  },
              .bereit =
                  [](Rundgang& r) {
                      FotosOrdnen* b = blatt(r);
                      return b && r.sichtbar(QStringLiteral("ordnenLeer")) && b->modell().laeuft() == 0;
                  },
              .weg =
                  [](Rundgang& r) {
                      if (FotosOrdnen* b = blatt(r)) {
                          FotosOrdnenModell& m = b->modell();
                          // The saves go on after the sheet closed.
                          for (const QString& p : m.stand().papierkorb) m.zurueckholen(p);
                      }
                      schliessen(r);
                  }});
    return s;
}
