#pragma once

#include "services/Tipps.h"

#include <QObject>
#include <QWidget>

#include <functional>
#include <optional>

class Navigation;
class QHBoxLayout;
class RivurTippStil;
class Uhr;

// The calendar's tips, one at a time: first how to drag, then (once that has ended) the calendar
// mirror, held back while the mirror is on. Each coming on screen counts "kalender-geoeffnet"
// and, with appointments, "kalender-mit-terminen". "Einrichten" ends the mirror tip and opens the
// account sheet. The drag tip waits while there is nothing to drag.
class KalenderTippsModell : public QObject {
    Q_OBJECT
public:
    KalenderTippsModell(TippDienst& tipps, Navigation& navigation, std::function<bool()> kalenderFuerMich,
                        QObject* eltern = nullptr);

    static QList<Tipp> gruppe() { return {TerminZiehenTipp{}, KalenderTipp{}}; }
    const std::optional<Tipp>& aktuell() const { return m_aktuell; }

    void erscheinen(bool mitTerminen);
    // Whether the shown period has appointments to drag: without (an error, an empty grid) the
    // drag tip is held back, not ended.
    void setzeZiehenMoeglich(bool moeglich);
    void aktion(const QString& id);
    void schliessen();

signals:
    void aktuellGeaendert();

private:
    void neuBerechnen();

    TippDienst& m_tipps;
    Navigation& m_navigation;
    std::function<bool()> m_kalenderFuerMich;
    std::optional<Tipp> m_aktuell;
    bool m_ziehenMoeglich = true;
};

// The shown tip's card, at most 640 wide with its 20-point margins, centred.
class KalenderTipps : public QWidget {
    Q_OBJECT
public:
    KalenderTipps(KalenderTippsModell& modell, Uhr& uhr, QWidget* eltern = nullptr);
    RivurTippStil* karte() const { return m_karte; }

protected:
    // The wrapped message needs the height its width gives.
    void resizeEvent(QResizeEvent* e) override;

private:
    void zeigen();

    KalenderTippsModell& m_modell;
    Uhr& m_uhr;
    QHBoxLayout* m_reihe;
    RivurTippStil* m_karte = nullptr;
};
