#pragma once

#include "kern/Aufgaben.h"
#include "kern/RivurFehler.h"
#include "katalog/Katalog.h"
#include "model/Objekt.h"

#include <QObject>
#include <QUuid>

#include <optional>

class ObjekteDaten;
class ObjekteModell;
struct Makler;

// The state of one listing's detail page: the complete listing as this page loaded it, the
// listings model's copy until then, the load failure, the marketing and sale state changes
// and the reactivation. Of overlapping loads only the newest answer counts: an answer is
// taken only when no load started later has answered before it.
class ObjektDetailModell : public QObject {
    Q_OBJECT
public:
    // What the page shows.
    enum class Seite { warten, fehler, listenKopie, vollstaendig };

    // One quick fact: title, value ("–" when there is none) and symbol name.
    struct Eckdatum {
        QString titel;
        QString wert;
        QString symbol;
        bool operator==(const Eckdatum&) const = default;
    };

    // The header above the quick facts, as the page shows it.
    struct Kopf {
        // A unit's way back to its project.
        struct Verweis {
            QUuid projekt;
            QString text;          // "‹ <project> › <unit>"
            QString zugaenglich;   // "Zum Projekt <project>", "Zum Haus …"
            QString projektTitel;  // the two parts of the text: the project's title
            QString einheit;       // and the unit's label
            bool operator==(const Verweis&) const = default;
        };
        // One choice of the state menu.
        struct Wahl {
            QString titel;
            QString name;  // "stand-<raw>"
            bool gewaehlt = false;
            bool operator==(const Wahl&) const = default;
        };
        std::optional<Verweis> verweis;
        // The state line: nothing, a plain text, or a menu button with its choices.
        bool standZeigen = false;
        QString standText;
        QString standZugaenglich;
        QString standMenueTitel;  // the menu's title ("Vermarktung"), empty for a unit
        QList<Wahl> standWahlen;  // empty: a plain text line
        bool standLeise = true;   // the plain line in the quieter colour
        bool standArbeitet = false;
        // A unit's sale state menu: the state its dot shows.
        std::optional<Verkaufsstand> standPunkt;
        QString titel;
        std::optional<QString> adresse;
        std::optional<QString> preis;
        // The whole-house text in the price's place (a unit sold only with its house).
        std::optional<QString> nurGanz;
        // The valuation the loaded listing carries (the pill).
        std::optional<BewertungAmObjekt> bewertung;
        bool operator==(const Kopf&) const = default;
    };

    ObjektDetailModell(QUuid id, ObjekteDaten& daten, ObjekteModell& modell, QObject* eltern = nullptr);

    const QUuid& id() const { return m_id; }
    const std::optional<Objekt>& geladen() const { return m_geladen; }
    // The listing shown: the loaded one, else the listings model's copy.
    std::optional<Objekt> aktuell() const;
    const std::optional<RivurFehler>& fehler() const { return m_fehler; }
    Seite seite() const;
    // "Objekt" without a listing, else its display name.
    QString titel() const;
    ObjekteModell& objekte() const { return m_modell; }

    // The first showing: loads the complete listing and, when never done, the listings model.
    void erscheinen();
    // Loads the complete listing (a new load generation).
    void laden();
    // Takes a listing a card or sheet saved: the page's listing and the model's copy.
    void uebernehmen(const Objekt& objekt);

    // The quick valuation sheet over the loaded listing (opened by the valuation pill).
    bool bewertungOffen() const { return m_bewertungOffen; }
    void setzeBewertungOffen(bool offen);

    // The header of the listing shown; empty without one.
    std::optional<Kopf> kopf() const;
    // Picks the state menu's choice at `index` (of `Kopf::standWahlen`).
    void standWaehlen(int index);

    // Marketing and sale state.
    bool standMenue() const;  // only over a loaded listing with a version stamp
    bool standArbeitet() const { return m_standArbeitet; }
    const std::optional<RivurFehler>& standFehler() const { return m_standFehler; }
    QString standFehlerTitel() const;
    bool standFehlerNeuLaden() const { return m_standFehler && m_standFehler->istStandVeraltet(); }
    void standFehlerSchliessen();
    void vermarktungSetzen(Vermarktungsstand stand);
    void verkaufsstandSetzen(Verkaufsstand stand);

    // Reactivation of an archived listing and what follows archiving.
    bool archivArbeitet() const { return m_archivArbeitet; }
    const std::optional<RivurFehler>& archivFehler() const { return m_archivFehler; }
    int archivErfolg() const { return m_archivErfolg; }
    void archivFehlerSchliessen();
    void reaktivieren();
    void nachArchivieren();
    // The archive button reactivates an archived listing, else it archives.
    bool archivIstReaktivieren() const;

    // The toolbar's rules.
    bool imPapierkorb() const;
    bool kannReaktivieren() const;
    bool kannArchivieren() const;
    bool kannLoeschen() const;
    bool kannBearbeiten() const;
    // The catalog sections the edit menu offers for the loaded listing, in catalog order.
    QList<Katalog::ObjektAbschnitt> bearbeitbareAbschnitte(const Katalog& katalog) const;

    // The section a jump names, as the page's anchor id; nothing for an unknown name.
    static std::optional<QString> abschnittAnker(const QString& name);
    // The anchor's vertical place in the scroll view, as a fraction of its height.
    static double ankerY(double seitenHoehe);
    // A photo key of the viewer as the strip's position.
    static std::optional<qint64> bildPositionAus(const QString& schluessel);
    // The four quick facts; a project leaves out those without a value.
    static QList<Eckdatum> eckdaten(const Objekt& objekt, const Katalog& katalog);
    // The office's agents by id, the first name of a repeated id.
    static QHash<QUuid, QString> maklerNamen(const QList<Makler>& makler);
    // The listings path after this listing was deleted: every occurrence of its id removed.
    QList<QUuid> pfadOhneMich(QList<QUuid> pfad) const;

signals:
    void geaendert();  // listing, failure or page state
    void standGeaendert();
    void archivGeaendert();
    void entfernt();  // the listing was deleted from this page
    void bewertungOffenGeaendert();

private:
    void setzeGeladen(std::optional<Objekt> objekt);
    void modellPruefen();

    QUuid m_id;
    ObjekteDaten& m_daten;
    ObjekteModell& m_modell;
    std::optional<Objekt> m_geladen;
    std::optional<RivurFehler> m_fehler;
    // Generations: the last load started and the newest whose answer was taken.
    quint64 m_gestartet = 0;
    quint64 m_angenommen = 0;
    std::optional<QString> m_modellStand;
    bool m_standArbeitet = false;
    std::optional<RivurFehler> m_standFehler;
    bool m_archivArbeitet = false;
    std::optional<RivurFehler> m_archivFehler;
    int m_archivErfolg = 0;
    bool m_bewertungOffen = false;
    AufgabenBereich m_aufgaben{this};
};
