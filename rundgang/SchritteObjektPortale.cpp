// The portal card of a listing's page in the screen tour: the first sample listing with its
// rows, the sixth ("Stadthaus am Lech") with ImmoScout24's error line, a draft with its publish
// card, a blocked listing, a development's hint, the first load running and failed.
#include "Rundgang.h"

#include "design/Zustandsknopf.h"
#include "RundgangUhr.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <QScrollBar>

namespace {

// Keeps `ziel` in view of its scroll area whenever the area's viewport changes size: a state held
// on the clock cannot be reached again at the second size, whose smaller window would cut it.
class ImBlickHalten : public QObject {
public:
    ImBlickHalten(QScrollArea& rolle, QWidget& ziel) : QObject(&rolle), m_rolle(&rolle), m_ziel(&ziel) {
        rolle.viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override {
        if (ereignis->type() == QEvent::Resize && m_rolle && objekt == m_rolle->viewport())
            QTimer::singleShot(0, this, [this] {
                if (m_rolle && m_ziel) m_rolle->ensureWidgetVisible(m_ziel, 0, 40);
            });
        return false;
    }

private:
    QPointer<QScrollArea> m_rolle;
    QPointer<QWidget> m_ziel;
};

// The detail page of the sample listing titled `titel`, scrolled so that the portal card stands
// at the top.
std::function<void(Rundgang&)> karteZeigen(const QString& titel, bool laden = false) {
    return [titel, laden](Rundgang& r) {
        r.bereich(QStringLiteral("objekte"));
        r.objekt(std::nullopt);
        if (!r.bisDahin([&r] { return r.zeilen(QStringLiteral("zeilen")) > 0; })) return;
        const QList<QUuid> ids = r.app().objekte();
        const auto id =
            std::find_if(ids.cbegin(), ids.cend(), [&](const QUuid& i) { return r.app().objektTitel(i) == titel; });
        if (id == ids.cend()) return;
        if (laden) {
            // The portal state's load stays open; the spinner's short delay ends.
            r.uhr().halten(true);
            r.uhr().kurzeFrei(std::chrono::milliseconds(300));
        }
        r.objekt(*id);
        if (!r.bisDahin([&r] { return r.sichtbar(QStringLiteral("portaleKarte")); })) return;
        auto* flaeche = r.finden<QScrollArea>(QStringLiteral("detailRolle"));
        QWidget* karte = r.finden(QStringLiteral("portaleKarte"));
        if (!flaeche || !karte || !flaeche->widget()) return;
        Rundgang::ruhen(80);
        flaeche->verticalScrollBar()->setValue(karte->mapTo(flaeche->widget(), QPoint(0, 0)).y() - 16);
        if (!laden) return;
        // On a held clock the page settles later: the card is brought up until it stays.
        r.bisDahin([flaeche, karte] {
            flaeche->verticalScrollBar()->setValue(karte->mapTo(flaeche->widget(), QPoint(0, 0)).y() - 16);
            return std::abs(karte->mapTo(flaeche->viewport(), QPoint(0, 0)).y() - 16) <= 2;
        });
    };
}

const QString ersteWohnung = QStringLiteral("Lichtdurchflutete Dachgeschosswohnung mit Bergblick");

// The portal sheet of the sample listing titled `titel`.
bool blattOffen(Rundgang& r, const QString& titel = ersteWohnung) {
    karteZeigen(titel)(r);
    if (!r.bisDahin([&r] {
            auto* k = r.finden<QAbstractButton>(QStringLiteral("portaleBearbeiten"));
            return k && k->isEnabled();
        }))
        return false;
    r.klicken(QStringLiteral("portaleBearbeiten"));
    return r.bisDahin([&r] { return r.sichtbar(QStringLiteral("portaleBlattForm")); });
}

// ImmoScout24 unticked and the transfer pressed: the question stands over the sheet.
bool zurueckFragen(Rundgang& r) {
    if (!blattOffen(r)) return false;
    r.klicken(QStringLiteral("portalHaken-immoscout24"));
    if (!r.bisDahin([&r] {
            auto* k = r.finden<QAbstractButton>(QStringLiteral("portaleUebertragenKnopf"));
            return k && k->isEnabled();
        }))
        return false;
    r.klicken(QStringLiteral("portaleUebertragenKnopf"));
    return r.bisDahin([&r] { return r.sichtbar(QStringLiteral("portaleZurueckFrage")); });
}

// The sheet scrolled to its foot once `abschnitt` is there: the transfer, sending again, the
// result and the footnote in view.
void blattUnten(Rundgang& r, const QString& abschnitt) {
    if (!r.bisDahin([&r, &abschnitt] { return r.sichtbar(abschnitt); })) return;
    r.rollen(QStringLiteral("portaleBlattRolle"), 1.0);
    // The sheet is laid out anew at 960 wide, where its form is longer: the foot stays in view.
    if (auto* rolle = r.finden<QScrollArea>(QStringLiteral("portaleBlattRolle"))) {
        QScrollBar* leiste = rolle->verticalScrollBar();
        QObject::connect(leiste, &QScrollBar::rangeChanged, leiste, [leiste](int, int bis) { leiste->setValue(bis); });
    }
}

void platzierungWaehlen(Rundgang& r, const QString& wert) {
    if (!blattOffen(r)) return;
    auto* wahl = r.finden<QComboBox>(QStringLiteral("platzierungWahl"));
    if (!wahl) return;
    if (auto* rolle = r.finden<QScrollArea>(QStringLiteral("portaleBlattRolle"))) rolle->ensureWidgetVisible(wahl);
    const int i = wahl->findData(wert);
    if (i >= 0) emit wahl->activated(i);
}

// The card of the listing titled `titel` once `zeichen` shows, held at the top of the page at
// every size: the page is longer at 960 wide, so the card is brought up again there.
Schritt karteOben(const QString& name, const QString& zustand, Start start, const QString& titel,
                  const QString& zeichen) {
    return {.name = name,
            .zustand = zustand,
            .start = start,
            .hin =
                [titel, zeichen](Rundgang& r) {
                    if (!r.sichtbar(zeichen)) karteZeigen(titel)(r);
                },
            .bereit =
                [zeichen](Rundgang& r) {
                    auto* flaeche = r.finden<QScrollArea>(QStringLiteral("detailRolle"));
                    QWidget* karte = r.finden(QStringLiteral("portaleKarte"));
                    if (!r.sichtbar(zeichen) || !flaeche || !karte || !flaeche->widget()) return false;
                    flaeche->verticalScrollBar()->setValue(karte->mapTo(flaeche->widget(), QPoint(0, 0)).y() - 16);
                    return std::abs(karte->mapTo(flaeche->viewport(), QPoint(0, 0)).y() - 16) <= 2;
                },
            .jeGroesse = true};
}

}  // namespace

QList<Schritt> objektPortaleSchritte() {
    QList<Schritt> s;
    s.append({.name = QStringLiteral("objekt-portale"),
              .zustand = QStringLiteral("geladen"),
              .hin = karteZeigen(QStringLiteral("Lichtdurchflutete Dachgeschosswohnung mit Bergblick")),
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("portalZeile-immoscout24")); },
              .jeGroesse = true});
    s.append({.name = QStringLiteral("objekt-portale-laedt"),
              .zustand = QStringLiteral("lädt"),
              .hin = karteZeigen(ersteWohnung, true),
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("portaleLaedtKarte")); },
              .jeGroesse = true,
              .weg = [](Rundgang& r) { r.uhr().halten(false); }});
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
    // Fresh applications: the rows and the gaps change the demo data.
    s.append({.name = QStringLiteral("objekt-portale-uebertragen"),
              .zustand = QStringLiteral("zuletzt übertragen, in Arbeit"),
              .start = {.eigen = true},
              .hin =
                  [](Rundgang& r) {
                      const QString titel = QStringLiteral("Einfamilienhaus am Ortsrand mit großem Garten");
                      r.app().portaleSpaeter(titel);
                      karteZeigen(titel)(r);
                  },
              .bereit =
                  [](Rundgang& r) {
                      return r.sichtbar(QStringLiteral("portalNebenzeile-immoscout24")) &&
                             r.sichtbar(QStringLiteral("portalEtikett-ebay_kleinanzeigen"));
                  },
              .jeGroesse = true});
    s.append({.name = QStringLiteral("objekt-portale-entwurf-luecken"),
              .zustand = QStringLiteral("Entwurf mit fehlenden Angaben"),
              .start = {.eigen = true},
              .hin =
                  [](Rundgang& r) {
                      const QString titel = QStringLiteral("Ferienwohnung in Oberstdorf");
                      r.app().einreichenLuecken(titel);
                      karteZeigen(titel)(r);
                  },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("luecke-yearBuilt")); },
              .jeGroesse = true});
    // A fresh application: the block changes the demo data.
    s.append({.name = QStringLiteral("objekt-portale-gesperrt"),
              .zustand = QStringLiteral("gesperrt"),
              .start = {.daten = {.projekte = true}},
              .hin =
                  [](Rundgang& r) {
                      r.app().objektSperren(QStringLiteral("Stadthaus am Lech"));
                      karteZeigen(QStringLiteral("Stadthaus am Lech"))(r);
                  },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("veroeffentlichenKarte")); }});
    s.append(karteOben(QStringLiteral("objekt-portale-projekt"), QStringLiteral("Projekt"),
                       {.daten = {.projekte = true}}, QStringLiteral("Westhang, Neubau mit sechs Wohnungen"),
                       QStringLiteral("portaleProjektHinweis")));
    s.append(karteOben(QStringLiteral("objekt-portale-fehler"), QStringLiteral("Fehler"),
                       {.daten = {.scheitert = QStringLiteral("syndikationenLaden")}}, ersteWohnung,
                       QStringLiteral("portaleFehler")));
    s.append({.name = QStringLiteral("objekt-portale-blatt"),
              .zustand = QStringLiteral("offen"),
              .hin = [](Rundgang& r) { blattOffen(r); },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("portaleUebertragenKnopf")); }});
    // A draft: the sheet's intro says it is not checked yet.
    s.append({.name = QStringLiteral("objekt-portale-blatt-ungeprueft"),
              .zustand = QStringLiteral("nicht geprüft"),
              .hin = [](Rundgang& r) { blattOffen(r, QStringLiteral("Ferienwohnung in Oberstdorf")); },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("portaleNichtVerifiziert")); }});
    // A fresh application: the block changes the demo data.
    s.append({.name = QStringLiteral("objekt-portale-blatt-gesperrt"),
              .zustand = QStringLiteral("gesperrt"),
              .start = {.eigen = true},
              .hin =
                  [](Rundgang& r) {
                      const QString titel = QStringLiteral("Stadthaus am Lech");
                      r.app().objektSperren(titel);
                      blattOffen(r, titel);
                  },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("portaleGesperrt")); }});
    s.append({.name = QStringLiteral("objekt-portale-blatt-unten"),
              .zustand = QStringLiteral("Übertragen und erneut senden"),
              .hin =
                  [](Rundgang& r) {
                      if (blattOffen(r)) blattUnten(r, QStringLiteral("portaleErneutKnopf"));
                  },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("portaleKontenLink")); },
              .jeGroesse = true});
    s.append({.name = QStringLiteral("objekt-portale-blatt-frage"),
              .zustand = QStringLiteral("Rückfrage"),
              .hin = [](Rundgang& r) { zurueckFragen(r); },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("portaleZurueckFrage")); }});
    // A fresh application: the withdrawal changes the demo data.
    s.append({.name = QStringLiteral("objekt-portale-blatt-ergebnis"),
              .zustand = QStringLiteral("übertragen"),
              .start = {.daten = {.projekte = true}},
              .hin =
                  [](Rundgang& r) {
                      if (!zurueckFragen(r)) return;
                      r.klicken(QStringLiteral("zurueckziehen"));
                      blattUnten(r, QStringLiteral("portaleErgebnis"));
                  },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("portaleErgebnis")); }});
    // The withdrawal running, the clock held: "Wird übertragen" on the button and the portal
    // boxes above it while the run goes on (an application of its own).
    s.append({.name = QStringLiteral("objekt-portale-blatt-uebertraegt"),
              .zustand = QStringLiteral("wird übertragen"),
              .start = {.eigen = true},
              .hin =
                  [](Rundgang& r) {
                      if (!zurueckFragen(r)) return;
                      r.uhr().halten(true);
                      r.uhr().kurzeFrei(std::chrono::milliseconds(500));
                      r.klicken(QStringLiteral("zurueckziehen"));
                      if (auto* rolle = r.finden<QScrollArea>(QStringLiteral("portaleBlattRolle")))
                          if (QWidget* knopf = r.finden(QStringLiteral("portaleUebertragenKnopf")))
                              rolle->ensureWidgetVisible(knopf, 0, 40);
                  },
              .bereit =
                  [](Rundgang& r) {
                      auto* k = r.finden<Zustandsknopf>(QStringLiteral("portaleUebertragenKnopf"));
                      if (!k || !k->isVisible() || !k->zustand().laeuft() || !k->kreiselSichtbar()) return false;
                      auto* rolle = r.finden<QScrollArea>(QStringLiteral("portaleBlattRolle"));
                      if (!rolle) return false;
                      const QRect ort(k->mapTo(rolle->viewport(), QPoint(0, 0)), k->size());
                      if (!rolle->viewport()->rect().contains(ort)) {
                          rolle->ensureWidgetVisible(k, 0, 40);
                          return false;
                      }
                      // The 960 picture comes without reaching the state again: the button stays in
                      // view as the window shrinks.
                      if (!rolle->property("rundgangImBlick").toBool()) {
                          rolle->setProperty("rundgangImBlick", true);
                          new ImBlickHalten(*rolle, *k);
                      }
                      return true;
                  },
              .weg = [](Rundgang& r) { r.uhr().halten(false); }});
    // The placement drop-down open at its box.
    s.append({.name = QStringLiteral("objekt-portale-platzierung-liste"),
              .zustand = QStringLiteral("Liste offen"),
              .hin =
                  [](Rundgang& r) {
                      if (!blattOffen(r)) return;
                      auto* wahl = r.finden<QComboBox>(QStringLiteral("platzierungWahl"));
                      if (!wahl) return;
                      if (auto* rolle = r.finden<QScrollArea>(QStringLiteral("portaleBlattRolle")))
                          rolle->ensureWidgetVisible(wahl, 0, 160);
                      wahl->showPopup();
                  },
              .bereit =
                  [](Rundgang& r) {
                      auto* wahl = r.finden<QComboBox>(QStringLiteral("platzierungWahl"));
                      return wahl && wahl->view() && wahl->view()->isVisible();
                  },
              .jeGroesse = true,
              .weg =
                  [](Rundgang& r) {
                      if (auto* wahl = r.finden<QComboBox>(QStringLiteral("platzierungWahl"))) wahl->hidePopup();
                  }});
    s.append({.name = QStringLiteral("objekt-portale-platzierung"),
              .zustand = QStringLiteral("abgelehnt"),
              .hin = [](Rundgang& r) { platzierungWaehlen(r, QStringLiteral("topplace")); },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("platzierungMeldung")); }});
    s.append({.name = QStringLiteral("objekt-portale-konten"),
              .zustand = QStringLiteral("im Blatt"),
              .hin =
                  [](Rundgang& r) {
                      if (blattOffen(r)) r.klicken(QStringLiteral("portaleKontenLink"));
                  },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("portaleBlattZurueck")); }});
    return s;
}
