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
    // The total of matching rows from "Content-Range" ("0-24/573", "*/0") after `zaehlen`;
    // nothing when the server gave none ("*").
    std::optional<qint64> anzahl() const;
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
    // Patterns: "%" any run, "_" one character; `musterOhneFall` ignores case ("like", "ilike").
    DatenAbfrage& muster(const QString& spalte, const QString& muster) { return filter(spalte, "like", muster); }
    DatenAbfrage& musterOhneFall(const QString& spalte, const QString& muster) {
        return filter(spalte, "ilike", muster);
    }
    // The negated filter ("not.<operator>.<value>"), e.g. nicht("kind", "eq", "miete").
    DatenAbfrage& nicht(const QString& spalte, const char* op, const QString& wert);
    DatenAbfrage& nichtIst(const QString& spalte, IstWert wert);
    // The array column holds every value ("cs.{a,b}"); values are quoted where the array
    // syntax needs it.
    DatenAbfrage& enthaelt(const QString& spalte, const QStringList& werte);
    // The array column equals the values in their order ("eq.{a,b}"); values quoted as above.
    DatenAbfrage& gleichListe(const QString& spalte, const QStringList& werte);
    // The JSON column holds `wert` ("cs.<json>").
    DatenAbfrage& enthaelt(const QString& spalte, const JSONWert& wert);
    // One of the conditions holds ("or=(a.eq.1,b.ilike.*x*)"); values are quoted where the
    // filter syntax needs it, so no value can add a condition.
    struct Bedingung {
        Bedingung(QString spalte, QString op, QString wert)
            : spalte(std::move(spalte)), op(std::move(op)), wert(std::move(wert)) {}
        QString spalte, op, wert;
    };
    DatenAbfrage& oder(const QList<Bedingung>& bedingungen);
    // "order": ascending or descending, nulls first or last (server default when absent).
    DatenAbfrage& ordnen(const QString& spalte, bool aufsteigend = true,
                         std::optional<bool> nullsZuerst = std::nullopt);
    DatenAbfrage& grenze(qint64 anzahl);
    // Rows von..bis, both included.
    DatenAbfrage& bereich(qint64 von, qint64 bis);
    // The answer is one object (an error unless exactly one row matches).
    DatenAbfrage& einzeln();
    // The answer is one object or null when no row matches; more than one row is the error
    // PGRST116.
    DatenAbfrage& hoechstensEinzeln();
    // The answer carries the total of matching rows (DatenAntwort::anzahl).
    DatenAbfrage& zaehlen();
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
    DatenAbfrage(DatenClient* client, QByteArray methode, QString tabelle)
        : m_client(client), m_methode(std::move(methode)), m_tabelle(std::move(tabelle)) {}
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
    bool m_hoechstensEinzeln = false;
};

// The data interface (/rest/v1, PostgREST style): tables and remote procedures. Error
// answers throw DatenFehler (code, message, details, hint, status). A call refused because its
// token has expired (401, "PGRST303" or "JWT expired") is repeated once with the token of a
// refresh (`erneuerung`); a refused refresh is thrown instead.
class DatenClient {
public:
    DatenClient(ClientTransport& transport, TraegerQuelle traeger, ErneuerungNachAblehnung erneuerung = {})
        : m_transport(transport), m_traeger(std::move(traeger)), m_erneuerung(std::move(erneuerung)) {}

    DatenAbfrage auswaehlen(const QString& tabelle, const QString& spalten = QStringLiteral("*"));
    // One object or a list of objects (a batch; "columns" names the union of their keys).
    DatenAbfrage einfuegen(const QString& tabelle, const JSONWert& werte, Rueckgabe rueckgabe = Rueckgabe::minimal);
    DatenAbfrage aktualisieren(const QString& tabelle, const JSONWert& werte, Rueckgabe rueckgabe = Rueckgabe::minimal);
    DatenAbfrage loeschen(const QString& tabelle, Rueckgabe rueckgabe = Rueckgabe::minimal);
    // Insert or merge on the unique columns `konflikt` ("on_conflict"); with
    // `doppelteIgnorieren` a row that exists already is left as it is.
    DatenAbfrage upsert(const QString& tabelle, const JSONWert& werte, const QString& konflikt,
                        Rueckgabe rueckgabe = Rueckgabe::minimal, bool doppelteIgnorieren = false);
    // POST /rest/v1/rpc/<name> with the arguments as the JSON body.
    QCoro::Task<DatenAntwort> rpc(QString name, JSONWert argumente, std::chrono::milliseconds zeitLimit = {},
                                  Abbruch abbruch = {});

private:
    friend class DatenAbfrage;
    QCoro::Task<DatenAntwort> senden(HTTPAnfrage anfrage, Abbruch abbruch);

    ClientTransport& m_transport;
    TraegerQuelle m_traeger;
    ErneuerungNachAblehnung m_erneuerung;
};

// Reads an error answer of the data interface.
class DatenFehler;
DatenFehler datenFehlerAus(const HTTPAntwort& antwort);
// Whether the refusal says that the access token has expired.
bool tokenAbgelaufen(const DatenFehler& fehler);
