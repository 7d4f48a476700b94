#pragma once

#include "bewertung/BewertungTexte.h"
#include "kern/Aufgaben.h"
#include "kern/Platzhalter.h"
#include "model/BewertungAmObjekt.h"
#include "model/BewertungsEingabe.h"
#include "model/BewertungsErgebnis.h"
#include "model/Objekt.h"

#include <QObject>
#include <QUuid>

#include <functional>
#include <memory>
#include <optional>

class AbbruchQuelle;
class BewertungDaten;
class ObjekteDaten;
class Uhr;

// The whole state of the quick valuation sheet: phase, the input being edited, the listing
// context, the target listing with its saved valuations, the answer on display, the form's
// message with its failure counter and the thinking step of a run. Its tasks run in its own
// scope; only the run is kept (and cancelled by `abbrechen` and `schliessen`).
class BewertungBlattModell : public QObject {
    Q_OBJECT
public:
    enum class Phase { formular, denken, ergebnis };

    struct Quellen {
        BewertungDaten& bewertung;
        ObjekteDaten& objekte;
        Uhr& uhr;
        // Tells the opener about a listing the result page saved or changed.
        std::function<void(const Objekt&)> gespeichert = {};
        bool reduziert = false;
        // The scope of the save bar's writes, which run to their end after the sheet closed;
        // the sheet's own scope without one.
        AufgabenBereich* schreiben = nullptr;
    };

    static constexpr std::chrono::milliseconds taktIntervall{750};
    static constexpr std::chrono::milliseconds schlussPause{320};

    // `objekt`: the listing the sheet is opened for; none from the overview.
    BewertungBlattModell(std::optional<Objekt> objekt, Quellen quellen, BewertungTexte x = {},
                         QObject* eltern = nullptr);
    ~BewertungBlattModell() override;

    const std::optional<Objekt>& objekt() const { return m_objekt; }
    bool objektWahl() const { return !m_objekt; }
    Phase phase() const { return m_phase; }
    const BewertungsEingabe& eingabe() const { return m_eingabe; }
    const std::optional<JSONWert>& kontext() const { return m_kontext; }
    const std::optional<Objekt>& ziel() const { return m_ziel; }
    const std::optional<BewertungsAntwort>& antwort() const { return m_antwort; }
    const std::optional<QString>& gespeicherteID() const { return m_gespeicherteID; }
    const QList<GespeicherteBewertung>& verlauf() const { return m_verlauf; }
    const std::optional<QString>& meldung() const { return m_meldung; }
    int schritt() const { return m_schritt; }
    bool objektLaedt() const { return m_objektLaedt; }
    int fehlerZaehler() const { return m_fehlerZaehler; }
    bool laeuft() const { return m_lauf != nullptr; }
    const BewertungTexte& x() const { return m_x; }
    BewertungDaten& daten() const { return m_quellen.bewertung; }
    ObjekteDaten& objekteDaten() const { return m_quellen.objekte; }
    AufgabenBereich& schreibBereich() { return m_quellen.schreiben ? *m_quellen.schreiben : m_aufgaben; }
    // "resultKicker" in the result phase, else "openButton".
    QString titel() const;
    int hoechsterSchritt() const { return hoechsterSchritt(m_x); }

    void setzeEingabe(BewertungsEingabe eingabe);

    // The start-up work: takes the opened listing over, loads its history and shows the newest
    // saved valuation. Does nothing once a target is set or without a listing.
    void vorbereiten();
    // Loads a listing chosen in the form and makes it the target.
    void objektLaden(QUuid id);
    void starten();
    void abbrechen();
    void neu();
    void anpassen();
    // Shows a saved valuation; one whose result does not decode changes nothing.
    void zeigen(const GespeicherteBewertung& gespeichert);
    // The result page saved the valuation to `objekt` (`id`: the row's id or "neu").
    void gespeichertMelden(const Objekt& objekt, const QString& id);
    void exposeGeaendert(const Objekt& objekt);
    // Closing: cancels the run.
    void schliessen();

    // The thinking steps minus one, at least 1; 5 without the catalog section.
    static int hoechsterSchritt(const BewertungTexte& x);
    // The values the running step's subtitle puts in for its "{name}" marks.
    static PlatzhalterWerte platzhalter(const BewertungsEingabe& eingabe, const BewertungTexte& x);
    // A year as whole digits, cut towards zero; "–" when empty or out of range.
    static QString jahrText(const LeereZahl& jahr);

signals:
    void phaseGeaendert();
    void eingabeGeaendert();
    void schrittGeaendert();
    // Message and failure counter.
    void meldungGeaendert();
    // Target, history, answer, saved id and the listing load.
    void zustandGeaendert();

private:
    QCoro::Task<void> verlaufLaden(Abbruch ab);
    QCoro::Task<void> rechnen(int hoechster, BewertungsEingabe eingabe, std::optional<JSONWert> kontext,
                              std::optional<QUuid> objektID, Abbruch ab);
    QCoro::Task<void> takten(int hoechster, Abbruch ab);
    void uebernehmen(const Objekt& objekt);
    // After a save: the saved id becomes the stored row's, so the history marks it as current.
    void gespeicherteZeileFinden();
    void setzePhase(Phase phase);
    void setzeSchritt(int schritt);

    std::optional<Objekt> m_objekt;
    Quellen m_quellen;
    BewertungTexte m_x;
    Phase m_phase = Phase::formular;
    BewertungsEingabe m_eingabe;
    std::optional<JSONWert> m_kontext;
    std::optional<Objekt> m_ziel;
    std::optional<BewertungsAntwort> m_antwort;
    std::optional<QString> m_gespeicherteID;
    QList<GespeicherteBewertung> m_verlauf;
    std::optional<QString> m_meldung;
    int m_schritt = 0;
    bool m_objektLaedt = false;
    int m_fehlerZaehler = 0;
    // The last run started; the listing loads' generations (only the newest sets the target).
    std::shared_ptr<AbbruchQuelle> m_lauf;
    quint64 m_ladeGeneration = 0;
    AufgabenBereich m_aufgaben{this};
};
