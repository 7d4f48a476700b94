#pragma once

#include "bereiche/portale/ObjektPortaleBlattModell.h"
#include "katalog/Katalog.h"

#include <QDialog>
#include <QTimer>

#include <functional>

class QScrollArea;
class QStackedWidget;
class QVBoxLayout;
class RivurKnopf;
class Uhr;

// The portal sheet of a listing: a window-modal dialog (at least 520 × 620) with its own stack,
// the form (intro, a section per portal with its checkbox, its lines and on ImmoScout24 the
// placement, the transfer and send-again buttons, the result lines, the link to the portal
// accounts) and the accounts page pushed inside it. "Fertig" and Escape close it; closing drops
// the ticks not carried out. "jetztEintragen" closes it and opens the data form at the section.
class ObjektPortaleBlatt : public QDialog {
    Q_OBJECT
public:
    struct Teile {
        std::function<void(const Katalog::ObjektAbschnitt&)> bearbeiten;
        // The office's portal accounts page; none hides the links.
        std::function<QWidget*(QWidget*)> kontenSeite;
        Uhr& uhr;
    };

    // The model is its maker's and outlives the sheet.
    ObjektPortaleBlatt(ObjektPortaleBlattModell& modell, Teile teile, QWidget* eltern = nullptr);

    ObjektPortaleBlattModell& modell() const { return *m_modell; }
    void done(int r) override;

private:
    void zeigen();
    QWidget* zeileBauen(const ObjektPortalStand::Zeile& zeile, QWidget* eltern);
    QWidget* platzierungBauen(const ObjektPortalStand::Zeile& zeile, QWidget* eltern);
    void kontenOeffnen();
    void zurueck();
    void uebertragenGedrueckt();
    void erneutGedrueckt();

    ObjektPortaleBlattModell* m_modell;
    Teile m_teile;
    QStackedWidget* m_stapel;
    QScrollArea* m_rolle;
    QWidget* m_form = nullptr;
    QWidget* m_konten = nullptr;
    RivurKnopf* m_zurueck;
    bool m_geschlossen = false;
    QTimer m_neu;
    // Where the form stands scrolled; a rebuild goes back there once the new form is laid out.
    int m_rollZiel = -1;
    bool m_baut = false;
};
