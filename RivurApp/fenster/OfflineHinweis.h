#pragma once

#include "design/Bewegung.h"

#include <QTimer>
#include <QWidget>

class OfflineHinweisKnopf;
class OfflineHinweisModell;
class Uhr;

// The slim banner at the top of an area while the application is offline or shows stored
// answers: a glass capsule with the time of the shown data; pressing it reloads all data.
// Hidden, it takes no room; it enters and leaves fading and sliding from the top edge.
class OfflineHinweis : public QWidget {
    Q_OBJECT
public:
    OfflineHinweis(OfflineHinweisModell& modell, Uhr& uhr, QWidget* eltern = nullptr);

    // The glass capsule in this widget's coordinates.
    QRectF kapsel() const;
    // How far the banner is in, from 0 (gone) to 1, at the clock's time.
    double einblendung() const;

private:
    void zeigen();
    void schritt();

    OfflineHinweisModell& m_modell;
    Uhr& m_uhr;
    OfflineHinweisKnopf* m_knopf;
    AnimWert m_sicht;
    QTimer m_takt;
};
