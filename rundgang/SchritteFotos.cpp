// The full-size viewer in the screen tour: opened from the first listing's photo strip, with
// its bars, at the second photo, with the bars hidden, and zoomed in by a double click.
#include "Rundgang.h"

#include "bereiche/fotos/ZoomFlaeche.h"

#include <QAbstractScrollArea>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>

namespace {

bool detailGeladen(Rundgang& r) {
    return r.sichtbar(QStringLiteral("detailRolle")) && r.finden(QStringLiteral("abschnitte"));
}

// The first listing's page, then a click on its photo strip.
void oeffnen(Rundgang& r) {
    r.bereich(QStringLiteral("objekte"));
    r.objekt(std::nullopt);
    if (!r.bisDahin([&r] { return !r.app().objekte().isEmpty(); })) return;
    r.objekt(r.app().objekte().first());
    if (!r.bisDahin([&r] { return detailGeladen(r); })) return;
    if (QWidget* leiste = r.finden(QStringLiteral("fotoLeiste")))
        QTest::mouseClick(leiste, Qt::LeftButton, {}, leiste->rect().center());
}

ZoomFlaeche* flaeche(Rundgang& r) { return r.finden<ZoomFlaeche>(QStringLiteral("zoomFlaeche")); }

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
    s.append({.name = QStringLiteral("grossansicht-ohne-leisten"),
              .zustand = QStringLiteral("Leisten aus"),
              .hin =
                  [](Rundgang& r) {
                      oeffnen(r);
                      if (!r.bisDahin([&r] { return bildDa(r); })) return;
                      QWidget* v = flaeche(r)->viewport();
                      QTest::mouseClick(v, Qt::LeftButton, {}, v->rect().center());
                  },
              .bereit = [](Rundgang& r) { return bildDa(r) && !r.sichtbar(QStringLiteral("grossSchliessen")); },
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
    return s;
}
