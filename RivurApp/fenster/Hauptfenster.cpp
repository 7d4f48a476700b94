#include "fenster/Hauptfenster.h"

#include "bereiche/Bereich.h"
#include "bereiche/objekte/ObjektDetail.h"
#include "fenster/MenueBefehle.h"
#include "fenster/ObjektFenster.h"
#include "fenster/Wurzel.h"
#include "model/Kalenderrechnung.h"
#include "zustand/AppZustand.h"

#include <QAction>
#include <QGuiApplication>
#include <QMenuBar>

Hauptfenster::Hauptfenster(AppZustand& zustand, QWidget* eltern) : QMainWindow(eltern), m_zustand(zustand) {
    setObjectName(QStringLiteral("haupt"));
    setWindowTitle(QStringLiteral("Rivur Zovadadove"));
    resize(1280, 820);
    setMinimumSize(960, 640);
    m_wurzel = new Wurzel(m_zustand, this);
    setCentralWidget(m_wurzel);
    // A listing window shows the listing's detail page; a delete from it closes the window.
    auto seite = [this](QUuid id, std::function<void()> entfernt, QWidget* eltern) -> QWidget* {
        auto* detail = new ObjektDetail(m_zustand, id, m_zustand.uhr(), eltern);
        connect(detail, &ObjektDetail::entfernt, detail, [entfernt = std::move(entfernt)] { entfernt(); });
        return detail;
    };
    m_objektFenster = new ObjektFensterGruppe(
        m_zustand, seite, [this] { vorholen(); }, this);
    connect(&m_zustand, &AppZustand::objektFensterGewuenscht, m_objektFenster,
            [this](const QUuid& id) { m_objektFenster->oeffnen({id}); });
    m_befehle = new MenueBefehle(m_zustand, *m_objektFenster, m_zustand.tabellen(), this);
    menuesBauen();
    // Each time the application comes to the front again (not at launch).
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState stand) {
        if (stand != Qt::ApplicationActive) return;
        if (!m_warAktiv) {
            m_warAktiv = true;
            return;
        }
        m_zustand.aktivieren();
    });
}

void Hauptfenster::vorholen() {
    show();
    raise();
    activateWindow();
}

void Hauptfenster::menuesBauen() {
    auto* ablage = menuBar()->addMenu(QStringLiteral("Ablage"));
    ablage->setObjectName(QStringLiteral("menueAblage"));
    auto* neu = ablage->addAction(QStringLiteral("Neues Objekt …"));
    neu->setObjectName(QStringLiteral("befehlNeuesObjekt"));
    neu->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    connect(neu, &QAction::triggered, this,
            [this] { m_zustand.navigation().oeffnen(AppZustand::Blatt{AppZustand::Blatt::NeuesObjekt{}}); });
    auto* termin = ablage->addAction(QStringLiteral("Neuer Termin …"));
    termin->setObjectName(QStringLiteral("befehlNeuerTermin"));
    termin->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N));
    connect(termin, &QAction::triggered, this, [this] {
        const TerminZweck zweck{TerminZweck::Neu{naechsteVolleStunde(m_zustand.uhr().jetzt())}};
        m_zustand.navigation().oeffnen(AppZustand::Blatt{AppZustand::Blatt::NeuerTermin{zweck}});
    });
    auto* ansicht = menuBar()->addMenu(QStringLiteral("Darstellung"));
    ansicht->setObjectName(QStringLiteral("menueDarstellung"));
    m_befehle->einfuegen(*ablage, *ansicht);

    auto* gehe = menuBar()->addMenu(QStringLiteral("Gehe zu"));
    gehe->setObjectName(QStringLiteral("menueGeheZu"));
    for (const Bereich& b : bereiche()) {
        if (b.kurzbefehl.isEmpty()) continue;
        if (b.art == AppZustand::Bereich::suche) gehe->addSeparator();
        auto* aktion = gehe->addAction(b.titel);
        aktion->setObjectName(QStringLiteral("geheZu-") + Navigation::rohText(b.art));
        aktion->setShortcut(b.kurzbefehl);
        const auto bereich = b.art;
        connect(aktion, &QAction::triggered, this, [this, bereich] { m_zustand.navigation().setzeBereich(bereich); });
    }
}
