#pragma once

#include <QMainWindow>

class AppZustand;
class Wurzel;

// The main window "Rivur Zovadadove": the root view and the menu commands ("Neues Objekt …",
// "Gehe zu"), which work in every session state and only change the state. Coming to the front
// again reactivates the state.
class Hauptfenster : public QMainWindow {
    Q_OBJECT
public:
    explicit Hauptfenster(AppZustand& zustand, QWidget* eltern = nullptr);

    Wurzel& wurzel() const { return *m_wurzel; }

private:
    void menuesBauen();

    AppZustand& m_zustand;
    Wurzel* m_wurzel;
    bool m_warAktiv = false;
};
