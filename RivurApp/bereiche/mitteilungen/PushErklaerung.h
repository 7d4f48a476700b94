#pragma once

#include <QWidget>

class PushSchalterModell;
class RivurKnopf;
class Uhr;

// The card above the bell's active notifications while the desktop was never asked: what push
// notifications bring, "Mitteilungen einschalten" and "Nicht jetzt".
class PushErklaerung : public QWidget {
    Q_OBJECT
public:
    explicit PushErklaerung(PushSchalterModell& modell, Uhr& uhr, QWidget* eltern = nullptr);

private:
    void zeigen();
    PushSchalterModell& m_modell;
    RivurKnopf* m_einschalten;
};

// The device row of the notification settings: a switch for this computer, or, while the
// desktop refuses, a row that opens the desktop's notification settings.
class PushSchalter : public QWidget {
    Q_OBJECT
public:
    explicit PushSchalter(PushSchalterModell& modell, Uhr& uhr, QWidget* eltern = nullptr);

protected:
    void showEvent(QShowEvent* ereignis) override;

private:
    void zeigen();
    PushSchalterModell& m_modell;
    QWidget* m_schalterForm;
    QWidget* m_einstellungenForm;
    class Beschriftung* m_beschreibung;
    class QCheckBox* m_schalter;
};
