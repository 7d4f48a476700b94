#pragma once

#include "daten/MitteilungsDaten.h"
#include "kern/Abbruch.h"
#include "kern/Uhr.h"
#include "mitteilungen/Mitteilung.h"
#include "modell/Ladestand.h"

#include <QCoro/QCoroTask>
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
    // Unread among the active ones; handled notifications never count.
    int ungelesen() const;
    bool dringendUngelesen() const;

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
    void listeGeaendert();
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

    Uhr& m_uhr;
    QList<Mitteilung> m_liste;
    Ladestand m_laden = Ladestand::nochNicht();
    std::optional<QString> m_meldung;
    quint64 m_generation = 0;
};
