#pragma once

#include "kern/Aufgaben.h"
#include "zustand/Navigation.h"

#include <QList>
#include <QObject>
#include <QString>

#include <optional>

class AppZustand;

// The main window frame's state and work: the sidebar rows with their badges, the chosen
// section, the guide column and the sheet request; and, once the frame is on screen, a waiting
// jump, a waiting notification target, the first loads, the reload on each new notification and
// the desktop search and calendar upkeep after their lists change.
class AppRahmenModell : public QObject {
    Q_OBJECT
public:
    struct Zeile {
        Navigation::Bereich art;
        QString titel;
        QString symbol;
        // The badge; 0 shows none.
        int zaehler = 0;
    };

    explicit AppRahmenModell(AppZustand& zustand, QObject* eltern = nullptr);

    // The sidebar rows in the order of the area table.
    QList<Zeile> zeilen() const;
    Navigation::Bereich bereich() const;
    // The row of the chosen section.
    int gewaehlteZeile() const;
    // Choosing a row sets its section; a row outside the table (an empty selection) changes nothing.
    void zeileWaehlen(int zeile);

    bool guideOffen() const;
    void setzeGuideOffen(bool offen);
    const std::optional<Navigation::Blatt>& blatt() const;
    void blattSchliessen();

    // The frame came on screen: runs its work, the first time only.
    void starten();

signals:
    void bereichGeaendert();
    // The area must be built anew (its layout switch changed).
    void bereichNeu();
    void zaehlerGeaendert();
    void guideOffenGeaendert();
    void blattGeaendert();

private:
    void zielPruefen();
    void desktopSuchePflegen();
    void kalenderPflegen();

    AppZustand& m_zustand;
    bool m_gestartet = false;
    AufgabenBereich m_aufgaben{this};
    // A newer list change cancels the upkeep run still waiting for its quiet seconds.
    std::optional<AbbruchQuelle> m_desktopSucheLauf;
    std::optional<AbbruchQuelle> m_kalenderLauf;
};
