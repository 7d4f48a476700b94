#pragma once

#include "bereiche/fotos/BildsatzKette.h"
#include "bereiche/fotos/FotosOrdnenModell.h"
#include "teile/KachelZiele.h"
#include "bereiche/fotos/Zugordnung.h"
#include "teile/FotoStudioModell.h"
#include "bildki/GrundrissZustand.h"
#include "daten/FotoQuelle.h"
#include "kern/Abbruch.h"
#include "kern/Aufgaben.h"
#include "katalog/Katalog.h"
#include "model/Objekt.h"

#include <QHash>
#include <QObject>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

class BildDaten;
class ObjekteDaten;
class UploadWarteschlange;
class Uhr;

// What the floor-plans card works on: the data sources, the upload queue, the state's scope
// (the saves and the file intake outlive the card), the clock, the catalog, the fetch of remote
// image bytes for the condition check and, for a unit, whether its project is sold as a whole.
struct GrundrisseKarteTeile {
    ObjekteDaten& objekte;
    BildDaten& bilder;
    UploadWarteschlange& uploads;
    AufgabenBereich& aussen;
    Uhr& uhr;
    const Katalog& katalog;
    FotoQuelle::Holen holen;
    // Nothing while the listings are loading.
    std::function<std::optional<bool>(const Objekt& einheit)> gesamtverkauf = {};
};

// The floor-plans card's view model for one listing: the image set shown (held by the shared
// chain of saves), the plan tiles, the message with its failure count, the removal with its
// 8-second undo window on the clock, the conditions of the plans, the targets of the editors it
// opens, and every per-plan action. Actions never call the server: each hands one image
// operation to the chain, whose local effect is the image set's own rule.
class ObjektGrundrisseKarteModell : public QObject, public KachelZiele {
    Q_OBJECT
public:
    using Gespeichert = BildsatzKette::Gespeichert;

    static constexpr std::chrono::seconds rueckgaengigFenster{8};
    static inline const QString titel = QStringLiteral("Grundrisse");
    static inline const QString ordnenHinweis =
        QStringLiteral("Zum Sortieren ziehen. In dieser Reihenfolge stehen die Pläne im Exposé und auf den Portalen.");
    static inline const QString entferntText = QStringLiteral("Grundriss entfernt.");

    enum class Befehl {
        beschreibung,
        bearbeiten,
        aufarbeiten,
        original,
        trenner,
        nachVorne,
        nachHinten,
        zuDenFotos,
        entfernen,
    };
    struct MenueEintrag {
        Befehl befehl;
        QString text;
        QString symbol;
        bool operator==(const MenueEintrag&) const = default;
    };
    struct Meldung {
        QString text;
        bool fehler = false;
        bool operator==(const Meldung&) const = default;
    };
    struct Entfernt {
        QString pfad;
        int platz = 0;
        bool operator==(const Entfernt&) const = default;
    };
    struct Pille {
        QString text;
        QString hinweis;
        bool operator==(const Pille&) const = default;
    };
    // The caption row under a plan: the caption, else the plan's name in the faint colour.
    struct Zeile {
        QString text;
        bool blass = false;
        QString knopfName;  // "Aktionen für …"
        bool operator==(const Zeile&) const = default;
    };

    ObjektGrundrisseKarteModell(GrundrisseKarteTeile teile, Objekt objekt, Gespeichert gespeichert,
                                QObject* eltern = nullptr);
    ~ObjektGrundrisseKarteModell() override;

    const Objekt& objekt() const { return m_objekt; }
    const BildUebersicht& stand() const { return m_kette->stand(); }
    BildsatzKette& kette() { return *m_kette; }
    Zugordnung& zug() { return m_zug; }
    OrdnenKachelnModell& kacheln() { return m_kacheln; }
    int laeuft() const { return m_kette->laeuft(); }
    const std::optional<Meldung>& meldung() const { return m_meldung; }
    int fehlerZaehler() const { return m_fehlerZaehler; }
    int schritt() const { return m_schritt; }
    const std::optional<Entfernt>& entfernt() const { return m_entfernt; }
    const QHash<QString, GrundrissZustand>& papier() const { return m_papier; }
    bool einheit() const { return m_objekt.rolle == ObjektRolle::einheit; }
    // Ordering by drag, the order hint and adding an AI result need the caption map.
    bool mitUnterschriften() const { return stand().kenntUnterschriften(); }
    bool ziehbar() const { return mitUnterschriften() && stand().grundrisse.size() > 1; }
    bool hatAuftraege() const;

