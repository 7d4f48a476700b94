#pragma once

#include <QUrl>
#include <QWidget>

#include <functional>

class Beschriftung;
class EinblickKarteModell;
class QAbstractButton;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class Ruetteleffekt;
class RivurKnopf;
class Uhr;
class Zustandsknopf;

// The owner report card on a listing's page: the report sections to choose, the owner's
// address, "erstellen" or "erstellen und senden" (with "erstellen" beside it), the link with
// copy and share, the result line (shaken on each failure) and "Sperren" (asked first). Linux has
// no share sheet: "Teilen" opens a menu to copy, mail or open the address.
class EinblickKarte : public QWidget {
    Q_OBJECT
public:
    using Oeffnen = std::function<bool(const QUrl&)>;
    EinblickKarte(EinblickKarteModell& modell, Uhr& uhr, Oeffnen oeffnen, QWidget* eltern = nullptr);

    EinblickKarteModell& modell() { return m_modell; }
    void kopieren();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void zeigen();

    EinblickKarteModell& m_modell;
    Uhr& m_uhr;
    Oeffnen m_oeffnen;
    QList<std::pair<QString, QAbstractButton*>> m_zeilen;
    QLineEdit* m_empfaenger;
    Zustandsknopf* m_erstellen;
    Zustandsknopf* m_senden;
    RivurKnopf* m_nurErstellen;
    QWidget* m_linkBox;
    QLabel* m_adresse;
    QPushButton* m_kopieren;
    QPushButton* m_teilen;
    Beschriftung* m_meldung;
    Ruetteleffekt* m_ruetteln;
    RivurKnopf* m_sperren;
};
