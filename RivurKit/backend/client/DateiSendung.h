#pragma once

#include "kern/FremdeDatei.h"

#include <QByteArray>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QTcpSocket;
class QTimer;

// One HTTP/1.1 POST whose body is an open file, sent from the thread the object lives in: the
// file is read there in pieces of `stueck` straight into the connection's socket, so no piece
// crosses a thread (Qt's network manager hands a request body from the caller's thread to its
// own network thread 16 KB at a time, one round trip each). The request's raw headers, its TLS
// configuration and its transfer time-out apply; Host, Content-Length and Connection are its own.
// The body is the file's size at the open: a file that ends sooner or grows while it is read, or
// that is not as it was at the open when its last piece is read (`FremdeDatei::Offen::unveraendert`),
// is cut off and reported with the reader's sentence, never sent as if whole. The answer is read up to `antwortGrenze`.
// No redirect is followed. A kept connection (`verbindungAbgeben` of an earlier sending to the
// same server) is used again; when it turns out closed before any answer, the request goes once
// more over a new one.
class DateiSendung : public QObject {
public:
    static constexpr qint64 stueck = 1024 * 1024;
    static constexpr qint64 antwortGrenze = 1024 * 1024;

    struct Ende {
        std::optional<int> status;
        QByteArray koerper;
        QNetworkReply::NetworkError fehler = QNetworkReply::NoError;
        QString fehlerText;
        // The file changed while it was sent: `fehlerText` is the reader's German sentence.
        bool anDerDatei = false;
    };

    // `fertig` is called once, on this object's thread; the object may be deleted from it.
    DateiSendung(QNetworkRequest anfrage, FremdeDatei::Offen datei, std::function<void(Ende)> fertig,
                 QObject* eltern = nullptr);
    ~DateiSendung() override;

    // Starts over `verbindung` when it is open and goes to the request's server, else over a new one.
    void starten(std::unique_ptr<QTcpSocket> verbindung = {});
    // Cuts the sending off: it ends with OperationCanceledError.
    void abbrechen();
    // After the end: the connection, when the server keeps it open for another request.
    std::unique_ptr<QTcpSocket> verbindungAbgeben();
    // The server a connection serves (scheme, host and port), for matching a kept one.
    static QString ziel(const QUrl& adresse);
    static QString ziel(const QTcpSocket& verbindung);
    // The pieces read from the file so far.
    int gelesenStuecke() const { return m_stuecke; }

private:
    void verbinden();
    void kopfSenden();
    void pumpen();
    void lesenAntwort();
    bool antwortAuswerten();
    void getrennt();
    void scheitern(QNetworkReply::NetworkError fehler, const QString& text, bool anDerDatei = false);
    void beenden(Ende ende);
    void fortschritt();
    bool ganzGesendet() const;

    QNetworkRequest m_anfrage;
    FremdeDatei::Offen m_datei;
    std::function<void(Ende)> m_fertig;
    std::unique_ptr<QTcpSocket> m_verbindung;
    QTimer* m_frist = nullptr;
    bool m_wiederverwendet = false;
    bool m_kopfGesendet = false;
    qint64 m_gesendet = 0;  // body bytes handed to the socket
    int m_stuecke = 0;
    bool m_vorbei = false;
    bool m_behalten = false;
    // The answer as it arrives.
    QByteArray m_eingang;
    std::optional<int> m_status;
    qint64 m_koerperLaenge = -1;  // -1: until the connection closes
    bool m_stueckweise = false;
    bool m_schliessen = false;
    QByteArray m_koerper;
};
