/*
 * Puts one command into the file menu and two checkable ones into the view menu and ties them to
 * shared state. The open command follows the navigation: a change of section or of the listings
 * path recomputes whether it is enabled, and triggering it hands the last id of the path to the
 * window group. The two toggles and TabellenSchalter follow each other in both directions.
 */
#include "fenster/MenueBefehle.h"

#include "fenster/ObjektFenster.h"
#include "zustand/Navigation.h"
#include "zustand/TabellenSchalter.h"

#include <QAction>
#include <QMenu>

#include <functional>

MenueBefehle::MenueBefehle(Navigation& navigation, ObjektFensterGruppe& fenster, TabellenSchalter& tabellen,
                           QObject* eltern)
    : QObject(eltern), m_navigation(navigation), m_fenster(fenster), m_tabellen(tabellen) {}

void MenueBefehle::einfuegen(QMenu& datei, QMenu& ansicht) {
    m_oeffnen = datei.addAction(QStringLiteral("Objekt in eigenem Fenster öffnen"));
    m_oeffnen->setObjectName(QStringLiteral("befehlObjektFenster"));
    m_oeffnen->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    connect(m_oeffnen, &QAction::triggered, this, &MenueBefehle::objektFensterOeffnen);
    connect(&m_navigation, &Navigation::bereichGeaendert, this, &MenueBefehle::freigeben);
    connect(&m_navigation, &Navigation::objektPfadGeaendert, this, &MenueBefehle::freigeben);
    // Sets the state for the present place; the two signals only bring later changes.
    freigeben();

    struct Schalter {
        const char16_t* titel;
        const char* name;
        std::function<bool()> lesen;
        std::function<void(bool)> setzen;
        void (TabellenSchalter::*geaendert)();
    };
    TabellenSchalter& t = m_tabellen;
    const Schalter schalter[] = {
        {u"Objekte als Tabelle", "befehlObjekteTabelle", [&t] { return t.objekte(); },
         [&t](bool an) { t.setzeObjekte(an); }, &TabellenSchalter::objekteGeaendert},
        {u"Kontakte als Tabelle", "befehlKontakteTabelle", [&t] { return t.kontakte(); },
         [&t](bool an) { t.setzeKontakte(an); }, &TabellenSchalter::kontakteGeaendert},
    };
    for (const Schalter& s : schalter) {
        auto* aktion = ansicht.addAction(QString::fromUtf16(s.titel));
        aktion->setObjectName(QString::fromLatin1(s.name));
        aktion->setCheckable(true);
        // Set before `toggled` is connected, so taking over the current value does not write it
        // back.
        aktion->setChecked(s.lesen());
        connect(aktion, &QAction::toggled, this, s.setzen);
        // The way back from the switch to the menu. setChecked emits `toggled` only when the state
        // differs, so a click that comes round through the setter ends here. `lesen` is copied
        // because the array is gone once this function returns.
        connect(&m_tabellen, s.geaendert, aktion, [aktion, lesen = s.lesen] { aktion->setChecked(lesen()); });
    }
    ansicht.addSeparator();
}

void MenueBefehle::freigeben() {
    if (m_oeffnen)
        m_oeffnen->setEnabled(m_navigation.bereich() == Navigation::Bereich::objekte &&
                              !m_navigation.objektPfad().isEmpty());
}

// For a path of A, B this opens B. The section is not checked here, only by `freigeben`.
void MenueBefehle::objektFensterOeffnen() {
    const QList<QUuid>& pfad = m_navigation.objektPfad();
    if (pfad.isEmpty()) return;
    m_fenster.oeffnen(ObjektFenster::Ziel{pfad.last()});
}
