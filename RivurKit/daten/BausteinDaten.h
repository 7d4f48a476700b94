#pragma once

#include "kern/Abbruch.h"
#include "model/Textbaustein.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QUuid>

#include <optional>

// The office's saved text blocks. Every operation fails with RivurFehler; a duplicate title
// fails with code "23505" and the catalog's text.
class BausteinDaten {
public:
    virtual ~BausteinDaten() = default;

    // The blocks by position, then oldest first; none when the server offers no text blocks.
    virtual QCoro::Task<std::optional<QList<Textbaustein>>> bausteineLaden(Abbruch abbruch) = 0;
    virtual QCoro::Task<Textbaustein> bausteinAnlegen(QString topf, QString titel, QString text, Abbruch abbruch) = 0;
    virtual QCoro::Task<Textbaustein> bausteinAendern(QUuid id, QString topf, QString titel, QString text,
                                                      Abbruch abbruch) = 0;
    // Deleting a block that is gone already succeeds.
    virtual QCoro::Task<void> bausteinLoeschen(QUuid id, Abbruch abbruch) = 0;
};
