#pragma once

#include "kern/Abbruch.h"
#include "kern/Strom.h"
#include "model/Termin.h"
#include "model/TerminEingabe.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QList>
#include <QUuid>

#include <variant>

// The appointments of the active office: upcoming ones, a calendar window, those of one
// listing, one by id, creating, changing, moving and deleting, and a feed of change signals.
// Every asynchronous operation fails with RivurFehler; lists come earliest start first.
class TermineDaten {
public:
    // A change signal carries nothing; the reader reloads what it shows.
    using Signal = std::monostate;

    virtual ~TermineDaten() = default;

    // At most `anzahl` appointments starting at or after `ab`.
    virtual QCoro::Task<QList<Termin>> kommendeTermine(QDateTime ab, int anzahl, Abbruch abbruch) = 0;
    // The appointments with von <= start < bis.
    virtual QCoro::Task<QList<Termin>> termine(QDateTime von, QDateTime bis, Abbruch abbruch) = 0;
    // The appointments of one listing.
    virtual QCoro::Task<QList<Termin>> termineZumObjekt(QUuid objekt, Abbruch abbruch) = 0;
    // One appointment; a missing one fails with RivurFehler::terminFehlt.
    virtual QCoro::Task<Termin> termin(QUuid id, Abbruch abbruch) = 0;
    // Creates an appointment in the active office and returns the stored row.
    virtual QCoro::Task<Termin> terminAnlegen(TerminEingabe eingabe, Abbruch abbruch) = 0;
    // Writes the input over the appointment and returns the stored row.
    virtual QCoro::Task<Termin> terminAendern(QUuid id, TerminEingabe eingabe, Abbruch abbruch) = 0;
    // Writes the new start and end and returns the stored row.
    virtual QCoro::Task<Termin> terminVerschieben(QUuid id, TerminVerschiebung verschiebung, Abbruch abbruch) = 0;
    // Deletes the appointment.
    virtual QCoro::Task<void> terminLoeschen(QUuid id, Abbruch abbruch) = 0;
    // One signal per change of an appointment of the office (a burst not yet read collapses
    // into one); the stream ends when the watch cannot start or stops.
    virtual Strom<Signal> terminAenderungen() = 0;
};
