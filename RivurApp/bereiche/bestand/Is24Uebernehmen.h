#pragma once

#include <QHash>
#include <QPointer>
#include <QUuid>
#include <QWidget>

#include <functional>

class Is24UebernehmenModell;
class BestandZeile;
class QLabel;
class QVBoxLayout;
class RivurKnopf;
class Uhr;

// The page "Von ImmoScout24": shows its view model by phase (loading, the list with the choice
// and the fill section, the takeover's progress, the results, a failure or the missing
// connection). The load starts when the page is first shown.
class Is24Uebernehmen : public QWidget {
    Q_OBJECT
public:
    struct Teile {
        Is24UebernehmenModell& modell;
        Uhr& uhr;
        // "Zur Objektliste": shows the listings list and ends the page's host.
        std::function<void()> fertig;
        // A result row with a listing: ends the host and opens that listing.
        std::function<void(QUuid)> oeffnen;
    };
    explicit Is24Uebernehmen(Teile teile, QWidget* eltern = nullptr);

protected:
    void showEvent(QShowEvent* e) override;

private:
    void aufbauen();
    void fortschrittBauen(const QString& titel);
    void listeBauen();
    void schonDaBauen();
    void fertigBauen();
    void fehlerBauen();
    void wahlZeigen();
    void ergaenzungZeigen();

    Teile m_teile;
    QWidget* m_spalte;
    QVBoxLayout* m_layout;
    // Of the list: the choice rows, the takeover button, the fill texts and button.
    QHash<QString, QPointer<BestandZeile>> m_zeilen;
    QPointer<RivurKnopf> m_starten;
    QHash<QString, QPointer<QLabel>> m_ergaenzt;
    QPointer<RivurKnopf> m_ergaenzen;
    QPointer<QWidget> m_ergaenzenKreisel;
    bool m_listeSteht = false;  // the list's widgets stand: a change of the choice keeps them
};
