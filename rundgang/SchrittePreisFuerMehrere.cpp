// The bulk price: a price it cannot read, its question, the run and a partial failure.
#include "Rundgang.h"

#include "SchritteObjekteHilfen.h"

#include "RundgangUhr.h"
#include "bereiche/objekte/ObjektTabelle.h"
#include "bereiche/objekte/ObjektTabelleModell.h"
#include "bereiche/objekte/PapierkorbAnsicht.h"
#include "bereiche/objekte/WohnungenKarte.h"
#include "bereiche/objekte/PapierkorbModell.h"
#include "design/Eingabe.h"
#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QItemSelectionModel>
#include <QTableView>
#include <QToolButton>
#include <QToolTip>
#include <QTest>

// Builds the four bulk price steps one after another: `hin` drives the app into a state, `bereit`
// tells from named widgets whether it is there, and `weg` leaves it again through
// `auswahlBeenden`. The first step types a word where a price belongs, the other three go through
// `preisFragen` to the question. Two of those also confirm it, and whatever is to shape the run, a
// held clock or a failing call, is set up between the question and that click.
QList<Schritt> preisFuerMehrereSchritte() {
    using namespace objektschritte;
    QList<Schritt> s;
    // The bulk price: a price it cannot read, its question, the run and a partial failure.
    s.append({.name = QStringLiteral("preis-fuer-mehrere-ungueltig"),
              .zustand = QStringLiteral("Eingabefehler"),
              .hin =
                  [](Rundgang& r) {
                      preisBlatt(r);
                      r.tippen(QStringLiteral("preis"), QStringLiteral("viel"));
                  },
              .bereit = [](Rundgang& r) { return da(r, QStringLiteral("eingabeFehler")); },
              .weg = auswahlBeenden});
    s.append({.name = QStringLiteral("preis-fuer-mehrere-frage"),
              .zustand = QStringLiteral("Frage"),
              .hin = preisFragen,
              .bereit = [](Rundgang& r) { return da(r, QStringLiteral("preisUebernehmen")); },
              .weg =
                  [](Rundgang& r) {
                      // Cancelled only while the question shows, so leaving also works when `hin`
                      // did not get that far.
                      if (r.sichtbar(QStringLiteral("frageAbbrechen"))) r.klicken(QStringLiteral("frageAbbrechen"));
                      auswahlBeenden(r);
                  }});
    s.append({.name = QStringLiteral("preis-fuer-mehrere-laeuft"),
              .zustand = QStringLiteral("speichert"),
              .hin =
                  [](Rundgang& r) {
                      preisFragen(r);
                      // Held after the question is up and before the click, so the run starts on a
                      // standing clock and `arbeitet` stays to be seen.
                      r.uhr().halten(true);
                      r.klicken(QStringLiteral("preisUebernehmen"));
                  },
              .bereit = [](Rundgang& r) { return da(r, QStringLiteral("arbeitet")); },
              .weg = auswahlBeenden});
    s.append({.name = QStringLiteral("preis-fuer-mehrere-teilweise"),
              .zustand = QStringLiteral("teilweise gescheitert"),
              .hin =
                  [](Rundgang& r) {
                      preisFragen(r);
                      // Armed just before the click, so the failure meets the run and not the way
                      // to the question.
                      r.app().naechsterAufrufScheitert(QStringLiteral("formularAendern"));
                      r.klicken(QStringLiteral("preisUebernehmen"));
                  },
              .bereit =
                  [](Rundgang& r) {
                      // The message alone does not end the wait: the sheet must still be there and
                      // `arbeitet` gone, otherwise the step would count as ready in the middle of
                      // the run.
                      auto* m = r.finden<QLabel>(QStringLiteral("meldung"));
                      return da(r, QStringLiteral("preisFuerMehrere")) && m && m->isVisible() &&
                             !r.sichtbar(QStringLiteral("arbeitet"));
                  },
              .weg = auswahlBeenden});
    return s;
}
