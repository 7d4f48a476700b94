#pragma once

#include "backend/client/ClientTransport.h"
#include "kern/Strom.h"
#include "kern/json/JSONWert.h"

#include <QByteArray>
#include <QString>

#include <QCoro/QCoroTask>

#include <chrono>
#include <optional>

// A call of a server function. Not an aggregate on purpose: g++ 12 destroys a braced aggregate
// temporary inside a co_await expression twice, and `aufrufen(name, {})` is a natural call.
struct FunktionsAnfrage {
    FunktionsAnfrage() {}
    QByteArray methode = "POST";  // GET, POST, PATCH, ...
    KopfListe kopf;               // extra headers
    QList<std::pair<QString, QString>> query;
    std::optional<JSONWert> json;            // JSON body ("Content-Type: application/json")
    std::optional<QByteArray> roh;           // or a raw body, byte for byte (a multipart body, ...)
    QByteArray inhaltsTyp;                   // type of the raw body; application/octet-stream when empty
    std::chrono::milliseconds zeitLimit{0};  // 0: the client's default

    static FunktionsAnfrage mitJSON(JSONWert koerper, QByteArray methode = "POST");
};

struct FunktionsAntwort {
    int status = 0;
    KopfListe kopf;
    QByteArray koerper;
    QByteArray kopfWert(const QByteArray& name) const;
};

// A streamed answer: the status and headers are known; the body arrives as lines.
struct StromAntwort {
    int status = 0;
    KopfListe kopf;
    // The body's lines as they arrive: UTF-8 decoded per whole line, "\n" and "\r\n" removed,
    // the last line also without a line break. Stopping the stream aborts the request.
    Strom<QString> zeilen;
};

// The server functions (/functions/v1/<name>). An error status throws FunktionsHTTPFehler
// (status and body), a failure of the relay FunktionsRelaisFehler, no answer TransportFehler.
class FunktionenClient {
public:
    FunktionenClient(ClientTransport& transport, TraegerQuelle traeger)
        : m_transport(transport), m_traeger(std::move(traeger)) {}

    // `name` is the function's name alone: one with "?" or "#" is refused with
    // FunktionsNameFehler before sending (the query belongs in FunktionsAnfrage::query).
    QCoro::Task<FunktionsAntwort> aufrufen(QString name, FunktionsAnfrage anfrage, Abbruch abbruch = {});

    // Sends the request and returns as soon as the headers of a success status are in; the time
    // limit then bounds each wait for more of the body. An error status throws
    // FunktionsHTTPFehler with at most `fehlerGrenze` bytes of its body. The token cancels the
    // wait and, afterwards, the stream (which then ends without error).
    QCoro::Task<StromAntwort> strom(QString name, FunktionsAnfrage anfrage, Abbruch abbruch = {},
                                    qsizetype fehlerGrenze = 16000);

private:
    HTTPAnfrage httpAnfrage(const QString& name, const FunktionsAnfrage& anfrage) const;

    ClientTransport& m_transport;
    TraegerQuelle m_traeger;
};

class AntwortZuGrossFehler;

// Splits bytes into lines as they arrive; UTF-8 is decoded only for whole lines. Each chunk is
// scanned once: the search goes on where the last one stopped.
class ZeilenTeiler {
public:
    static constexpr qsizetype standardGrenze = 1024 * 1024;
    explicit ZeilenTeiler(qsizetype hoechsteZeile = standardGrenze) : m_grenze(hoechsteZeile) {}

    // The lines completed by `daten`. A line longer than the limit ends the splitter with
    // AntwortZuGrossFehler: thrown at once when `daten` completed no line before it, else the
    // lines before it are returned and every later call throws.
    QStringList hinzu(const QByteArray& daten);
    // The rest after the last line break (at the end of the body); nothing when empty.
    std::optional<QString> rest();
    bool zuLang() const { return m_zuLang; }

private:
    AntwortZuGrossFehler fehler() const;

    QByteArray m_puffer;
    qsizetype m_gesucht = 0;  // bytes of m_puffer known to hold no line break
    qsizetype m_grenze;
    bool m_zuLang = false;
};
