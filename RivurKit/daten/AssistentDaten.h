#pragma once

#include "assistent/Assistent.h"
#include "kern/Abbruch.h"
#include "kern/Strom.h"

#include <QCoro/QCoroTask>

// The guide assistant: its stored conversations and the question stream. Every failure is a
// RivurFehler; `zusammenfassen` never fails.
class AssistentDaten {
public:
    virtual ~AssistentDaten() = default;

    // Active (false) or archived (true) conversations, most recent activity first.
    virtual QCoro::Task<QList<Gespraech>> gespraeche(bool archiviert, Abbruch abbruch) = 0;
    // In the order they were stored; empty for an unknown conversation.
    virtual QCoro::Task<QList<GuideNachricht>> nachrichten(QUuid gespraech, Abbruch abbruch) = 0;
    virtual QCoro::Task<Gespraech> gespraechAnlegen(Abbruch abbruch) = 0;
    // Appends the messages and records `anzahl`, the conversation's total after this save.
    // An empty list sends nothing.
    virtual QCoro::Task<void> nachrichtenSpeichern(QUuid gespraech, QList<GuideNachricht> nachrichten, qint64 anzahl,
                                                   Abbruch abbruch) = 0;
    // An absent value is left unchanged.
    virtual QCoro::Task<void> gespraechAendern(QUuid gespraech, std::optional<QString> titel,
                                               std::optional<QString> kategorie, std::optional<QStringList> tags,
                                               std::optional<bool> archiviert, Abbruch abbruch) = 0;
    virtual QCoro::Task<void> gespraechLoeschen(QUuid gespraech, Abbruch abbruch) = 0;
    // Title, topic and tags of a conversation's start; nothing on any failure.
    virtual QCoro::Task<std::optional<GespraechZusammenfassung>> zusammenfassen(QList<GuideNachricht> nachrichten,
                                                                                Abbruch abbruch) = 0;
    // Returns at once; each value is the whole answer so far. Stopping the stream cancels the
    // request and ends it without an error; any other failure ends it with a RivurFehler after
    // the values that arrived.
    virtual Strom<QString> assistentFragen(QList<GuideNachricht> verlauf, GuideKontext kontext, QString intent) = 0;
};
