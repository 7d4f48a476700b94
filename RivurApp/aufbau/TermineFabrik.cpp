/*
 * Describes the calendar section and builds its page together with the tools in the header row.
 * The buttons act on the page's model, and the title label follows the calendar's view and anchor,
 * so paging changes the period's name without the buttons touching the label. The builder captures
 * nothing and takes the state when it runs.
 */
#include "aufbau/Bereich.h"
#include "bereiche/termine/KalenderTipps.h"
#include "bereiche/termine/TermineBereich.h"
#include "bereiche/termine/TermineBereichModell.h"
#include "design/Werkzeugknopf.h"
#include "design/Kurzinfo.h"
#include "zustand/AppZustand.h"
#include "modell/ModellBesitz.h"

#include <QHBoxLayout>
#include <QLabel>

Bereich termineBereich() {
    Bereich b;
    b.art = Navigation::Bereich::termine;
    b.titel = QStringLiteral("Termine");
    b.symbol = QStringLiteral("calendar");
    b.kurzbefehl = QKeySequence(Qt::CTRL | Qt::Key_4);
    b.bauen = [](AppZustand& zustand, QHBoxLayout& kopf, QWidget* eltern) -> QWidget* {
        ModellBesitz besitz;
        auto* modell =
            &besitz.nehmen(new TermineBereichModell({zustand.termine(), zustand.navigation(), zustand.tipps(),
                                                     zustand.uhr(), [&zustand] { return zustand.nutzerID(); }},
                                                    false));
        auto& tipps = besitz.nehmen(new KalenderTippsModell(
            zustand.tipps(), zustand.navigation(), [&zustand] { return zustand.kalenderSpiegel().fuerMich(); }));
        TermineBereich* bereich = new MitModellen<TermineBereich>(std::move(besitz), *modell, tipps, nullptr, eltern);

        // The toolbar: "Heute", "Zurück", "Weiter", "Neuer Termin"; the title names the period.
        struct Knopf {
            QString name, symbol, titel, taste;
            std::function<void()> aktion;
        };
        // The order here is the order on screen. "Heute" has no symbol, so it is shown as text
        // only. The key is text for the tooltip; no shortcut is registered here.
        const Knopf knoepfe[] = {
            {QStringLiteral("heute"),
             {},
             QStringLiteral("Heute"),
             QStringLiteral("Strg+T"),
             [modell] { modell->heute(); }},
            {QStringLiteral("zurueck"), QStringLiteral("chevron.left"), QStringLiteral("Zurück"),
             QStringLiteral("Strg+←"), [modell] { modell->blaettern(-1); }},
            {QStringLiteral("weiter"), QStringLiteral("chevron.right"), QStringLiteral("Weiter"),
             QStringLiteral("Strg+→"), [modell] { modell->blaettern(1); }},
            {QStringLiteral("neuerTermin"), QStringLiteral("plus"), QStringLiteral("Neuer Termin"),
             QStringLiteral("Strg+Umschalt+N"), [modell] { modell->neuerTermin(); }},
        };
        // Place 0 belongs to the title, so the four buttons go to places 1 to 4. The stretch
        // inserted at 1 afterwards moves them to 2 to 5.
        int stelle = 1;
        for (const Knopf& k : knoepfe) {
            auto* knopf = new Werkzeugknopf(k.symbol, k.titel, bereich);
            knopf->setObjectName(k.name);
            knopf->setText(k.titel);
            knopf->setToolButtonStyle(k.symbol.isEmpty() ? Qt::ToolButtonTextOnly : Qt::ToolButtonTextBesideIcon);
            // A narrow column keeps the sidebar's width: the buttons with a symbol give up their titles.
            knopf->setzeSchmalMoeglich(true);
            // Gives, for example, "Heute (Strg+T)".
            Kurzinfo::setzen(*knopf, k.titel + QStringLiteral(" (") + k.taste + QLatin1Char(')'));
            // The page is the connection's context: the actions use the page's model, so they must
            // not fire after the page is gone.
            QObject::connect(knopf, &QToolButton::clicked, bereich, k.aktion);
            kopf.insertWidget(stelle++, knopf);
        }
        // A first item that is no label gives null here; the buttons then stand without a stretch
        // and no title is kept up to date.
        if (auto* titel = kopf.count() ? qobject_cast<QLabel*>(kopf.itemAt(0)->widget()) : nullptr) {
            // The room between the title and the buttons takes what is left, so the buttons stay
            // put while the period's name changes its length.
            kopf.insertStretch(1, 1);
            auto zeigen = [titel, modell] { titel->setText(modell->titel()); };
            QObject::connect(&zustand.termine(), &TermineModell::ansichtGeaendert, titel, zeigen);
            QObject::connect(&zustand.termine(), &TermineModell::ankerGeaendert, titel, zeigen);
            // The signals report changes only, so the first text is set by hand.
            zeigen();
        }
        return bereich;
    };
    return b;
}
