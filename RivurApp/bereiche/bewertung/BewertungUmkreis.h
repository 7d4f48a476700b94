#pragma once

#include "bereiche/bewertung/BewertungErgebnisModell.h"

#include <QWidget>

class Uhr;

// The neighbourhood statistics in the sale card: the headline, a strip chart of the three price
// bands, one dot per offer on the axis and the listing's marker, the callout of the highlighted
// element above it, the axis labels under it and the server's explanation. Pointing at an
// element highlights it, a click does so animated; each element is a child button of its own for
// the keyboard and screen readers. It reads nothing else and writes nothing.
class BewertungUmkreis : public QWidget {
    Q_OBJECT
public:
    using Aktiv = BewertungUmkreisRechnung::Aktiv;

    BewertungUmkreis(BewertungUmkreisRechnung rechnung, Uhr& uhr, QWidget* eltern = nullptr);

    const BewertungUmkreisRechnung& rechnung() const { return m_r; }
    Aktiv aktiv() const { return m_aktiv; }
    void setzeAktiv(Aktiv aktiv, bool animiert);

    // The plural noun for the input's kind of property ("other" for none).
    static QString artPlural(const QString& objektart, const BewertungTexte& x);

signals:
    void aktivGeaendert();

protected:
    void paintEvent(QPaintEvent*) override;

private:
    BewertungUmkreisRechnung m_r;
    Aktiv m_aktiv;
    class UmkreisDiagramm* m_diagramm;
};
