// The full-size viewer in the screen tour: opened from the first listing's photo strip, with
// its bars, at the second photo, at the last one (the next button dimmed), with the bars hidden, and zoomed in by a double click; on a
// listing with a single photo; a photo with transparent parts; while the photo loads and when it
// did not load.
#include "Rundgang.h"
#include "RundgangUhr.h"

#include "bereiche/fotos/Grossansicht.h"
#include "bereiche/fotos/GrossansichtModell.h"
#include "teile/ZoomFlaeche.h"

#include <QAbstractScrollArea>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>

namespace {

bool detailGeladen(Rundgang& r) {
    return r.sichtbar(QStringLiteral("detailRolle")) && r.finden(QStringLiteral("abschnitte"));
}

// The page of the first listing with `fotos` photos (none: the first listing), loaded.
void seite(Rundgang& r, std::optional<int> fotos = std::nullopt) {
    r.bereich(QStringLiteral("objekte"));
    r.objekt(std::nullopt);
    if (!r.bisDahin([&r] { return !r.app().objekte().isEmpty(); })) return;
    const std::optional<QUuid> id = fotos ? r.app().objektMitFotos(*fotos) : r.app().objekte().first();
    if (!id) return;
    r.objekt(*id);
    r.bisDahin([&r] { return detailGeladen(r); });
}

void leisteKlicken(Rundgang& r) {
    if (QWidget* leiste = r.finden(QStringLiteral("fotoLeiste")))
        QTest::mouseClick(leiste, Qt::LeftButton, {}, leiste->rect().center());
}

// The first listing's page, then a click on its photo strip.
void oeffnen(Rundgang& r) {
    seite(r);
    if (detailGeladen(r)) leisteKlicken(r);
}

// The viewer of a listing with one photo. For the loading and failed states it opens in an
// application of its own (started with the clock held, which lets go at once), so that the
// photo is not in memory yet; `davor` holds its load or lets it fail.
void einzelnOeffnen(Rundgang& r, const std::function<void(Rundgang&)>& davor) {
    r.uhr().halten(false);
    seite(r, 1);
    if (!detailGeladen(r)) return;
    davor(r);
    leisteKlicken(r);
}

// The zoom surface of the page shown (a page before may still fade out under it).
ZoomFlaeche* flaeche(Rundgang& r) {
    auto* g = r.finden<Grossansicht>(QStringLiteral("grossansicht"));
    return g && g->seite() ? g->seite()->flaeche() : nullptr;
}

bool bildDa(Rundgang& r) {
    ZoomFlaeche* z = flaeche(r);
    return z && z->isVisible() && !z->bild().isNull();
}

void schliessen(Rundgang& r) {
    if (QWidget* g = r.finden(QStringLiteral("grossansicht"))) g->close();
}

void taste(Rundgang& r, Qt::Key k) {
    if (QWidget* g = r.finden(QStringLiteral("grossansicht"))) QTest::keyClick(g, k);
}

}  // namespace

