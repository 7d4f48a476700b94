// The main window frame's states beyond the areas: a listing's detail page with the guide
// column open beside it, the narrowest room the detail gets, and the badge of the inquiries; the
// window's one word at a start without a private place for the hand-over.
#include "Rundgang.h"

#include "AppZugang.h"
#include "modell/Dialoge.h"
#include "start/EinzelInstanz.h"
#include "start/UebergabeHinweis.h"

#include <QMainWindow>

QList<Schritt> rahmenSchritte() {
    QList<Schritt> s;
    s.append({.name = QStringLiteral("detail-guide"),
              .zustand = QStringLiteral("Guide offen"),
              .hin =
                  [](Rundgang& r) {
                      r.bereich(QStringLiteral("objekte"));
                      r.objekt(std::nullopt);
                      if (!r.bisDahin([&r] { return !r.app().objekte().isEmpty(); })) return;
                      r.objekt(r.app().objekte().first());
                      r.bisDahin([&r] { return r.sichtbar(QStringLiteral("detailRolle")); });
                      r.klicken(QStringLiteral("guideKnopf"));
                  },
              .bereit =
                  [](Rundgang& r) {
                      return r.sichtbar(QStringLiteral("guide")) && r.sichtbar(QStringLiteral("detailRolle"));
                  },
              .weg = [](Rundgang& r) { r.klicken(QStringLiteral("guideKnopf")); }});
    s.append({.name = QStringLiteral("uebergabe-hinweis"),
              .zustand = QStringLiteral("ohne privaten Ort für die Übergabe"),
              .hin =
                  [](Rundgang& r) {
                      r.bereich(QStringLiteral("objekte"));
                      Dialoge::fragen(&r.app().fenster(), UebergabeHinweis::frage(EinzelInstanz::gemeinsamText),
                                      [](const QString&) {});
                  },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("uebergabeHinweis")); },
              .jeGroesse = true});
    return s;
}
