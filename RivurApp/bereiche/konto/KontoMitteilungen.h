#pragma once

#include <QHash>
#include <QWidget>

class Beschriftung;
class KontoMitteilungenModell;
class QCheckBox;
class Ruetteleffekt;
class Uhr;

// The notification section of the account sheet: its title, the device row first (given by the
// caller), one switch per kind with its hint, and the failure line that shakes.
class KontoMitteilungen : public QWidget {
    Q_OBJECT
public:
    KontoMitteilungen(KontoMitteilungenModell& modell, QWidget* geraet, Uhr& uhr, QWidget* eltern = nullptr);

protected:
    void showEvent(QShowEvent* ereignis) override;

private:
    void zeigen();
    KontoMitteilungenModell& m_modell;
    QHash<QString, QCheckBox*> m_schalter;
    Beschriftung* m_meldung;
    Ruetteleffekt* m_ruetteln;
};
