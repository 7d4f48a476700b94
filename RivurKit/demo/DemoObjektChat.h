#pragma once

#include "daten/ObjektChatDaten.h"
#include "demo/Gesperrt.h"
#include "model/Objekt.h"

#include <QHash>

class DemoBestand;

// The listing chat in demo mode: a process-wide store of conversations; the first demo
// listing starts with a sample exchange, every answer is fixed by the mode (a question's from the
// listing's facts).
class DemoObjektChat final : public ObjektChatDaten {
public:
    explicit DemoObjektChat(DemoBestand& bestand) : m_bestand(bestand) {}

    QCoro::Task<QList<ChatNachricht>> verlauf(QUuid objekt, Abbruch abbruch) override;
    QCoro::Task<void> senden(QUuid objekt, ChatModus modus, QString text, std::optional<ChatAufnahme> aufnahme,
                             Abbruch abbruch) override;
    QCoro::Task<void> entscheiden(QUuid objekt, QUuid nachricht, std::optional<ChatModus> modus,
                                  ChatEntscheidung entscheidung, JSONWert::Objekt entschieden,
                                  JSONWert::Objekt uebernommen, QStringList verworfen, Abbruch abbruch) override;

    // The answer of a mode; a question is answered from the listing's own rooms, living area
    // and year built (without a listing: that there are none).
    static ChatNachricht antwort(ChatModus modus, const QDateTime& jetzt, const Objekt* objekt = nullptr);
    static QString frageAntwort(const Objekt* objekt);
    // The first listing's conversation; its missing fields are those the listing lacks.
    static QList<ChatNachricht> beispiel(const QDateTime& jetzt, const Objekt* objekt = nullptr);
    static inline const QString abschrift =
        QStringLiteral("Im Wohnzimmer liegt Eichenparkett, die Küche ist von 2019.");
    // Lock order: chats before listings.
    static Gesperrt<QHash<QUuid, QList<ChatNachricht>>>& chatSpeicher();

private:
    DemoBestand& m_bestand;
};
