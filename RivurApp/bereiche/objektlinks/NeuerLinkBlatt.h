#pragma once

#include "bereiche/objektlinks/LinkKarte.h"

#include <QDialog>

class Beschriftung;
class QAbstractButton;
class NeuerLinkModell;
class QCheckBox;
class Datumsfeld;
class QLineEdit;
class QStackedWidget;
class Uhr;
class Zustandsknopf;

// The sheet "Link erstellen": window-modal, at least 480 × 560. The form (kind tiles, hint,
// label, password with "Vorschlag", optional expiry, "Link erstellen"), then the result (QR code,
// address, password, "Link teilen" as a menu and the copy button) titled "Link ist fertig".
class NeuerLinkBlatt : public QDialog {
    Q_OBJECT
public:
    NeuerLinkBlatt(NeuerLinkModell& modell, Uhr& uhr, LinkKarte::Oeffnen oeffnen, QWidget* eltern = nullptr);

    NeuerLinkModell& modell() { return m_modell; }
    void kopieren();
    QMenu* teilenMenue();

private:
    void zeigen();
    void ergebnisBauen();

    NeuerLinkModell& m_modell;
    Uhr& m_uhr;
    LinkKarte::Oeffnen m_oeffnen;
    Beschriftung* m_titel;
    RivurKnopf* m_schliessen;
    RivurKnopf* m_fertig;
    QStackedWidget* m_links;
    QStackedWidget* m_rechts;
    QStackedWidget* m_seiten;
    QAbstractButton* m_oeffentlich;
    QAbstractButton* m_privat;
    Beschriftung* m_hinweis;
    QLineEdit* m_name;
    QWidget* m_pinAbschnitt;
    QLineEdit* m_pin;
    QAbstractButton* m_auge;
    Beschriftung* m_pinFuss;
    QCheckBox* m_mitAblauf;
    Datumsfeld* m_ablauf;
    Zustandsknopf* m_erstellen;
    QWidget* m_ergebnis = nullptr;
    QAbstractButton* m_kopieren = nullptr;
};
