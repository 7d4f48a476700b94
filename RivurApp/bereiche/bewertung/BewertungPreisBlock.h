#pragma once

#include "bereiche/bewertung/BewertungErgebnisModell.h"
#include "design/Bewegung.h"

#include <QTimer>
#include <QWidget>

class QLabel;
class Uhr;

// One price of a valuation: its heading, the amount counting up into place once (from 96 % in
// whole thousands, not under reduce motion), the range, the listed price's gap, the range bar
// for a valid scale and the price per square metre.
class BewertungPreisBlock : public QWidget {
    Q_OBJECT
public:
    BewertungPreisBlock(BewertungPreisDaten daten, BewertungFormat format, Uhr& uhr, BewertungTexte x = {},
                        QWidget* eltern = nullptr);

    const BewertungPreisDaten& daten() const { return m_daten; }
    // The amount shown now; none before the count started (the price is shown then).
    std::optional<double> gezeigt() const;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void betragZeigen();

    BewertungPreisDaten m_daten;
    BewertungFormat m_format;
    Uhr* m_uhr;
    bool m_gezaehlt = false;
    AnimWert m_betrag{0};
    QLabel* m_betragText;
    QTimer m_takt;
};
