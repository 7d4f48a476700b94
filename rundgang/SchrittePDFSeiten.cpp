// The PDF pages sheet in the screen tour: the sample energy certificate (one page, chosen at
// once), a document of plan pages with some pages chosen, all of fourteen pages chosen (12 at
// most; scrolled to the end, the two left over dimmed), its thumbnails still to come, a
// conversion at work, the document itself still loading, the sheet on a development's unit, one
// whose upload failed, one whose third page could not be drawn, and a document that is no PDF.
#include "Rundgang.h"
#include "RundgangUhr.h"

#include "bereiche/pdfseiten/SeitenBild.h"
#include "bereiche/pdfseiten/UnterlagenPDFSeiten.h"
#include "bereiche/pdfseiten/UnterlagenPDFSeitenModell.h"

#include <QAbstractButton>
#include <QApplication>
#include <QListView>

namespace {

UnterlagenPDFSeiten* blatt() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* b = w->findChild<UnterlagenPDFSeiten*>(QStringLiteral("pdfSeitenBlatt"))) return b;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* b = qobject_cast<UnterlagenPDFSeiten*>(w)) return b;
    return nullptr;
}

// Every page on screen has its thumbnail.
bool seitenDa(int seiten) {
    UnterlagenPDFSeiten* b = blatt();
    return b && b->isVisible() && b->bilder() && b->bilder()->gezeichnet().size() >= seiten;
}

// Opens the sheet and, once its grid shows, clicks the cells `zellen` and then the buttons `klicks`.
std::function<void(Rundgang&)> oeffnen(int seiten, bool kaputt, QList<int> zellen = {}, QStringList klicks = {},
                                       bool halten = false, int scheitertAb = -1) {
    return [seiten, kaputt, zellen, klicks, halten, scheitertAb](Rundgang& r) {
        r.app().pdfSeitenZeigen(seiten, kaputt, halten, scheitertAb);
        if (zellen.isEmpty() && klicks.isEmpty()) return;
        if (!r.bisDahin([&r] { return r.sichtbar(QStringLiteral("pdfSeitenRaster")); })) return;
        for (int z : zellen) r.zeileKlicken(QStringLiteral("pdfSeitenRaster"), z);
        for (const QString& k : klicks) r.klicken(k);
    };
}

}  // namespace

