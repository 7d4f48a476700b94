#pragma once

#include <QWidget>

class Beschriftung;
class KontoKalenderModell;
class QCheckBox;
class RivurKnopf;
class Ruetteleffekt;
class Uhr;

// The account sheet's calendar section: "Termine als Kalenderdatei", the file's address with
// "Adresse kopieren" while the mirror is on, and the footer (the failure shaking in red).
class KontoKalender : public QWidget {
    Q_OBJECT
public:
    KontoKalender(KontoKalenderModell& modell, Uhr& uhr, QWidget* eltern = nullptr);

protected:
    void showEvent(QShowEvent* ereignis) override;

private:
    void zeigen();

    KontoKalenderModell& m_modell;
    QCheckBox* m_schalter;
    Beschriftung* m_titel;
    Beschriftung* m_text;
    QWidget* m_adressZeile;
    Beschriftung* m_adresse;
    Beschriftung* m_fuss;
    Ruetteleffekt* m_ruetteln;
};
