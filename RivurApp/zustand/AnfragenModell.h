#pragma once

#include "daten/AnfragenDaten.h"
#include "kern/Abbruch.h"
#include "model/Anfrage.h"
#include "modell/Ladestand.h"

#include <QCoro/QCoroTask>
#include <QObject>

#include <optional>

// The office's inquiries and brokers for the whole application: the sidebar's unread badge,
// the navigation to an inquiry and the inquiries screens read it. Loads take the data source
// to use and never throw but a cancellation.
class AnfragenModell : public QObject {
    Q_OBJECT
public:
    explicit AnfragenModell(QObject* eltern = nullptr);

    const QList<Anfrage>& liste() const { return m_liste; }
    const QList<Makler>& makler() const { return m_makler; }
    const Ladestand& laden() const { return m_laden; }

    std::optional<Anfrage> anfrage(const QUuid& id) const;
    int ungeleseneAnzahl() const;

    // Inquiries and brokers read at the same time; "laedt" only while the list is empty; a
    // failure of either read keeps both lists; the newest load's answer wins.
    QCoro::Task<void> ladenAusfuehren(AnfragenDaten& daten, Abbruch abbruch);
    // Loads only when never loaded.
    QCoro::Task<void> ladenFallsNoetig(AnfragenDaten& daten, Abbruch abbruch);

    // Sign-out and reset: empty lists, never loaded.
    void zuruecksetzen();

signals:
    void listeGeaendert();
    void maklerGeaendert();
    void ladenGeaendert();

private:
    void setzeListe(QList<Anfrage> neu);
    void setzeMakler(QList<Makler> neu);
    void setzeLaden(Ladestand neu);

    QList<Anfrage> m_liste;
    QList<Makler> m_makler;
    Ladestand m_laden = Ladestand::nochNicht();
    quint64 m_generation = 0;
};