QList<Schritt> pdfSeitenSchritte() {
    QList<Schritt> s;
    s.append({.name = QStringLiteral("pdfseiten-eine"),
              .zustand = QStringLiteral("eine Seite"),
              .hin = oeffnen(0, false),
              .bereit = [](Rundgang&) { return seitenDa(1); }});
    s.append({.name = QStringLiteral("pdfseiten-gewaehlt"),
              .zustand = QStringLiteral("gewählt"),
              .hin = oeffnen(6, false, {0, 2, 3}),
              .bereit = [](Rundgang& r) {
                  auto* k = r.finden<QAbstractButton>(QStringLiteral("pdfSeitenUebernehmen"));
                  return seitenDa(6) && k && k->text() == QStringLiteral("3 übernehmen");
              }});
    s.append({.name = QStringLiteral("pdfseiten-laeuft"),
              .zustand = QStringLiteral("läuft"),
              .start = {.gehalten = true},
              .hin = oeffnen(3, false, {}, {QStringLiteral("pdfSeitenAlle"), QStringLiteral("pdfSeitenUebernehmen")}),
              .bereit = [](Rundgang& r) {
                  auto* k = r.finden<QAbstractButton>(QStringLiteral("pdfSeitenUebernehmen"));
                  return seitenDa(3) && k && k->text().contains(QLatin1Char('/'));
              }});
    s.append({.name = QStringLiteral("pdfseiten-zwoelf"),
              .zustand = QStringLiteral("12 gewählt"),
              .hin = oeffnen(14, false, {}, {QStringLiteral("pdfSeitenAlle")}),
              .bereit = [](Rundgang& r) {
                  auto* k = r.finden<QAbstractButton>(QStringLiteral("pdfSeitenUebernehmen"));
                  return seitenDa(6) && k && k->text().startsWith(QStringLiteral("12 "));
              }});
    s.append({.name = QStringLiteral("pdfseiten-gedimmt"),
              .zustand = QStringLiteral("über 12 gedimmt"),
              .hin =
                  [](Rundgang& r) {
                      oeffnen(14, false, {}, {QStringLiteral("pdfSeitenAlle")})(r);
                      if (!r.bisDahin([] { return blatt() && blatt()->raster()->model(); })) return;
                      QListView* raster = blatt()->raster();
                      raster->scrollTo(raster->model()->index(13, 0), QAbstractItemView::PositionAtBottom);
                  },
              .bereit =
                  [](Rundgang& r) {
                      UnterlagenPDFSeiten* b = blatt();
                      auto* k = r.finden<QAbstractButton>(QStringLiteral("pdfSeitenUebernehmen"));
                      if (!b || !b->bilder() || !b->bilder()->bild(13) || !k ||
                          !k->text().startsWith(QStringLiteral("12 ")))
                          return false;
                      // The last row whole at the grid's end, as the grid stands now (it may have
                      // been laid out again since it was first scrolled).
                      b->raster()->scrollToBottom();
                      return true;
                  },
              .jeGroesse = true});
    s.append({.name = QStringLiteral("pdfseiten-laedt"),
              .zustand = QStringLiteral("lädt"),
              .hin = oeffnen(6, false, {}, {}, true),
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("pdfSeitenRaster")) && !seitenDa(1); }});
    // The document itself still on its way: the spinner in the grid's place.
    s.append({.name = QStringLiteral("pdfseiten-oeffnet"),
              .zustand = QStringLiteral("Dokument lädt"),
              .hin =
                  [](Rundgang& r) {
                      r.uhr().haltenAb(std::chrono::hours(1));
                      r.app().pdfSeitenZeigen(3, false, false, -1, std::nullopt, true);
                  },
              .bereit =
                  [](Rundgang& r) {
                      UnterlagenPDFSeiten* b = blatt();
                      return b && b->isVisible() && r.sichtbar(QStringLiteral("pdfSeitenLaedt")) &&
                             !r.sichtbar(QStringLiteral("pdfSeitenRaster"));
                  }});
    // On a unit of a development: floor plans only, so no choice of target, and the unit's intro.
    s.append({.name = QStringLiteral("pdfseiten-einheit"),
              .zustand = QStringLiteral("Einheit"),
              .start = {.daten = {.projekte = true}},
              .hin =
                  [](Rundgang& r) {
                      std::optional<QUuid> einheit;
                      if (r.bisDahin([&] { return (einheit = r.app().einheitNurGanz()).has_value(); }))
                          r.app().pdfSeitenZeigen(3, false, false, -1, einheit);
                  },
              .bereit =
                  [](Rundgang& r) {
                      UnterlagenPDFSeiten* b = blatt();
                      return seitenDa(3) && b->modell().istEinheit() && !r.sichtbar(QStringLiteral("pdfSeitenZiel"));
                  }});
    // The first page's upload failed: the sentence under the grid, the choice kept.
    s.append({.name = QStringLiteral("pdfseiten-uebernehmen-fehler"),
              .zustand = QStringLiteral("Übernehmen gescheitert"),
              .start = {.daten = {.scheitert = QStringLiteral("hochladen")}},
              .hin = oeffnen(3, false, {}, {QStringLiteral("pdfSeitenAlle"), QStringLiteral("pdfSeitenUebernehmen")}),
              .bereit = [](Rundgang& r) {
                  UnterlagenPDFSeiten* b = blatt();
                  return seitenDa(3) && b && b->modell().fehler() && !b->modell().laeuft() &&
                         r.sichtbar(QStringLiteral("pdfSeitenFehler"));
              }});
    // The third of five pages cannot be drawn after two were stored.
    s.append({.name = QStringLiteral("pdfseiten-umwandeln-fehler"),
              .zustand = QStringLiteral("Umwandeln gescheitert"),
              .hin = oeffnen(5, false, {}, {QStringLiteral("pdfSeitenAlle"), QStringLiteral("pdfSeitenUebernehmen")},
                             false, 2),
              .bereit = [](Rundgang& r) {
                  UnterlagenPDFSeiten* b = blatt();
                  return seitenDa(5) && b && !b->modell().laeuft() &&
                         b->modell().fehler().value_or(QString()).startsWith(QStringLiteral("Seite 3 ")) &&
                         r.sichtbar(QStringLiteral("pdfSeitenFehler"));
              }});
    s.append({.name = QStringLiteral("pdfseiten-fehler"),
              .zustand = QStringLiteral("Fehler"),
              .hin = oeffnen(0, true),
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("pdfSeitenFehler")); }});
    return s;
}
