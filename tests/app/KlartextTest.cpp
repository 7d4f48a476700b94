// The application on demo records that carry markup from outside (titles, names, messages, file
// names and addresses holding `<img src="file:///…">`, plain and written with entities): every
// screen is visited, and every widget's text, tooltip and accessible texts are read. Nothing is
// taken as markup, no tooltip is shown as rich text, and the picture they name is never read.

#include "support/Kanarie.h"
#include "support/Test.h"
#include "support/Warten.h"

#include "demo/DemoBestand.h"
#include "demo/DemoMitteilungen.h"
#include "demo/DemoTeam.h"
#include "fenster/Hauptfenster.h"
#include "kern/Einstellungen.h"
#include "kern/Uhr.h"
#include "start/AppStart.h"
#include "zustand/AppZustand.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QSet>
#include <QToolTip>

#include <algorithm>

namespace {

// Plants one payload in the demo records and in the shared demo office, starts the real
// application on them and walks it through a fixed list of steps. After each step the open windows
// are painted, then pruefen scans their visible widgets and adds what it meets to one Befund. A
// set of tooltip texts lives as long as that Befund, so a tooltip met again on a later screen is
// not shown twice. Faults are collected rather than asserted on the spot, so one run reports them
// together. The canary is asked last, after painting and tooltips have had their chance to open
// the picture.
struct Befund {
    int texte = 0;       // labels holding a payload
    int tipps = 0;       // tooltips holding one, each shown
    int zugaenge = 0;    // accessible texts holding one
    QStringList fehler;  // what was taken as markup, and where
};

// The tip label shown now, if any.
QLabel* tipp() {
    // Qt has no public accessor for the tooltip label. It is a top-level widget of a private class
    // derived from QLabel, hence the search by class name.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->inherits("QTipLabel") && w->isVisible()) return qobject_cast<QLabel*>(w);
    return nullptr;
}

// Path of object names from the outermost parent inwards, with nameless widgets left out: "titel"
// in a nameless box in "karte" gives "karte/titel (QLabel)".
QString ort(const QWidget* w) {
    QStringList namen;
    for (const QWidget* p = w; p; p = p->parentWidget())
        if (!p->objectName().isEmpty()) namen.prepend(p->objectName());
    return namen.join(u'/') + QStringLiteral(" (") + QString::fromLatin1(w->metaObject()->className()) + u')';
}

// Every widget of every window shown now.
void pruefen(Befund& b, const QString& marke, QSet<QString>& gezeigt) {
    for (QWidget* fenster : QApplication::topLevelWidgets()) {
        // The tooltip label is itself a QLabel holding the payload, so it would otherwise be
        // counted as screen text.
        if (!fenster->isVisible() || fenster->inherits("QTipLabel")) continue;
        // findChildren returns descendants only, so the window is added by hand. A dialog parented
        // to another window is met twice, as its descendant and as a top level of its own.
        QList<QWidget*> alle = fenster->findChildren<QWidget*>();
        alle.prepend(fenster);
        for (QWidget* w : alle) {
            if (!w->isVisible()) continue;
            if (auto* l = qobject_cast<QLabel*>(w); l && l->text().contains(marke)) {
                ++b.texte;
                // Plain text passes, and rich text passes while the payload is escaped in it
                // ("&lt;img"). Automatic format fails even if the text would be drawn plainly,
                // because Qt then decides by the content, which comes from outside.
                if (l->textFormat() == Qt::RichText ? l->text().contains(QStringLiteral("<img"))
                                                    : l->textFormat() != Qt::PlainText)
                    b.fehler << QStringLiteral("Text als Markup: ") + ort(w);
            }
            for (const QString& z : {w->accessibleName(), w->accessibleDescription()}) {
                if (!z.contains(marke)) continue;
                // Escaping turns "<" into "&lt;" and the "&#47;" of the entity form into
                // "&amp;#47;", so either one shows that text prepared for a rich label ended up
                // here.
                ++b.zugaenge;
                // Outside text reaches assistive technology as it stands, not escaped for markup.
                if (z.contains(QStringLiteral("&lt;")) || z.contains(QStringLiteral("&amp;#47;")))
                    b.fehler << QStringLiteral("Zugang als Markup: ") + ort(w);
            }
            // Qt's standard widget interface falls back to the tooltip when no accessible
            // description is set, so this catches texts the two getters above don't return.
            if (QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w)) {
                const QString d = a->text(QAccessible::Description);
                if (d.contains(marke) && d.contains(QStringLiteral("&lt;")))
                    b.fehler << QStringLiteral("Beschreibung als Markup: ") + ort(w);
            }
            const QString t = w->toolTip();
            // The same text on a second widget is not shown again, so b.tipps counts distinct
            // tooltips.
            if (!t.contains(marke) || gezeigt.contains(t)) continue;
            gezeigt.insert(t);
            ++b.tipps;
            QToolTip::hideText();
            const QPoint mitte = w->rect().center();
            // Sent to the widget as hovering would, so event filters and overridden handlers take
            // part and the text shown can be compared with toolTip().
            QHelpEvent e(QEvent::ToolTip, mitte, w->mapToGlobal(mitte));
            QApplication::sendEvent(w, &e);
            QLabel* l = nullptr;
            bis([&] { return (l = tipp()) != nullptr; }, 5000);
            if (!l) {
                // A tooltip that doesn't appear in time counts as a fault; otherwise it would pass
                // unexamined.
                b.fehler << QStringLiteral("Tooltip nicht gezeigt: ") + ort(w);
                continue;
            }
            (void)l->grab();
            if (l->textFormat() != Qt::PlainText || l->text() != t)
                b.fehler << QStringLiteral("Tooltip als Markup: ") + ort(w);
            QToolTip::hideText();
        }
    }
}

