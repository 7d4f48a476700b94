#pragma once

#include <optional>

#include "kern/Aufgaben.h"

#include <QPointer>
#include <QWidget>

class AppZustand;
class QDialog;
class QListWidget;
class QStackedWidget;
class QVBoxLayout;

// What the main window shows while a user is signed in: the sidebar with the six sections, the
// detail column with the chosen area and the guide as an inspector column at the right edge.
// Its work runs while it is on screen: a waiting jump, the first loads of the listings, inquiries
// and notifications, the reload on each new notification and the desktop search upkeep.
class AppRahmen : public QWidget {
    Q_OBJECT
public:
    // The count a sidebar row shows as its badge (the unread inquiries on "Anfragen").
    static constexpr int zaehlerRolle = Qt::UserRole + 1;
    explicit AppRahmen(AppZustand& zustand, QWidget* eltern = nullptr);

protected:
    void showEvent(QShowEvent* ereignis) override;

private:
    void bereichZeigen();
    void zielPruefen();
    void blattZeigen();
    void zaehlerZeigen();
    void desktopSuchePflegen();
    void kalenderPflegen();
    QWidget* bereichBauen();

    AppZustand& m_zustand;
    QListWidget* m_seitenleiste;
    QWidget* m_detail;
    QVBoxLayout* m_detailLayout;
    QWidget* m_bereich = nullptr;
    QWidget* m_guide;
    QPointer<QDialog> m_kontoBlatt;
    QWidget* m_neuesObjekt;
    bool m_gestartet = false;
    AufgabenBereich m_aufgaben{this};
    // The desktop search upkeep; a newer list change cancels the waiting run.
    std::optional<AbbruchQuelle> m_desktopSucheLauf;
    // The same for the calendar mirror after the appointments change.
    std::optional<AbbruchQuelle> m_kalenderLauf;
};
