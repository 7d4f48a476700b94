#pragma once

#include "kern/Abbruch.h"
#include "model/Textbaustein.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

// The saved text blocks of the office. Title and text are trimmed with
// TextFormat::beschneiden before they are stored; a title that repeats another block's title
// in the same field group fails with code "23505" and the catalog's duplicate text. Every
// operation fails with RivurFehler.
class BausteinDaten {
public:
    virtual ~BausteinDaten() = default;

    // The blocks by sort position, then oldest first; none when the backend keeps no text
    // blocks at all.
    virtual QCoro::Task<std::optional<QList<Textbaustein>>> bausteineLaden(Abbruch abbruch) = 0;
    virtual QCoro::Task<Textbaustein> bausteinAnlegen(QString topf, QString titel, QString text, Abbruch abbruch) = 0;
    virtual QCoro::Task<Textbaustein> bausteinAendern(QUuid id, QString topf, QString titel, QString text, Abbruch abbruch) = 0;
    // Deleting a block that is gone succeeds.
    virtual QCoro::Task<void> bausteinLoeschen(QUuid id, Abbruch abbruch) = 0;
};
