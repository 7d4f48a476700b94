// The photo ordering sheet in the screen tour: opened from the first listing's edit menu with
// its photos stamped as it opens, with the stamping's save failed, its context menu, a hidden
// photo, the add menu and the add menu while its files are read, the caption dialog, the final-delete question, uploads running and
// failed, a drag under way (also with its picture under the pointer), a photo's tile menu in the trash, and emptied into the trash; a
// stamping run with one photo left out, a save under way, and an office whose watermark is on
// but not set up.
#include "Rundgang.h"
#include "RundgangUhr.h"

#include "bereiche/fotos/FotosHinzufuegen.h"
#include "bereiche/fotos/FotosHinzufuegenModell.h"
#include "bereiche/fotos/FotosOrdnen.h"
#include "bereiche/fotos/FotosOrdnenModell.h"
#include "bereiche/fotos/GitterFolgeModell.h"
#include "bereiche/fotos/UploadKachelnModell.h"
#include "design/Zustandsknopf.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QScrollArea>
#include <QToolButton>
#include <QUrl>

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

// In a start on a held clock: the sheet opened with the clock running, until it is quiet (the
// step holds the clock again for its state).
bool laufendOeffnen(Rundgang& r) {
    r.uhr().halten(false);
    oeffnen(r);
    return r.bisDahin([&r] { return ruhig(r); });
}

// The sheet's own button: the listing's photos card beneath it has one of the same name.
QToolButton* hinzufuegenKnopf(Rundgang& r) {
    FotosOrdnen* b = blatt(r);
    return b ? b->findChild<QToolButton*>(QStringLiteral("fotosHinzufuegenKnopf")) : nullptr;
}

// A read of the chosen files that stays open until its application goes.
QCoro::Task<FotosHinzufuegenModell::Gelesen> offenLesen(RundgangUhr& uhr, Abbruch abbruch) {
    co_await uhr.warten(std::chrono::hours(24), abbruch);
    co_return {};
}

void schliessen(Rundgang& r) {
    if (FotosOrdnen* b = blatt(r)) b->close();
}

// A photo and a PDF that does not open, written into a folder of the tour's own, as dropped
// from the file manager.
QList<QUrl> abgelegteDateien() {
    const QDir ordner(QDir::temp().filePath(QStringLiteral("rivur-rundgang-ablage")));
    ordner.mkpath(QStringLiteral("."));
    const QString foto = ordner.filePath(QStringLiteral("Terrasse.jpg"));
    QImage bild(480, 320, QImage::Format_RGB32);
    bild.fill(QColor(0x8FB3D9));
    QPainter(&bild).fillRect(0, 200, 480, 120, QColor(0x6E8B4E));
    bild.save(foto, "JPEG");
    const QString pdf = ordner.filePath(QStringLiteral("Baubeschreibung.pdf"));
    QFile datei(pdf);
    if (datei.open(QIODevice::WriteOnly)) datei.write("%PDF-1.4\nabgeschnitten");
    return {QUrl::fromLocalFile(foto), QUrl::fromLocalFile(pdf)};
}

// The upload tiles after the photos: one row per job, those that failed counted.
std::pair<int, int> uploads(Rundgang& r) {
    FotosOrdnen* b = blatt(r);
    QListView* gitter = b ? b->fotoGitter() : nullptr;
    auto* folge = gitter ? qobject_cast<GitterFolgeModell*>(gitter->model()) : nullptr;
    if (!folge || !gitter->isVisible()) return {0, 0};
    int anzahl = 0;
    int gescheitert = 0;
    for (int i = 0; i < folge->rowCount(); ++i) {
        const QModelIndex x = folge->index(i, 0);
        if (!folge->hinten(x)) continue;
        ++anzahl;
        if (folge->quelle(x).data(UploadKachelnModell::FehlerRolle).toBool()) ++gescheitert;
    }
    return {anzahl, gescheitert};
}

