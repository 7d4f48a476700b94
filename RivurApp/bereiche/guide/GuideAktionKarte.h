#pragma once

#include "assistent/AssistentRegeln.h"
#include "kern/Aufgaben.h"

#include <QWidget>

class Beschriftung;
class GuideModell;
class Ruetteleffekt;
class Uhr;
class Zustandsknopf;

// The confirmation card of a data action: nothing changes until the agent presses its button.
// Ready, running, succeeded (0.5 s), done; a failure shows its sentence in red, shakes the card
// and offers "nochmal". An action already done shows the done row from the start.
class GuideAktionKarte : public QWidget {
    Q_OBJECT
public:
    GuideAktionKarte(GuideModell& modell, AssistentAktion aktion, GuideNachricht nachricht, Uhr& uhr,
                     QWidget* eltern = nullptr);

    void bestaetigen();
    bool fertig() const { return m_fertig; }
    int fehlerZaehler() const { return m_fehlerZaehler; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void zeigen();

    GuideModell& m_modell;
    AssistentAktion m_aktion;
    GuideNachricht m_nachricht;
    Uhr& m_uhr;
    std::optional<QString> m_fehler;
    bool m_fertig = false;
    int m_fehlerZaehler = 0;
    QWidget* m_karte = nullptr;
    Beschriftung* m_fehlerText = nullptr;
    Zustandsknopf* m_knopf = nullptr;
    QWidget* m_erledigt = nullptr;
    Ruetteleffekt* m_ruetteln = nullptr;
    AufgabenBereich m_aufgaben{this};
};
