#pragma once

#include "daten/ObjekteDaten.h"
#include "daten/TermineDaten.h"
#include "kern/Abbruch.h"
#include "kern/Uhr.h"
#include "model/Objekt.h"
#include "model/Termin.h"
#include "modell/Ladestand.h"

#include <QAbstractListModel>
#include <QCoro/QCoroTask>

// The office's listings for every screen: the main list (single listings and projects, newest
// change first) as the item model's rows, the units of projects, the trash, the load state and
// the next appointments. Setters compare before they notify; replacing and removing change
// rows, never the whole list.
class ObjekteModell : public QAbstractListModel {
    Q_OBJECT
public:
    enum Rolle { IdRolle = Qt::UserRole + 1, OrtRolle, PreisRolle };

    ObjekteModell(ObjekteDaten& objekte, TermineDaten& termine, Uhr& uhr, QObject* eltern = nullptr);

    int rowCount(const QModelIndex& eltern = {}) const override;
    QVariant data(const QModelIndex& index, int rolle) const override;
    QHash<int, QByteArray> roleNames() const override;

    const QList<Objekt>& liste() const { return m_liste; }
    const QList<Objekt>& wohnungen() const { return m_wohnungen; }
    const QList<Objekt>& papierkorb() const { return m_papierkorb; }
    const QList<Termin>& termine() const { return m_termine; }
    const Ladestand& laden() const { return m_laden; }

    // Loads listings and the next eight appointments together; never throws. Of two
    // overlapping loads the one that ends last wins.
    QCoro::Task<void> ladenAusfuehren(Abbruch abbruch);
    // Loads only when never loaded; returns at once otherwise (also while a load runs).
    QCoro::Task<void> ladenWennNoetig(Abbruch abbruch);
    QCoro::Task<void> termineLaden(Abbruch abbruch);

    std::optional<Objekt> objekt(const QUuid& id) const;
    // The same without a copy; valid until the lists change.
    const Objekt* finden(const QUuid& id) const;
    QList<Objekt> einheiten(const Objekt& projekt) const;
    std::optional<bool> projektGesamtverkauf(const Objekt& einheit) const;
    void ersetzen(const Objekt& objekt);
    int anzahl(Objekt::Stand stand) const;
    QList<Objekt> suchen(const QString& anfrage) const;
    QString preisZeile(const Objekt& objekt) const;
    // Throws the data source's RivurFehler; true when gone for good, false when in the trash.
    QCoro::Task<bool> loeschen(Objekt objekt, bool portale, bool endgueltig, Abbruch abbruch);
    QCoro::Task<void> wiederherstellen(Objekt objekt, Abbruch abbruch);

    // Empty lists and never loaded (sign-out, reset); loads still running drop their answers.
    void zuruecksetzen();

signals:
    // Once per change of the list; `ersetzt` names the one listing a replacement changed (null
    // for any other change), so a view can update that row alone.
    void listeGeaendert(QUuid ersetzt = {});
    void wohnungenGeaendert();
    void papierkorbGeaendert();
    void termineGeaendert();
    void ladenGeaendert();

private:
    void setzeListe(QList<Objekt> neu);
    void setzeWohnungen(QList<Objekt> neu);
    void setzePapierkorb(QList<Objekt> neu);
    void setzeTermine(QList<Termin> neu);
    void setzeLaden(Ladestand neu);
    bool ausListeEntfernen(const QUuid& id);

    ObjekteDaten& m_objekteDaten;
    TermineDaten& m_termineDaten;
    Uhr& m_uhr;
    QList<Objekt> m_liste;
    QList<Objekt> m_wohnungen;
    QList<Objekt> m_papierkorb;
    QList<Termin> m_termine;
    Ladestand m_laden = Ladestand::nochNicht();
    quint64 m_generation = 0;  // counts resets; answers of an older one are dropped
};
