#pragma once

#include "daten/MitteilungsDaten.h"
#include "kern/Abbruch.h"
#include "kern/Uhr.h"
#include "mitteilungen/Mitteilung.h"
#include "modell/Ladestand.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QObject>

#include <functional>
#include <optional>

// The signed-in agent's notifications for the whole application: the bell reads its counts,
// the frame loads it. Marks change the list at once and put it back as it was when the data
// source refuses, with the error's sentence in `meldung`. Every operation takes the data
// source to use and never throws but a cancellation.
class MitteilungenModell : public QObject {
    Q_OBJECT
public:
    explicit MitteilungenModell(Uhr& uhr = Uhr::system(), QObject* eltern = nullptr);

    const QList<Mitteilung>& liste() const { return m_liste; }
    const Ladestand& laden() const { return m_laden; }
    const std::optional<QString>& meldung() const { return m_meldung; }

    // Derived from the list on every call.
    QList<Mitteilung> aktiv() const;
    QList<Mitteilung> erledigt() const;
    // Kept with the list, so that counting copies nothing.
    int aktivAnzahl() const { return m_zaehler.aktiv; }
    int erledigtAnzahl() const { return int(m_liste.size()) - m_zaehler.aktiv; }
    // Unread among the active ones; handled notifications never count.
    int ungelesen() const { return m_zaehler.ungelesen; }
    bool dringendUngelesen() const { return m_zaehler.dringend > 0; }
    // The place of a notification in the list, -1 when it is not there (of several with one id
    // the first).
    qsizetype stelle(const QUuid& id) const;
    const Mitteilung* mitteilung(const QUuid& id) const {
        const qsizetype i = stelle(id);
        return i < 0 ? nullptr : &m_liste.at(i);
    }

    // "laedt" only while the list is empty; the newest load's answer wins.
    QCoro::Task<void> ladenAusfuehren(MitteilungsDaten& daten, Abbruch abbruch);
    // Loads only when never loaded.
    QCoro::Task<void> ladenFallsNochNicht(MitteilungsDaten& daten, Abbruch abbruch);

    QCoro::Task<void> alsGelesen(QUuid id, MitteilungsDaten& daten, Abbruch abbruch);
    QCoro::Task<void> alleGelesen(MitteilungsDaten& daten, Abbruch abbruch);
    QCoro::Task<void> erledigen(QUuid id, bool erledigt, MitteilungsDaten& daten, Abbruch abbruch);
    QCoro::Task<void> alleErledigen(MitteilungsDaten& daten, Abbruch abbruch);
    QCoro::Task<void> loeschen(QUuid id, MitteilungsDaten& daten, Abbruch abbruch);

    // Sign-out and reset: empty, never loaded, no message.
    void zuruecksetzen();

signals:
    // `nur` is the one notification that changed when a mark changed only it, in its place (the
    // others as they were); null when more may have changed.
    void listeGeaendert(const QUuid& nur);
    void ladenGeaendert();
    void meldungGeaendert();
    // The unread count after a load, a mark or its rollback (the badge of the application).
    void zaehlerGesetzt(int anzahl);

private:
    void setzeListe(QList<Mitteilung> neu);
    void setzeLaden(Ladestand neu);
    void setzeMeldung(std::optional<QString> neu);
    // Applies a local change, sends it, and restores the list when the data source refuses.
    QCoro::Task<void> markieren(QList<Mitteilung> neu, std::function<QCoro::Task<void>()> senden);
    // The same for the notifications of one id changed in place: only they are put back when
    // refused (it is still sent when the list does not hold it).
    QCoro::Task<void> einzelnMarkieren(QUuid id, std::function<void(Mitteilung&)> aendern,
                                       std::function<QCoro::Task<void>()> senden);
    // The notification at `i` replaced, the counts moved along.
    void eintragSetzen(qsizetype i, Mitteilung neu);
    // Every place of the id in the list, in order.
    QList<qsizetype> stellen(const QUuid& id) const;
    // The entries of the id replaced in order by `neu`.
    void eintraegeSetzen(const QUuid& id, const QList<Mitteilung>& neu);

    struct Zaehler {
        int aktiv = 0, ungelesen = 0, dringend = 0;
        void zaehlen(const Mitteilung& m, int wie) {
            if (m.erledigt) return;
            aktiv += wie;
            if (m.gelesen) return;
            ungelesen += wie;
            if (m.istDringend()) dringend += wie;
        }
    };

    Uhr& m_uhr;
    QList<Mitteilung> m_liste;
    Zaehler m_zaehler;
    // Each id's place, made again on the first look-up after the list was replaced.
    mutable QHash<QUuid, qsizetype> m_stellen;
    mutable bool m_stellenAlt = true;
    // Whether an id stands more than once in the list.
    mutable bool m_doppelt = false;
    Ladestand m_laden = Ladestand::nochNicht();
    std::optional<QString> m_meldung;
    quint64 m_generation = 0;
};
