#pragma once

#include "daten/TermineDaten.h"
#include "kern/Abbruch.h"
#include "kern/Aufgaben.h"
#include "model/Kalenderrechnung.h"
#include "modell/Ladestand.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>

#include <optional>
#include <utility>

class ObjekteModell;

// The appointments loaded so far, always sorted by start, with the load state, the view shown
// (day, week or month) and the date the view is built around. Each load replaces the
// appointments starting in its window and keeps those of other windows, so the list grows with
// the periods visited. Changes go through the data source and are taken into the list; after
// each successful change the listings model's upcoming appointments are read again.
class TermineModell : public QObject {
    Q_OBJECT
public:
    TermineModell(TermineDaten& daten, ObjekteModell& objekte, Kalenderrechnung rechnung, QDateTime anker,
                  QObject* eltern = nullptr);

    const QList<Termin>& termine() const { return m_termine; }
    const Ladestand& ladeStand() const { return m_ladeStand; }
    KalenderAnsicht ansicht() const { return m_ansicht; }
    const QDateTime& anker() const { return m_anker; }
    const Kalenderrechnung& rechnung() const { return m_rechnung; }

    void setzeTermine(QList<Termin> wert);
    void setzeLadeStand(Ladestand wert);
    void setzeAnsicht(KalenderAnsicht wert);
    void setzeAnker(QDateTime wert);

    // The window a load asks for: the ISO week for the day and week views, the 42 days of the
    // month grid.
    std::pair<QDateTime, QDateTime> zeitraum() const;
    // Loads the current window; never fails (a failure is the load state). Of overlapping loads
    // of one window only the newest answer is applied.
    QCoro::Task<void> laden(Abbruch abbruch = {});

    // Puts one appointment into the list in place of every copy with its id.
    void uebernehmen(const Termin& termin);
    std::optional<Termin> termin(const QUuid& id) const;
    // The appointments starting on that calendar day, by start.
    QList<Termin> termineAm(const QDateTime& tag) const;

    // Each passes the data source's failure on unchanged.
    QCoro::Task<Termin> anlegen(TerminEingabe eingabe, Abbruch abbruch = {});
    // Shows the new times at once; a refusal puts the old ones back.
    QCoro::Task<void> verschieben(Termin termin, TerminVerschiebung verschiebung, Abbruch abbruch = {});
    QCoro::Task<void> loeschen(QUuid id, Abbruch abbruch = {});
    // A change made through the data source elsewhere: taken in, the listings' appointments read.
    QCoro::Task<void> geaendert(Termin gespeichert, Abbruch abbruch = {});

    // Sign-out and reset: the list emptied, not loaded; view and anchor stay. Answers asked for
    // before are dropped.
    void zuruecksetzen();

    TermineDaten& daten() const { return m_daten; }
    // Work on appointments that goes on after the screen that started it closed.
    AufgabenBereich& aufgaben() { return m_aufgaben; }

signals:
    void termineGeaendert();
    void ladeStandGeaendert();
    void ansichtGeaendert();
    void ankerGeaendert();

private:
    static void sortieren(QList<Termin>& liste);

    TermineDaten& m_daten;
    ObjekteModell& m_objekte;
    Kalenderrechnung m_rechnung;
    QList<Termin> m_termine;
    Ladestand m_ladeStand = Ladestand::nochNicht();
    KalenderAnsicht m_ansicht = KalenderAnsicht::woche;
    QDateTime m_anker;
    // The newest load of each window, and the resets: an older answer is dropped.
    QHash<std::pair<qint64, qint64>, quint64> m_neuesteLadung;
    quint64 m_ladungen = 0;
    quint64 m_generation = 0;
    AufgabenBereich m_aufgaben{this};
};
