#pragma once

#include <QMainWindow>

class AppZustand;

// The main window "Rivur Zovadadove".
class Hauptfenster : public QMainWindow {
    Q_OBJECT
public:
    explicit Hauptfenster(AppZustand& zustand, QWidget* eltern = nullptr);

private:
    AppZustand& m_zustand;
};