// The id of the photo tile at `zeile`.
QString fotoId(FotosOrdnen* b, int zeile) {
    return b->modell().fotos().index(zeile, 0).data(OrdnenKachelnModell::IdRolle).toString();
}

// The drag picture a step shows over the sheet.
QPointer<QLabel>& ziehbild() {
    static QPointer<QLabel> bild;
    return bild;
}

}  // namespace

QList<Schritt> ordnenSchritte() {
    QList<Schritt> s;
    s.append({.name = QStringLiteral("fotos-ordnen"),
              .zustand = QStringLiteral("geladen"),
              .hin = oeffnen,
              .bereit = ruhig,
              .weg = schliessen});
    // Opened with the clock held: the office's settings still to come. In an application of its
    // own, whose cache holds no settings yet.
    s.append({.name = QStringLiteral("fotos-ordnen-vorgabe-laedt"),
              .zustand = QStringLiteral("Vorgabe lädt"),
              .start = {.gehalten = true},
              .hin =
                  [](Rundgang& r) {
                      r.uhr().halten(false);
                      r.bereich(QStringLiteral("objekte"));
                      r.objekt(std::nullopt);
                      if (!r.bisDahin([&r] { return !r.app().objekte().isEmpty(); })) return;
                      r.objekt(r.app().objekte().first());
                      if (!r.bisDahin([&r] { return r.sichtbar(QStringLiteral("detailRolle")); })) return;
                      r.uhr().halten(true);
                      r.menueWaehlen(QStringLiteral("bearbeiten"), QStringLiteral("fotosOrdnen"));
                  },
              .bereit = [](Rundgang& r) { return offen(r) && !blatt(r)->modell().buero(); },
              .weg = schliessen});
    // The office's watermark on but not set up. In an application of its own, whose office
    // settings the step gives.
    s.append({.name = QStringLiteral("fotos-ordnen-nicht-eingerichtet"),
              .zustand = QStringLiteral("nicht eingerichtet"),
              .start = {.eigen = true},
              .hin =
                  [](Rundgang& r) {
                      r.app().wasserzeichenUneingerichtet();
                      oeffnen(r);
                  },
              .bereit =
                  [](Rundgang& r) {
                      auto* text = r.finden<QLabel>(QStringLiteral("wasserzeichenText"));
                      return ruhig(r) && !blatt(r)->modell().wasserzeichenEingerichtet() && text &&
                             text->text().startsWith(QStringLiteral("An, aber noch nicht eingerichtet"));
                  },
              .weg = schliessen});
    // The watermark card's other lines. Each in an application of its own: the first two change
    // the listing's photos, the third gives the office its settings.
    const auto wasserzeichenText = [](Rundgang& r, const QString& text) {
        auto* zeile = r.finden<QLabel>(QStringLiteral("wasserzeichenText"));
        return ruhig(r) && zeile && zeile->isVisible() && zeile->text() == text;
    };
    // Switched off for this listing: no photo keeps its stamp, and the office's default no longer counts.
    s.append({.name = QStringLiteral("fotos-ordnen-wasserzeichen-aus"),
              .zustand = QStringLiteral("Wasserzeichen aus"),
              .start = {.eigen = true},
              .hin =
                  [](Rundgang& r) {
                      oeffnen(r);
                      if (r.bisDahin([&r] { return ruhig(r); })) blatt(r)->modell().wasserzeichenSchalten(false);
                  },
              .bereit =
                  [wasserzeichenText](Rundgang& r) {
                      return wasserzeichenText(r, QStringLiteral("Aus. Neue Fotos kommen ohne Wasserzeichen."));
                  },
              .weg = schliessen});
    // One photo's stamp taken off through its menu: three of four, still the office's default.
    s.append({.name = QStringLiteral("fotos-ordnen-wasserzeichen-teils"),
              .zustand = QStringLiteral("3 von 4"),
              .start = {.eigen = true},
              .hin =
                  [](Rundgang& r) {
                      oeffnen(r);
                      if (!r.bisDahin([&r] { return ruhig(r); })) return;
                      FotosOrdnenModell& m = blatt(r)->modell();
                      m.ausfuehren(FotosOrdnenModell::Befehl::wasserzeichenEntfernen, m.stand().reihenfolge.value(1));
                  },
              .bereit =
                  [wasserzeichenText](Rundgang& r) {
                      return wasserzeichenText(r, QStringLiteral("3 von 4 Fotos tragen es. Neue Fotos bekommen es "
                                                                 "beim Hochladen. Vorgabe des Büros."));
                  },
              .weg = schliessen});
    // The office's watermark off, which the listing follows.
    s.append({.name = QStringLiteral("fotos-ordnen-wasserzeichen-buero-aus"),
              .zustand = QStringLiteral("im Büro aus"),
              .start = {.eigen = true},
              .hin =
                  [](Rundgang& r) {
                      r.app().wasserzeichenAusImBuero();
                      oeffnen(r);
                  },
              .bereit =
                  [wasserzeichenText](Rundgang& r) {
                      return wasserzeichenText(
                          r, QStringLiteral("Aus. Neue Fotos kommen ohne Wasserzeichen. Vorgabe des Büros."));
                  },
              .weg = schliessen});
    // The watermark switched off and on again with the clock held: the stamping's progress.
    s.append({.name = QStringLiteral("fotos-ordnen-stempelt"),
              .zustand = QStringLiteral("stempelt"),
              .start = {.gehalten = true},
              .hin =
                  [](Rundgang& r) {
                      if (!laufendOeffnen(r)) return;
                      FotosOrdnenModell& m = blatt(r)->modell();
                      if (m.mitWasserzeichen()) {
                          m.wasserzeichenSchalten(false);
                          if (!r.bisDahin([&r, &m] { return ruhig(r) && !m.mitWasserzeichen(); })) return;
                      }
                      r.uhr().halten(true);
                      m.wasserzeichenSchalten(true);
                  },
              .bereit =
                  [](Rundgang& r) {
                      return offen(r) && blatt(r)->modell().stempelt() &&
                             r.sichtbar(QStringLiteral("wasserzeichenFortschritt"));
                  },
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
    // The stamping's upload of the first photo failed: the run's count of photos left out.
    s.append({.name = QStringLiteral("fotos-ordnen-stempel-fehler"),
              .zustand = QStringLiteral("Stempeln gescheitert"),
              .start = {.daten = {.scheitert = QStringLiteral("hochladen")}},
              .hin = oeffnen,
              .bereit =
                  [](Rundgang& r) {
                      return ruhig(r) &&
                             blatt(r)->modell().meldung() == QStringLiteral("Ein Foto blieb ohne Wasserzeichen.");
                  },
              .weg = schliessen});
    // A photo hidden with the clock held: its save queued, the spinner beside "Fertig".
    s.append({.name = QStringLiteral("fotos-ordnen-speichert"),
              .zustand = QStringLiteral("speichert"),
              .start = {.gehalten = true},
              .hin =
                  [](Rundgang& r) {
                      if (!laufendOeffnen(r)) return;
                      r.uhr().halten(true);
                      FotosOrdnenModell& m = blatt(r)->modell();
                      m.ausblendenUmschalten(m.stand().reihenfolge.value(1), false);
                  },
              .bereit =
                  [](Rundgang& r) {
                      return offen(r) && blatt(r)->modell().laeuft() > 0 && r.sichtbar(QStringLiteral("ordnenKreisel"));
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
                      if (r.bisDahin([&r] { return ruhig(r); })) r.menueOeffnen(hinzufuegenKnopf(r));
                  },
              .bereit = [](Rundgang& r) { return r.menueAmKnopf(hinzufuegenKnopf(r)); },
              .jeGroesse = true,
              .weg =
                  [](Rundgang& r) {
                      if (auto* m = r.finden<QMenu>(QStringLiteral("fotosHinzufuegenMenue"))) m->hide();
                      schliessen(r);
                  }});
    // Files chosen and still being read: a spinner in the add menu's place.
    s.append({.name = QStringLiteral("fotos-ordnen-hinzufuegen-liest"),
              .zustand = QStringLiteral("liest"),
              .start = {.eigen = true},
              .hin =
                  [](Rundgang& r) {
                      oeffnen(r);
                      if (!r.bisDahin([&r] { return ruhig(r); })) return;
                      QToolButton* k = hinzufuegenKnopf(r);
                      auto* h = k ? qobject_cast<FotosHinzufuegen*>(k->parentWidget()) : nullptr;
                      if (!h) return;
                      RundgangUhr& uhr = r.uhr();
                      uhr.haltenAb(std::chrono::hours(1));
                      h->modell().setzeLeser(
                          [&uhr](QList<QUrl>, Abbruch ab) { return offenLesen(uhr, std::move(ab)); });
                      h->modell().dateienLesen({QDir::temp().filePath(QStringLiteral("Terrasse.jpg"))});
                  },
              .bereit =
                  [](Rundgang& r) {
                      FotosOrdnen* b = blatt(r);
                      auto* k = b ? b->findChild<KreiselAnsicht*>(QStringLiteral("fotosHinzufuegenLaedt")) : nullptr;
                      QToolButton* knopf = hinzufuegenKnopf(r);
                      return k && k->isVisible() && knopf && !knopf->isVisible();
                  },
              .weg = schliessen});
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
    // A photo dropped from the file manager whose upload runs (the clock held) beside a PDF that
    // did not open. In an application of its own: the photo would join the listing.
    s.append({.name = QStringLiteral("fotos-ordnen-uploads"),
              .zustand = QStringLiteral("lädt hoch, gescheitert"),
              .start = {.gehalten = true},
              .hin =
                  [](Rundgang& r) {
                      if (!laufendOeffnen(r)) return;
                      r.uhr().halten(true);
                      blatt(r)->modell().dateienAbgelegt(abgelegteDateien());
                  },
              .bereit =
                  [](Rundgang& r) {
                      return uploads(r) == std::pair{2, 1};
                  },
              .weg = schliessen});
    // The first photo dragged onto the second; it goes back before the drag ends, so nothing is
    // saved.
    s.append({.name = QStringLiteral("fotos-ordnen-ziehen"),
              .zustand = QStringLiteral("Ziehen"),
              .hin =
                  [](Rundgang& r) {
                      oeffnen(r);
                      if (!r.bisDahin([&r] { return ruhig(r); })) return;
                      FotosOrdnen* b = blatt(r);
                      const QString gezogen = fotoId(b, 0);
                      b->modell().ziehenBeginnen(gezogen);
                      b->modell().zug().betreten(fotoId(b, 1));
                  },
              .bereit =
                  [](Rundgang& r) {
                      FotosOrdnen* b = blatt(r);
                      return b && b->modell().zug().laeuft() && b->modell().zug().gezogen() == fotoId(b, 1);
                  },
              .weg =
                  [](Rundgang& r) {
                      if (FotosOrdnen* b = blatt(r)) {
                          Zugordnung& zug = b->modell().zug();
                          zug.betreten(fotoId(b, 0));
                          zug.beenden();
                      }
                      schliessen(r);
                  }});
    // The same drag with the picture that follows the pointer, as the desktop shows it while the
    // pointer rests on the second photo (the offscreen platform draws none of its own).
    s.append({.name = QStringLiteral("fotos-ordnen-ziehbild"),
              .zustand = QStringLiteral("Ziehbild"),
              .hin =
                  [](Rundgang& r) {
                      oeffnen(r);
                      if (!r.bisDahin([&r] { return ruhig(r); })) return;
                      FotosOrdnen* b = blatt(r);
                      QPixmap bild;
                      if (!r.bisDahin([&] { return !(bild = b->ziehVorschau(0)).isNull(); })) return;
                      b->modell().ziehenBeginnen(fotoId(b, 0));
                      b->modell().zug().betreten(fotoId(b, 1));
                      QListView* gitter = b->fotoGitter();
                      const QRect ziel = gitter->visualRect(gitter->model()->index(1, 0));
                      ziehbild() = new QLabel(b, Qt::Tool | Qt::FramelessWindowHint);
                      ziehbild()->setObjectName(QStringLiteral("rundgangZiehbild"));
                      ziehbild()->setAttribute(Qt::WA_TranslucentBackground);
                      ziehbild()->setAttribute(Qt::WA_TransparentForMouseEvents);
                      ziehbild()->setAttribute(Qt::WA_ShowWithoutActivating);
                      ziehbild()->setPixmap(bild);
                      ziehbild()->setFixedSize(bild.size());
                      // The drag's hot spot is the picture's top left corner.
                      ziehbild()->move(gitter->viewport()->mapToGlobal(ziel.center()));
                      ziehbild()->show();
                  },
              .bereit =
                  [](Rundgang& r) {
                      FotosOrdnen* b = blatt(r);
                      return b && b->modell().zug().laeuft() && b->modell().zug().gezogen() == fotoId(b, 1) &&
                             ziehbild() && ziehbild()->isVisible();
                  },
              .weg =
                  [](Rundgang& r) {
                      delete ziehbild().data();
                      if (FotosOrdnen* b = blatt(r)) {
                          Zugordnung& zug = b->modell().zug();
                          zug.betreten(fotoId(b, 0));
                          zug.beenden();
                      }
                      schliessen(r);
                  }});
    // A photo in the trash and its tile's menu, scrolled to the trash. In an application of its
    // own: the photo stays in the trash for the next size.
    s.append({.name = QStringLiteral("fotos-ordnen-papierkorb-menue"),
              .zustand = QStringLiteral("Menü im Papierkorb"),
              .start = {.eigen = true},
              .hin =
                  [](Rundgang& r) {
                      oeffnen(r);
                      if (!r.bisDahin([&r] { return ruhig(r); })) return;
                      FotosOrdnen* b = blatt(r);
                      if (b->modell().stand().papierkorb.isEmpty())
                          b->modell().inDenPapierkorb(b->modell().stand().reihenfolge.value(0));
                      if (!r.bisDahin([&r, b] {
                              return ruhig(r) && b->papierkorbGitter()->isVisible() &&
                                     b->papierkorbGitter()->model()->rowCount() > 0;
                          }))
                          return;
                      QListView* gitter = b->papierkorbGitter();
                      auto* rolle = r.finden<QScrollArea>(QStringLiteral("ordnenRolle"));
                      if (!rolle) return;
                      // The sheet's content may still grow by the trash section: until it is in view.
                      if (!r.bisDahin([rolle, gitter] {
                              rolle->ensureWidgetVisible(gitter, 0, 0);
                              const QRect da(gitter->mapTo(rolle->viewport(), QPoint()), gitter->size());
                              return rolle->viewport()->rect().contains(da);
                          }))
                          return;
                      const QRect zelle = gitter->visualRect(gitter->model()->index(0, 0));
                      QMenu* menue = b->papierkorbMenue(0, b);
                      menue->setAttribute(Qt::WA_DeleteOnClose);
                      menue->popup(gitter->viewport()->mapToGlobal(zelle.center()));
                  },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("papierkorbMenue")); },
              .jeGroesse = true,
              .weg =
                  [](Rundgang& r) {
                      if (auto* m = r.finden<QMenu>(QStringLiteral("papierkorbMenue"))) m->close();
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
