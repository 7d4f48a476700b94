// The main window frame's states beyond the areas: a listing's detail page with the guide
// column open beside it, the narrowest room the detail gets, and the badge of the inquiries.
#include "Rundgang.h"

#include "AppZugang.h"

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
    return s;
}
