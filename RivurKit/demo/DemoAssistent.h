#pragma once

#include "daten/AssistentDaten.h"
#include "demo/Gesperrt.h"

#include <QHash>

class DemoBestand;

// The guide assistant in demo mode: process-wide conversations (five samples seeded on first
// use) and their messages, lock order conversations before messages; answers chosen by
// keywords from the store's listings, appointments and inquiries, streamed word by word.
class DemoAssistent final : public AssistentDaten {
public:
    explicit DemoAssistent(DemoBestand& bestand) : m_bestand(bestand) {}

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

    // The canned answer to the last message, from the stores as they are now.
    QString antwort(const QList<GuideNachricht>& verlauf, const GuideKontext& kontext, const QString& intent) const;
    // Title (first 40 characters without punctuation at the ends), topic by keyword, no tags.
    static GespraechZusammenfassung zusammenfassung(const QList<GuideNachricht>& nachrichten);

    // The process-wide stores; empty until the first list, load or create seeds them.
    static Gesperrt<std::optional<QList<Gespraech>>>& gespraechSpeicher();
    static Gesperrt<QHash<QUuid, QList<GuideNachricht>>>& guideSpeicher();
    // Back to the state before the first use (tests).
    static void zuruecksetzen();

private:
    void fuellen() const;

    DemoBestand& m_bestand;
};
