/*
 * Declares the online source of the text blocks, which holds no state except a reference to the
 * shared Backend.
 */
#pragma once

#include "daten/BausteinDaten.h"

class Backend;

// The live text blocks: table "listing_text_templates"; nothing is kept offline.
class BackendBausteine final : public BausteinDaten {
public:
    explicit BackendBausteine(Backend& backend) : m_b(backend) {}

    // No value stands for a server without the table, an empty list for an office without blocks.
    QCoro::Task<std::optional<QList<Textbaustein>>> bausteineLaden(Abbruch abbruch) override;
    QCoro::Task<Textbaustein> bausteinAnlegen(QString topf, QString titel, QString text, Abbruch abbruch) override;
    QCoro::Task<Textbaustein> bausteinAendern(QUuid id, QString topf, QString titel, QString text,
                                              Abbruch abbruch) override;
    QCoro::Task<void> bausteinLoeschen(QUuid id, Abbruch abbruch) override;

private:
    // Not owned; it has to outlive this object and its running tasks.
    Backend& m_b;
};
