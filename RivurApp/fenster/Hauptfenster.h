#pragma once

#include <QMainWindow>
#include <QSize>

class FensterFabrik;
class MenueBefehle;
class ObjektFensterGruppe;
class Wurzel;

// The main window "Rivur Zovadadove": the root view and the menu commands ("Datei" with
// "Neues Objekt …", the listing window and "Beenden"; "Darstellung"; "Gehe zu"), which work in
// every session state and only change the state. Coming to the front again reactivates the
// state; closing it closes the listing windows too, which ends the application.
class Hauptfenster : public QMainWindow {
    Q_OBJECT
public:
    // The smallest content, below the menu bar.
    static constexpr QSize inhaltMindest{960, 640};

    explicit Hauptfenster(FensterFabrik& fabrik, QWidget* eltern = nullptr);

    Wurzel& wurzel() const { return *m_wurzel; }
    // The listing windows; they close with the main window.
    ObjektFensterGruppe& objektFenster() const { return *m_objektFenster; }
    MenueBefehle& befehle() const { return *m_befehle; }
    // Shows the main window and brings it forward.
    void vorholen();

protected:
    void closeEvent(QCloseEvent* ereignis) override;

private:
    void menuesBauen();

    FensterFabrik& m_fabrik;
    Wurzel* m_wurzel;
    ObjektFensterGruppe* m_objektFenster;
    MenueBefehle* m_befehle;
    bool m_warAktiv = false;
};
