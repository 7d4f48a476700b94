#pragma once

#include "daten/AssistentDaten.h"
#include "kern/RivurFehler.h"

#include <QTimeZone>

class Backend;

// The guide assistant live: "assistant_conversations", "assistant_messages",
// "assistant-summarize", and the question stream of "app-assistant".
class BackendAssistent final : public AssistentDaten {
public:
    explicit BackendAssistent(Backend& backend) : m_backend(backend) {}

    QCoro::Task<QList<Gespraech>> gespraeche(bool archiviert, Abbruch abbruch) override;
    QCoro::Task<QList<GuideNachricht>> nachrichten(QUuid gespraech, Abbruch abbruch) override;
    QCoro::Task<Gespraech> gespraechAnlegen(Abbruch abbruch) override;
    QCoro::Task<void> nachrichtenSpeichern(QUuid gespraech, QList<GuideNachricht> nachrichten, qint64 anzahl,
                                           Abbruch abbruch) override;
    QCoro::Task<void> gespraechAendern(QUuid gespraech, std::optional<QString> titel, std::optional<QString> kategorie,
                                       std::optional<QStringList> tags, std::optional<bool> archiviert,
                                       Abbruch abbruch) override;
    QCoro::Task<void> gespraechLoeschen(QUuid gespraech, Abbruch abbruch) override;
    QCoro::Task<std::optional<GespraechZusammenfassung>> zusammenfassen(QList<GuideNachricht> nachrichten,
                                                                        Abbruch abbruch) override;
    Strom<QString> assistentFragen(QList<GuideNachricht> verlauf, GuideKontext kontext, QString intent) override;

    // The request body of a question at the moment `jetzt` in `zone`.
    static JSONWert koerper(const QList<GuideNachricht>& verlauf, const GuideKontext& kontext, const QString& intent,
                            const QDateTime& jetzt, const QTimeZone& zone);
    // The error of a refused question: the AI texts for 401 and 429, else the body's "error"
    // text or the catalog's "keineAntwort".
    static RivurFehler antwortFehler(int status, const QByteArray& koerper);
    // Bytes of a refusal's body that are read at most.
    static constexpr qsizetype fehlerGrenze = 16001;

private:
    Backend& m_backend;
};
