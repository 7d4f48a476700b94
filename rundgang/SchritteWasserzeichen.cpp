// The account sheet's watermark page in the screen tour: loaded (top, logo and text part, the
// text's field, colour and type, the logo tiled with its position grid dimmed, an office with an
// exposé logo), with unsaved
// changes, loading and failed, a logo uploading, and a save running, done and failed. The photo
// sheet's steps rely on the demo office's watermark, so the saves run in an application of their
// own (each starts with the demo's settings).
#include "Rundgang.h"
#include "RundgangUhr.h"

#include "bereiche/wasserzeichen/WasserzeichenAnsicht.h"
#include "bereiche/wasserzeichen/WasserzeichenModell.h"

#include <QBuffer>
#include <QImage>
#include <QScrollArea>
#include <QScrollBar>

namespace {

void seiteOeffnen(Rundgang& r) {
    r.bereich(QStringLiteral("uebersicht"));
    r.klicken(QStringLiteral("kontoKnopf"));
    if (r.bisDahin([&r] { return r.sichtbar(QStringLiteral("kontoZeile-wasserzeichen")); }))
        r.klicken(QStringLiteral("kontoZeile-wasserzeichen"));
}

bool formularDa(Rundgang& r) { return r.sichtbar(QStringLiteral("wasserzeichenRolle")); }

void seiteSchliessen(Rundgang& r) {
    if (r.sichtbar(QStringLiteral("kontoVerwerfen"))) r.klicken(QStringLiteral("kontoVerwerfen"));
    if (r.sichtbar(QStringLiteral("kontoFertig"))) r.klicken(QStringLiteral("kontoFertig"));
}

WasserzeichenModell* modell(Rundgang& r) {
    auto* a = r.finden<WasserzeichenAnsicht>(QStringLiteral("wasserzeichenAnsicht"));
    return a ? &a->modell() : nullptr;
}

bool knopfIst(Rundgang& r, Knopfzustand::Fall fall) {
    WasserzeichenModell* m = modell(r);
    return m && m->knopf().fall() == fall && r.sichtbar(QStringLiteral("wzSpeichern"));
}

// The office switch turned off and saved. The step starts its own application with the clock
// held, which lets go once the page has loaded; `halten` holds it again as the save is started.
void umschaltenUndSpeichern(Rundgang& r, bool halten) {
    r.uhr().halten(false);
    seiteOeffnen(r);
    if (!r.bisDahin([&r] { return formularDa(r) && modell(r); })) return;
    r.klicken(QStringLiteral("wzAn"));
    if (!r.bisDahin([&r] { return r.sichtbar(QStringLiteral("kontoVerwerfen")); })) return;
    r.uhr().halten(halten);
    r.klicken(QStringLiteral("wzSpeichern"));
}

Schritt gerollt(const QString& name, double anteil) {
    return {.name = name,
            .zustand = QStringLiteral("gerollt"),
            .hin =
                [anteil](Rundgang& r) {
                    seiteOeffnen(r);
                    if (r.bisDahin([&r] { return formularDa(r); }))
                        r.rollen(QStringLiteral("wasserzeichenRolle"), anteil);
                },
            .bereit = formularDa,
            .weg = seiteSchliessen};
}

// The page scrolled so that the widget `name` stands at the top of the view; `davor` runs
// once the form is there.
Schritt obenAn(const QString& name, const QString& zustand, const QString& teil,
               std::function<void(Rundgang&)> davor = {}) {
    return {.name = name,
            .zustand = zustand,
            .hin =
                [teil, davor](Rundgang& r) {
                    seiteOeffnen(r);
                    if (!r.bisDahin([&r] { return formularDa(r); })) return;
                    if (davor) davor(r);
                    auto* rolle = r.finden<QScrollArea>(QStringLiteral("wasserzeichenRolle"));
                    QWidget* ziel = r.finden(teil);
                    if (!rolle || !ziel || !rolle->widget()) return;
                    rolle->widget()->adjustSize();
                    Rundgang::ruhen(20);
                    rolle->verticalScrollBar()->setValue(ziel->mapTo(rolle->widget(), QPoint()).y() - 16);
                },
            .bereit = [teil](Rundgang& r) { return formularDa(r) && r.sichtbar(teil); },
            .weg = seiteSchliessen};
}

}  // namespace

