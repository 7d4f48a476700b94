#pragma once

#include "design/Bewegung.h"

#include <QVariant>
#include <QWidget>

class Takt;
class Uhr;

// The segmented control: equally wide text options on a glass capsule, their titles in one size
// (shrunk together to fit, elided only below 85 %), with a raised pill under the selected option
// that slides to a newly picked option, its leading edge on a quicker spring than its trailing
// edge (or the other way round), so it stretches and catches up. Where equal widths would shrink
// a title but widths after the titles let every one keep its full size, each option gets its
// title's width and an equal share of the rest.
class AuswahlPille : public QWidget {
    Q_OBJECT
public:
    struct Option {
        QVariant wert;
        QString titel;
        // With a symbol the option shows only it; the title stays its accessible name.
        QString symbol = {};
    };
    static constexpr qreal innen = 3;
    // How far the options' titles may shrink before they are elided.
    static constexpr qreal kleinsteSkala = 0.85;
    static constexpr qreal pillenHoehe = 44 - 2 * innen;

    AuswahlPille(QList<Option> optionen, QVariant auswahl, Uhr& uhr, QWidget* eltern = nullptr);

    const QList<Option>& optionen() const { return m_optionen; }
    void setzeOptionen(QList<Option> optionen);
    const QVariant& auswahl() const { return m_auswahl; }
    // Selection from outside: the labels follow and the pill moves there at once.
    void setzeAuswahl(const QVariant& wert);

    // Picking an option, as a press on it does.
    void waehlen(const QVariant& wert);

    // The width of option `i`'s segment and its leading edge (from the inner leading edge).
    qreal segmentBreite(int i = 0) const;
    qreal segmentLinks(int i) const;
    int index(const QVariant& wert) const;
    // Pill edges (from the inner leading edge) at the clock's time.
    qreal links() const;
    qreal rechts() const;
    // The pill's rectangle in widget coordinates (width 0 when there is none).
    QRectF pille() const;
    // Rectangle of option `i` (its hit area).
    QRectF optionsRechteck(int i) const;
    // The width at which every title shows at its full size (each segment its title's width
    // and the room beside it), for a row that can give the picker that room.
    int volleBreite() const;
    // The pixel size every title is drawn in: the same for all options at the current width.
    int beschriftungsGroesse() const;
    // The chosen option's pill colour: the card's, in both appearances.
    static QColor pillenFarbe();
    // The pill's edge: the hairline, in dark a stronger one, so that the card's dark value
    // stands apart from the track.
    static QColor pillenRand();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void auswahlGeaendert(const QVariant& wert);

protected:
    void changeEvent(QEvent* e) override;
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
    void focusInEvent(QFocusEvent*) override;
    void focusOutEvent(QFocusEvent*) override;

private:
    // The chosen option's pill with its shadow and outline.
    void pilleMalen(QPainter& p, const QRectF& pil) const;
    void breiteAbgleichen() const;
    // The segments' leading edges and, last, the inner trailing edge, for the current width.
    const QList<qreal>& grenzen() const;
    void pillePlatzieren(const QVariant& wert, bool animiert, bool nachHinten);
    int optionBei(const QPointF& p) const;
    static QFont optionsSchrift(bool gewaehlt);

    QList<Option> m_optionen;
    QVariant m_auswahl;
    Uhr* m_uhr;
    AnimWert m_links{0};
    AnimWert m_rechts{0};
    qreal m_breite = 0;
    // `grenzen` for the width and title size it was worked out at.
    mutable QList<qreal> m_grenzen;
    mutable qreal m_grenzenBreite = -1;
    mutable int m_grenzenGroesse = -1;
    int m_gedrueckt = -1;
    Takt* m_takt;
};
