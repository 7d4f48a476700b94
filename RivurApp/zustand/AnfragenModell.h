#pragma once

#include "daten/AnfragenDaten.h"
#include "kern/Abbruch.h"
#include "kern/Aufgaben.h"
#include "model/Anfrage.h"
#include "modell/Ladestand.h"

#include <QCoro/QCoroTask>
#include <QObject>

#include <functional>
#include <optional>

class KontakteModell;

// The office's inquiries and brokers for the whole application: the sidebar's unread badge,
// the navigation to an inquiry and the inquiries screens read it. Loads take the data source
// to use and never throw but a cancellation.
class AnfragenModell : public QObject {
    Q_OBJECT
public:
    // The state filter of the list; `alle` applies no state test.
    enum class Filter { alle, neu, kontaktiert, erledigt };
    static const QList<Filter>& alleFilter();

    // The responsibility filter: any broker, nobody, or one broker by id.
    struct Zustaendigkeit {
        enum class Art { makler, alle, niemand };
        Art art = Art::alle;
        QUuid id;  // of `makler`

        static Zustaendigkeit alle() { return {}; }
        static Zustaendigkeit niemand() { return {Art::niemand, {}}; }
        static Zustaendigkeit fuer(const QUuid& makler) { return {Art::makler, makler}; }
        friend bool operator==(const Zustaendigkeit& a, const Zustaendigkeit& b) {
            return a.art == b.art && (a.art != Art::makler || a.id == b.id);
        }
    };

    explicit AnfragenModell(QObject* eltern = nullptr);

    const QList<Anfrage>& liste() const { return m_liste; }
    const QList<Makler>& makler() const { return m_makler; }
    const Ladestand& laden() const { return m_laden; }

    std::optional<Anfrage> anfrage(const QUuid& id) const;
    int ungeleseneAnzahl() const;
    // Inquiries in the state `neu`.
    int neueAnzahl() const;
    // Inquiries passing the state part of the filter alone.
    int anzahl(Filter filter) const;
    // The inquiries that pass both filters, in list order.
    QList<Anfrage> gefiltert(Filter filter, const Zustaendigkeit& zustaendig) const;
    static bool passt(const Anfrage& anfrage, Filter filter, const Zustaendigkeit& zustaendig);
    // None without an id; the first broker's name with that id; "Zugeordnet" for an unknown id.
    std::optional<QString> maklerName(const std::optional<QUuid>& id) const;

    // Inquiries and brokers read at the same time; "laedt" only while the list is empty. A failed
    // inquiries read keeps both lists and stores the failure; a failed brokers read alone keeps
    // the old brokers and still applies the inquiries. Only the newest load's answer is applied.
    QCoro::Task<void> ladenAusfuehren(AnfragenDaten& daten, Abbruch abbruch);
    // Loads only when never loaded, in the model's own task: the caller's token ends only its
    // wait, never the load.
    QCoro::Task<void> ladenFallsNoetig(AnfragenDaten& daten, Abbruch abbruch);

    // Optimistic changes: shown at once, undone when the data source refuses (only the field the
    // change set, and only while the entry still holds this change's value). An id not in the
    // list fails with RivurFehler::anfrageFehlt() and calls nothing.
    QCoro::Task<void> standSetzen(QUuid id, Anfrage::Stand stand, AnfragenDaten& daten, Abbruch abbruch = {});
    QCoro::Task<void> zuweisen(QUuid id, std::optional<QUuid> makler, AnfragenDaten& daten, Abbruch abbruch = {});
    // Marks as read (unread ones only) and as contacted (new ones only); failures are dropped.
    QCoro::Task<void> gelesenMarkieren(QUuid id, AnfragenDaten& daten, const QDateTime& jetzt, Abbruch abbruch = {});
    QCoro::Task<void> kontaktiertMarkieren(QUuid id, AnfragenDaten& daten, Abbruch abbruch = {});
    // Removes the inquiry once the data source did; its failure is passed on.
    QCoro::Task<void> loeschen(QUuid id, AnfragenDaten& daten, Abbruch abbruch = {});
    // The inquirer as a contact: links the inquiry (a new one becomes contacted) and hands the
    // contact to the contacts store. Changes nothing before the data source answered.
    QCoro::Task<Kontakt> uebernehmen(QUuid id, AnfragenDaten& daten, KontakteModell& kontakte, Abbruch abbruch = {});

    // Sign-out and reset: empty lists, never loaded.
    void zuruecksetzen();

signals:
    void listeGeaendert();
    void maklerGeaendert();
    void ladenGeaendert();

private:
    // One optimistic change of the field `feld` to `wert`, sent by `aufruf`.
    template <class Feld>
    QCoro::Task<void> aendern(QUuid id, Feld Anfrage::*feld, Feld wert, std::function<QCoro::Task<void>()> aufruf);
    int platz(const QUuid& id) const;
    void setzeListe(QList<Anfrage> neu);
    void setzeMakler(QList<Makler> neu);
    void setzeLaden(Ladestand neu);

    QList<Anfrage> m_liste;
    QList<Makler> m_makler;
    Ladestand m_laden = Ladestand::nochNicht();
    quint64 m_generation = 0;
    quint64 m_epoche = 0;  // advances at each reset
    AufgabenBereich m_aufgaben{this};
};