QList<Schritt> wasserzeichenSchritte() {
    QList<Schritt> s;
    s.append({.name = QStringLiteral("wasserzeichen"),
              .zustand = QStringLiteral("geladen"),
              .hin = seiteOeffnen,
              .bereit = formularDa,
              .weg = seiteSchliessen});
    s.append(gerollt(QStringLiteral("wasserzeichen-logo"), 0.4));
    s.append(gerollt(QStringLiteral("wasserzeichen-text"), 1.0));
    // The text part's field, colour and type.
    s.append(
        obenAn(QStringLiteral("wasserzeichen-textfeld"), QStringLiteral("Textfeld"), QStringLiteral("wzTextDetails")));
    // The logo tiled: its position grid dimmed.
    s.append(obenAn(QStringLiteral("wasserzeichen-gekachelt"), QStringLiteral("gekachelt"),
                    QStringLiteral("wzLogoAnker"),
                    [](Rundgang& r) { r.klicken(QStringLiteral("wzLogoAnkerKachel")); }));
    // The logo part and the text part switched off: their controls hidden, their footers kept.
    struct Teil {
        const char* name;
        const char* zustand;
        const char* schalter;
        const char* abschnitt;
        const char* details;
    };
    for (const Teil& t : {Teil{"wasserzeichen-logo-aus", "Logo aus", "wzLogoAn", "wzAbschnittLogo", "wzLogoDetails"},
                          Teil{"wasserzeichen-text-aus", "Text aus", "wzTextAn", "wzAbschnittText", "wzTextDetails"}}) {
        // Named copies: clang does not capture structured bindings.
        const char* schalter = t.schalter;
        const char* abschnitt = t.abschnitt;
        const char* details = t.details;
        Schritt aus = obenAn(QLatin1String(t.name), QLatin1String(t.zustand), QLatin1String(abschnitt),
                             [schalter](Rundgang& r) { r.klicken(QLatin1String(schalter)); });
        aus.bereit = [abschnitt, details](Rundgang& r) {
            QWidget* teil = r.finden(QLatin1String(details));
            return formularDa(r) && r.sichtbar(QLatin1String(abschnitt)) && teil && !teil->isVisible() &&
                   r.sichtbar(QStringLiteral("kontoVerwerfen"));
        };
        s.append(aus);
    }
    // The office has an exposé logo: "Exposé-Logo nehmen" beside the picker, its preview. In an
    // application of its own, whose office settings the step gives.
    {
        Schritt logo = obenAn(QStringLiteral("wasserzeichen-expose-logo"), QStringLiteral("Exposé-Logo"),
                              QStringLiteral("wzAbschnittLogo"));
        logo.start = {.eigen = true};
        logo.hin = [weiter = logo.hin](Rundgang& r) {
            r.app().exposeLogoGeben();
            weiter(r);
        };
        logo.bereit = [](Rundgang& r) {
            WasserzeichenModell* m = modell(r);
            return formularDa(r) && m && m->exposeLogo() && r.sichtbar(QStringLiteral("wzExposeLogo"));
        };
        s.append(logo);
    }
    // A logo picked with the clock held: its upload's spinner in place of the button's symbol.
    s.append({.name = QStringLiteral("wasserzeichen-logo-laedt"),
              .zustand = QStringLiteral("Logo lädt hoch"),
              .start = {.gehalten = true},
              .hin =
                  [](Rundgang& r) {
                      r.uhr().halten(false);
                      seiteOeffnen(r);
                      if (!r.bisDahin([&r] { return formularDa(r) && modell(r); })) return;
                      r.uhr().halten(true);
                      QImage logo(120, 60, QImage::Format_ARGB32);
                      logo.fill(QColor(0x2F4858));
                      QByteArray daten;
                      QBuffer puffer(&daten);
                      puffer.open(QIODevice::WriteOnly);
                      logo.save(&puffer, "PNG");
                      modell(r)->logoHochladen(daten);
                  },
              .bereit =
                  [](Rundgang& r) {
                      auto* rolle = r.finden<QScrollArea>(QStringLiteral("wasserzeichenRolle"));
                      QWidget* kreisel = r.finden(QStringLiteral("wzLogoLaedt"));
                      if (!formularDa(r) || !rolle || !kreisel || !r.sichtbar(QStringLiteral("wzLogoLaedt")))
                          return false;
                      rolle->ensureWidgetVisible(kreisel, 0, 120);
                      const QRect ort(kreisel->mapTo(rolle->viewport(), QPoint()), kreisel->size());
                      return rolle->viewport()->rect().contains(ort);
                  },
              .weg = seiteSchliessen});
    s.append({.name = QStringLiteral("wasserzeichen-ungespeichert"),
              .zustand = QStringLiteral("ungespeichert"),
              .hin =
                  [](Rundgang& r) {
                      seiteOeffnen(r);
                      if (r.bisDahin([&r] { return formularDa(r); })) r.klicken(QStringLiteral("wzAn"));
                  },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("kontoVerwerfen")); },
              .weg = seiteSchliessen});
    s.append({.name = QStringLiteral("wasserzeichen-laedt"),
              .zustand = QStringLiteral("lädt"),
              .start = {.gehalten = true},
              .hin = seiteOeffnen,
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("wasserzeichenLaedt")); },
              .weg = seiteSchliessen});
    s.append({.name = QStringLiteral("wasserzeichen-fehler"),
              .zustand = QStringLiteral("Fehler"),
              .start = {.daten = {.scheitert = QStringLiteral("exposeEinstellungenLaden")}},
              .hin = seiteOeffnen,
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("wasserzeichenFehler")); },
              .weg = seiteSchliessen});
    s.append({.name = QStringLiteral("wasserzeichen-speichert"),
              .zustand = QStringLiteral("speichert"),
              .start = {.gehalten = true},
              .hin = [](Rundgang& r) { umschaltenUndSpeichern(r, true); },
              .bereit = [](Rundgang& r) { return knopfIst(r, Knopfzustand::Fall::arbeitet); },
              .weg = seiteSchliessen});
    // "Gespeichert" stands while its pause runs: the clock is held the moment the save ends.
    s.append({.name = QStringLiteral("wasserzeichen-gespeichert"),
              .zustand = QStringLiteral("gespeichert"),
              .start = {.gehalten = true},
              .hin =
                  [](Rundgang& r) {
                      umschaltenUndSpeichern(r, false);
                      if (WasserzeichenModell* m = modell(r))
                          QObject::connect(m, &WasserzeichenModell::aktualisiert, m, [&r, m] {
                              // The spinner's last half second still ends; the pause after it stands.
                              if (m->knopf().fall() == Knopfzustand::Fall::fertig)
                                  r.uhr().haltenAb(std::chrono::milliseconds(600));
                          });
                  },
              .bereit = [](Rundgang& r) { return knopfIst(r, Knopfzustand::Fall::fertig); },
              .weg =
                  [](Rundgang& r) {
                      r.uhr().halten(false);
                      seiteSchliessen(r);
                  }});
    s.append(
        {.name = QStringLiteral("wasserzeichen-speichern-fehler"),
         .zustand = QStringLiteral("Speichern gescheitert"),
         .start = {.daten = {.scheitert = QStringLiteral("wasserzeichenSpeichern")}},
         .hin = [](Rundgang& r) { umschaltenUndSpeichern(r, false); },
         .bereit =
             [](Rundgang& r) { return knopfIst(r, Knopfzustand::Fall::fehler) && modell(r)->meldung().has_value(); },
         .weg = seiteSchliessen});
    return s;
}
