#pragma once

#include "kern/Abbruch.h"
#include "kern/Strom.h"
#include "model/Termin.h"
#include "model/TerminEingabe.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QList>
#include <QUuid>

// The appointments of the active office: upcoming ones, a calendar window, those of a listing,
// one by id, creating, changing, moving, deleting, and a stream of change signals. Every
// asynchronous operation fails with RivurFehler; a write the server refuses fails with
// RivurFehler::nurErsteller() or RivurFehler::terminFehlt().
class TermineDaten {
public:
    // A change signal carries nothing; the consumer reloads what it shows.
    struct Aenderung {};

    virtual ~TermineDaten() = default;

    // At most `anzahl` appointments starting at or after `ab`, earliest first.
    virtual QCoro::Task<QList<Termin>> kommendeTermine(QDateTime ab, int anzahl, Abbruch abbruch) = 0;
    // The appointments with von <= start < bis, earliest first.
    virtual QCoro::Task<QList<Termin>> termine(QDateTime von, QDateTime bis, Abbruch abbruch) = 0;
    // All appointments of one listing, earliest first.
    virtual QCoro::Task<QList<Termin>> termineZumObjekt(QUuid objekt, Abbruch abbruch) = 0;
    // One appointment; RivurFehler::terminFehlt() when there is none.
    virtual QCoro::Task<Termin> termin(QUuid id, Abbruch abbruch) = 0;
    virtual QCoro::Task<Termin> terminAnlegen(TerminEingabe eingabe, Abbruch abbruch) = 0;
    virtual QCoro::Task<Termin> terminAendern(QUuid id, TerminEingabe eingabe, Abbruch abbruch) = 0;
    virtual QCoro::Task<Termin> terminVerschieben(QUuid id, TerminVerschiebung verschiebung, Abbruch abbruch) = 0;
    virtual QCoro::Task<void> terminLoeschen(QUuid id, Abbruch abbruch) = 0;
    // One signal per change of any appointment of the office; signals the consumer has not taken
    // yet collapse into one. The stream ends when the watch cannot start or stops; stopping the
    // stream ends the watch.
    virtual Strom<Aenderung> terminAenderungen() = 0;
};
