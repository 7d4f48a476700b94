#pragma once

#include <QWidget>

class Beschriftung;
class QLabel;
class Sinnbild;
class QPushButton;
class QVBoxLayout;
class VerlaufKarteModell;

// The collapsible change-history card: the header button, and while open the error line with
// "Erneut laden", two placeholder rows, the empty text, or up to five rows and the button
// for the rest. Without the catalog's history texts it stays hidden.
class VerlaufKarte : public QWidget {
    Q_OBJECT
public:
    explicit VerlaufKarte(VerlaufKarteModell& modell, QWidget* eltern = nullptr);

private:
    void zeigen();

    VerlaufKarteModell& m_modell;
    QPushButton* m_kopf;
    Beschriftung* m_titel;
    Sinnbild* m_pfeil;
    QWidget* m_inhalt;
    QVBoxLayout* m_inhaltLayout;
};
