#pragma once

#include "daten/TermineDaten.h"
#include "kern/RivurFehler.h"
#include "kern/json/JSONWert.h"

#include <functional>

class Backend;
class DatenAbfrage;
struct TerminAusschnitt;

// The live appointments: table "appointments" of the data interface, reads through the
// offline store's windows, and the realtime channel of the office's changes.
class BackendTermine final : public TermineDaten {
public:
    explicit BackendTermine(Backend& backend) : m_b(backend) {}

    QCoro::Task<QList<Termin>> kommendeTermine(QDateTime ab, int anzahl, Abbruch abbruch) override;
    QCoro::Task<QList<Termin>> termine(QDateTime von, QDateTime bis, Abbruch abbruch) override;
    QCoro::Task<QList<Termin>> termineZumObjekt(QUuid objekt, Abbruch abbruch) override;
    QCoro::Task<Termin> termin(QUuid id, Abbruch abbruch) override;
    QCoro::Task<Termin> terminAnlegen(TerminEingabe eingabe, Abbruch abbruch) override;
    QCoro::Task<Termin> terminAendern(QUuid id, TerminEingabe eingabe, Abbruch abbruch) override;
    QCoro::Task<Termin> terminVerschieben(QUuid id, TerminVerschiebung verschiebung, Abbruch abbruch) override;
    QCoro::Task<void> terminLoeschen(QUuid id, Abbruch abbruch) override;
    Strom<Aenderung> terminAenderungen() override;

    // The cache key of every appointment read of an office.
    static QString schluessel(const QUuid& buero);
    // Why a write that changed no row was refused: nurErsteller when the row is visible,
    // terminFehlt when it is not.
    static QCoro::Task<RivurFehler> ablehnung(Backend& backend, QUuid id, Abbruch abbruch);

private:
    // Adds the window's own filter to the office's read.
    using Filter = std::function<void(DatenAbfrage&)>;
    QCoro::Task<QList<Termin>> abfragen(TerminAusschnitt ausschnitt, int anzahl, bool ohneGrenze, Filter filter,
                                        Abbruch abbruch);
    QCoro::Task<Termin> schreiben(QUuid id, JSONWert koerper, Abbruch abbruch);

    Backend& m_b;
};
