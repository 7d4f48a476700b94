#pragma once

#include "bereiche/fotos/BildsatzKette.h"
#include "teile/KachelZiele.h"
#include "bereiche/fotos/StempelLauf.h"
#include "bereiche/fotos/Zugordnung.h"
#include "teile/FotoStudioModell.h"
#include "expose/ExposeEinstellungen.h"
#include "kern/Aufgaben.h"
#include "model/Objekt.h"
#include "modell/SchluesselListe.h"

#include <QObject>
#include <QUrl>

#include <memory>
#include <optional>

class BildDaten;
class BildLadeDaten;
class ObjekteDaten;
class UploadStempel;
class UploadWarteschlange;
class Uhr;

// One tile of the photo, floor-plan or trash grid with what it shows.
struct OrdnenKachel {
    QString id;
    QString pfad;
    int nummer = 1;
    bool titel = false;
    bool versteckt = false;
    bool gestempelt = false;
    std::optional<QString> unterschrift;
    bool mitZeile = false;
    bool operator==(const OrdnenKachel&) const = default;

    // The caption as shown and named (`Text::zeigbar`); none when nothing of it shows.
    std::optional<QString> gezeigteUnterschrift() const;
    // "Foto 3, Ansicht Süd, ausgeblendet"
    QString fotoEtikett() const;
    // "Grundriss 2, Küche"
    QString grundrissEtikett() const;
};

// The floor plans' tiles of a listing's pictures, numbered from 1, with their captions.
QList<OrdnenKachel> grundrissKacheln(const BildUebersicht& bilder);

// The tiles of one grid, keyed by tile id; the display value is the spoken label.
class OrdnenKachelnModell : public SchluesselListe<OrdnenKachel, QString> {
    Q_OBJECT
public:
    enum Rolle { IdRolle = Qt::UserRole + 40, PfadRolle, TitelRolle, VerstecktRolle, GestempeltRolle, ZeileRolle };
    enum class Art { foto, grundriss, papierkorb };

    explicit OrdnenKachelnModell(Art art, QObject* eltern = nullptr);
    Art art() const { return m_art; }
    QVariant data(const QModelIndex& index, int rolle) const override;
    // The row of a tile id, -1 when it is not shown.
    int zeileVonId(const QString& id) const;

private:
    Art m_art;
};

// What the photo sheet works on: the data sources, the upload queue and its stamping, the
// state's scope (the saves and stamping runs outlive the sheet) and the clock.
struct FotosOrdnenTeile {
    ObjekteDaten& objekte;
    BildDaten& bilder;
    BildLadeDaten& bildLader;
    UploadWarteschlange& uploads;
    UploadStempel& stempel;
    AufgabenBereich& aussen;
    Uhr& uhr;
};

// The photo ordering sheet's view model for one listing: the image set shown (held by the
// chain of saves), the three grids, the message with its failure count, the office settings
// and the watermark card, the stamping progress, the targets of the editors it opens, and every
// per-photo command. Commands never call the server: each hands one operation with its local
// change to the chain.
class FotosOrdnenModell : public QObject, public KachelZiele {
    Q_OBJECT
public:
    using Gespeichert = BildsatzKette::Gespeichert;

    enum class Befehl {
        alsTitelbild,
        ausblenden,
        alsGrundriss,
        beschreibung,
        bearbeiten,
        mitKi,
        original,
        wasserzeichenEntfernen,
        wasserzeichenSetzen,
        papierkorb,
    };
    struct MenueEintrag {
        Befehl befehl;
        QString text;
        QString symbol;
        bool operator==(const MenueEintrag&) const = default;
    };

    static inline const QString hinweis = QStringLiteral(
        "Zum Sortieren ein Foto ziehen. Das erste sichtbare Foto ist das Titelbild. Neue Fotos aus dem "
        "Dateimanager hierher ziehen.");
    static inline const QString leerText = QStringLiteral("Noch keine Fotos. Oben rechts kommen neue dazu.");
    static inline const QString grundrissHinweis = QStringLiteral(
        "Sie stehen im eigenen Abschnitt auf der Objektseite, dort lassen sie sich sortieren und beschreiben.");
    static inline const QString papierkorbHinweis =
        QStringLiteral("Gelöschte Fotos sind nicht mehr zu sehen und lassen sich zurückholen.");

    FotosOrdnenModell(FotosOrdnenTeile teile, Objekt objekt, Gespeichert gespeichert, QObject* eltern = nullptr);
    ~FotosOrdnenModell() override;

    // The set a listing opens with: its image set, else its image paths as photos.
    static BildUebersicht startStand(const Objekt& objekt);

    const Objekt& objekt() const { return m_objekt; }
    const BildUebersicht& stand() const { return m_kette->stand(); }
    BildsatzKette& kette() { return *m_kette; }
    Zugordnung& zug() { return m_zug; }
    OrdnenKachelnModell& fotos() { return m_fotos; }
    OrdnenKachelnModell& grundrisse() { return m_grundrisse; }
    OrdnenKachelnModell& papierkorb() { return m_papierkorb; }
    int laeuft() const { return m_kette->laeuft(); }
    const std::optional<QString>& meldung() const { return m_meldung; }
    // The sentence of files refused on reading, shown as a failure.
    void ablehnungMelden(const QString& satz);
    int fehlerZaehler() const { return m_fehlerZaehler; }
    int schritt() const { return m_schritt; }
    const std::optional<ExposeEinstellungen>& buero() const { return m_buero; }
    const std::optional<std::pair<int, int>>& stempelt() const { return m_stempelt; }
    // The title photo: the first photo in order that is not hidden.
    std::optional<QString> erstesSichtbares() const;
    // Photo and floor-plan jobs of this listing in the upload queue.
    bool hatFotoAuftraege() const;
    bool hatGrundrissAuftraege() const;

