// The toolbar's popover, sheet and inspector.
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

// Each step is plain data: hin clicks its way to the state, bereit names the widget that must have
// appeared, and weg presses the button that takes it away again. The glocke step sets no weg;
// konto and guide do.
QList<Schritt> werkzeugleisteSchritte() {
    using namespace schritte;
    QList<Schritt> s;
    // The toolbar's popover, sheet and inspector.
    s.append({.name = QStringLiteral("glocke"),
              .zustand = QStringLiteral("offen"),
              .hin =
                  [](Rundgang& r) {
                      // The area is chosen before the click, so the step does not depend on where
                      // the previous one left the window.
                      r.bereich(QStringLiteral("uebersicht"));
                      r.klicken(QStringLiteral("glockeKnopf"));
                  },
              .bereit = da(QStringLiteral("glockePopover")),
              .jeGroesse = true});
    s.append({.name = QStringLiteral("konto"),
              .zustand = QStringLiteral("offen"),
              .hin =
                  [](Rundgang& r) {
                      r.bereich(QStringLiteral("uebersicht"));
                      r.klicken(QStringLiteral("kontoKnopf"));
                  },
              .bereit = da(QStringLiteral("kontoBlatt")),
              .weg = druecken(QStringLiteral("kontoFertig"))});
    // The same button opens and closes the guide. This relies on it acting as a toggle: if the
    // guide were already open when the step begins, hin would close it and bereit would not be
    // met.
    s.append({.name = QStringLiteral("guide"),
              .zustand = QStringLiteral("Begrüßung"),
              .hin =
                  [](Rundgang& r) {
                      objekteZeigen(r);
                      r.klicken(QStringLiteral("guideKnopf"));
                  },
              .bereit = da(QStringLiteral("guide")),
              .weg = druecken(QStringLiteral("guideKnopf"))});
    return s;
}
