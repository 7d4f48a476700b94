#pragma once

#include "bewertung/BewertungTexte.h"
#include "model/BewertungAmObjekt.h"

#include <QAbstractButton>

// The valuation pill in a listing's header: with a summary the range, the date and the
// deviation of the listing's price; without one a plain capsule inviting a price estimate.
// Pressing it opens the quick valuation.
class BewertungPille : public QAbstractButton {
    Q_OBJECT
public:
    BewertungPille(BewertungAmObjekt bewertung, BewertungTexte x = {}, QWidget* eltern = nullptr);

    // The first line ("<label>: <range>"), the second line's deviation text; empty without one.
    QString ersteZeile() const;
    QString abweichungText() const;
    bool mitZusammenfassung() const { return m_bewertung.pille.has_value(); }
    // The texts as drawn at the pill's width: each cut with "…" where it does not fit; the
    // separator and deviation follow the whole date only, and are left out where not even the
    // deviation's first letter fits.
    struct Zeilen {
        QString erste, datum, abweichung;
        bool mitAbweichung = false;
    };
    Zeilen gezeigt() const;

    // In a narrower column the pill narrows down to its symbol and an ellipsis; its lines are
    // cut with "…" rather than at its edge.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void changeEvent(QEvent* e) override;

private:
    BewertungAmObjekt m_bewertung;
    BewertungTexte m_x;
};
