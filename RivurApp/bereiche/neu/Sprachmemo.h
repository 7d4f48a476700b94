#pragma once

#include <QAbstractButton>
#include <QWidget>

class Beschriftung;
class RivurKnopf;
class SprachmemoModell;
class Uhr;

// Twelve bars that follow the recorder's level while it records.
class PegelAnzeige : public QWidget {
    Q_OBJECT
public:
    explicit PegelAnzeige(QWidget* eltern = nullptr);
    void setzen(bool nimmtAuf, double dauer, double pegel);
    double hoehe(int i) const;
    QSize sizeHint() const override { return {12 * 4 + 11 * 4, 44}; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    bool m_nimmtAuf = false;
    double m_dauer = 0;
    double m_pegel = 0;
};

// The round record button: a red dot, or a stop square while recording.
class AufnahmeKnopf : public QAbstractButton {
    Q_OBJECT
public:
    explicit AufnahmeKnopf(QWidget* eltern = nullptr);
    void setzeNimmtAuf(bool an);
    QSize sizeHint() const override { return {88, 88}; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    bool m_nimmtAuf = false;
};

// The page "Sprachmemo" of the new-listing sheet.
class Sprachmemo : public QWidget {
    Q_OBJECT
public:
    Sprachmemo(SprachmemoModell& modell, Uhr& uhr, QWidget* eltern = nullptr);

protected:
    void hideEvent(QHideEvent* e) override;

private:
    void zeigen();

    SprachmemoModell& m_modell;
    Beschriftung* m_titel;
    PegelAnzeige* m_pegel;
    AufnahmeKnopf* m_knopf;
    Beschriftung* m_meldung;
    RivurKnopf* m_anlegen;
};
