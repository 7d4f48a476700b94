#pragma once

#include <QWidget>

class Beschriftung;
class Is24RuecksprungModell;
class KreiselAnsicht;
class Uhr;

// The page of the web-link sheet that shows how an ImmoScout24 sign-in ended: connected,
// connected with a warning, or not connected. Its model is its maker's and outlives it.
class Is24RuecksprungAnsicht : public QWidget {
    Q_OBJECT
public:
    Is24RuecksprungAnsicht(Is24RuecksprungModell& modell, Uhr& uhr, QWidget* eltern = nullptr);

    Is24RuecksprungModell& modell() const { return *m_modell; }
    // The symbol shown for the outcome, empty while working.
    QString symbol() const;

protected:
    void showEvent(QShowEvent* ereignis) override;

private:
    class Zeichen;
    void zeigen();

    Is24RuecksprungModell* m_modell;
    KreiselAnsicht* m_kreisel;
    Beschriftung* m_arbeitet;
    Zeichen* m_zeichen;
    Beschriftung* m_titel;
    Beschriftung* m_text;
};
