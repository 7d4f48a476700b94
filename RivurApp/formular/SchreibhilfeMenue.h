#pragma once

#include "formular/SchreibhilfeMenueModell.h"

#include <QPointer>
#include <QToolButton>

class SchreibDaten;
class SchreibhilfeBlatt;
class Uhr;

// The gold "sparkles" button beside a text field with writing help: an instant menu of the
// catalog's actions, the tone and portal submenus and the explanation, made anew each time it
// opens (so the enabled entries and the marks follow the field). A choice opens the
// writing-help sheet; with `voll` off only the symbol shows.
class SchreibhilfeMenue : public QToolButton {
    Q_OBJECT
public:
    // The model is its maker's and outlives the view.
    SchreibhilfeMenue(SchreibhilfeMenueModell& modell, SchreibDaten& daten, Uhr& uhr, QWidget* eltern = nullptr);
    SchreibhilfeMenueModell& modell() { return *m_modell; }
    void setzeVoll(bool voll);
    bool voll() const { return m_voll; }
    // The sheet open now, if any.
    SchreibhilfeBlatt* blatt() const;

protected:
    void changeEvent(QEvent* e) override;

private:
    void menueFuellen();
    void aussehen();
    void blattOeffnen(const SchreibhilfeMenueModell::Auftrag& auftrag);

    SchreibhilfeMenueModell* m_modell;
    SchreibDaten& m_daten;
    Uhr& m_uhr;
    bool m_voll = true;
    QPointer<SchreibhilfeBlatt> m_blatt;
};
