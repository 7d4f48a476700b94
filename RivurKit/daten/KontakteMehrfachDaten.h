#pragma once

#include "kern/Abbruch.h"
#include "model/Kontakt.h"
#include "model/KontaktImport.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QStringList>
#include <QUuid>

// Changes of several contacts at once. Every contact is tried; the answer counts the changed
// and the unchanged ones. An operation fails as a whole (RivurFehler, case server, no code)
// only when it changed nothing although it was given at least one contact.
class KontakteMehrfachDaten {
public:
    virtual ~KontakteMehrfachDaten() = default;

    // Every listed contact gets the kind `art`.
    virtual QCoro::Task<MehrfachErgebnis> artSetzen(QList<QUuid> ids, QString art, Abbruch abbruch) = 0;
    // Every given contact gets Schlagworte::hinzufuegen, then Schlagworte::entfernen applied
    // to its tags.
    virtual QCoro::Task<MehrfachErgebnis> schlagworteAendern(QList<Kontakt> kontakte, QStringList hinzufuegen,
                                                             QStringList entfernen, Abbruch abbruch) = 0;
    // Every listed contact is deleted, one after the other (mehrereLoeschen, daten/KontakteAblauf.h).
    virtual QCoro::Task<MehrfachErgebnis> loeschen(QList<QUuid> ids, Abbruch abbruch) = 0;

    // The messages of an operation in which nothing succeeded.
    static QString keinerGeaendert() { return QStringLiteral("Keiner der Kontakte wurde geändert."); }
    static QString keineSchlagworteGeaendert() {
        return QStringLiteral("Bei keinem Kontakt wurden die Schlagworte geändert.");
    }
    static QString keinerGeloescht() { return QStringLiteral("Keiner der Kontakte wurde gelöscht."); }
};
