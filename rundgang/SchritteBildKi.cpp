// The AI image editing sheet in the screen tour, opened on a sample photo, an AI version of it
// and a sample floor plan: the mode choice (on the version with "Zurück aufs Original"), the
// analysis and an edit at work, the removal checklist (on the version with nothing left to
// remove; with one object left ticked), a photo result, a failed edit, a failed analysis, a
// result too small for print and one that took a protected object, a dimensioned plan with its
// deviation before and after the fix, the dimensioned mode unavailable, and a 3D view to add.
#include "Rundgang.h"

#include "bereiche/bildki/VorherNachher.h"
#include "bildki/BildKiSaetze.h"
#include "teile/ObjektBild.h"

#include <QAbstractButton>
#include <QLabel>
#include <QScrollArea>

namespace {

// Opens the sheet, clicks the buttons in turn (each once it can be used) and, with `rollen`,
// scrolls to the end once the widget `ziel` shows.
std::function<void(Rundgang&)> oeffnen(bool grundriss, QStringList klicks = {}, QString ziel = {}, bool rollen = false,
                                       bool version = false) {
    return [grundriss, klicks, ziel, rollen, version](Rundgang& r) {
        r.app().bildKiZeigen(grundriss, version);
        for (const QString& k : klicks) {
            if (!r.bisDahin([&r, k] {
                    auto* b = r.finden<QAbstractButton>(k);
                    return b && b->isVisible() && b->isEnabled();
                }))
                return;
            r.klicken(k);
        }
        if (rollen && r.bisDahin([&r, ziel] { return r.sichtbar(ziel); })) r.rollen(QStringLiteral("bildKiRollen"), 1);
    };
}

// The shown image (when it shows) has arrived; its fade runs on the tour's clock, which the
// picture moves past it.
bool da(Rundgang& r, const QString& name) {
    auto* b = r.finden<ObjektBild>(QStringLiteral("bildKiOriginalBild"));
    if (b && b->isVisible() && !b->bild()) return false;
    return r.sichtbar(name);
}

bool vergleichDa(Rundgang& r) {
    auto* v = r.finden<VorherNachher>(QStringLiteral("bildKiVergleich"));
    return v && v->isVisible() && v->hatBilder() && r.sichtbar(QStringLiteral("bildKiUebernehmen"));
}

bool meldungDa(Rundgang& r) {
    auto* l = r.finden<QLabel>(QStringLiteral("bildKiMeldung"));
    return l && l->isVisible() && !l->text().isEmpty();
}

}  // namespace

