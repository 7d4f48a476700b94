#include "fenster/Hauptfenster.h"

#include "aufbau/Bereich.h"
#include "fenster/FensterFabrik.h"
#include "fenster/MenueBefehle.h"
#include "fenster/ObjektFenster.h"
#include "fenster/Wurzel.h"
#include "kern/Uhr.h"
#include "model/Kalenderrechnung.h"
#include "fenster/WurzelModell.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMenuBar>

Hauptfenster::Hauptfenster(FensterFabrik& fabrik, QWidget* eltern) : QMainWindow(eltern), m_fabrik(fabrik) {
    setObjectName(QStringLiteral("haupt"));
    setWindowTitle(QStringLiteral("Rivur Zovadadove"));
    resize(1280, 820);
    m_wurzel = new Wurzel(m_fabrik, this);
    setCentralWidget(m_wurzel);
    // A listing window shows the listing's detail page; a delete from it closes the window.
    m_objektFenster = new ObjektFensterGruppe(
        m_fabrik.sitzung(), m_fabrik.navigation(),
        [f = &m_fabrik](QUuid id, std::function<void()> entfernt, QWidget* eltern) {
            return f->objektSeite(id, std::move(entfernt), eltern);
        },
        [this] { vorholen(); }, this);
    connect(&m_wurzel->modell(), &WurzelModell::objektFensterGewuenscht, m_objektFenster,
            [this](const QUuid& id) { m_objektFenster->oeffnen({id}); });
    m_befehle = new MenueBefehle(m_fabrik.navigation(), *m_objektFenster, m_fabrik.tabellen(), this);
    menuesBauen();
    // At least 960 by 640 with the menu bar, which a Linux window holds inside itself: the screen
    // tour's narrow pictures are taken at exactly that size.
    setMinimumSize(inhaltMindest);
    // Each time the application comes to the front again (not at launch).
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState stand) {
        if (stand != Qt::ApplicationActive) return;
        if (!m_warAktiv) {
            m_warAktiv = true;
            return;
        }
        m_wurzel->modell().aktivieren();
    });
}

void Hauptfenster::vorholen() {
    show();
    raise();
    activateWindow();
}

void Hauptfenster::closeEvent(QCloseEvent* ereignis) {
    QMainWindow::closeEvent(ereignis);
    // With the main window the application ends: no listing window keeps it running.
    if (ereignis->isAccepted()) m_objektFenster->alleSchliessen();
}

void Hauptfenster::menuesBauen() {
    Navigation& navigation = m_fabrik.navigation();
    auto* datei = menuBar()->addMenu(QStringLiteral("Datei"));
    datei->setObjectName(QStringLiteral("menueDatei"));
    auto* neu = datei->addAction(QStringLiteral("Neues Objekt …"));
    neu->setObjectName(QStringLiteral("befehlNeuesObjekt"));
    neu->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    connect(neu, &QAction::triggered, this,
            [&navigation] { navigation.oeffnen(Navigation::Blatt{Navigation::Blatt::NeuesObjekt{}}); });
    auto* termin = datei->addAction(QStringLiteral("Neuer Termin …"));
    termin->setObjectName(QStringLiteral("befehlNeuerTermin"));
    connect(termin, &QAction::triggered, this, [&navigation, &uhr = m_fabrik.uhr()] {
        const TerminZweck zweck{TerminZweck::Neu{naechsteVolleStunde(uhr.jetzt())}};
        navigation.oeffnen(Navigation::Blatt{Navigation::Blatt::NeuerTermin{zweck}});
    });
    // The key belongs to the area that shows ("Neuer Kontakt" in the contacts): the entry names
    // it while the calendar shows, and takes it only while the menu is open.
    termin->setShortcutContext(Qt::WidgetShortcut);
    const auto terminTaste = [termin, &navigation] {
        termin->setShortcut(navigation.bereich() == Navigation::Bereich::termine
                                ? QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N)
                                : QKeySequence());
    };
    connect(&navigation, &Navigation::bereichGeaendert, termin, terminTaste);
    terminTaste();
    auto* ansicht = menuBar()->addMenu(QStringLiteral("Darstellung"));
    ansicht->setObjectName(QStringLiteral("menueDarstellung"));
    m_befehle->einfuegen(*datei, *ansicht);
    datei->addSeparator();
    auto* beenden = datei->addAction(QStringLiteral("Beenden"));
    beenden->setObjectName(QStringLiteral("befehlBeenden"));
    beenden->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    beenden->setMenuRole(QAction::QuitRole);
    connect(beenden, &QAction::triggered, this, &QWidget::close);

    auto* gehe = menuBar()->addMenu(QStringLiteral("Gehe zu"));
    gehe->setObjectName(QStringLiteral("menueGeheZu"));
    for (const Bereich& b : bereiche()) {
        if (b.kurzbefehl.isEmpty()) continue;
        if (b.art == Navigation::Bereich::suche) gehe->addSeparator();
        auto* aktion = gehe->addAction(b.titel);
        aktion->setObjectName(QStringLiteral("geheZu-") + Navigation::rohText(b.art));
        aktion->setShortcut(b.kurzbefehl);
        const auto bereich = b.art;
        connect(aktion, &QAction::triggered, this, [&navigation, bereich] { navigation.setzeBereich(bereich); });
    }
}
