// The new-listing sheet in the screen tour: the chooser (files held over its drop zone), the
// link, voice memo (empty, recording, no microphone, too short, recorded) and by-hand pages (creating,
// created, refused), an import starting (clock held), finished, one with files left out, a link
// import being read, a failed registration and the review of a finished import (found details,
// nothing found, details to check, the listing being created, its creation refused); the
// website import (a site that cannot be read, one without listing pages, a page that failed),
// the stock takeover and the ImmoScout24 takeover with their states; the import check card on
// its listing (all of four questions shown, a failed save).
#include "Rundgang.h"
#include "RundgangUhr.h"

#include "bereiche/neu/ImportFortschritt.h"
#include "bereiche/neu/NeuAuswahl.h"
#include "demo/DemoImport.h"
#include "design/Zustandsknopf.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDialog>
#include <QDragEnterEvent>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMimeData>
#include <QScrollArea>
#include <QStandardPaths>
#include <QUrl>

namespace {

bool blattDa(Rundgang& r, const QString& inhalt) {
    auto* blatt = r.finden<QDialog>(QStringLiteral("neuesObjektBlatt"));
    return blatt && blatt->isVisible() && r.sichtbar(inhalt);
}

void schliessen(Rundgang& r) {
    if (r.sichtbar(QStringLiteral("neuWerkzeug"))) r.klicken(QStringLiteral("neuWerkzeug"));
    r.app().importLeeren();
}

// Opens the sheet on the chooser and presses a way's tile (none: the chooser stays).
void weg(Rundgang& r, const QString& kachel) {
    // A sheet of the step before may still be on its way out (a created listing closes it): the
    // link would only bring that one forward.
    r.bisDahin([&r] {
        auto* blatt = r.finden<QDialog>(QStringLiteral("neuesObjektBlatt"));
        return !blatt || !blatt->isVisible();
    });
    // On a loaded machine the sheet of the link can lose against the navigation the step before
    // started: the link is followed again.
    for (int versuch = 0; versuch < 3; ++versuch) {
        r.app().linkOeffnen(QStringLiteral("rivur://neu"));
        if (kachel.isEmpty() && r.bisDahin([&r] { return r.sichtbar(QStringLiteral("neuAblage")); })) return;
        if (!kachel.isEmpty() && r.bisDahin([&r, kachel] { return r.sichtbar(kachel); })) {
            r.klicken(kachel);
            return;
        }
    }
}

// A bare OpenImmo XML of three listings, one naming a photo it does not carry.
QString bestandDatei() {
    const QString ordner = QDir::tempPath() + QStringLiteral("/rivur-rundgang-bestand");
    QDir().mkpath(ordner);
    const QString pfad = ordner + QStringLiteral("/export.xml");
    QFile f(pfad);
    if (f.open(QIODevice::WriteOnly))
        f.write(
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><openimmo><anbieter>"
            "<immobilie><anhaenge><anhang><daten><pfad>Bilder/Foto1.jpg</pfad></daten></anhang></anhaenge>"
            "</immobilie><immobilie></immobilie><immobilie></immobilie></anbieter></openimmo>");
    return pfad;
}

void bestandWaehlen(Rundgang& r) {
    weg(r, QStringLiteral("wegBestand"));
    if (r.bisDahin([&r] { return r.sichtbar(QStringLiteral("bestandWaehlen")); }))
        r.app().bestandOeffnen(bestandDatei());
}

// "Von ImmoScout24" from the stock takeover's start view.
void is24Oeffnen(Rundgang& r) {
    weg(r, QStringLiteral("wegBestand"));
    if (r.bisDahin([&r] { return r.sichtbar(QStringLiteral("bestandIs24")); }))
        r.klicken(QStringLiteral("bestandIs24"));
}

// The list loaded, then the takeover started; `halten` stops the clock before the start.
void is24Starten(Rundgang& r, bool halten) {
    is24Oeffnen(r);
    if (!r.bisDahin([&r] { return r.sichtbar(QStringLiteral("vonIs24Starten")); })) return;
    if (halten) r.uhr().halten(true);
    r.klicken(QStringLiteral("vonIs24Starten"));
}

// Scrolls the page that holds `name` so that it stands in view.
void zeigenBis(Rundgang& r, const QString& name, int rand = 24) {
    QWidget* w = r.finden(name);
    for (QWidget* p = w ? w->parentWidget() : nullptr; p; p = p->parentWidget())
        if (auto* flaeche = qobject_cast<QScrollArea*>(p)) {
            if (flaeche->widget()) flaeche->widget()->adjustSize();
            flaeche->ensureWidgetVisible(w, 0, rand);
            return;
        }
}

// Whether `name` stands whole in the view of every scroll area that holds it.
bool imBlick(Rundgang& r, const QString& name) {
    QWidget* w = r.finden(name);
    if (!w || !w->isVisible()) return false;
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (auto* flaeche = qobject_cast<QScrollArea*>(p)) {
            const QPoint oben = w->mapTo(flaeche->viewport(), QPoint());
            if (oben.y() < 0 || oben.y() + w->height() > flaeche->viewport()->height()) return false;
        }
    return true;
}

// The review of a link import with its "Objekt anlegen" refused, the red line below the actions
// in view. A sheet of the step before may still be on its way out, and a creation a press
// started there may end only now and close the sheet it finds (the review with it): then the
// link is handed over again. The refusal is armed only for a press the button takes.
void pruefenAbgelehnt(Rundgang& r) {
    const auto blattZu = [&r] {
        auto* blatt = r.finden<QDialog>(QStringLiteral("neuesObjektBlatt"));
        return !blatt || !blatt->isVisible();
    };
    for (int versuch = 0; versuch < 3; ++versuch) {
        r.bisDahin(blattZu);
        r.app().importAnnehmen(0, QStringLiteral("expose.example.de/123"));
        if (!r.bisDahin([&r] {
                auto* k = r.finden<Zustandsknopf>(QStringLiteral("pruefenAnlegen"));
                return blattDa(r, QStringLiteral("pruefenAnlegen")) && k && k->isEnabled() &&
                       k->zustand().fall() == Knopfzustand::Fall::bereit;
            }))
            continue;
        r.app().naechsterAufrufScheitert(QStringLiteral("objektAnlegen"));
        r.klicken(QStringLiteral("pruefenAnlegen"));
        if (!r.bisDahin([&r, blattZu] { return blattDa(r, QStringLiteral("pruefenMeldung")) || blattZu(); })) continue;
        if (blattZu()) continue;
        // The page settles after the change: the line is brought into view until it stays. Shown
        // just now, it stands where the page's layout has not put it yet, and in view there.
        Stillstand still;
        r.bisDahin([&r, &still] {
            const QString name = QStringLiteral("pruefenMeldung");
            zeigenBis(r, name);
            QWidget* w = r.finden(name);
            return w && imBlick(r, name) && still.nach(w->mapTo(w->window(), QPoint()).y());
        });
        return;
    }
}

// The listing an AI import left questions in, on its page with the check card.
void pruefKarteZeigen(Rundgang& r) {
    r.bereich(QStringLiteral("objekte"));
    r.bisDahin([&r] { return r.zeilen(QStringLiteral("zeilen")) > 0; });
    r.objekt(r.app().objektMitImportFragen());
    if (r.bisDahin([&r] { return r.sichtbar(QStringLiteral("importPruefKarte")); }))
        r.app().objektAbschnittZeigen(QStringLiteral("portale"));
}

// The first word of the check card's show-all or show-fewer button; empty without one.
QString pruefUmschalter(Rundgang& r) {
    auto* k = r.finden<QAbstractButton>(QStringLiteral("importPruefAlle"));
    return k && k->isVisible() ? k->text().section(u' ', 0, 0) : QString();
}

// The listing's page settles after a change: `name` is brought into view until it stays.
void detailInsBlick(Rundgang& r, const QString& name) {
    Stillstand still;
    r.bisDahin([&r, &still, name] {
        auto* rolle = r.finden<QScrollArea>(QStringLiteral("detailRolle"));
        QWidget* w = r.finden(name);
        if (!rolle || !w || !rolle->widget()) return false;
        rolle->ensureWidgetVisible(w, 0, 80);
        return imBlick(r, name) && still.nach(w->mapTo(rolle->viewport(), QPoint()).y());
    });
}

// How far a creation from "Von Hand" goes on the clock: to its result, held while it works, or
// held at "Angelegt" (the demo's answer comes, the pause before the listing opens stays).
enum class Anlage { frei, arbeitet, angelegt };

// "Von Hand" filled in and "Objekt anlegen" pressed, its result below the fields in view.
void vonHandAnlegen(Rundgang& r, Anlage anlage) {
    weg(r, QStringLiteral("wegVonHand"));
    if (!r.bisDahin([&r] { return r.sichtbar(QStringLiteral("vonHandAnlegen")); })) return;
    r.klicken(QStringLiteral("kachel_apartment"));
    r.tippen(QStringLiteral("vonHandPlz"), QStringLiteral("87435"));
    r.tippen(QStringLiteral("vonHandOrt"), QStringLiteral("Kempten"));
    r.tippen(QStringLiteral("vonHandZimmer"), QStringLiteral("3,5"));
    if (anlage == Anlage::arbeitet) {
        // The creation's wait stays open; the spinner's short delay ends.
        r.uhr().halten(true);
        r.uhr().kurzeFrei(std::chrono::milliseconds(300));
    } else if (anlage == Anlage::angelegt) {
        // The demo's answer and the pause after it last alike: only the first of them ends.
        r.uhr().halten(true);
        r.uhr().durchlassen(AppZugang::demoPause);
    }
    r.klicken(QStringLiteral("vonHandAnlegen"));
    if (anlage != Anlage::frei) {
        zeigenBis(r, QStringLiteral("vonHandAnlegen"));
    } else if (r.bisDahin([&r] { return r.sichtbar(QStringLiteral("vonHandMeldung")); })) {
        zeigenBis(r, QStringLiteral("vonHandMeldung"));
    }
}

// A creation held on the clock ends once it runs again; the sheet then closes itself.
void angelegtSchliessen(Rundgang& r) {
    r.uhr().halten(false);
    r.bisDahin([&r] {
        auto* blatt = r.finden<QDialog>(QStringLiteral("neuesObjektBlatt"));
        return !blatt || !blatt->isVisible();
    });
    schliessen(r);
}

// Records a voice memo and stops it once the clock shows `bis`.
void memoAufnehmen(Rundgang& r, const QString& bis) {
    weg(r, QStringLiteral("wegSprachmemo"));
    if (!r.bisDahin([&r] { return r.sichtbar(QStringLiteral("sprachmemoAufnahme")); })) return;
    r.klicken(QStringLiteral("sprachmemoAufnahme"));
    auto* t = r.finden<QLabel>(QStringLiteral("sprachmemoTitel"));
    if (r.bisDahin([t, &bis] { return t && t->text() == bis; })) r.klicken(QStringLiteral("sprachmemoAufnahme"));
}

void websiteSuchenNach(Rundgang& r, const QString& adresse) {
    weg(r, QStringLiteral("wegWebsite"));
    if (!r.bisDahin([&r] { return r.sichtbar(QStringLiteral("websiteAdresse")); })) return;
    r.tippen(QStringLiteral("websiteAdresse"), adresse);
    r.klicken(QStringLiteral("websiteSuchen"));
}

void websiteSuchen(Rundgang& r) { websiteSuchenNach(r, QStringLiteral("allgaeu-heim-immobilien.de")); }

// The website page's red sentence reads `satz`.
bool websiteSatz(Rundgang& r, const QString& satz) {
    auto* l = r.finden<QLabel>(QStringLiteral("websiteFehler"));
    return blattDa(r, QStringLiteral("websiteFehler")) && l && l->text().startsWith(satz);
}

// Local files held over the chooser's drop zone (a drag that has entered it).
void ablageZiehen(Rundgang& r) {
    weg(r, QString());
    auto* zone = r.finden(QStringLiteral("neuAblage"));
    if (!zone || !r.bisDahin([&r] { return r.sichtbar(QStringLiteral("neuAblage")); })) return;
    QMimeData daten;
    daten.setUrls({QUrl::fromLocalFile(QDir::tempPath() + QStringLiteral("/Expose.pdf"))});
    QDragEnterEvent hinein(zone->rect().center(), Qt::CopyAction, &daten, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(zone, &hinein);
}

void ablageVerlassen(Rundgang& r) {
    if (auto* zone = r.finden(QStringLiteral("neuAblage"))) {
        QDragLeaveEvent weg;
        QCoreApplication::sendEvent(zone, &weg);
    }
    schliessen(r);
}

}  // namespace

QList<Schritt> neuSchritte() {
    QList<Schritt> s;
    s.append({.name = QStringLiteral("neu-auswahl"),
              .zustand = QStringLiteral("offen"),
              .hin = [](Rundgang& r) { r.app().linkOeffnen(QStringLiteral("rivur://neu")); },
              .bereit = [](Rundgang& r) { return blattDa(r, QStringLiteral("neuAblage")); },
              .weg = schliessen});
    s.append({.name = QStringLiteral("neu-ablage-zieht"),
              .zustand = QStringLiteral("Dateien darüber"),
              .hin = ablageZiehen,
              .bereit =
                  [](Rundgang& r) {
                      auto* zone = r.finden<AblageZone>(QStringLiteral("neuAblage"));
                      return blattDa(r, QStringLiteral("neuAblage")) && zone && zone->ziehtDarueber();
                  },
              .weg = ablageVerlassen});
    s.append({.name = QStringLiteral("neu-link"),
              .zustand = QStringLiteral("leer"),
              .hin =
                  [](Rundgang& r) {
                      r.app().linkOeffnen(QStringLiteral("rivur://neu"));
                      if (r.bisDahin([&r] { return r.sichtbar(QStringLiteral("wegLink")); }))
                          r.klicken(QStringLiteral("wegLink"));
                  },
              .bereit = [](Rundgang& r) { return blattDa(r, QStringLiteral("linkAdresse")); },
              .weg = schliessen});
    s.append({.name = QStringLiteral("neu-sprachmemo"),
              .zustand = QStringLiteral("leer"),
              .hin =
                  [](Rundgang& r) {
                      r.app().linkOeffnen(QStringLiteral("rivur://neu"));
                      if (r.bisDahin([&r] { return r.sichtbar(QStringLiteral("wegSprachmemo")); }))
                          r.klicken(QStringLiteral("wegSprachmemo"));
                  },
              .bereit = [](Rundgang& r) { return blattDa(r, QStringLiteral("sprachmemoAufnahme")); },
              .weg = schliessen});
    // The tour's microphone gives a memo of 14 seconds.
    s.append({.name = QStringLiteral("neu-sprachmemo-aufnahme"),
              .zustand = QStringLiteral("nimmt auf"),
              .hin =
                  [](Rundgang& r) {
                      weg(r, QStringLiteral("wegSprachmemo"));
                      if (r.bisDahin([&r] { return r.sichtbar(QStringLiteral("sprachmemoAufnahme")); }))
                          r.klicken(QStringLiteral("sprachmemoAufnahme"));
                  },
              .bereit =
                  [](Rundgang& r) {
                      auto* t = r.finden<QLabel>(QStringLiteral("sprachmemoTitel"));
                      return blattDa(r, QStringLiteral("sprachmemoPegel")) && t && t->text() == u"0:14";
                  },
              .weg = schliessen});
    s.append({.name = QStringLiteral("neu-sprachmemo-kein-mikrofon"),
              .zustand = QStringLiteral("kein Mikrofon"),
              .start = {.daten = {.ton = AppZugang::Daten::Ton::ohneMikrofon}},
              .hin =
                  [](Rundgang& r) {
                      weg(r, QStringLiteral("wegSprachmemo"));
                      if (r.bisDahin([&r] { return r.sichtbar(QStringLiteral("sprachmemoAufnahme")); }))
                          r.klicken(QStringLiteral("sprachmemoAufnahme"));
                  },
              .bereit = [](Rundgang& r) { return blattDa(r, QStringLiteral("sprachmemoMeldung")); },
              .weg = schliessen});
    // A memo of one second, stopped: too short to use.
    s.append({.name = QStringLiteral("neu-sprachmemo-zu-kurz"),
              .zustand = QStringLiteral("zu kurz"),
              .start = {.daten = {.ton = AppZugang::Daten::Ton::kurz}},
              .hin = [](Rundgang& r) { memoAufnehmen(r, QStringLiteral("0:01")); },
              .bereit = [](Rundgang& r) { return blattDa(r, QStringLiteral("sprachmemoMeldung")); },
              .weg = schliessen});
    s.append({.name = QStringLiteral("neu-sprachmemo-fertig"),
              .zustand = QStringLiteral("aufgenommen"),
              .hin = [](Rundgang& r) { memoAufnehmen(r, QStringLiteral("0:14")); },
              .bereit = [](Rundgang& r) { return blattDa(r, QStringLiteral("sprachmemoAnlegen")); },
              .weg = schliessen});
    s.append({.name = QStringLiteral("neu-hand"),
              .zustand = QStringLiteral("leer"),
              .hin =
                  [](Rundgang& r) {
                      r.app().linkOeffnen(QStringLiteral("rivur://neu"));
                      if (r.bisDahin([&r] { return r.sichtbar(QStringLiteral("wegVonHand")); }))
                          r.klicken(QStringLiteral("wegVonHand"));
                  },
              .bereit = [](Rundgang& r) { return blattDa(r, QStringLiteral("vonHandPlz")); },
              .weg = schliessen});
    s.append({.name = QStringLiteral("neu-hand-unten"),
              .zustand = QStringLiteral("gerollt"),
              .hin =
                  [](Rundgang& r) {
                      weg(r, QStringLiteral("wegVonHand"));
                      if (r.bisDahin([&r] { return r.sichtbar(QStringLiteral("vonHandAnlegen")); }))
                          zeigenBis(r, QStringLiteral("vonHandAnlegen"));
                  },
              .bereit = [](Rundgang& r) { return blattDa(r, QStringLiteral("vonHandAnlegen")); },
              .weg = schliessen});
    // An application of its own: the listing is created once the clock runs again.
    s.append({.name = QStringLiteral("neu-hand-legt-an"),
              .zustand = QStringLiteral("Wird angelegt"),
              .start = {.eigen = true},
              .hin = [](Rundgang& r) { vonHandAnlegen(r, Anlage::arbeitet); },
              .bereit =
                  [](Rundgang& r) {
                      auto* k = r.finden<Zustandsknopf>(QStringLiteral("vonHandAnlegen"));
                      return k && k->isVisible() && k->sichtbarerText() == u"Wird angelegt" && k->kreiselSichtbar();
                  },
              .jeGroesse = true,
              .weg = angelegtSchliessen});
    s.append({.name = QStringLiteral("neu-hand-angelegt"),
              .zustand = QStringLiteral("Angelegt"),
              .start = {.eigen = true},
              .hin = [](Rundgang& r) { vonHandAnlegen(r, Anlage::angelegt); },
              .bereit =
                  [](Rundgang& r) {
                      auto* k = r.finden<Zustandsknopf>(QStringLiteral("vonHandAnlegen"));
                      return k && k->isVisible() && k->zustand().fall() == Knopfzustand::Fall::fertig;
                  },
              .jeGroesse = true,
              .weg = angelegtSchliessen});
    s.append({.name = QStringLiteral("neu-hand-fehler"),
              .zustand = QStringLiteral("Nicht angelegt"),
              .hin =
                  [](Rundgang& r) {
                      r.app().naechsterAufrufScheitert(QStringLiteral("objektAnlegen"));
                      vonHandAnlegen(r, Anlage::frei);
                  },
              .bereit = [](Rundgang& r) { return blattDa(r, QStringLiteral("vonHandMeldung")); },
              .jeGroesse = true,
              .weg = schliessen});
    // A price that is no number: the footer says so in place of its hint, in view.
    s.append({.name = QStringLiteral("neu-hand-keine-zahl"),
              .zustand = QStringLiteral("keine Zahl"),
              .hin =
                  [](Rundgang& r) {
                      weg(r, QStringLiteral("wegVonHand"));
                      if (!r.bisDahin([&r] { return r.sichtbar(QStringLiteral("vonHandPreis")); })) return;
                      r.tippen(QStringLiteral("vonHandPreis"), QStringLiteral("um die vierhundert"));
                      // The footer grows with its new line; it is brought into view until it stays.
                      r.bisDahin([&r] {
                          zeigenBis(r, QStringLiteral("vonHandFuss"));
                          return imBlick(r, QStringLiteral("vonHandFuss"));
                      });
                  },
              .bereit =
                  [](Rundgang& r) {
                      auto* l = r.finden<QLabel>(QStringLiteral("vonHandFuss"));
                      return blattDa(r, QStringLiteral("vonHandFuss")) && l &&
                             !l->text().startsWith(u"Alles optional") && imBlick(r, QStringLiteral("vonHandFuss"));
                  },
              .jeGroesse = true,
              .weg = schliessen});
    s.append({.name = QStringLiteral("neu-import-laeuft"),
              .zustand = QStringLiteral("lädt"),
              .start = {.gehalten = true},
              .hin = [](Rundgang& r) { r.app().importAnnehmen(2); },
              .bereit = [](Rundgang& r) { return blattDa(r, QStringLiteral("import.fortschritt")); },
              .weg = schliessen});
    s.append({.name = QStringLiteral("neu-link-laeuft"),
              .zustand = QStringLiteral("lädt"),
              .start = {.gehalten = true},
              .hin = [](Rundgang& r) { r.app().importAnnehmen(0, QStringLiteral("expose.example.de/123")); },
              .bereit = [](Rundgang& r) { return blattDa(r, QStringLiteral("import.satz")); },
              .weg = schliessen});
    // A finished import hands its result over at once; the sheet is shown the finished stand
    // of a held import, the moment before the result's page.
    s.append({.name = QStringLiteral("neu-import-fertig"),
              .zustand = QStringLiteral("Fertig"),
              .start = {.gehalten = true},
              .hin =
                  [](Rundgang& r) {
                      r.app().importAnnehmen(2);
                      if (!r.bisDahin([&r] { return blattDa(r, QStringLiteral("import.fortschritt")); })) return;
                      if (auto* f = r.finden<ImportFortschritt>(QStringLiteral("importFortschritt")))
                          f->zeigen(EtappenStand(EtappenStand::Phase::fertig), false);
                  },
              .bereit =
                  [](Rundgang& r) {
                      auto* h = r.finden<QLabel>(QStringLiteral("importHinweis"));
                      return blattDa(r, QStringLiteral("import.satz")) && h && h->text() == u"Gleich geht es weiter.";
                  },
              .weg = schliessen});
    // The other stages of a held import, each with its sentence and percentage: preparing, a file
    // on its way, the transfer done, the documents looked through, read one by one, the listing
    // being put together, and the wait before the server names the job's status.
    struct Etappe {
        const char* name;
        const char* zustand;
        EtappenStand stand;
    };
    const auto etappe = [](EtappenStand::Phase phase, qint64 hoch, qint64 gelesen, const char* status) {
        EtappenStand e(phase);
        e.hochgeladen = hoch;
        e.hochzuladen = 2;
        e.dateienFertig = gelesen;
        e.dateienGesamt = 2;
        if (status) e.jobStatus = QString::fromLatin1(status);
        return e;
    };
    const Etappe etappen[] = {
        {"neu-import-vorbereitet", "wird vorbereitet", etappe(EtappenStand::Phase::anmelden, 0, 0, nullptr)},
        {"neu-import-uebertraegt", "überträgt", etappe(EtappenStand::Phase::hochladen, 1, 0, nullptr)},
        {"neu-import-uebertragen", "übertragen", etappe(EtappenStand::Phase::melden, 2, 0, nullptr)},
        {"neu-import-gesichtet", "wird gesichtet", etappe(EtappenStand::Phase::warten, 2, 0, "bereit")},
        {"neu-import-gelesen", "wird gelesen", etappe(EtappenStand::Phase::warten, 2, 1, "arbeitet")},
        {"neu-import-zusammengestellt", "wird zusammengestellt",
         etappe(EtappenStand::Phase::warten, 2, 2, "abschluss")},
        // Waiting on a job whose status the server has not named yet.
        {"neu-import-wartet", "Import läuft", etappe(EtappenStand::Phase::warten, 2, 0, nullptr)},
    };
    for (const Etappe& e : etappen)
        s.append({.name = QLatin1String(e.name),
                  .zustand = QString::fromUtf8(e.zustand),
                  .start = {.gehalten = true},
                  .hin =
                      [stand = e.stand](Rundgang& r) {
                          r.app().importAnnehmen(2);
                          if (!r.bisDahin([&r] { return blattDa(r, QStringLiteral("import.fortschritt")); })) return;
                          if (auto* f = r.finden<ImportFortschritt>(QStringLiteral("importFortschritt")))
                              f->zeigen(stand, false);
                      },
                  .bereit =
                      [text = e.stand.text()](Rundgang& r) {
                          auto* l = r.finden<QLabel>(QStringLiteral("import.satz"));
                          return blattDa(r, QStringLiteral("import.satz")) && l && l->text() == text;
                      },
                  .weg = schliessen});
    s.append({.name = QStringLiteral("neu-import-ausgelassen"),
              .zustand = QStringLiteral("Dateien ausgelassen"),
              .start = {.gehalten = true},
              .hin = [](Rundgang& r) { r.app().importMitAusgelassenen(); },
              .bereit = [](Rundgang& r) { return blattDa(r, QStringLiteral("importAusgelassen")); },
              .weg = schliessen});
    s.append({.name = QStringLiteral("neu-import-fehler"),
              .zustand = QStringLiteral("Fehler"),
              .start = {.daten = {.scheitert = QStringLiteral("importAnmelden")}},
              .hin = [](Rundgang& r) { r.app().importAnnehmen(2); },
              .bereit = [](Rundgang& r) { return blattDa(r, QStringLiteral("importNeuBeginnen")); },
              .weg = schliessen});
    s.append({.name = QStringLiteral("neu-pruefen"),
              .zustand = QStringLiteral("geladen"),
              .hin = [](Rundgang& r) { r.app().importAnnehmen(0, QStringLiteral("expose.example.de/123")); },
              .bereit = [](Rundgang& r) { return blattDa(r, QStringLiteral("pruefenAnlegen")); },
              .weg = schliessen});
    s.append({.name = QStringLiteral("neu-pruefen-leer"),
              .zustand = QStringLiteral("nichts gefunden"),
              .hin = [](Rundgang& r) { r.app().importAnnehmen(0, QStringLiteral("expose.example.de/leer")); },
              .bereit = [](Rundgang& r) { return blattDa(r, QStringLiteral("pruefenAnlegen")); },
              .weg = schliessen});
    // The details to check, "Objekt anlegen" and "Verwerfen" in view.
    s.append({.name = QStringLiteral("neu-pruefen-bitte"),
              .zustand = QStringLiteral("Bitte prüfen"),
              .hin =
                  [](Rundgang& r) {
                      r.app().importAnnehmen(0, QStringLiteral("expose.example.de/pruefen"));
                      if (r.bisDahin([&r] { return r.sichtbar(QStringLiteral("pruefenVerwerfen")); }))
                          zeigenBis(r, QStringLiteral("pruefenVerwerfen"));
                  },
              .bereit = [](Rundgang& r) { return blattDa(r, QStringLiteral("pruefenBlocker")); },
              .weg = schliessen});
    s.append({.name = QStringLiteral("neu-pruefen-legt-an"),
              .zustand = QStringLiteral("legt an"),
              .hin =
                  [](Rundgang& r) {
                      r.app().importAnnehmen(0, QStringLiteral("expose.example.de/123"));
                      if (!r.bisDahin([&r] { return r.sichtbar(QStringLiteral("pruefenAnlegen")); })) return;
                      zeigenBis(r, QStringLiteral("pruefenVerwerfen"));
                      // The creation's wait stays open; the spinner's short delay ends.
                      r.uhr().halten(true);
                      r.uhr().kurzeFrei(std::chrono::milliseconds(300));
                      r.klicken(QStringLiteral("pruefenAnlegen"));
                  },
              .bereit =
                  [](Rundgang& r) {
                      auto* k = r.finden<Zustandsknopf>(QStringLiteral("pruefenAnlegen"));
                      return k && k->isVisible() && k->kreiselSichtbar();
                  },
              .weg = angelegtSchliessen});
    // The listing created from the import: "Angelegt" with its check on the button, the moment
    // before the sheet goes (an application of its own: the listing is added).
    s.append({.name = QStringLiteral("neu-pruefen-angelegt"),
              .zustand = QStringLiteral("Angelegt"),
              .start = {.eigen = true},
              .hin =
                  [](Rundgang& r) {
                      r.app().importAnnehmen(0, QStringLiteral("expose.example.de/123"));
                      if (!r.bisDahin([&r] { return r.sichtbar(QStringLiteral("pruefenAnlegen")); })) return;
                      zeigenBis(r, QStringLiteral("pruefenVerwerfen"));
                      // The demo's answer and the pause after it last alike: only the first of them ends.
                      r.uhr().halten(true);
                      r.uhr().durchlassen(AppZugang::demoPause);
                      r.klicken(QStringLiteral("pruefenAnlegen"));
                  },
              .bereit =
                  [](Rundgang& r) {
                      auto* k = r.finden<Zustandsknopf>(QStringLiteral("pruefenAnlegen"));
                      if (!k || !k->isVisible() || k->zustand().fall() != Knopfzustand::Fall::fertig) return false;
                      if (imBlick(r, QStringLiteral("pruefenAnlegen"))) return true;
                      zeigenBis(r, QStringLiteral("pruefenAnlegen"));
                      return false;
                  },
              .weg = angelegtSchliessen});
    s.append({.name = QStringLiteral("neu-pruefen-fehler"),
              .zustand = QStringLiteral("nicht angelegt"),
              .hin = pruefenAbgelehnt,
              .bereit =
                  [](Rundgang& r) {
                      return blattDa(r, QStringLiteral("pruefenMeldung")) &&
                             imBlick(r, QStringLiteral("pruefenMeldung"));
                  },
              .jeGroesse = true,
              .weg = schliessen});
    s.append({.name = QStringLiteral("neu-website"),
              .zustand = QStringLiteral("leer"),
              .hin = [](Rundgang& r) { weg(r, QStringLiteral("wegWebsite")); },
              .bereit = [](Rundgang& r) { return blattDa(r, QStringLiteral("websiteAdresse")); },
              .weg = schliessen});
    s.append({.name = QStringLiteral("neu-website-sucht"),
              .zustand = QStringLiteral("lädt"),
              .start = {.gehalten = true},
              .hin = websiteSuchen,
              .bereit = [](Rundgang& r) { return blattDa(r, QStringLiteral("websiteSucht")); },
              .weg = schliessen});
    s.append({.name = QStringLiteral("neu-website-gefunden"),
              .zustand = QStringLiteral("geladen"),
              .hin = websiteSuchen,
              .bereit = [](Rundgang& r) { return blattDa(r, QStringLiteral("websiteStarten")); },
              .weg = schliessen});
    s.append({.name = QStringLiteral("neu-website-importiert-laeuft"),
              .zustand = QStringLiteral("importiert gerade"),
              .hin =
                  [](Rundgang& r) {
                      websiteSuchen(r);
                      if (!r.bisDahin([&r] { return r.sichtbar(QStringLiteral("websiteStarten")); })) return;
                      // The pages' imports stay on their way.
                      r.uhr().halten(true);
                      r.klicken(QStringLiteral("websiteStarten"));
                  },
              .bereit = [](Rundgang& r) { return blattDa(r, QStringLiteral("websiteFertig")); },
              .weg = schliessen});
    s.append({.name = QStringLiteral("neu-website-importiert"),
              .zustand = QStringLiteral("importiert"),
              .hin =
                  [](Rundgang& r) {
                      websiteSuchen(r);
                      if (r.bisDahin([&r] { return r.sichtbar(QStringLiteral("websiteStarten")); }))
                          r.klicken(QStringLiteral("websiteStarten"));
                  },
              .bereit = [](Rundgang& r) { return blattDa(r, QStringLiteral("websiteFertig")); },
              .weg = schliessen});
    // The larger sample site's six pages in their first batch, the clock held: the page the
    // server made into a listing in green, three pages on their way, two grey ones waiting.
    s.append({.name = QStringLiteral("neu-website-zwei-laeufe"),
              .zustand = QStringLiteral("angelegt und wartend"),
              .start = {.eigen = true},
              .hin =
                  [](Rundgang& r) {
                      websiteSuchenNach(r, QStringLiteral("grossbuero.example.de"));
                      if (!r.bisDahin([&r] { return r.sichtbar(QStringLiteral("websiteStarten")); })) return;
                      r.uhr().halten(true);
                      r.uhr().durchlassen(DemoImport::linkDauer);
                      r.klicken(QStringLiteral("websiteStarten"));
                  },
              .bereit =
                  [](Rundgang& r) {
                      return blattDa(r, QStringLiteral("websiteFertig")) &&
                             r.sichtbar(QStringLiteral("websiteZeile5")) &&
                             r.sichtbar(QStringLiteral("websiteAngelegt"));
                  },
              .weg =
                  [](Rundgang& r) {
                      r.uhr().halten(false);
                      schliessen(r);
                  }});
    s.append({.name = QStringLiteral("neu-website-fehler"),
              .zustand = QStringLiteral("Fehler"),
              .start = {.daten = {.scheitert = QStringLiteral("websiteDurchsuchen")}},
              .hin = websiteSuchen,
              .bereit = [](Rundgang& r) { return blattDa(r, QStringLiteral("websiteFehler")); },
              .weg = schliessen});
    s.append(
        {.name = QStringLiteral("neu-website-gesperrt"),
         .zustand = QStringLiteral("nicht lesbar"),
         .hin = [](Rundgang& r) { websiteSuchenNach(r, QStringLiteral("gesperrt.example.de")); },
         .bereit =
             [](Rundgang& r) { return websiteSatz(r, QStringLiteral("Die Website lässt sich nicht automatisch")); },
         .weg = schliessen});
    s.append({.name = QStringLiteral("neu-website-keine"),
              .zustand = QStringLiteral("keine Objektseiten"),
              .hin = [](Rundgang& r) { websiteSuchenNach(r, QStringLiteral("leer.example.de")); },
              .bereit = [](Rundgang& r) { return websiteSatz(r, QStringLiteral("Auf dieser Website wurden keine")); },
              .weg = schliessen});
    // The first page's import fails, the others are created (in an application of its own).
    s.append({.name = QStringLiteral("neu-website-zeile-fehler"),
              .zustand = QStringLiteral("eine Seite gescheitert"),
              .start = {.eigen = true},
              .hin =
                  [](Rundgang& r) {
                      websiteSuchen(r);
                      if (!r.bisDahin([&r] { return r.sichtbar(QStringLiteral("websiteStarten")); })) return;
                      r.app().naechsterAufrufScheitert(QStringLiteral("importSofort"));
                      r.klicken(QStringLiteral("websiteStarten"));
                  },
              .bereit = [](Rundgang& r) { return blattDa(r, QStringLiteral("websiteFertig")); },
              .weg = schliessen});
    s.append({.name = QStringLiteral("neu-bestand"),
              .zustand = QStringLiteral("leer"),
              .hin = [](Rundgang& r) { weg(r, QStringLiteral("wegBestand")); },
              .bereit = [](Rundgang& r) { return blattDa(r, QStringLiteral("bestandWaehlen")); },
              .weg = schliessen});
    s.append({.name = QStringLiteral("neu-bestand-prueft"),
              .zustand = QStringLiteral("lädt"),
              .start = {.gehalten = true},
              .hin = bestandWaehlen,
              .bereit = [](Rundgang& r) { return blattDa(r, QStringLiteral("bestandKreisel")); },
              .weg = schliessen});
    s.append({.name = QStringLiteral("neu-bestand-bereit"),
              .zustand = QStringLiteral("geladen"),
              .hin = bestandWaehlen,
              .bereit = [](Rundgang& r) { return blattDa(r, QStringLiteral("bestandStarten")); },
              .weg = schliessen});
    s.append({.name = QStringLiteral("neu-bestand-fertig"),
              .zustand = QStringLiteral("geladen"),
              .hin =
                  [](Rundgang& r) {
                      bestandWaehlen(r);
                      if (r.bisDahin([&r] { return r.sichtbar(QStringLiteral("bestandStarten")); }))
                          r.klicken(QStringLiteral("bestandStarten"));
                  },
              .bereit = [](Rundgang& r) { return blattDa(r, QStringLiteral("bestandZurListe")); },
              .weg = schliessen});
    s.append({.name = QStringLiteral("neu-bestand-fehler"),
              .zustand = QStringLiteral("Fehler"),
              .start = {.daten = {.scheitert = QStringLiteral("vorschau")}},
              .hin = bestandWaehlen,
              .bereit = [](Rundgang& r) { return blattDa(r, QStringLiteral("bestandNeu")); },
              .weg = schliessen});
    s.append({.name = QStringLiteral("neu-is24-laedt"),
              .zustand = QStringLiteral("lädt"),
              .start = {.gehalten = true},
              .hin = is24Oeffnen,
              .bereit = [](Rundgang& r) { return blattDa(r, QStringLiteral("vonIs24Kreisel")); },
              .weg = schliessen});
    s.append({.name = QStringLiteral("neu-is24"),
              .zustand = QStringLiteral("geladen"),
              .hin = is24Oeffnen,
              .bereit = [](Rundgang& r) { return blattDa(r, QStringLiteral("vonIs24Starten")); },
              .weg = schliessen});
    s.append({.name = QStringLiteral("neu-is24-uebernimmt"),
              .zustand = QStringLiteral("lädt"),
              .hin = [](Rundgang& r) { is24Starten(r, true); },
              .bereit = [](Rundgang& r) { return blattDa(r, QStringLiteral("vonIs24Kreisel")); },
              .weg = schliessen});
    s.append({.name = QStringLiteral("neu-is24-fertig"),
              .zustand = QStringLiteral("geladen"),
              .hin = [](Rundgang& r) { is24Starten(r, false); },
              .bereit = [](Rundgang& r) { return blattDa(r, QStringLiteral("vonIs24ZurListe")); },
              .weg = schliessen});
    s.append({.name = QStringLiteral("neu-is24-nicht-verbunden"),
              .zustand = QStringLiteral("nicht verbunden"),
              .hin =
                  [](Rundgang& r) {
                      r.app().naechsterAufrufScheitert(QStringLiteral("liste"), QStringLiteral("NICHT_VERBUNDEN"));
                      is24Oeffnen(r);
                  },
              .bereit = [](Rundgang& r) { return blattDa(r, QStringLiteral("vonIs24Erneut")); },
              .weg = schliessen});
    s.append({.name = QStringLiteral("neu-is24-fehler"),
              .zustand = QStringLiteral("Fehler"),
              .start = {.daten = {.scheitert = QStringLiteral("liste")}},
              .hin = is24Oeffnen,
              .bereit = [](Rundgang& r) { return blattDa(r, QStringLiteral("vonIs24Erneut")); },
              .weg = schliessen});
    s.append({.name = QStringLiteral("objekt-importpruefung"),
              .zustand = QStringLiteral("offen"),
              .hin = pruefKarteZeigen,
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("importPruefKarte")); }});
    // Four questions, the first ones shown and "Alle zeigen (4)" below them in view (an
    // application of its own: the fourth question is added to the demo's listing).
    s.append(
        {.name = QStringLiteral("objekt-importpruefung-eingeklappt"),
         .zustand = QStringLiteral("eingeklappt"),
         .start = {.eigen = true},
         .hin =
             [](Rundgang& r) {
                 r.app().importFrageDazu();
                 pruefKarteZeigen(r);
                 if (r.bisDahin([&r] { return pruefUmschalter(r) == u"Alle"; }))
                     detailInsBlick(r, QStringLiteral("importPruefAlle"));
             },
         .bereit =
             [](Rundgang& r) { return pruefUmschalter(r) == u"Alle" && imBlick(r, QStringLiteral("importPruefAlle")); },
         .jeGroesse = true});
    // Four questions, every one shown, "Weniger zeigen" below them in view (an application of its
    // own: the fourth question is added to the demo's listing).
    s.append({.name = QStringLiteral("objekt-importpruefung-alle"),
              .zustand = QStringLiteral("alle gezeigt"),
              .start = {.eigen = true},
              .hin =
                  [](Rundgang& r) {
                      r.app().importFrageDazu();
                      pruefKarteZeigen(r);
                      if (!r.bisDahin([&r] { return !pruefUmschalter(r).isEmpty(); })) return;
                      if (pruefUmschalter(r) == u"Alle") r.klicken(QStringLiteral("importPruefAlle"));
                      if (r.bisDahin([&r] { return pruefUmschalter(r) == u"Weniger"; }))
                          detailInsBlick(r, QStringLiteral("importPruefAlle"));
                  },
              .bereit =
                  [](Rundgang& r) {
                      return pruefUmschalter(r) == u"Weniger" && imBlick(r, QStringLiteral("importPruefAlle"));
                  },
              .jeGroesse = true});
    // Hiding a question fails: the red line at the card's foot, in view (an application of its
    // own: the card keeps the line until the next action).
    s.append({.name = QStringLiteral("objekt-importpruefung-fehler"),
              .zustand = QStringLiteral("Fehler"),
              .start = {.eigen = true},
              .hin =
                  [](Rundgang& r) {
                      pruefKarteZeigen(r);
                      if (!r.bisDahin([&r] { return r.sichtbar(QStringLiteral("importPruefAusblenden")); })) return;
                      // At the next size the line is there already.
                      if (!r.sichtbar(QStringLiteral("importPruefMeldung"))) {
                          r.app().naechsterAufrufScheitert(QStringLiteral("formularAendern"));
                          r.klicken(QStringLiteral("importPruefAusblenden"));
                      }
                      if (r.bisDahin([&r] { return r.sichtbar(QStringLiteral("importPruefMeldung")); }))
                          detailInsBlick(r, QStringLiteral("importPruefMeldung"));
                  },
              .bereit =
                  [](Rundgang& r) {
                      return r.sichtbar(QStringLiteral("importPruefMeldung")) &&
                             imBlick(r, QStringLiteral("importPruefMeldung"));
                  },
              .jeGroesse = true});
    return s;
}
