#include "backend/client/ClientFehler.h"

bool TransportFehler::istKeinNetz() const {
    if (zeitUeberschritten) return true;
    switch (code) {
    case QNetworkReply::HostNotFoundError:             // cannot find host
    case QNetworkReply::ConnectionRefusedError:        // cannot connect to host
    case QNetworkReply::RemoteHostClosedError:         // connection lost
    case QNetworkReply::TemporaryNetworkFailureError:  // not connected
    case QNetworkReply::NetworkSessionFailedError:     // not connected
    case QNetworkReply::TimeoutError:                  // timed out
    case QNetworkReply::UnknownNetworkError:  // socket errors without a code of their own: network or host unreachable
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError: return true;
    default: return false;
    }
}

TransportFehler TransportFehler::ohneTLS() {
    return TransportFehler(
        QNetworkReply::SslHandshakeFailedError,
        QStringLiteral(
            "Sichere Verbindungen sind auf diesem Computer nicht möglich: Die TLS-Bibliothek (OpenSSL) fehlt. "
            "Bitte installieren Sie sie und starten Sie das Programm neu."));
}
