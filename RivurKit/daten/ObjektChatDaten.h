#pragma once

#include "kern/Abbruch.h"
#include "objektchat/ObjektChat.h"

#include <QCoro/QCoroTask>

// The AI chat on a listing: its conversation, a question, the decision on a proposal. Every
// failure is a RivurFehler.
class ObjektChatDaten {
public:
    virtual ~ObjektChatDaten() = default;

    // Oldest first; empty when the conversation has not started.
    virtual QCoro::Task<QList<ChatNachricht>> verlauf(QUuid objekt, Abbruch abbruch) = 0;
    // The question and its answer are stored by the other side.
    virtual QCoro::Task<void> senden(QUuid objekt, ChatModus modus, QString text, std::optional<ChatAufnahme> aufnahme,
                                     Abbruch abbruch) = 0;
    // A rejection keeps the message's earlier decided fields.
    virtual QCoro::Task<void> entscheiden(QUuid objekt, QUuid nachricht, std::optional<ChatModus> modus,
                                          ChatEntscheidung entscheidung, JSONWert::Objekt entschieden,
                                          JSONWert::Objekt uebernommen, QStringList verworfen, Abbruch abbruch) = 0;
};