    // Texts of the card as it stands now.
    QString leerText() const;
    // The catalog's footnote for a unit; none for any other listing.
    std::optional<QString> einheitFussnote() const;
    // The order hint, when no message stands and two or more plans can be dragged.
    bool zeigtOrdnenHinweis() const;
    static QString name(int nummer);
    // A text of the AI section, with its fallback when the section is missing.
    QString kiText(const QString& schluessel, const QString& ohne) const;

    // One image operation: applied at once, saved behind every earlier one.
    void ausfuehren(BildAktion aktion);
    // A set from the server: taken, in the dragged tile order while a drag runs.
    void standUebernehmen(const BildUebersicht& satz);
    // The listing from outside (reloaded or replaced): its set is taken only while nothing is queued.
    void objektGeaendert(const Objekt& objekt);
    void rueckgaengig();
    void grossOeffnen(const QString& id);
    // Dropped files: the readable local ones go to the floor-plan intake. False when none is.
    bool dateienAblegen(const QList<QUrl>& adressen);
    // A hint of the add menu.
    void hinweisZeigen(const QString& text);
    void setzeDateiDrueber(bool an);
    bool dateiDrueber() const { return m_dateiDrueber; }

    // Reorder hooks of a drag; `ziehDaten` ends a drag left open and registers this one.
    Zugordnung::Handlung handlung();
    void ziehDaten(const QString& id);

    // The plan actions.
    QList<MenueEintrag> planAktionen(const QString& pfad, int nummer) const;
    void ausfuehren(Befehl befehl, const QString& pfad);
    Zeile planZeile(const std::optional<QString>& unterschrift, int nummer) const;
    std::optional<Pille> planPille(const QString& pfad) const;
    // Fills the condition of the plan at `pfad` once; silent on every failure.
    void papierPruefen(const QString& pfad);
    void beschreibungOeffnen(const QString& pfad);
    void zurueckAufsOriginal(const QString& pfad);
    void umstellen(const QString& pfad, int um);
    void zuDenFotos(const QString& pfad);
    void entfernen(const QString& pfad);
    void unterschriftSpeichern(const QString& pfad, const QString& text);
    void studioFertig(const FotoStudioWahl& wahl, const QString& pfad);
    void kiUebernehmen(const QString& pfad, const QString& neu);
    // Only while the caption map is present.
    void kiDazu(const QString& pfad, const QString& neu);

    // Open editors: KachelZiele.

    // The card went away: a running drag ends (saved when it changed the order).
    void verschwunden();

signals:
    void geaendert();
    void zieleGeaendert();
    void fehlerZaehlerGeaendert();
    void schrittGeaendert();

private:
    void zieleMelden() override { emit zieleGeaendert(); }
    void standZeigen();
    void setzeMeldung(std::optional<Meldung> meldung);
    void setzeEntfernt(std::optional<Entfernt> entfernt);
    QStringList kachelIds() const;

    GrundrisseKarteTeile m_teile;
    Objekt m_objekt;
    std::shared_ptr<BildsatzKette> m_kette;
    Zugordnung m_zug;
    OrdnenKachelnModell m_kacheln{OrdnenKachelnModell::Art::grundriss};
    std::optional<Katalog::BildKiKatalog> m_kiTexte;
    std::optional<Meldung> m_meldung;
    int m_fehlerZaehler = 0;
    int m_schritt = 0;
    std::optional<Entfernt> m_entfernt;
    std::unique_ptr<AbbruchQuelle> m_fenster;
    QHash<QString, GrundrissZustand> m_papier;
    QSet<QString> m_prueft;
    bool m_dateiDrueber = false;
    AufgabenBereich m_aufgaben{this};
};
