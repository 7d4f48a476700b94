#pragma once

#include <QWidget>

class Beschriftung;
class QLabel;
class QProgressBar;
class QPushButton;
class TonZeileModell;
class Werkzeugknopf;

// The row of one audio note: play or pause, a progress bar that only displays, the time, and
// the transcript toggle with the transcript beneath. Hidden, the row stops its sound.
class TonZeile : public QWidget {
    Q_OBJECT
public:
    explicit TonZeile(TonZeileModell& modell, QWidget* eltern = nullptr);

    TonZeileModell& modell() { return m_modell; }

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    void zeigen();

    TonZeileModell& m_modell;
    Werkzeugknopf* m_knopf;
    QProgressBar* m_balken;
    Beschriftung* m_zeit;
    Beschriftung* m_fehler;
    QPushButton* m_transkriptKnopf = nullptr;
    QWidget* m_transkript = nullptr;
};
