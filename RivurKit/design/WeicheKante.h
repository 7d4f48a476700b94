#pragma once

#include <QPointer>
#include <QWidget>

class QAbstractScrollArea;
class QScrollBar;

// The soft edge where scrolled content meets the toolbar above it: over the top `hoehe` pixels
// of a scroll area's viewport the background behind the area (the nearest `RivurGrund`'s mesh,
// else the window colour) lies opaque at the edge and fades out downwards, so rows and cards
// pass out of sight softly instead of being cut. Shown only while the content is scrolled away
// from its top; it takes no input and follows the viewport's size and the appearance.
class WeicheKante : public QWidget {
    Q_OBJECT
public:
    static constexpr int standardHoehe = 20;
    // Puts the edge over `flaeche`'s viewport; the area owns it.
    static WeicheKante* setzen(QAbstractScrollArea* flaeche, int hoehe = standardHoehe);

protected:
    bool eventFilter(QObject* objekt, QEvent* e) override;
    void changeEvent(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    WeicheKante(QAbstractScrollArea* flaeche, int hoehe);
    void einpassen();

    // The viewport and the scroll bar by pointers of their own: the filter still runs while the
    // area is destroyed, when it is only a QWidget and must not be asked for them.
    QPointer<QWidget> m_ansicht;
    QPointer<QScrollBar> m_leiste;
    int m_hoehe;
};
