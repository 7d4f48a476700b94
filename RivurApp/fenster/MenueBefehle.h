#pragma once

#include <QObject>

class Navigation;
class ObjektFensterGruppe;
class QAction;
class QMenu;
class TabellenSchalter;

// The menu commands of the listing windows and of the two table switches: "Objekt in eigenem
// Fenster öffnen" (Ctrl+O) in the file menu, enabled only in the listings section with a
// listing open; "Objekte als Tabelle" and "Kontakte als Tabelle" in the view menu.
class MenueBefehle : public QObject {
    Q_OBJECT
public:
    MenueBefehle(Navigation& navigation, ObjektFensterGruppe& fenster, TabellenSchalter& tabellen,
                 QObject* eltern = nullptr);

    // Adds the file item to `datei` and the toggles and a divider to `ansicht`.
    void einfuegen(QMenu& datei, QMenu& ansicht);

    // Opens the listing last on the listings path in its own window, or brings its window
    // forward; nothing with an empty path.
    void objektFensterOeffnen();

private:
    void freigeben();

    Navigation& m_navigation;
    ObjektFensterGruppe& m_fenster;
    TabellenSchalter& m_tabellen;
    QAction* m_oeffnen = nullptr;
};
