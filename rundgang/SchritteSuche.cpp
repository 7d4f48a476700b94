// The search with and without hits.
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

// Builds two steps for the search field, one that types a word with hits and one that types a word
// without. The `hin` of each opens the search area and types, and its `bereit` then counts the
// rows of `treffer` to tell whether the wanted state is on screen.
QList<Schritt> sucheSchritte() {
    using namespace schritte;
    QList<Schritt> s;
    // Search.
    s.append({.name = QStringLiteral("suche-treffer"),
              .zustand = QStringLiteral("Treffer"),
              .hin =
                  [](Rundgang& r) {
                      const QList<QUuid> ids = r.app().objekte();
                      const QString titel = ids.isEmpty() ? QString() : r.app().objektTitel(ids.first());
                      r.bereich(QStringLiteral("suche"));
                      // Types the title's first word, the part before its first space: "Altbau am
                      // Park" gives "Altbau". With no objects the title is a null string and an
                      // empty text is typed.
                      r.tippen(QStringLiteral("suchFeld"), titel.section(QLatin1Char(' '), 0, 0));
                  },
              .bereit = [](Rundgang& r) { return r.zeilen(QStringLiteral("treffer")) > 0; }});
    s.append({.name = QStringLiteral("suche-ohne-treffer"),
              .zustand = QStringLiteral("keine Treffer"),
              .hin =
                  [](Rundgang& r) {
                      r.bereich(QStringLiteral("suche"));
                      r.tippen(QStringLiteral("suchFeld"), QStringLiteral("Xylophonwerkstatt"));
                  },
              .bereit = [](Rundgang& r) { return r.zeilen(QStringLiteral("treffer")) == 0; }});
    return s;
}