    // The sheet came on screen: loads the office settings and stamps photos that lack the
    // watermark while it applies.
    void erschienen();
    // The sheet went away: a running drag ends (and is saved when it changed the order).
    void verschwunden();
    // Dropped files: the readable local ones go to the queue as photos, in order. False when
    // none is a readable local file.
    bool dateienAbgelegt(const QList<QUrl>& adressen);

    // The pipeline: `lokal` at once, the save after every earlier one.
    void anwenden(BildAktion aktion, BildsatzKette::Lokal lokal);

    // Reorder hooks of a drag started on the photo tile `id`.
    Zugordnung::Handlung handlung();
    void ziehenBeginnen(const QString& id);

    void alsTitelbild(const QString& pfad);
    void ruecken(const QString& pfad, int um);
    void ausblendenUmschalten(const QString& pfad, bool versteckt);
    void alsGrundriss(const QString& pfad);
    void beschreibungBearbeiten(const QString& pfad);
    void studioOeffnen(const QString& pfad);
    void kiOeffnen(const QString& pfad);
    void zurueckAufsOriginal(const QString& pfad);
    void wasserzeichenEntfernen(const QString& pfad);
    void wasserzeichenSetzen(const QString& pfad);
    void inDenPapierkorb(const QString& pfad);
    void endgueltigLoeschen(const QString& pfad);
    void zuDenFotos(const QString& pfad);
    void zurueckholen(const QString& pfad);
    void unterschriftSpeichern(const QString& pfad, const QString& text);
    void grossOeffnen(const QString& id);

    // The context menu of a photo, in its order (the divider stands before "In den Papierkorb").
    QList<MenueEintrag> fotoMenue(const QString& pfad) const;
    void ausfuehren(Befehl befehl, const QString& pfad);

    // Results of the two editors for the photo `pfad`.
    void kiErgebnis(const QString& pfad, const QString& neu);
    void studioErgebnis(const QString& pfad, const FotoStudioWahl& wahl);
    // The local change of a new version `neu` in place of `alt`, keeping the tile's identity.
    static void fassungEintragen(BildUebersicht& satz, const QString& alt, const QString& neu, const QString& kennung);
    static void studioEintragen(BildUebersicht& satz, const QString& pfad, const StudioErgebnis& e);

    // Watermark card.
    bool mitWasserzeichen() const;
    bool wasserzeichenEingerichtet() const;
    QString wasserzeichenText() const;
    // The switch takes input once the settings are in and no run is going.
    bool schalterAktiv() const;
    // A stamping run of this listing is going (from its start, before its progress shows).
    bool stempelLaeuft() const;
    void wasserzeichenSchalten(bool an);
    void stempeln(const QStringList& pfade, std::optional<bool> an, bool erzwingen);

    // Open editors (KachelZiele) and the final-delete question.
    const std::optional<QString>& endgueltigFragen() const { return m_endgueltigFragen; }
    void setzeEndgueltigFragen(std::optional<QString> pfad);

signals:
    void geaendert();
    void standGeaendert();
    void zieleGeaendert();
    void fehlerZaehlerGeaendert();

private:
    void zieleMelden() override { emit zieleGeaendert(); }
    struct Geteilt;
    void standZeigen();
    void melden(const QString& satz, bool fehler);
    void setzeMeldung(std::optional<QString> meldung);
    void setzeStempelt(std::optional<std::pair<int, int>> wert);
    void eingetragenPruefen();
    void nachStempeln(const QString& pfad);
    static void stempelnStarten(std::shared_ptr<Geteilt> geteilt, QPointer<FotosOrdnenModell> modell, QStringList pfade,
                                std::optional<bool> an, bool erzwingen);

    FotosOrdnenTeile m_teile;
    Objekt m_objekt;
    Gespeichert m_gespeichert;
    std::shared_ptr<BildsatzKette> m_kette;
    std::shared_ptr<Geteilt> m_geteilt;
    Zugordnung m_zug;
    OrdnenKachelnModell m_fotos{OrdnenKachelnModell::Art::foto};
    OrdnenKachelnModell m_grundrisse{OrdnenKachelnModell::Art::grundriss};
    OrdnenKachelnModell m_papierkorb{OrdnenKachelnModell::Art::papierkorb};
    std::optional<QString> m_meldung;
    int m_fehlerZaehler = 0;
    int m_schritt = 0;
    std::optional<ExposeEinstellungen> m_buero;
    std::optional<std::pair<int, int>> m_stempelt;
    std::optional<QString> m_eingetragenStand;
    std::optional<QString> m_endgueltigFragen;
    AufgabenBereich m_aufgaben{this};
};
