#pragma once

#include "kern/Abbruch.h"
#include "model/Kontakt.h"
#include "model/KontaktImport.h"
#include "model/Termin.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QUuid>

// The contacts of the active office: the list, creating, changing and deleting a contact,
// its linked listings and its appointments. Every operation fails with RivurFehler. The flows
// shared by every data source are free functions in daten/KontakteAblauf.h.
class KontakteDaten {
public:
    virtual ~KontakteDaten() = default;

    // All contacts of the active office, newest first.
    virtual QCoro::Task<QList<Kontakt>> kontakte(Abbruch abbruch) = 0;
    // Creates a contact in the active office and returns the stored row.
    virtual QCoro::Task<Kontakt> kontaktAnlegen(KontaktEingabe eingabe, Abbruch abbruch) = 0;
    // Writes the input over the contact and returns the stored row.
    virtual QCoro::Task<Kontakt> kontaktAendern(QUuid id, KontaktEingabe eingabe, Abbruch abbruch) = 0;
    // The ids of the listings linked with the contact.
    virtual QCoro::Task<QList<QUuid>> verknuepfteObjekte(QUuid kontakt, Abbruch abbruch) = 0;
    // Links the contact with the listing; linking twice is no error.
    virtual QCoro::Task<void> verknuepfen(QUuid kontakt, QUuid objekt, Abbruch abbruch) = 0;
    // Removes the link.
    virtual QCoro::Task<void> verknuepfungLoesen(QUuid kontakt, QUuid objekt, Abbruch abbruch) = 0;
    // The contact's appointments, earliest first.
    virtual QCoro::Task<QList<Termin>> termineZumKontakt(QUuid kontakt, Abbruch abbruch) = 0;
    // Replaces the contact's name in its appointments, then deletes the contact.
    virtual QCoro::Task<void> kontaktLoeschen(QUuid id, Abbruch abbruch) = 0;
};