// Searches all top levels, since sheets and popovers can be windows of their own. Hidden namesakes
// are passed over, and a visible widget of another type than T is not returned.
template <class T = QWidget>
T* finden(Hauptfenster&, const QString& name) {
    for (QWidget* fenster : QApplication::topLevelWidgets())
        for (T* w : fenster->findChildren<T*>(name))
            if (w->isVisible()) return w;
    return nullptr;
}

}  // namespace

TEST(Klartext, JederBildschirmMitFremdemMarkup) {
    Kanarie kanarie(testOrdner() + QStringLiteral("/kanarie-rundgang.png"));
    // Without a working watch, the final check that the picture stayed unopened would prove
    // nothing.
    ASSERT_TRUE(kanarie.beobachtet());
    // Holds no character that escaping changes, so it is found in the plain, the entity and the
    // escaped form alike.
    const QString marke = QStringLiteral("kanarie-rundgang");
    const QString html = kanarie.html(), entitaeten = kanarie.entitaeten();
    // Both forms name the canary; the entity form carries the name with "&#47;" instead of "/".
    ASSERT_TRUE(entitaeten.contains(marke));

    Einstellungen einstellungen(testOrdner() + QStringLiteral("/klartext.json"));
    einstellungen.setzen(QStringLiteral("RivurDemoAngemeldet"), true);
    DemoBestand bestand(Uhr::system(), std::chrono::milliseconds(0), QDateTime::currentDateTimeUtc(), {});
    QUuid objekt, kontakt, anfrage, termin;
    bestand.objekte.mit([&](QList<Objekt>& l) {
        // Even rows get the plain form, odd rows the entity form: 0 plain, 1 entities, 2 plain.
        // The payload stands in front because the tooltip check at the end looks for texts
        // starting with it.
        for (qsizetype i = 0; i < l.size(); ++i) l[i].titel = (i % 2 ? entitaeten : html) + l[i].titel;
        objekt = l.first().id();
    });
    bestand.kontakte.mit([&](QList<Kontakt>& l) {
        for (Kontakt& k : l) {
            k.name = html + k.name;
            k.notizen = entitaeten + QStringLiteral(" Notiz");
        }
        kontakt = l.first().id;
    });
    bestand.anfragen.mit([&](QList<Anfrage>& l) {
        for (Anfrage& a : l) {
            a.name = html + a.name.value_or(QStringLiteral("Interessent"));
            a.nachricht = entitaeten + a.nachricht.value_or(QString());
        }
        anfrage = l.first().id;
    });
    bestand.termine.mit([&](QList<Termin>& l) {
        for (Termin& t : l) t.titel = html + t.titel;
        // Without appointments the id stays null.
        if (!l.isEmpty()) termin = l.first().id;
    });
    bestand.mitteilungen.mit([&](std::optional<QList<Mitteilung>>& l) {
        QList<Mitteilung> m = DemoMitteilungen::beispiel(bestand.jetzt());
        for (Mitteilung& n : m) {
            n.titel = html + n.titel;
            n.text = entitaeten + n.text;
        }
        l = m;
    });

    // The office is the process's: its names carry the payload for this test only.
    const DemoTeam::Buero team = DemoTeam::buero().mit([](DemoTeam::Buero& b) { return b; });
    DemoTeam::buero().mit([&](DemoTeam::Buero& b) {
        for (TeamMitglied& m : b.mitglieder) m.name = html + m.name;
    });
    // Restores the office on an early return from an ASSERT too. Declared after the copy it refers
    // to and before the application, so it runs once the application is gone and while the copy
    // still exists.
    struct Zurueck {
        const DemoTeam::Buero& team;
        ~Zurueck() {
            DemoTeam::buero().mit([this](DemoTeam::Buero& b) { b = team; });
        }
    } zurueck{team};

    AppStart start(std::nullopt, einstellungen, &bestand);
    Hauptfenster& fenster = start.hauptfenster();
    fenster.resize(1280, 820);
    start.fensterZeigen();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenster));
    AppZustand& z = start.zustand();
    Navigation& nav = z.navigation();
    ASSERT_TRUE(bis([&] { return finden(fenster, QStringLiteral("appRahmen")) != nullptr; }));

    // Steps run in order and build on each other. An empty bereit means no wait for a widget, only
    // the event rounds in the loop.
    struct Schritt {
        const char* name;
        std::function<void()> hin;
        QString bereit;  // a widget that is shown once the screen is there
    };
    const std::vector<Schritt> schritte{
        {"Übersicht", [&] { nav.setzeBereich(Navigation::Bereich::uebersicht); }, QStringLiteral("fotoTitel")},
        {"Objekte", [&] { nav.setzeBereich(Navigation::Bereich::objekte); }, QStringLiteral("zeilen")},
        {"Objekt", [&] { nav.objektZeigen(objekt); }, QStringLiteral("linkTeilen")},
        {"Geteilte Links",
         [&] {
             // The button belongs to the listing page the previous step opened. If it is missing
             // nothing is clicked, and the wait for "linkAn" reports it.
             if (auto* k = finden<QAbstractButton>(fenster, QStringLiteral("linkTeilen"))) k->click();
         },
         QStringLiteral("linkAn")},
        {"Kontakte",
         [&] {
             if (auto* k = finden<QAbstractButton>(fenster, QStringLiteral("linksFertig"))) k->click();
             nav.kontaktOeffnen(kontakt);
         },
         QStringLiteral("bereich-kontakte")},
        {"Anfragen", [&] { nav.anfrageZeigen(anfrage, false); }, QStringLiteral("anfrageNachrichtText")},
        {"Termine", [&] { nav.setzeBereich(Navigation::Bereich::termine); }, QStringLiteral("bereich-termine")},
        {"Termin", [&] { nav.setzeTerminOffen(termin); }, QString()},
        {"Suchen", [&] { nav.setzeBereich(Navigation::Bereich::suche); }, QStringLiteral("bereich-suche")},
        {"Glocke",
         [&] {
             nav.setzeBereich(Navigation::Bereich::uebersicht);
             if (auto* g = finden<QAbstractButton>(fenster, QStringLiteral("glockeKnopf"))) g->click();
         },
         QStringLiteral("glockeZeilen")},
        {"Team",
         [&] {
             if (auto* p = finden(fenster, QStringLiteral("glockePopover"))) p->hide();
             nav.oeffnen(Navigation::Blatt{Navigation::Blatt::Konto{}});
             // The row has to be there before it can be clicked, so this step waits inside itself.
             bis([&] { return finden(fenster, QStringLiteral("kontoZeile-team")) != nullptr; });
             if (auto* k = finden<QAbstractButton>(fenster, QStringLiteral("kontoZeile-team"))) k->click();
         },
         QString()},
    };
    Befund b;
    QSet<QString> gezeigt;
    for (const Schritt& s : schritte) {
        SCOPED_TRACE(s.name);
        s.hin();
        if (!s.bereit.isEmpty()) {
            // Expected, not asserted: a screen that fails to appear is reported and the remaining
            // ones are still visited.
            EXPECT_TRUE(bis([&] { return finden(fenster, s.bereit) != nullptr; })) << s.name;
        }
        // Handling one event can post others, such as layout requests, so a single round may leave
        // the screen unsettled.
        for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
        // Grabbing forces a full paint, which makes a label that took the payload as markup try to
        // load its picture.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) (void)w->grab();
        pruefen(b, marke, gezeigt);
    }
    EXPECT_TRUE(b.fehler.isEmpty()) << b.fehler.join(u'\n').toStdString();
    // The sweep met the payloads where they are shown.
    EXPECT_GE(b.texte, 10);
    // Lower bounds keep a sweep that met nothing from passing. Texts and accessible texts count
    // again on each screen, tooltips once per text.
    EXPECT_GE(b.tipps, 2);
    // Among them a listing title cut on the overview's card and a member's menu.
    EXPECT_TRUE(std::any_of(gezeigt.cbegin(), gezeigt.cend(), [&](const QString& t) { return t.startsWith(html); }));
    EXPECT_TRUE(std::any_of(gezeigt.cbegin(), gezeigt.cend(),
                            [&](const QString& t) { return t.startsWith(QStringLiteral("Aktionen für ") + html); }));
    EXPECT_GE(b.zugaenge, 5);
    QToolTip::hideText();
    // Lets pending work run first, so a late attempt to open the picture still counts.
    QCoreApplication::processEvents();
    EXPECT_FALSE(kanarie.geoeffnet());
    nav.schliessen();
    fenster.close();
}
