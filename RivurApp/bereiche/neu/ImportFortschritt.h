#pragma once

#include "kiimport/EtappenStand.h"

#include <QWidget>

class Beschriftung;
class Karte;
class QVBoxLayout;
class RivurKnopf;
class Uhr;

// The ring of a running import: the track, the arc at the percentage (red and empty after a
// failure) and the number or the exclamation mark in its centre. objectName
// "import.fortschritt"; its accessible value is "40 Prozent" or "abgebrochen".
class FortschrittRing : public QWidget {
    Q_OBJECT
public:
    explicit FortschrittRing(QWidget* eltern = nullptr);
    void setzen(int prozent, bool fehler);
    int prozent() const { return m_prozent; }
    bool fehler() const { return m_fehler; }
    QSize sizeHint() const override { return {148, 148}; }

protected:
    void paintEvent(QPaintEvent*) override;
    void changeEvent(QEvent* e) override;

private:
    int m_prozent = 0;
    bool m_fehler = false;
};

// A running AI import inside the new-listing sheet: the ring, the stage sentence and its hint,
// the files the server turned away, and "Neu beginnen" after a failure. A rendering of one
// `EtappenStand`; the sheet hands it each new one.
class ImportFortschritt : public QWidget {
    Q_OBJECT
public:
    explicit ImportFortschritt(Uhr& uhr, QWidget* eltern = nullptr);

    void zeigen(const EtappenStand& stand, bool link);

    static QString ueberschrift(const EtappenStand& stand, bool link);
    static QString hinweis(const EtappenStand& stand, bool link);
    static QString ausgelassenTitel(qsizetype anzahl);
    static constexpr int ausgelassenZeilen = 5;

signals:
    void neuBeginnen();

private:
    FortschrittRing* m_ring;
    Beschriftung* m_satz;
    Beschriftung* m_hinweis;
    Karte* m_ausgelassen;
    Beschriftung* m_ausgelassenTitel;
    QVBoxLayout* m_ausgelassenZeilen;
    RivurKnopf* m_neu;
};
