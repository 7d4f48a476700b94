#pragma once

#include <QByteArray>
#include <QNetworkReply>
#include <QString>

#include <exception>
#include <optional>

// The errors that the backend client raises. The mappings of Backend turn them into RivurFehler.

class ClientFehler : public std::exception {
public:
    const char* what() const noexcept override { return m_what.constData(); }

protected:
    void setzeBeschreibung(const QString& text) { m_what = text.toUtf8(); }

private:
    QByteArray m_what;
};

// The request did not get an HTTP answer: no connection, lost connection, name lookup,
// our own time limit. `zeitUeberschritten` is set only by our own time-out.
class TransportFehler : public ClientFehler {
public:
    TransportFehler(QNetworkReply::NetworkError code, QString beschreibung, bool zeitUeberschritten = false)
        : code(code), beschreibung(std::move(beschreibung)), zeitUeberschritten(zeitUeberschritten) {
        setzeBeschreibung(this->beschreibung);
    }
    // This computer cannot make secure connections (no TLS library): no retry helps.
    static TransportFehler ohneTLS();
    // Network failures and time-outs: the device or the server cannot be reached.
    bool istKeinNetz() const;

    QNetworkReply::NetworkError code;
    QString beschreibung;
    bool zeitUeberschritten;
};

// An answer the client does not take: larger than the limit of its kind of call, or a streamed
// line longer than a line may be. The description is for the user.
class AntwortZuGrossFehler : public ClientFehler {
public:
    explicit AntwortZuGrossFehler(QString beschreibung) : beschreibung(std::move(beschreibung)) {
        setzeBeschreibung(this->beschreibung);
    }
    QString beschreibung;
};

// A server function answered with an error status.
class FunktionsHTTPFehler : public ClientFehler {
public:
    FunktionsHTTPFehler(int status, QByteArray koerper) : status(status), koerper(std::move(koerper)) {
        setzeBeschreibung(QStringLiteral("HTTP %1").arg(status));
    }
    int status;
    QByteArray koerper;
};

// A server function was called with a name that carries a query or a fragment.
class FunktionsNameFehler : public ClientFehler {
public:
    explicit FunktionsNameFehler(const QString& name) {
        setzeBeschreibung(
            QStringLiteral(
                "Der Funktionsname „%1“ enthält eine Query; Query-Einträge gehören in die Anfrage, nicht in den Namen.")
                .arg(name));
    }
};

// The relay in front of the server functions failed.
class FunktionsRelaisFehler : public ClientFehler {
public:
    explicit FunktionsRelaisFehler(QString beschreibung = QStringLiteral("Relais-Fehler")) {
        setzeBeschreibung(beschreibung);
    }
};

// An error of the data interface (tables and remote procedures).
class DatenFehler : public ClientFehler {
public:
    DatenFehler(std::optional<QString> code, QString nachricht, QString details = {}, QString hinweis = {},
                int status = 0)
        : code(std::move(code)),
          nachricht(std::move(nachricht)),
          details(std::move(details)),
          hinweis(std::move(hinweis)),
          status(status) {
        setzeBeschreibung(this->nachricht);
    }
    std::optional<QString> code;
    QString nachricht;
    QString details;
    QString hinweis;
    int status;
};

// An error answer of the authentication service.
class AuthAntwortFehler : public ClientFehler {
public:
    AuthAntwortFehler(std::optional<QString> fehlerCode, int status, QByteArray koerper, QString nachricht)
        : fehlerCode(std::move(fehlerCode)),
          status(status),
          koerper(std::move(koerper)),
          nachricht(std::move(nachricht)) {
        setzeBeschreibung(this->nachricht);
    }
    std::optional<QString> fehlerCode;
    int status;
    QByteArray koerper;
    QString nachricht;
};

// Another failure of the authentication client (malformed token, missing PKCE verifier,
// a discarded refresh, ...).
class AuthFehler : public ClientFehler {
public:
    explicit AuthFehler(QString beschreibung) : beschreibung(std::move(beschreibung)) {
        setzeBeschreibung(this->beschreibung);
    }
    QString beschreibung;
};

// The client holds no session.
class KeineSitzungFehler : public ClientFehler {
public:
    KeineSitzungFehler() { setzeBeschreibung(QStringLiteral("Keine Sitzung")); }
};

// An error of the storage service.
class SpeicherFehler : public ClientFehler {
public:
    SpeicherFehler(std::optional<QString> statusCode, QString fehler, QString nachricht, int status = 0)
        : statusCode(std::move(statusCode)),
          fehler(std::move(fehler)),
          nachricht(std::move(nachricht)),
          status(status) {
        setzeBeschreibung(this->nachricht.isEmpty() ? this->fehler : this->nachricht);
    }
    std::optional<QString> statusCode;
    QString fehler;
    QString nachricht;
    int status;
};

// The realtime service refused a channel (join reply "error", a system error of the channel).
class EchtzeitFehler : public ClientFehler {
public:
    explicit EchtzeitFehler(QString grund) : grund(std::move(grund)) {
        setzeBeschreibung(QStringLiteral("Echtzeit: ") + this->grund);
    }
    QString grund;
};
