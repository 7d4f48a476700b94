// The PDF pages sheet in the screen tour: the sample energy certificate (one page, chosen at
// once), a document of plan pages with every page chosen, a conversion at work, and a document
// that is no PDF.
#include "Rundgang.h"

#include "bereiche/pdfseiten/SeitenBild.h"
#include "bereiche/pdfseiten/UnterlagenPDFSeiten.h"

#include <QAbstractButton>
#include <QApplication>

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

std::function<void(Rundgang&)> oeffnen(int seiten, bool kaputt, QStringList klicks = {}) {
    return [seiten, kaputt, klicks](Rundgang& r) {
        r.app().pdfSeitenZeigen(seiten, kaputt);
        for (const QString& k : klicks) {
            if (!r.bisDahin([&r, k] {
                    auto* b = r.finden<QAbstractButton>(k);
                    return b && b->isVisible() && b->isEnabled();
                }))
                return;
            r.klicken(k);
        }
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
              .hin = oeffnen(6, false, {QStringLiteral("pdfSeitenAlle")}),
              .bereit = [](Rundgang& r) {
                  auto* k = r.finden<QAbstractButton>(QStringLiteral("pdfSeitenAlle"));
                  return seitenDa(6) && k && k->text() == QStringLiteral("Keine");
              }});
    s.append({.name = QStringLiteral("pdfseiten-laeuft"),
              .zustand = QStringLiteral("läuft"),
              .start = {.gehalten = true},
              .hin = oeffnen(3, false, {QStringLiteral("pdfSeitenAlle"), QStringLiteral("pdfSeitenUebernehmen")}),
              .bereit = [](Rundgang& r) {
                  auto* k = r.finden<QAbstractButton>(QStringLiteral("pdfSeitenUebernehmen"));
                  return seitenDa(3) && k && k->text().contains(QLatin1Char('/'));
              }});
    s.append({.name = QStringLiteral("pdfseiten-fehler"),
              .zustand = QStringLiteral("Fehler"),
              .hin = oeffnen(0, true),
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("pdfSeitenFehler")); }});
    return s;
}
