// "Alle Angaben": its cards, the import's leftovers, the lock hint, a failure, empty sections.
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

namespace {

// The head of the first section of "Alle Angaben" whose fields are all filled.
QWidget* vollerAbschnitt(Rundgang& r) {
    // A null result means either that the card is not there or that no head qualifies; callers
    // treat both as not complete. The pointer belongs to the widget tree, so look it up again
    // after anything that may rebuild the card.
    QWidget* angaben = r.finden(QStringLiteral("alleAngaben"));
    if (!angaben) return nullptr;
    for (auto* k : angaben->findChildren<QAbstractButton*>()) {
        // The head's accessible description carries the count. Split at spaces it must give four
        // words whose first and third are equal and not "0": a text beginning "4 von 4" passes, "3
        // von 4" fails, and "0 von 0" fails although its numbers match. A change to that wording
        // breaks this test without any error.
        const QStringList teile = k->accessibleDescription().split(QLatin1Char(' '));
        if (k->objectName().startsWith(QStringLiteral("kopf_")) && k->isVisible() && teile.size() == 4 &&
            teile[0] == teile[2] && teile[0] != QStringLiteral("0"))
            return k;
    }
    return nullptr;
}

}  // namespace

// Building the list runs none of the lambdas; they capture nothing and get the tour passed in when
// a step is carried out. The steps are returned in the order they are appended.
QList<Schritt> angabenSchritte() {
    using namespace objektschritte;
    QList<Schritt> s;
    // "Alle Angaben": the description cards, the import's leftovers, a unit's lock hint, a failed
    // switch's sentence, the prices of a listing on price request and an opened empty section.
    s.append({.name = QStringLiteral("angaben-beschreibungen"),
              .zustand = QStringLiteral("Beschreibungen"),
              .hin = [](Rundgang& r) { objektZeigen(r, QStringLiteral("Lichtdurchflutete")); },
              .bereit =
                  [](Rundgang& r) {
                      // The page is tested first, so the card is not searched while the listing is
                      // still loading.
                      return seiteGeladen(r) && hinrollenZu(r, inAngaben(r, QStringLiteral("beschreibung")));
                  },
              .jeGroesse = true});
    s.append(
        {.name = QStringLiteral("angaben-import-rest"),
         .zustand = QStringLiteral("Sonstiges aus dem Import"),
         .hin = [](Rundgang& r) { objektZeigen(r, QStringLiteral("Ferienwohnung")); },
         .bereit =
             [](Rundgang& r) { return seiteGeladen(r) && hinrollenZu(r, inAngaben(r, QStringLiteral("import-rest"))); },
         .jeGroesse = true});
    s.append({.name = QStringLiteral("angaben-einheit"),
              .zustand = QStringLiteral("vom Projekt gesperrt"),
              .start = mitProjekten,
              .hin = einheitZeigen,
              .bereit =
                  [](Rundgang& r) {
                      // The hint decides whether the step is ready, but the scroll goes to the
                      // card as a whole.
                      QWidget* hinweis = inAngaben(r, QStringLiteral("einheitHinweis"));
                      return hinweis && hinweis->isVisible() && hinrollenZu(r, r.finden(QStringLiteral("alleAngaben")));
                  },
              .jeGroesse = true});
    s.append({.name = QStringLiteral("angaben-fehler"),
              .zustand = QStringLiteral("Schalter nicht gespeichert"),
              .hin =
                  [](Rundgang& r) {
                      // Without the listing there is nothing to press; the step then ends here and
                      // the message that .bereit looks for does not appear.
                      if (!objektZeigen(r, QStringLiteral("Lichtdurchflutete"))) return;
                      QWidget* angaben = r.finden(QStringLiteral("alleAngaben"));
                      if (!angaben) return;
                      // Takes the first switch that is shown and enabled, whichever field it
                      // belongs to, so the step does not depend on one particular field.
                      for (auto* k : angaben->findChildren<QAbstractButton*>())
                          if (k->objectName().startsWith(QStringLiteral("schalter_")) && k->isVisible() &&
                              k->isEnabled()) {
                              // The failure is set for the next "formularAendern" before the click
                              // that causes this call; set afterwards, the change could already
                              // have gone through. Returning at once keeps it to one click, and
                              // the collected pointers are not used again after it.
                              r.app().naechsterAufrufScheitert(QStringLiteral("formularAendern"));
                              k->click();
                              return;
                          }
                  },
              .bereit =
                  [](Rundgang& r) {
                      QWidget* zeile = inAngaben(r, QStringLiteral("meldung"));
                      return zeile && zeile->isVisible() && hinrollenZu(r, r.finden(QStringLiteral("alleAngaben")));
                  }});
    // A switch refused because the listing changed meanwhile: the sentence with "Neu laden".
    s.append({.name = QStringLiteral("angaben-veraltet"),
              .zustand = QStringLiteral("veraltet"),
              .hin =
                  [](Rundgang& r) {
                      if (!objektZeigen(r, QStringLiteral("Lichtdurchflutete"))) return;
                      QWidget* angaben = r.finden(QStringLiteral("alleAngaben"));
                      if (!angaben) return;
                      for (auto* k : angaben->findChildren<QAbstractButton*>())
                          if (k->objectName().startsWith(QStringLiteral("schalter_")) && k->isVisible() &&
                              k->isEnabled()) {
                              // Same order as for the failed switch, but the call is answered as
                              // outdated instead of failed. That is why .bereit looks for
                              // "neuLaden" here and not just for a message.
                              r.app().naechsterAufrufVeraltet(QStringLiteral("formularAendern"));
                              k->click();
                              return;
                          }
                  },
              .bereit =
                  [](Rundgang& r) {
                      QWidget* knopf = inAngaben(r, QStringLiteral("neuLaden"));
                      return knopf && knopf->isVisible() && hinrollenZu(r, r.finden(QStringLiteral("alleAngaben")));
                  },
              .jeGroesse = true});
    // A section filled completely: its ring closed, in gold.
    s.append({.name = QStringLiteral("angaben-vollstaendig"),
              .zustand = QStringLiteral("Abschnitt vollständig"),
              .hin =
                  [](Rundgang& r) {
                      // The ids below are read once, so the list has to be loaded before the walk
                      // starts.
                      if (!listeGeladen(r)) return;
                      // The first listing with such a section.
                      for (const QUuid& id : r.app().objekte()) {
                          r.objekt(id);
                          // Waits for page and card together, since counting heads on a half-built
                          // page would pass over a complete section. A wait that fails ends the
                          // whole walk instead of trying the next listing.
                          if (!r.bisDahin([&r] { return seiteGeladen(r) && r.finden(QStringLiteral("alleAngaben")); }))
                              return;
                          // Leaves the listing found open for .bereit. If the second of three
                          // listings has such a section, the third is never opened; if none has
                          // one, the last stays open and .bereit keeps answering false.
                          if (vollerAbschnitt(r)) return;
                      }
                  },
              // The card from its title on: the complete section is its first.
              .bereit =
                  [](Rundgang& r) {
                      return seiteGeladen(r) && vollerAbschnitt(r) &&
                             hinrollenZu(r, r.finden(QStringLiteral("alleAngaben")));
                  },
              .jeGroesse = true});
    s.append({.name = QStringLiteral("angaben-preis-auf-anfrage"),
              .zustand = QStringLiteral("Preis auf Anfrage"),
              .start = sonderfaelle,
              .hin = [](Rundgang& r) { objektZeigen(r, QStringLiteral("Stadthaus am Lech")); },
              .bereit =
                  [](Rundgang& r) {
                      // Scrolls to the price section itself, not to the top of the card as the
                      // switch steps do.
                      return seiteGeladen(r) && hinrollenZu(r, inAngaben(r, QStringLiteral("abschnitt_pricing")));
                  },
              .jeGroesse = true});

    // A section without any detail, opened: "Noch keine Angaben." and "Angaben ergänzen".
    s.append({.name = QStringLiteral("angaben-leer-offen"),
              .zustand = QStringLiteral("leerer Abschnitt offen"),
              .hin =
                  [](Rundgang& r) {
                      if (!objektZeigen(r, QStringLiteral("Lichtdurchflutete"))) return;
                      QWidget* angaben = r.finden(QStringLiteral("alleAngaben"));
                      if (!angaben) return;
                      // Ids are kept instead of pointers because the clicks below may rebuild the
                      // heads. The prefix "0 von" matches "0 von 7" but not "10 von 12", and
                      // mid(5) cuts off "kopf_", so "kopf_pricing" becomes "pricing" and leads to
                      // "leer_pricing".
                      QStringList ids;
                      for (auto* k : angaben->findChildren<QAbstractButton*>())
                          if (k->objectName().startsWith(QStringLiteral("kopf_")) &&
                              k->accessibleDescription().startsWith(QStringLiteral("0 von")))
                              ids << k->objectName().mid(5);
                      // The first closed one that opens without rows (a section of switches has rows).
                      for (const QString& id : ids) {
                          // A section already open and empty is what the step wants; a click would
                          // fold it up again.
                          if (inAngaben(r, QStringLiteral("leer_") + id)) return;
                          if (auto* k = qobject_cast<QAbstractButton*>(inAngaben(r, QStringLiteral("kopf_") + id)))
                              k->click();
                          // Lets the work queued by the click run before the next lookup;
                          // otherwise the empty line might not be there yet and the section would
                          // be passed over.
                          QCoreApplication::processEvents();
                          if (inAngaben(r, QStringLiteral("leer_") + id)) return;
                          // This section has rows after all, so it is folded up again before the
                          // next one is tried. The head is fetched anew, as the first click may
                          // have replaced it.
                          if (auto* k = qobject_cast<QAbstractButton*>(inAngaben(r, QStringLiteral("kopf_") + id)))
                              k->click();
                          QCoreApplication::processEvents();
                      }
                  },
              .bereit =
                  [](Rundgang& r) {
                      QWidget* angaben = r.finden(QStringLiteral("alleAngaben"));
                      if (!angaben) return false;
                      // Any visible empty line will do, because .hin does not pass on which
                      // section it opened. The scroll goes to the parent, so that what surrounds
                      // the line comes into view with it.
                      for (QWidget* w : angaben->findChildren<QWidget*>())
                          if (w->objectName().startsWith(QStringLiteral("leer_")) && w->isVisible())
                              return hinrollenZu(r, w->parentWidget());
                      return false;
                  }});
    return s;
}
