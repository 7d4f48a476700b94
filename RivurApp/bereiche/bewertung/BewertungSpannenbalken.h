#pragma once

#include "bereiche/bewertung/BewertungErgebnisModell.h"
#include "design/Bewegung.h"

#include <QWidget>

class Takt;
class Uhr;

// One price range as a painted bar: the three zones on a capsule track, ticks at the band's
// ends, the gold marker at the recommended price, ticks for comparables on the scale, glyphs
// for the anchor and listed prices below; the large form adds the caption above and the
// amounts and legend below. Its entrance plays once per widget on the clock, not at all under
// reduce motion. Its spoken summary is its accessible name.
class BewertungSpannenbalken : public QWidget {
    Q_OBJECT
public:
    using Marker = BewertungMarker;

    BewertungSpannenbalken(Bewertungsskala skala, QList<Marker> marker, BewertungFormat format, bool primaer,
                           double preis, Uhr& uhr, BewertungTexte x = {}, QWidget* eltern = nullptr);

    const Bewertungsskala& skala() const { return m_skala; }
    bool primaer() const { return m_primaer; }
    QList<Marker> benannteMarker() const;
    QList<Bewertungsskala::Rivur> vergleicheImBereich() const;
    QString zusammenfassung() const;
    QString beschriftung() const;
    // The spread positions (percent) of the named markers, in their order.
    QList<double> benanntePositionen() const;
    // The caption's left edge for a recommended position on a bar `breite` wide.
    static double beschriftungLinks(double pct, double breite, double textBreite);
    int balkenHoehe() const;
    bool da() const { return m_da; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int breite) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void showEvent(QShowEvent* e) override;
    void paintEvent(QPaintEvent*) override;
    void changeEvent(QEvent* e) override;

private:
    struct Eintrag {
        int art;  // 0 anchor, 1 listed, 2 comparable
        QString text;
    };
    QList<Eintrag> legende() const;
    // The legend rows' height at a width (0 without entries).
    int legendenHoehe(int breite) const;
    void erscheinen();

    Bewertungsskala m_skala;
    QList<Marker> m_marker;
    BewertungFormat m_format;
    bool m_primaer;
    double m_preis;
    Uhr* m_uhr;
    BewertungTexte m_x;
    bool m_da = false;
    AnimWert m_zonen[3];
    AnimWert m_marke{0};
    AnimWert m_text{0};
    QList<AnimWert> m_benannt;
    Takt* m_takt;
};