QList<Schritt> bildKiSchritte() {
    QList<Schritt> s;
    s.append({.name = QStringLiteral("bildki-foto"),
              .zustand = QStringLiteral("Wahl"),
              .hin = oeffnen(false),
              .bereit = [](Rundgang& r) { return da(r, QStringLiteral("bildKiModus-remove_furniture")); }});
    s.append({.name = QStringLiteral("bildki-foto-modi"),
              .zustand = QStringLiteral("Modi"),
              .hin = oeffnen(false, {}, QStringLiteral("bildKiSenden"), true),
              .bereit = [](Rundgang& r) { return da(r, QStringLiteral("bildKiSenden")); }});
    s.append({.name = QStringLiteral("bildki-version"),
              .zustand = QStringLiteral("Zurück aufs Original"),
              .hin = oeffnen(false, {}, QStringLiteral("bildKiOriginal"), true, true),
              .bereit = [](Rundgang& r) { return da(r, QStringLiteral("bildKiOriginal")); }});
    s.append({.name = QStringLiteral("bildki-nichts"),
              .zustand = QStringLiteral("nichts zu entfernen"),
              .hin = oeffnen(false, {QStringLiteral("bildKiModus-remove_furniture")}, QStringLiteral("bildKiNichts"),
                             false, true),
              .bereit = [](Rundgang& r) { return da(r, QStringLiteral("bildKiNichts")); }});
    s.append({.name = QStringLiteral("bildki-analyse"),
              .zustand = QStringLiteral("lädt"),
              .start = {.gehalten = true},
              .hin = oeffnen(false, {QStringLiteral("bildKiModus-remove_furniture")}),
              .bereit = [](Rundgang& r) { return da(r, QStringLiteral("bildKiArbeit")); }});
    s.append(
        {.name = QStringLiteral("bildki-checkliste"),
         .zustand = QStringLiteral("Checkliste"),
         .hin = oeffnen(false, {QStringLiteral("bildKiModus-remove_furniture")}, QStringLiteral("bildKiLos"), true),
         .bereit = [](Rundgang& r) { return da(r, QStringLiteral("bildKiLos")); },
         .jeGroesse = true});
    // Two of the three ticked objects unticked: the main button counts one.
    s.append({.name = QStringLiteral("bildki-checkliste-eins"),
              .zustand = QStringLiteral("ein Objekt"),
              .hin =
                  [](Rundgang& r) {
                      oeffnen(false, {QStringLiteral("bildKiModus-remove_furniture")}, QStringLiteral("bildKiLos"),
                              true)(r);
                      QWidget* liste = r.finden(QStringLiteral("bildKiCheckliste"));
                      if (!liste) return;
                      QList<QAbstractButton*> an;
                      for (QAbstractButton* b : liste->findChildren<QAbstractButton*>())
                          if (b->objectName().startsWith(QStringLiteral("bildKiObjekt-")) && b->isChecked()) an << b;
                      for (qsizetype i = 1; i < an.size(); ++i) an[i]->click();
                      r.rollen(QStringLiteral("bildKiRollen"), 1);
                  },
              .bereit =
                  [](Rundgang& r) {
                      auto* los = r.finden<QAbstractButton>(QStringLiteral("bildKiLos"));
                      return da(r, QStringLiteral("bildKiLos")) && los &&
                             los->text().contains(QStringLiteral("1 Objekt entfernen"));
                  },
              .jeGroesse = true});
    s.append({.name = QStringLiteral("bildki-rechnet"),
              .zustand = QStringLiteral("rechnet"),
              .start = {.gehalten = true},
              .hin = oeffnen(false, {QStringLiteral("bildKiModus-twilight")}),
              .bereit = [](Rundgang& r) { return da(r, QStringLiteral("bildKiArbeit")); }});
    s.append({.name = QStringLiteral("bildki-ergebnis"),
              .zustand = QStringLiteral("Ergebnis"),
              .hin = oeffnen(false, {QStringLiteral("bildKiModus-remove_furniture"), QStringLiteral("bildKiLos")}),
              .bereit = vergleichDa});
    s.append({.name = QStringLiteral("bildki-fehler"),
              .zustand = QStringLiteral("Fehler"),
              .start = {.daten = {.scheitert = QStringLiteral("bearbeiten")}},
              .hin = oeffnen(false, {QStringLiteral("bildKiModus-twilight")}),
              // The photo that arrived during the edit has faded in too.
              .bereit = [](Rundgang& r) { return meldungDa(r) && da(r, QStringLiteral("bildKiMeldung")); }});
    s.append({.name = QStringLiteral("bildki-ohne-analyse"),
              .zustand = QStringLiteral("Analyse fehlgeschlagen"),
              .start = {.daten = {.scheitert = QStringLiteral("analysieren")}},
              .hin = oeffnen(false, {QStringLiteral("bildKiModus-declutter")}),
              .bereit = [](Rundgang& r) { return meldungDa(r) && vergleichDa(r); }});
    // A result smaller than the original: the warning that it is too small for print.
    s.append(
        {.name = QStringLiteral("bildki-aufloesung"),
         .zustand = QStringLiteral("zu klein für den Druck"),
         .hin = oeffnen(false, {QStringLiteral("bildKiModus-sky_replace")}, QStringLiteral("bildKiUebernehmen"), true),
         .bereit = vergleichDa,
         .jeGroesse = true});
    // A result that took an object meant to stay: the after-check's warning.
    s.append({.name = QStringLiteral("bildki-angefasst"),
              .zustand = QStringLiteral("etwas angefasst"),
              .hin = oeffnen(false, {QStringLiteral("bildKiModus-garden_refresh")}, QStringLiteral("bildKiUebernehmen"),
                             true),
              .bereit = vergleichDa,
              .jeGroesse = true});
    s.append({.name = QStringLiteral("bildki-plan"),
              .zustand = QStringLiteral("Wahl"),
              .hin = oeffnen(true, {}, QStringLiteral("bildKiVermerk"), true),
              .bereit = [](Rundgang& r) { return da(r, QStringLiteral("bildKiVermerk")); }});
    s.append(
        {.name = QStringLiteral("bildki-plan-abweichung"),
         .zustand = QStringLiteral("Abweichung"),
         .hin = oeffnen(true, {QStringLiteral("bildKiModus-grundriss_bemasst")}, QStringLiteral("bildKiGesehen"), true),
         .bereit = [](Rundgang& r) { return vergleichDa(r) && da(r, QStringLiteral("bildKiGesehen")); }});
    s.append(
        {.name = QStringLiteral("bildki-plan-nachgebessert"),
         .zustand = QStringLiteral("nachgebessert"),
         .hin = oeffnen(true, {QStringLiteral("bildKiModus-grundriss_bemasst"), QStringLiteral("bildKiNachbessern")}),
         .bereit = [](Rundgang& r) {
             return vergleichDa(r) && !da(r, QStringLiteral("bildKiGesehen")) &&
                    r.finden<QAbstractButton>(QStringLiteral("bildKiUebernehmen"))->isEnabled();
         }});
    // The plan turned out to have no dimensions: its dimensioned card dimmed with the reason.
    s.append({.name = QStringLiteral("bildki-plan-ohne-masse"),
              .zustand = QStringLiteral("Modus nicht verfügbar"),
              .hin =
                  [](Rundgang& r) {
                      r.app().naechsterAufrufScheitert(QStringLiteral("bearbeiten"), BildKiRegeln::keineMasse);
                      oeffnen(true, {QStringLiteral("bildKiModus-grundriss_bemasst")})(r);
                  },
              // The choice is laid out anew as it comes back: scrolled until the card is in view.
              .bereit =
                  [](Rundgang& r) {
                      auto* karte = r.finden<QAbstractButton>(QStringLiteral("bildKiModus-grundriss_bemasst"));
                      auto* rolle = r.finden<QScrollArea>(QStringLiteral("bildKiRollen"));
                      if (!meldungDa(r) || !karte || karte->isEnabled() || !rolle ||
                          !da(r, QStringLiteral("bildKiModus-grundriss_bemasst")))
                          return false;
                      rolle->ensureWidgetVisible(karte, 0, 16);
                      const QRect ort(karte->mapTo(rolle->viewport(), QPoint()), karte->size());
                      return rolle->viewport()->rect().contains(ort);
                  },
              .jeGroesse = true});
    // A 3D view of the plan: taken over as a new image ("plus").
    s.append(
        {.name = QStringLiteral("bildki-plan-3d"),
         .zustand = QStringLiteral("3D, dazu"),
         .hin = oeffnen(true, {QStringLiteral("bildKiModus-grundriss_3d")}, QStringLiteral("bildKiUebernehmen"), true),
         .bereit = vergleichDa,
         .jeGroesse = true});
    return s;
}
