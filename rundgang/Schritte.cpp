// The steps of the screen tour, in order. A new screen adds its states in a file of its own
// (Schritte<Screen>.cpp), one entry each: a name, the state, the start it needs, how to get there
// (by object names, or through AppZugang for what no widget offers) and when it is on screen.
#include "Rundgang.h"

#include "RundgangUhr.h"
#include "SchritteHilfen.h"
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

// These functions are declared here rather than in a header, so a new one needs two entries: its
// declaration here and its append in rundgangSchritte(). A forgotten append gives no error, its
// steps are just not in the list. The order here has no effect; only the order of the appends
// counts.
QList<Schritt> anmeldungSchritte();
QList<Schritt> rechtlichesSchritte();
QList<Schritt> seitenleisteSchritte();
QList<Schritt> objektlisteSchritte();
QList<Schritt> objektseiteSchritte();
QList<Schritt> papierkorbSchritte();
QList<Schritt> sucheSchritte();
QList<Schritt> werkzeugleisteSchritte();
QList<Schritt> offlineSchritte();
QList<Schritt> kontakteSchritte();
QList<Schritt> objekteSchritte();
QList<Schritt> kontaktSeiteSchritte();
QList<Schritt> kontoSchritte();
QList<Schritt> schritteTermine();
QList<Schritt> schritteKalender();
QList<Schritt> linkSchritte();
QList<Schritt> schritteGuide();
QList<Schritt> profilSchritte();
QList<Schritt> teamSchritte();
QList<Schritt> portaleSchritte();
QList<Schritt> exposeSchritte();
QList<Schritt> wasserzeichenSchritte();
QList<Schritt> objektLinkSchritte();
QList<Schritt> anfragenSchritte();
QList<Schritt> fotosSchritte();
QList<Schritt> ordnenSchritte();
QList<Schritt> grundrisseSchritte();
QList<Schritt> projekteSchritte();
QList<Schritt> neuSchritte();
QList<Schritt> bildKiSchritte();
QList<Schritt> objektPortaleSchritte();
QList<Schritt> studioSchritte();
QList<Schritt> schreibhilfeSchritte();
QList<Schritt> bewertungSchritte();
QList<Schritt> chatSchritte();
QList<Schritt> uebersichtSchritte();
QList<Schritt> unterlagenSchritte();
QList<Schritt> pdfSeitenSchritte();
QList<Schritt> stilSchritte();

// Works through the widgets, waiting before each press. It reports nothing back: on an early
// return the listing is still there and the sheet may still be open, so a caller that needs the
// deletion has to check for it.
void letztesObjektLoeschen(Rundgang& r) {
    using namespace schritte;
    objektOeffnen(r, -1);
    r.bisDahin([&r] { return detailGeladen(r); });
    r.klicken(QStringLiteral("loeschen"));
    // Names are looked up across the open windows, so going on without the sheet could press a
    // "los" that belongs to something else.
    if (!r.bisDahin([&r] { return r.sichtbar(QStringLiteral("loeschenBlatt")); })) return;
    // The choice for listings on portals appears once their check has answered.
    auto los = [&r] {
        // Looked up afresh at each check, so a button that does not exist yet counts as not ready
        // instead of leaving a null pointer behind.
        auto* k = r.finden<QAbstractButton>(QStringLiteral("los"));
        return k && k->isEnabled();
    };
    // Either outcome ends this wait: the button is enabled, or the choice has appeared. Waiting
    // for the button alone would use up the whole time limit wherever it stays disabled until a
    // choice is made.
    r.bisDahin([&r, los] { return los() || r.sichtbar(QStringLiteral("wahlNurRivur")); });
    if (r.sichtbar(QStringLiteral("wahlNurRivur"))) r.klicken(QStringLiteral("wahlNurRivur"));
    // Holds at once where no choice was asked; after a choice it gives the button time to become
    // enabled.
    if (!r.bisDahin(los)) return;
    r.klicken(QStringLiteral("los"));
    // Keeps the next action from starting while the sheet still covers the page.
    r.bisDahin([&r] { return !r.sichtbar(QStringLiteral("loeschenBlatt")); });
}

// The order of the appends is the order of the tour. A step with a plain start takes over the
// running application, so moving a line changes the section and listing it finds: a plain first
// step of linkSchritte() after a plain last step of rahmenSchritte() begins where that one
// stopped.
QList<Schritt> rundgangSchritte() {
    QList<Schritt> s;
    s.append(anmeldungSchritte());
    s.append(rechtlichesSchritte());
    s.append(seitenleisteSchritte());
    s.append(objektlisteSchritte());
    s.append(objektseiteSchritte());
    s.append(papierkorbSchritte());
    s.append(sucheSchritte());
    s.append(werkzeugleisteSchritte());
    s.append(offlineSchritte());
    s.append(objekteSchritte());
    s.append(rahmenSchritte());
    s.append(linkSchritte());
    s.append(schritteGuide());
    s.append(kontakteSchritte());
    s.append(kontaktSeiteSchritte());
    s.append(kontoSchritte());
    s.append(profilSchritte());
    s.append(teamSchritte());
    s.append(schritteTermine());
    s.append(schritteKalender());
    s.append(portaleSchritte());
    s.append(exposeSchritte());
    s.append(wasserzeichenSchritte());
    s.append(objektLinkSchritte());
    s.append(anfragenSchritte());
    s.append(fotosSchritte());
    s.append(ordnenSchritte());
    s.append(grundrisseSchritte());
    s.append(projekteSchritte());
    s.append(neuSchritte());
    s.append(bildKiSchritte());
    s.append(objektPortaleSchritte());
    s.append(studioSchritte());
    s.append(schreibhilfeSchritte());
    s.append(bewertungSchritte());
    s.append(chatSchritte());
    s.append(uebersichtSchritte());
    s.append(unterlagenSchritte());
    s.append(pdfSeitenSchritte());
    s.append(stilSchritte());
    s.append(kitSchritte());
    return s;
}
