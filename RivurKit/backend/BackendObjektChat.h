#pragma once

#include "daten/ObjektChatDaten.h"

class Backend;

// The listing chat live: "listing_chat_messages", "listing-chat", the completeness check in the
// background and an audit row per decision.
class BackendObjektChat final : public ObjektChatDaten {
public:
    explicit BackendObjektChat(Backend& backend) : m_backend(backend) {}

    QCoro::Task<QList<ChatNachricht>> verlauf(QUuid objekt, Abbruch abbruch) override;
    QCoro::Task<void> senden(QUuid objekt, ChatModus modus, QString text, std::optional<ChatAufnahme> aufnahme,
                             Abbruch abbruch) override;
    QCoro::Task<void> entscheiden(QUuid objekt, QUuid nachricht, std::optional<ChatModus> modus,
                                  ChatEntscheidung entscheidung, JSONWert::Objekt entschieden,
                                  JSONWert::Objekt uebernommen, QStringList verworfen, Abbruch abbruch) override;

    // Never fails.
    QCoro::Task<void> vollstaendigkeitPruefen(QUuid objekt);

private:
    Backend& m_backend;
};
