// The documents card of the first sample listing in the screen tour: its blocks open (the photos
// block with its hint), an audio note on a machine without an audio output, the card of a
// listing without documents, files dragged over the box, a change that runs and one that
// failed, the trash, the PDF viewer, the generated texts, the header's count over documents
// of more kinds, and a PDF of plans marked as taken over into the listing.
#include "Rundgang.h"
#include "RundgangUhr.h"

#include "bereiche/unterlagen/ObjektUnterlagenKarte.h"
#include "design/Etikett.h"
#include "design/Uebergang.h"

#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

namespace {

// The listing `nummer` with its documents card in view.
bool karteZeigen(Rundgang& r, int nummer = 0) {
    r.bereich(QStringLiteral("objekte"));
    if (!r.bisDahin([&r] { return r.zeilen(QStringLiteral("zeilen")) > 0; })) return false;
    r.objekt(r.app().objekte().at(nummer));
    if (!r.bisDahin([&r] { return r.finden(QStringLiteral("unterlagenKarte")) != nullptr; })) return false;
    return true;
}

void insBild(Rundgang& r, const QString& name) {
    // Blocks opening grow on the standing clock: at their heights before measuring.
    Uebergang::alleAbschliessen();
    Rundgang::ruhen(100);
    auto* rolle = r.finden<QScrollArea>(QStringLiteral("detailRolle"));
    if (!rolle || !rolle->widget()) return;
    rolle->widget()->adjustSize();
    Rundgang::ruhen(100);
    // Found only now: the blocks are built anew after each click.
    QWidget* ziel = r.finden(name);
    if (!ziel || !rolle->widget()->isAncestorOf(ziel)) return;
    QScrollBar* leiste = rolle->verticalScrollBar();
    leiste->setValue(ziel->mapTo(rolle->widget(), QPoint(0, 0)).y() - 40);
    Rundgang::ruhen(50);
}

void bloeckeOeffnen(Rundgang& r, std::initializer_list<const char*> ids) {
    // Each step opens what it shows; a block stays open from the size before.
    for (const char* id : ids)
        if (!r.finden(QStringLiteral("blockInhalt-") + QLatin1String(id)))
            r.klicken(QStringLiteral("blockKopf-") + QLatin1String(id));
}

void inPapierkorb(Rundgang& r, const QString& name) {
    auto* knopf = r.finden<QPushButton>(QStringLiteral("aktionen:") + name);
    if (!knopf || !knopf->menu()) return;
    if (QAction* a = knopf->menu()->findChild<QAction*>(QStringLiteral("inPapierkorb"))) a->trigger();
}

// A local file held over the documents box, as a drag from the file manager; it leaves the card
// it entered (only that one: Qt takes a leave without an enter badly).
void dateiDrueber(Rundgang& r, bool an) {
    static QPointer<ObjektUnterlagenKarte> drueber;
    if (!an) {
        if (drueber) {
            QDragLeaveEvent weg;
            QCoreApplication::sendEvent(drueber, &weg);
        }
        drueber = nullptr;
        return;
    }
    auto* karte = r.finden<ObjektUnterlagenKarte>(QStringLiteral("unterlagenKarte"));
    if (!karte) return;
    drueber = karte;
    static QMimeData daten;
    daten.setUrls({QUrl::fromLocalFile(QDir::temp().filePath(QStringLiteral("Exposé.pdf")))});
    QDragEnterEvent hinein(QPoint(40, 40), Qt::CopyAction, &daten, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(karte, &hinein);
}

// The plans PDF's row carries its green badge "Als Grundriss" beside its type.
bool plaeneUebernommen(Rundgang& r) {
    QWidget* zeile = r.finden(QStringLiteral("zeile:Grundrisse EG und DG.pdf"));
    if (!zeile) return false;
    for (const StandEtikett* e : zeile->findChildren<StandEtikett*>())
        if (e->text() == QStringLiteral("Als Grundriss")) return true;
    return false;
}

void zurueck(Rundgang& r) {
    if (r.sichtbar(QStringLiteral("vorschauSchliessen"))) r.klicken(QStringLiteral("vorschauSchliessen"));
    r.uhr().halten(false);
}

}  // namespace

QList<Schritt> unterlagenSchritte() {
    QList<Schritt> s;
    s.append({.name = QStringLiteral("unterlagen-karte"),
              .zustand = QStringLiteral("geladen"),
              .hin =
                  [](Rundgang& r) {
                      if (!karteZeigen(r)) return;
                      bloeckeOeffnen(r, {"textbausteine", "dokumente", "ton"});
                      insBild(r, QStringLiteral("block-dokumente"));
                  },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("tonZeile")); },
              .jeGroesse = true});
    // The generated texts: two written ("Erzeugt"), the contact block still a draft, and when
    // they were written.
    s.append({.name = QStringLiteral("unterlagen-textbausteine"),
              .zustand = QStringLiteral("erzeugt und Entwurf"),
              .hin =
                  [](Rundgang& r) {
                      if (!karteZeigen(r)) return;
                      bloeckeOeffnen(r, {"textbausteine"});
                      insBild(r, QStringLiteral("block-textbausteine"));
                  },
              .bereit =
                  [](Rundgang& r) {
                      return r.sichtbar(QStringLiteral("baustein-highlightsText")) &&
                             r.sichtbar(QStringLiteral("baustein-contactBlock")) &&
                             r.sichtbar(QStringLiteral("bausteineDatum"));
                  },
              .jeGroesse = true});
    s.append({.name = QStringLiteral("unterlagen-ohne-tonausgabe"),
              .zustand = QStringLiteral("keine Tonausgabe"),
              .start = {.eigen = true},
              .hin =
                  [](Rundgang& r) {
                      r.app().ohneTonausgabe(true);
                      if (!karteZeigen(r)) return;
                      bloeckeOeffnen(r, {"ton"});
                      insBild(r, QStringLiteral("block-ton"));
                  },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("tonFehler")); },
              .jeGroesse = true});
    s.append({.name = QStringLiteral("unterlagen-bilder"),
              .zustand = QStringLiteral("offen"),
              .hin =
                  [](Rundgang& r) {
                      if (!karteZeigen(r)) return;
                      bloeckeOeffnen(r, {"bilder", "uebernommen", "papierkorb"});
                      insBild(r, QStringLiteral("block-bilder"));
                  },
              .bereit =
                  [](Rundgang& r) {
                      return r.sichtbar(QStringLiteral("bilderHinweis")) &&
                             r.sichtbar(QStringLiteral("papierkorb:Alter Grundriss.pdf"));
                  },
              .jeGroesse = true});
    // The card's header with its count, a PDF of plans with its type, a spreadsheet and an XML
    // file. In an application of its own, whose first listing gets those documents.
    s.append({.name = QStringLiteral("unterlagen-arten"),
              .zustand = QStringLiteral("Arten und Übernahmen"),
              .start = {.eigen = true},
              .hin =
                  [](Rundgang& r) {
                      r.bereich(QStringLiteral("objekte"));
                      if (!r.bisDahin([&r] { return r.zeilen(QStringLiteral("zeilen")) > 0; })) return;
                      r.app().unterlagenDazu(r.app().objekte().at(0));
                      if (!karteZeigen(r)) return;
                      if (!r.bisDahin([&r] { return r.finden(QStringLiteral("blockKopf-tabellen")) != nullptr; }))
                          return;
                      bloeckeOeffnen(r, {"dokumente", "tabellen"});
                      insBild(r, QStringLiteral("unterlagenTitel"));
                  },
              .bereit =
                  [](Rundgang& r) {
                      return r.sichtbar(QStringLiteral("unterlagenAnzahl")) &&
                             r.sichtbar(QStringLiteral("zeile:Grundrisse EG und DG.pdf")) &&
                             r.sichtbar(QStringLiteral("zeile:Objektdaten.xml"));
                  },
              .jeGroesse = true});
    // A PDF of plans in its own group with the green badge of what it was taken over as, from a
    // summary as the server may give it.
    s.append({.name = QStringLiteral("unterlagen-uebernommen"),
              .zustand = QStringLiteral("als Grundriss übernommen"),
              .start = {.eigen = true},
              .hin =
                  [](Rundgang& r) {
                      r.bereich(QStringLiteral("objekte"));
                      if (!r.bisDahin([&r] { return r.zeilen(QStringLiteral("zeilen")) > 0; })) return;
                      r.app().plaenePDFUebernommen();
                      r.app().unterlagenDazu(r.app().objekte().at(0));
                      if (!karteZeigen(r)) return;
                      if (!r.bisDahin([&r] { return r.finden(QStringLiteral("blockKopf-tabellen")) != nullptr; }))
                          return;
                      bloeckeOeffnen(r, {"dokumente"});
                      if (!r.bisDahin([&r] { return plaeneUebernommen(r); })) return;
                      insBild(r, QStringLiteral("block-dokumente"));
                  },
              .bereit =
                  [](Rundgang& r) {
                      return plaeneUebernommen(r) && r.sichtbar(QStringLiteral("zeile:Grundrisse EG und DG.pdf"));
                  },
              .jeGroesse = true});
    s.append({.name = QStringLiteral("unterlagen-leer"),
              .zustand = QStringLiteral("leer"),
              .hin =
                  [](Rundgang& r) {
                      if (karteZeigen(r, 1)) insBild(r, QStringLiteral("unterlagenAblage"));
                  },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("dateienAuswaehlen")); },
              .jeGroesse = true});
    s.append({.name = QStringLiteral("unterlagen-ziehen"),
              .zustand = QStringLiteral("Dateien darüber"),
              .hin =
                  [](Rundgang& r) {
                      if (!karteZeigen(r)) return;
                      insBild(r, QStringLiteral("unterlagenAblage"));
                      dateiDrueber(r, true);
                  },
              .bereit =
                  [](Rundgang& r) {
                      auto* karte = r.finden<ObjektUnterlagenKarte>(QStringLiteral("unterlagenKarte"));
                      return karte && karte->ziehen();
                  },
              .jeGroesse = true,
              .weg = [](Rundgang& r) { dateiDrueber(r, false); }});
    s.append({.name = QStringLiteral("unterlagen-laedt"),
              .zustand = QStringLiteral("lädt"),
              .hin =
                  [](Rundgang& r) {
                      if (!karteZeigen(r)) return;
                      bloeckeOeffnen(r, {"dokumente"});
                      r.uhr().halten(true);
                      inPapierkorb(r, QStringLiteral("Grundbuchauszug.pdf"));
                      insBild(r, QStringLiteral("unterlagenAblage"));
                  },
              .bereit =
                  [](Rundgang& r) {
                      auto* k = r.finden(QStringLiteral("dateienAuswaehlen"));
                      return k && !k->isEnabled();
                  },
              .weg = zurueck});
    s.append({.name = QStringLiteral("unterlagen-fehler"),
              .zustand = QStringLiteral("Fehler"),
              .start = {.daten = {.scheitert = QStringLiteral("formularAendern")}},
              .hin =
                  [](Rundgang& r) {
                      if (!karteZeigen(r)) return;
                      bloeckeOeffnen(r, {"dokumente"});
                      inPapierkorb(r, QStringLiteral("Grundbuchauszug.pdf"));
                      if (r.bisDahin([&r] { return r.sichtbar(QStringLiteral("unterlagenMeldung")); }))
                          insBild(r, QStringLiteral("unterlagenAblage"));
                  },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("unterlagenMeldung")); }});
    s.append({.name = QStringLiteral("unterlagen-ansicht"),
              .zustand = QStringLiteral("offen"),
              .hin =
                  [](Rundgang& r) {
                      if (!karteZeigen(r)) return;
                      bloeckeOeffnen(r, {"dokumente"});
                      r.klicken(QStringLiteral("oeffnen:Energieausweis_2021.pdf"));
                  },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("vorschauSeiten")); },
              .weg = zurueck});
    s.append({.name = QStringLiteral("unterlagen-grundbuch"),
              .zustand = QStringLiteral("zwei Seiten"),
              .hin =
                  [](Rundgang& r) {
                      if (!karteZeigen(r)) return;
                      bloeckeOeffnen(r, {"dokumente"});
                      r.klicken(QStringLiteral("oeffnen:Grundbuchauszug.pdf"));
                  },
              .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("vorschauSeiten")); },
              .weg = zurueck});
    s.append({.name = QStringLiteral("unterlagen-zeilenmenue"),
              .zustand = QStringLiteral("offen"),
              .hin =
                  [](Rundgang& r) {
                      if (!karteZeigen(r)) return;
                      bloeckeOeffnen(r, {"dokumente"});
                      insBild(r, QStringLiteral("block-dokumente"));
                      auto* k = r.finden<QPushButton>(QStringLiteral("aktionen:Energieausweis_2021.pdf"));
                      // Right-aligned under its button, as it opens at the window's edge.
                      if (k && k->menu())
                          k->menu()->popup(
                              k->mapToGlobal(QPoint(k->width() - k->menu()->sizeHint().width(), k->height())));
                  },
              .bereit =
                  [](Rundgang& r) {
                      auto* k = r.finden<QPushButton>(QStringLiteral("aktionen:Energieausweis_2021.pdf"));
                      return k && k->menu() && k->menu()->isVisible();
                  },
              .jeGroesse = true,
              .weg =
                  [](Rundgang& r) {
                      auto* k = r.finden<QPushButton>(QStringLiteral("aktionen:Energieausweis_2021.pdf"));
                      if (k && k->menu()) k->menu()->hide();
                  }});
    return s;
}
