#pragma once

#include <QProgressBar>

// A determinate progress bar in the design: a thin capsule track in `feld` filled in gold from
// the leading edge; with its text shown, the text stands after the track in `textLeise`.
// Indeterminate waits take the spinner (`KreiselAnsicht`), never this bar.
class Fortschrittsbalken : public QProgressBar {
    Q_OBJECT
public:
    explicit Fortschrittsbalken(QWidget* eltern = nullptr);
    static constexpr qreal staerke = 6;
    // The track and the filled part (widget coordinates).
    QRectF spur() const;
    QRectF gefuellt() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void changeEvent(QEvent* e) override;

private:
    int textBreite() const;
};