QList<Schritt> fotosSchritte() {
    QList<Schritt> s;
    s.append({.name = QStringLiteral("grossansicht"),
              .zustand = QStringLiteral("offen"),
              .hin = oeffnen,
              .bereit = bildDa,
              .weg = schliessen});
    s.append({.name = QStringLiteral("grossansicht-zweites"),
              .zustand = QStringLiteral("geblättert"),
              .hin =
                  [](Rundgang& r) {
                      oeffnen(r);
                      if (r.bisDahin([&r] { return bildDa(r); })) taste(r, Qt::Key_Right);
                  },
              .bereit =
                  [](Rundgang& r) {
                      auto* z = r.finden<QLabel>(QStringLiteral("grossZaehler"));
                      return bildDa(r) && z && z->text().startsWith(QStringLiteral("2 / "));
                  },
              .weg = schliessen});
    s.append({.name = QStringLiteral("grossansicht-letztes"),
              .zustand = QStringLiteral("letztes Bild"),
              .hin =
                  [](Rundgang& r) {
                      oeffnen(r);
                      auto* g = r.finden<Grossansicht>(QStringLiteral("grossansicht"));
                      if (!g || !r.bisDahin([&r] { return bildDa(r); })) return;
                      while (g->modell().blaettern(+1)) {}
                  },
              .bereit =
                  [](Rundgang& r) {
                      auto* g = r.finden<Grossansicht>(QStringLiteral("grossansicht"));
                      auto* weiter = r.finden(QStringLiteral("grossWeiter"));
                      return bildDa(r) && g && !g->modell().kannWeiter() && weiter && !weiter->isEnabled();
                  },
              .weg = schliessen});
    s.append({.name = QStringLiteral("grossansicht-ohne-leisten"),
              .zustand = QStringLiteral("Leisten aus"),
              .hin =
                  [](Rundgang& r) {
                      oeffnen(r);
                      if (!r.bisDahin([&r] { return bildDa(r); })) return;
                      QWidget* v = flaeche(r)->viewport();
                      QTest::mouseClick(v, Qt::LeftButton, {}, v->rect().center());
                  },
              .bereit =
                  [](Rundgang& r) {
                      auto* g = r.finden<Grossansicht>(QStringLiteral("grossansicht"));
                      return bildDa(r) && g && !g->modell().leiste();
                  },
              .weg = schliessen});
    s.append({.name = QStringLiteral("grossansicht-gezoomt"),
              .zustand = QStringLiteral("vergrößert"),
              .hin =
                  [](Rundgang& r) {
                      oeffnen(r);
                      if (!r.bisDahin([&r] { return bildDa(r); })) return;
                      ZoomFlaeche* z = flaeche(r);
                      z->wenigBewegung = [] { return true; };
                      z->doppelKlick(QPointF(z->viewport()->width() * 0.3, z->viewport()->height() * 0.4));
                  },
              .bereit = [](Rundgang& r) { return bildDa(r) && flaeche(r)->vergroesserung() > 2; },
              .weg = schliessen});
    s.append({.name = QStringLiteral("grossansicht-einzeln"),
              .zustand = QStringLiteral("ein Bild"),
              .hin = [](Rundgang& r) { einzelnOeffnen(r, [](Rundgang&) {}); },
              .bereit = [](Rundgang& r) { return bildDa(r) && !r.sichtbar(QStringLiteral("grossZaehler")); },
              .weg = schliessen});
    // A photo with transparent parts shows them on white. In an application of its own, whose
    // listing with one photo has it.
    s.append({.name = QStringLiteral("grossansicht-durchsichtig"),
              .zustand = QStringLiteral("durchsichtig"),
              .start = {.eigen = true},
              .hin =
                  [](Rundgang& r) {
                      r.bereich(QStringLiteral("objekte"));
                      if (!r.bisDahin([&r] { return r.app().objektMitFotos(1).has_value(); })) return;
                      if (!r.app().fotoDurchsichtig(*r.app().objektMitFotos(1))) return;
                      seite(r, 1);
                      if (detailGeladen(r)) leisteKlicken(r);
                  },
              .bereit = [](Rundgang& r) { return bildDa(r) && flaeche(r)->bild().hasAlphaChannel(); },
              .weg = schliessen});
    s.append({.name = QStringLiteral("grossansicht-laedt"),
              .zustand = QStringLiteral("lädt"),
              .start = {.gehalten = true},
              .hin =
                  [](Rundgang& r) {
                      einzelnOeffnen(r, [](Rundgang& r) {
                          r.app().bilderHalten(true);
                          r.uhr().halten(true);
                      });
                  },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("grossLaedt")) && !bildDa(r); },
              .weg =
                  [](Rundgang& r) {
                      schliessen(r);
                      r.app().bilderHalten(false);
                  }});
    s.append({.name = QStringLiteral("grossansicht-fehler"),
              .zustand = QStringLiteral("Fehler"),
              .start = {.gehalten = true},
              .hin = [](Rundgang& r) { einzelnOeffnen(r, [](Rundgang& r) { r.app().naechstesBildScheitert(); }); },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("grossFehler")); },
              .weg = schliessen});
    return s;
}
