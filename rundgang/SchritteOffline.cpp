// The window without a connection.
#include "Rundgang.h"

#include "SchritteHilfen.h"

#include "RundgangUhr.h"
#include "design/Zustandsknopf.h"
#include "fenster/OfflineHinweis.h"
#include <QScrollArea>
#include <QScrollBar>
#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>
#include <memory>

QList<Schritt> offlineSchritte() {
    using namespace schritte;
    QList<Schritt> s;
    // No connection.
    // The banner's entrance runs on the tour's clock, which stands still: the area is built
    // anew while offline, so the banner is in from the start.
    s.append({.name = QStringLiteral("offline"),
              .zustand = QStringLiteral("Hinweis"),
              .hin =
                  [](Rundgang& r) {
                      r.app().offline(true);
                      r.bereich(QStringLiteral("uebersicht"));
                      objekteZeigen(r);
                  },
              .bereit =
                  [](Rundgang& r) {
                      auto* leiste = r.finden<OfflineHinweis>(QStringLiteral("offlineHinweisLeiste"));
                      return leiste && leiste->isVisible() && leiste->einblendung() >= 1.0;
                  },
              // Back online the area is built anew as well: the banner's exit would wait for the
              // standing clock.
              .weg =
                  [](Rundgang& r) {
                      r.app().offline(false);
                      r.bereich(QStringLiteral("uebersicht"));
                      objekteZeigen(r);
                  }});
    return s;
}
