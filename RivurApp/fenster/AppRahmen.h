#pragma once

#include <optional>

#include "kern/Aufgaben.h"

#include <QWidget>

class AppZustand;
class QListWidget;
class QStackedWidget;
class QVBoxLayout;

// What the main window shows while a user is signed in: the sidebar with the six sections, the
// detail column with the chosen area and the guide as an inspector column at the right edge.
// Its start work (a waiting jump, the first load of the listings) runs while it is on screen.
class AppRahmen : public QWidget {
    Q_OBJECT
public:
    explicit AppRahmen(AppZustand& zustand, QWidget* eltern = nullptr);

protected:
    void showEvent(QShowEvent* ereignis) override;

private:
    void bereichZeigen();
    void zielPruefen();
    QWidget* bereichBauen();

    AppZustand& m_zustand;
    QListWidget* m_seitenleiste;
    QWidget* m_detail;
    QVBoxLayout* m_detailLayout;
    QWidget* m_bereich = nullptr;
    QWidget* m_guide;
    QWidget* m_konto;
    QWidget* m_neuesObjekt;
    bool m_gestartet = false;
    AufgabenBereich m_aufgaben{this};
    // The desktop search upkeep; a newer list change cancels the waiting run.
    std::optional<AbbruchQuelle> m_spotlightLauf;
};
