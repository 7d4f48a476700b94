#pragma once

#include "backend/BackendSaetzeKontakte.h"
#include "daten/KontakteDaten.h"

class Backend;

// The live contacts: tables "contacts", "contact_listings" and "appointments" of the data
// interface. Reads go through the offline store.
class BackendKontakte final : public KontakteDaten {
public:
    explicit BackendKontakte(Backend& backend) : m_b(backend) {}

    QCoro::Task<QList<Kontakt>> kontakte(Abbruch abbruch) override;
    QCoro::Task<Kontakt> kontaktAnlegen(KontaktEingabe eingabe, Abbruch abbruch) override;
    QCoro::Task<Kontakt> kontaktAendern(QUuid id, KontaktEingabe eingabe, Abbruch abbruch) override;
    QCoro::Task<QList<QUuid>> verknuepfteObjekte(QUuid kontakt, Abbruch abbruch) override;
    QCoro::Task<void> verknuepfen(QUuid kontakt, QUuid objekt, Abbruch abbruch) override;
    QCoro::Task<void> verknuepfungLoesen(QUuid kontakt, QUuid objekt, Abbruch abbruch) override;
    QCoro::Task<QList<Termin>> termineZumKontakt(QUuid kontakt, Abbruch abbruch) override;
    // Deletes the contact first; only when the server removed it, its name is replaced in the
    // titles and notes of the appointments it had, so a refused delete changes nothing.
    QCoro::Task<void> kontaktLoeschen(QUuid id, Abbruch abbruch) override;

private:
    QCoro::Task<QList<BackendSatz::TerminTextZeile>> termineMitKontakt(QUuid kontakt, Abbruch abbruch);
    QCoro::Task<void> namenErsetzen(QList<BackendSatz::TerminTextZeile> termine, QString name, Abbruch abbruch);

    Backend& m_b;
};
