#pragma once

#include "katalog/KatalogVerlauf.h"
#include "kern/Aufgaben.h"
#include "model/Anlage.h"
#include "model/Objekt.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QUuid>

#include <optional>

class ObjekteDaten;
class ObjekteModell;

// The units card of a development sold unit by unit. It keeps no copy of the units: rows,
// counts, the visible rows and the visible selection come from the shared listings model
// each time they are asked for. A sale state change saves the units one after another in the
// scope it is given (it outlives the card), puts each saved unit into the shared model, and
// shows its result only while the card's model lives.
class WohnungenKarteModell : public QObject {
    Q_OBJECT
public:
    struct Meldung {
        QString text;
        bool fehler = false;
        bool operator==(const Meldung&) const = default;
    };
    struct Segment {
        Verkaufsstand stand;
        double x;
        double breite;
        bool operator==(const Segment&) const = default;
    };

    WohnungenKarteModell(Objekt projekt, ObjekteModell& objekte, ObjekteDaten& daten, KatalogProjekt katalog,
                         AufgabenBereich& lauf, QObject* eltern = nullptr);

    const Objekt& projekt() const { return m_projekt; }
    // A newer version of the project; a changed version stamp reloads the shared model.
    void setzeProjekt(const Objekt& projekt);
    const KatalogProjekt& katalog() const { return m_katalog; }

    QList<WohnungZeile> wohnungen() const;
    WohnungZaehlung zaehlung() const;
    QList<WohnungZeile> sichtbar() const;
    QList<QUuid> sichtbareAuswahl() const;
    bool offlineHinweis() const;
    // The bar's segments over a width: states with units only, 2 points apart.
    static QList<Segment> segmente(const WohnungZaehlung& z, double breite);
    // "EG · 3 Zimmer · 82 m²"; empty without any part.
    static QString details(const WohnungZeile& zeile);
    // The price shown: none for a sold unit or without a price above 0.
    static std::optional<QString> preis(const WohnungZeile& zeile);
    // "Alle 6", "Frei 4", …
    QString filterTitel(std::optional<Verkaufsstand> stand) const;
    // The state's title with every word capitalised: the menu items.
    QString menueTitel(Verkaufsstand stand) const;

    const std::optional<Verkaufsstand>& filter() const { return m_filter; }
    void setzeFilter(std::optional<Verkaufsstand> filter);
    bool waehlt() const { return m_waehlt; }
    // "Auswählen" / "Fertig": toggles selection mode and empties the selection.
    void waehlenUmschalten();
    const QSet<QUuid>& auswahl() const { return m_auswahl; }
    bool gewaehlt(const QUuid& id) const { return m_auswahl.contains(id); }
    void umschalten(const QUuid& id);
    // "Keine" when every visible row is selected (and there is one), else "Alle".
    QString alleText() const;
    void alleOderKeine();

    bool arbeitet() const { return m_arbeitet; }
    const std::optional<Meldung>& meldung() const { return m_meldung; }
    int erfolg() const { return m_erfolg; }
    int fehlerZaehler() const { return m_fehlerZaehler; }

    // Gives `stand` to the units of `ids`, one after another; nothing while a change runs.
    void standSetzen(Verkaufsstand stand, QList<QUuid> ids);
    // The shared model's reload when the card shows.
    void laden();

signals:
    void geaendert();

private:
    Objekt m_projekt;
    ObjekteModell& m_objekte;
    ObjekteDaten& m_daten;
    KatalogProjekt m_katalog;
    AufgabenBereich& m_lauf;
    std::optional<Verkaufsstand> m_filter;
    bool m_waehlt = false;
    QSet<QUuid> m_auswahl;
    bool m_arbeitet = false;
    std::optional<Meldung> m_meldung;
    int m_erfolg = 0;
    int m_fehlerZaehler = 0;
    AufgabenBereich m_aufgaben{this};
};
