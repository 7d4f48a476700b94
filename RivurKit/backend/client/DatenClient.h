#pragma once

#include "backend/client/ClientTransport.h"
#include "kern/json/JSONWert.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <QCoro/QCoroTask>

#include <chrono>
#include <optional>

// An answer of the data interface.
struct DatenAntwort {
    int status = 0;
    KopfListe kopf;
    QByteArray koerper;
    // The body as JSON (null when empty). Throws Dekodierfehler.
    JSONWert json() const;
};

enum class Rueckgabe { minimal, darstellung };
enum class IstWert { null, wahr, falsch, unbekannt };

class DatenClient;

// One request on a table of the data interface, built step by step and sent with
// `ausfuehren`. Every value is percent-encoded; values of "in" lists are quoted where the list
// syntax needs it, so no value can change the query.
class DatenAbfrage {
public:
    DatenAbfrage& gleich(const QString& spalte, const QString& wert) { return filter(spalte, "eq", wert); }
    DatenAbfrage& ungleich(const QString& spalte, const QString& wert) { return filter(spalte, "neq", wert); }
    DatenAbfrage& groesser(const QString& spalte, const QString& wert) { return filter(spalte, "gt", wert); }
    DatenAbfrage& groesserGleich(const QString& spalte, const QString& wert) { return filter(spalte, "gte", wert); }
    DatenAbfrage& kleiner(const QString& spalte, const QString& wert) { return filter(spalte, "lt", wert); }
    DatenAbfrage& kleinerGleich(const QString& spalte, const QString& wert) { return filter(spalte, "lte", wert); }
    DatenAbfrage& in(const QString& spalte, const QStringList& werte);
    DatenAbfrage& ist(const QString& spalte, IstWert wert);
    // "order": ascending or descending, nulls first or last (server default when absent).
    DatenAbfrage& ordnen(const QString& spalte, bool aufsteigend = true, std::optional<bool> nullsZuerst = std::nullopt);
    DatenAbfrage& grenze(qint64 anzahl);
    // Rows von..bis, both included.
    DatenAbfrage& bereich(qint64 von, qint64 bis);
    // The answer is one object (an error unless exactly one row matches).
    DatenAbfrage& einzeln();
    // Columns of the returned rows ("*", "id,title,listing:listings(title)").
    DatenAbfrage& auswahl(const QString& spalten);
    // The time limit of this call instead of the client's.
    DatenAbfrage& zeitLimit(std::chrono::milliseconds limit) {
        m_zeitLimit = limit;
        return *this;
    }

    QCoro::Task<DatenAntwort> ausfuehren(Abbruch abbruch = {}) const;

    // The query as it will be sent (percent-encoded), for tests.
    QByteArray query() const;
    const KopfListe& kopf() const { return m_kopf; }

private:
    friend class DatenClient;
    DatenAbfrage(DatenClient* client, QByteArray methode, QString tabelle) : m_client(client), m_methode(std::move(methode)), m_tabelle(std::move(tabelle)) {}
    DatenAbfrage& filter(const QString& spalte, const char* op, const QString& wert);
    void setzen(const QString& name, const QString& wert);
    void anhaengen(const QString& name, const QString& wert) { m_query.append({name, wert}); }
    void kopfSetzen(const QByteArray& name, const QByteArray& wert);

    DatenClient* m_client;
    QByteArray m_methode;
    QString m_tabelle;
    QList<std::pair<QString, QString>> m_query;
    KopfListe m_kopf;
    QByteArray m_koerper;
    std::chrono::milliseconds m_zeitLimit{0};
};

// The data interface (/rest/v1, PostgREST style): tables and remote procedures. Error
// answers throw DatenFehler (code, message, details, hint, status).
class DatenClient {
public:
    DatenClient(ClientTransport& transport, TraegerQuelle traeger) : m_transport(transport), m_traeger(std::move(traeger)) {}

    DatenAbfrage auswaehlen(const QString& tabelle, const QString& spalten = QStringLiteral("*"));
    // One object or a list of objects (a batch; "columns" names the union of their keys).
    DatenAbfrage einfuegen(const QString& tabelle, const JSONWert& werte, Rueckgabe rueckgabe = Rueckgabe::minimal);
    DatenAbfrage aktualisieren(const QString& tabelle, const JSONWert& werte, Rueckgabe rueckgabe = Rueckgabe::minimal);
    DatenAbfrage loeschen(const QString& tabelle, Rueckgabe rueckgabe = Rueckgabe::minimal);
    // Insert or merge on the unique columns `konflikt` ("on_conflict").
    DatenAbfrage upsert(const QString& tabelle, const JSONWert& werte, const QString& konflikt, Rueckgabe rueckgabe = Rueckgabe::minimal);
    // POST /rest/v1/rpc/<name> with the arguments as the JSON body.
    QCoro::Task<DatenAntwort> rpc(QString name, JSONWert argumente, std::chrono::milliseconds zeitLimit = {}, Abbruch abbruch = {});

private:
    friend class DatenAbfrage;
    QCoro::Task<DatenAntwort> senden(HTTPAnfrage anfrage, Abbruch abbruch);

    ClientTransport& m_transport;
    TraegerQuelle m_traeger;
};

// Reads an error answer of the data interface.
class DatenFehler;
DatenFehler datenFehlerAus(const HTTPAntwort& antwort);
