// The portal card of a listing's page in the screen tour: the first sample listing with its
// rows, the sixth ("Stadthaus am Lech") with ImmoScout24's error line, a draft with its publish
// card, and a first load that failed.
#include "Rundgang.h"

#include <QScrollArea>

#include <algorithm>
#include <QScrollBar>

namespace {

// The detail page of the sample listing titled `titel`, scrolled so that the portal card stands
// at the top.
std::function<void(Rundgang&)> karteZeigen(const QString& titel) {
    return [titel](Rundgang& r) {
        r.bereich(QStringLiteral("objekte"));
        r.objekt(std::nullopt);
        if (!r.bisDahin([&r] { return r.zeilen(QStringLiteral("zeilen")) > 0; })) return;
        const QList<QUuid> ids = r.app().objekte();
        const auto id =
            std::find_if(ids.cbegin(), ids.cend(), [&](const QUuid& i) { return r.app().objektTitel(i) == titel; });
        if (id == ids.cend()) return;
        r.objekt(*id);
        if (!r.bisDahin([&r] { return r.sichtbar(QStringLiteral("portaleKarte")); })) return;
        auto* flaeche = r.finden<QScrollArea>(QStringLiteral("detailRolle"));
        QWidget* karte = r.finden(QStringLiteral("portaleKarte"));
        if (!flaeche || !karte || !flaeche->widget()) return;
        Rundgang::ruhen(80);
        flaeche->verticalScrollBar()->setValue(karte->mapTo(flaeche->widget(), QPoint(0, 0)).y() - 16);
    };
}

}  // namespace

QList<Schritt> objektPortaleSchritte() {
    QList<Schritt> s;
    s.append({.name = QStringLiteral("objekt-portale"),
              .zustand = QStringLiteral("geladen"),
              .hin = karteZeigen(QStringLiteral("Lichtdurchflutete Dachgeschosswohnung mit Bergblick")),
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("portalZeile-immoscout24")); },
              .jeGroesse = true});
    s.append({.name = QStringLiteral("objekt-portale-kontingent"),
              .zustand = QStringLiteral("Portalfehler"),
              .hin = karteZeigen(QStringLiteral("Stadthaus am Lech")),
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("portalZeile-immoscout24")); },
              .jeGroesse = true});
    s.append({.name = QStringLiteral("objekt-portale-entwurf"),
              .zustand = QStringLiteral("Entwurf"),
              .hin = karteZeigen(QStringLiteral("Ferienwohnung in Oberstdorf")),
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("veroeffentlichenKnopf")); },
              .jeGroesse = true});
    s.append({.name = QStringLiteral("objekt-portale-fehler"),
              .zustand = QStringLiteral("Fehler"),
              .start = {.daten = {.scheitert = QStringLiteral("syndikationenLaden")}},
              .hin = karteZeigen(QStringLiteral("Lichtdurchflutete Dachgeschosswohnung mit Bergblick")),
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("portaleFehler")); }});
    return s;
}
