// Every area of the sidebar, as it shows once loaded.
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

// Builds one step per entry of AppZugang::bereiche(), in that order. Going there first clears the
// chosen object, then switches the area, so no object left open by an earlier step shows through.
// The lambdas outlive the loop, so each keeps its own copy of roh.
QList<Schritt> seitenleisteSchritte() {
    using namespace schritte;
    QList<Schritt> s;
    // Every area of the sidebar, as it shows once loaded.
    for (const QString& roh : AppZugang::bereiche()) {
        s.append({.name = QStringLiteral("bereich-") + roh,
                  .zustand = QStringLiteral("geladen"),
                  .hin =
                      [roh](Rundgang& r) {
                          r.objekt(std::nullopt);
                          r.bereich(roh);
                      },
                  .bereit =
                      [roh](Rundgang& r) {
                          if (!r.sichtbar(QStringLiteral("bereich-") + roh)) return false;
                          // The object list must also have a row; an empty one counts as not
                          // ready.
                          return roh != objekteBereich || r.zeilen(QStringLiteral("zeilen")) > 0;
                      }});
    }
    return s;
}
