#include "fenster/Hauptfenster.h"

#include "backend/offline/OfflineStatus.h"
#include "bereiche/objekte/ObjektDetail.h"
#include "fenster/MacBefehle.h"
#include "fenster/ObjektFenster.h"
#include "fenster/Wurzel.h"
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
        auto* detail = new ObjektDetail(m_zustand, id, Uhr::system(), eltern);
        connect(detail, &ObjektDetail::entfernt, detail, [entfernt = std::move(entfernt)] { entfernt(); });
        return detail;
    };
    m_objektFenster = new ObjektFensterGruppe(
        m_zustand, seite, [this] { vorholen(); }, this);
    connect(&m_zustand, &AppZustand::objektFensterGewuenscht, m_objektFenster,
            [this](const QUuid& id) { m_objektFenster->oeffnen({id}); });
    m_befehle = new MacBefehle(m_zustand, *m_objektFenster, m_zustand.tabellen(), this);
    menuesBauen();
    // Each time the application comes to the front again (not at launch).
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState stand) {
        if (stand != Qt::ApplicationActive) return;
        if (!m_warAktiv) {
            m_warAktiv = true;
            return;
        }
        m_zustand.aktivieren(OfflineStatus::geteilt());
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
    connect(neu, &QAction::triggered, this, [this] { m_zustand.setzeNeuesObjekt(AppZustand::NeuWeg::auswahl); });
    auto* ansicht = menuBar()->addMenu(QStringLiteral("Darstellung"));
    ansicht->setObjectName(QStringLiteral("menueDarstellung"));
    m_befehle->einfuegen(*ablage, *ansicht);

    auto* gehe = menuBar()->addMenu(QStringLiteral("Gehe zu"));
    gehe->setObjectName(QStringLiteral("menueGeheZu"));
    struct Eintrag {
        const char16_t* titel;
        int taste;
        AppZustand::Bereich bereich;
    };
    const Eintrag eintraege[] = {
        {u"Übersicht", Qt::Key_1, AppZustand::Bereich::uebersicht},
        {u"Objekte", Qt::Key_2, AppZustand::Bereich::objekte},
        {u"Kontakte", Qt::Key_3, AppZustand::Bereich::kontakte},
        {u"Termine", Qt::Key_4, AppZustand::Bereich::termine},
        {u"Suchen", Qt::Key_K, AppZustand::Bereich::suche},
    };
    for (const Eintrag& e : eintraege) {
        if (e.bereich == AppZustand::Bereich::suche) gehe->addSeparator();
        auto* aktion = gehe->addAction(QString::fromUtf16(e.titel));
        aktion->setObjectName(QStringLiteral("geheZu-") + AppZustand::rohText(e.bereich));
        aktion->setShortcut(QKeySequence(Qt::CTRL | e.taste));
        const auto bereich = e.bereich;
        connect(aktion, &QAction::triggered, this, [this, bereich] { m_zustand.setzeBereich(bereich); });
    }
}
