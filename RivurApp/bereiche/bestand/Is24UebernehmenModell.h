#pragma once

#include "bestand/Is24Objekt.h"
#include "kern/Aufgaben.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QUuid>

#include <optional>

class Is24Daten;
class ObjekteModell;

// The page "Von ImmoScout24": the listings of the office's connected account, the choice among
// those not yet in the system, their takeover one after another, and the filling of empty
// fields of those already linked. The list load is the page's own and ends with it; a takeover
// or fill run goes on in the state's scope when the page closes, and its results are dropped.
class Is24UebernehmenModell : public QObject {
    Q_OBJECT
public:
    struct Phase {
        enum class Fall { fehler, laden, liste, uebernehmen, fertig } fall = Fall::laden;
        QString text;                 // of `fehler`
        bool nichtVerbunden = false;  // of `fehler`: no account connected
        friend bool operator==(const Phase&, const Phase&) = default;
    };
    struct Ergebnis {
        QString id;  // the ImmoScout24 id
        bool ok = false;
        std::optional<QUuid> listingId;
        QString text;
        friend bool operator==(const Ergebnis&, const Ergebnis&) = default;
    };
    struct Teile {
        Is24Daten& daten;
        ObjekteModell* liste = nullptr;  // reloaded after a takeover
        AufgabenBereich& aufgaben;       // outlives the page: takeover and fill runs
    };

    explicit Is24UebernehmenModell(Teile teile, QObject* eltern = nullptr);

    const Phase& phase() const { return m_phase; }
    const QList<Is24Objekt>& objekte() const { return m_objekte; }
    const QSet<QString>& gewaehlt() const { return m_gewaehlt; }
    const QList<Ergebnis>& ergebnisse() const { return m_ergebnisse; }
    const QHash<QString, QString>& ergaenzung() const { return m_ergaenzung; }
    bool ergaenztLaeuft() const { return m_ergaenztLaeuft; }
    // The listings not yet in the system (the only ones to choose) and those already linked
    // (the only ones to fill), both in list order.
    QList<Is24Objekt> neue() const;
    QList<Is24Objekt> schonDa() const;

    // The page came up: loads unless a load already ended.
    void start();
    // Loads the account's listings and chooses every new one; "Erneut versuchen" too.
    void laden();
    // Chooses or drops one new listing.
    void umschalten(const QString& id);
    // Takes the chosen listings over in list order, one call at a time, then reloads the
    // listings; nothing while nothing is chosen or outside the list.
    void uebernehmen();
    // Fills every linked listing, one call at a time; nothing while a fill runs.
    void ergaenzen();

    // "1 Objekt zum Übernehmen", "2 Objekte …", over the new listings.
    QString kopf() const;
    // The takeover button: "1 Objekt übernehmen", "0 Objekte übernehmen", over the choice.
    QString knopfText() const;
    QString schonDaKopf() const;
    // "Objekt 2 von 3 wird übernommen …": never above the run's count.
    QString fortschrittText() const;
    // "2 Objekte übernommen": the results that succeeded.
    QString fertigKopf() const;
    // A result's title: its listing's, else "Objekt " and the id.
    QString ergebnisTitel(const Ergebnis& ergebnis) const;

    // Kind, place, price and state of a listing, each only when present, joined with " · ".
    static QString unterzeile(const Is24Objekt& objekt);
    // A takeover's line: "War schon in Rivur." or the pictures ("1 Bild", "16 Bilder") and notes.
    static QString ergebnisText(const Is24Uebernahme& antwort);
    // A fill's line: the sentence of the filled fields and the notes.
    static QString ergaenzungText(const Is24Uebernahme& antwort);

    static inline const QString nichtVerbundenText =
        QStringLiteral("Verbinde zuerst dein ImmoScout24-Konto. Das geht unter Portale.");

signals:
    // The phase, the list, the results or the choice changed.
    void geaendert();
    // A fill text or the fill's running state changed.
    void ergaenzungGeaendert();

private:
    void setzePhase(Phase phase);

    Teile m_teile;
    Phase m_phase;
    QList<Is24Objekt> m_objekte;
    QSet<QString> m_gewaehlt;
    QList<Ergebnis> m_ergebnisse;
    qsizetype m_laufAnzahl = 0;  // the ids of the running or last takeover
    QHash<QString, QString> m_ergaenzung;
    bool m_ergaenztLaeuft = false;
    bool m_gestartet = false;
    AufgabenBereich m_laden{this};
};
