#pragma once

#include <QMainWindow>

class AppZustand;
class MenueBefehle;
class ObjektFensterGruppe;
class Wurzel;

// The main window "Rivur Zovadadove": the root view and the menu commands ("Neues Objekt …",
// "Gehe zu"), which work in every session state and only change the state. Coming to the front
// again reactivates the state.
class Hauptfenster : public QMainWindow {
    Q_OBJECT
public:
    explicit Hauptfenster(AppZustand& zustand, QWidget* eltern = nullptr);

    Wurzel& wurzel() const { return *m_wurzel; }
    // The listing windows; they close with the main window's owner.
    ObjektFensterGruppe& objektFenster() const { return *m_objektFenster; }
    MenueBefehle& befehle() const { return *m_befehle; }
    // Shows the main window and brings it forward.
    void vorholen();

private:
    void menuesBauen();

    AppZustand& m_zustand;
    Wurzel* m_wurzel;
    ObjektFensterGruppe* m_objektFenster;
    MenueBefehle* m_befehle;
    bool m_warAktiv = false;
};
