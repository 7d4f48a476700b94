#pragma once

#include "design/Farbe.h"

#include <QImage>
#include <QStringList>
#include <QWidget>

class BildKachelModell;
class QLabel;
class QToolButton;
class StandEtikett;

// The photo strip at the top of a listing's page: one photo per page with the original
// image address, arrows (and the arrow keys) to page, the page counter from two photos on and
// the listing's state badge. The photos come from the page's image tiles. An empty path is the placeholder page, which cannot be clicked.
class FotoLeiste : public QWidget {
    Q_OBJECT
public:
    explicit FotoLeiste(BildKachelModell& kacheln, QWidget* eltern = nullptr);

    // Paths in stored order; an empty list shows one placeholder page.
    void setzePfade(const QStringList& pfade);
    const QStringList& pfade() const { return m_pfade; }
    // The page in view; out-of-range values are clamped.
    void setzePosition(qint64 position);
    int position() const { return m_position; }
    // The badge; none leaves it out.
    void setzeStand(const std::optional<std::pair<QString, Farbe>>& stand);
    // "2 / 5"; empty with fewer than two photos.
    QString zaehlerText() const;
    // Corner radius of the photo (0: square corners, edge to edge).
    void setzeRadius(qreal radius);
    qreal radius() const { return m_radius; }

signals:
    void positionGeaendert(int position);
    void geklickt(int position);

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void anordnen();
    void bildHolen();

    BildKachelModell& m_kacheln;
    QStringList m_pfade{QString()};
    int m_position = 0;
    QImage m_bild;
    QString m_bildPfad;
    QToolButton* m_zurueck;
    QToolButton* m_weiter;
    QLabel* m_zaehler;
    qreal m_radius = 0;
    StandEtikett* m_etikett = nullptr;
    std::optional<std::pair<QString, Farbe>> m_stand;
    void etikettBauen();
};
