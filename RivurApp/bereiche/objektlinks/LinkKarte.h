#pragma once

#include "design/Grund.h"

#include <QUrl>
#include <QPointer>

#include <functional>

class AdressFeld;
class Beschriftung;
class LinkKarteModell;
class QCheckBox;
class Datumsfeld;
class QLabel;
class QLineEdit;
class QMenu;
class QToolButton;
class RivurKnopf;
class Uhr;

// The card of one share link: kind, name, state and summary with the on/off toggle; the
// address with its share menu; the password row of a private link; the lock and error
// notices; the expiry switch with its day, and "Löschen" (asked first). Drawn at 0.78 opacity
// while the link is off or expired. Linux has no share sheet: the share button's menu copies the
// address, writes it into a mail or opens it in the browser.
class LinkKarte : public Karte {
    Q_OBJECT
public:
    // Opens an address in the desktop's program for it (replaced in tests).
    using Oeffnen = std::function<bool(const QUrl&)>;
    LinkKarte(LinkKarteModell& modell, Uhr& uhr, Oeffnen oeffnen, QWidget* eltern = nullptr);

    LinkKarteModell& modell() { return m_modell; }
    // The share menu as it stands now.
    QMenu* teilenMenue();
    void zeigen();

signals:
    // The QR button: the sheet shows this link's code.
    void qrGewuenscht();

private:
    void loeschenFragen();

    LinkKarteModell& m_modell;
    Uhr& m_uhr;
    Oeffnen m_oeffnen;
    QLabel* m_symbol;
    Beschriftung* m_name;
    class EtikettPlatz* m_art;
    class EtikettPlatz* m_stand;
    Beschriftung* m_zusammenfassung;
    QCheckBox* m_an;
    AdressFeld* m_adresse;
    QToolButton* m_teilen;
    QPointer<QMenu> m_menue;  // deletes itself when it closes
    QWidget* m_passwortZeile;
    QWidget* m_anzeige;
    QWidget* m_bearbeiten;
    QLabel* m_pin;
    RivurKnopf* m_ansehen;
    QLineEdit* m_neu;
    RivurKnopf* m_speichern;
    Beschriftung* m_sperre;
    Beschriftung* m_meldung;
    QCheckBox* m_ablauf;
    Datumsfeld* m_tag;
    RivurKnopf* m_loeschen;
};
