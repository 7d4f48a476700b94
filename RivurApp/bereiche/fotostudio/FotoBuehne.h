#pragma once

#include "fotostudio/ZuschnittRahmen.h"

#include <QWidget>

#include <optional>

class FotoStudioModell;

// The studio's stage: the picture of the current tool fitted into the widget, and over it the
// tool's layer: the crop frame (dimming, border, thirds grid while dragged, handles), the erase
// strokes, the redaction rectangle being drawn, or the press that shows the original. Every
// edit goes to the model; the stage keeps only the drag in progress.
class FotoBuehne : public QWidget {
    Q_OBJECT
public:
    explicit FotoBuehne(FotoStudioModell& modell, QWidget* eltern = nullptr);

    // Where the picture lies in the stage now.
    QRectF bildRechteck() const;
    // The crop frame's accessible value: "80 mal 60 Prozent".
    static QString zuschnittWert(const FotoRezept::Zuschnitt& z);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void folgen();
    FotoRezept::Zuschnitt zuschnitt() const;
    std::optional<int> griffBei(QPointF p) const;
    void zuschnittMalen(QPainter& p, const QRectF& flaeche);
    void striche(QPainter& p, const QRectF& flaeche);

    FotoStudioModell& m_modell;
    ZuschnittRahmen m_rahmen;
    // The drag in progress.
    bool m_gedrueckt = false;
    bool m_zieht = false;
    QPointF m_anfang;
    std::optional<int> m_griff;  // a handle, or the frame's inside
    bool m_aufRahmen = false;
};
