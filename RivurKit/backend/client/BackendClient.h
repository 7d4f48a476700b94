#pragma once

#include "backend/client/AuthClient.h"
#include "backend/client/ClientTransport.h"
#include "backend/client/DatenClient.h"
#include "backend/client/EchtzeitClient.h"
#include "backend/client/FunktionenClient.h"
#include "backend/client/SpeicherClient.h"
#include "kern/Uhr.h"

#include <QObject>
#include <QUrl>

#include <chrono>
#include <memory>

class QNetworkAccessManager;
class SitzungsSpeicher;

// Options of the client, set once at construction.
struct ClientOptionen {
    QUrl adresse;        // project address (https; http only for 127.0.0.1 and localhost)
    QString schluessel;  // the publishable key
    KopfListe kopf;      // headers of every request
    // Storage key of the session; empty: "sb-<first label of the host>-auth-token".
    QString speicherSchluessel;
    std::chrono::milliseconds zeitLimit{30000};  // per call unless the call gives its own
    bool automatischErneuern = true;             // refresh the session shortly before it ends
    EchtzeitEinstellungen echtzeit;
    QNetworkAccessManager* netz = nullptr;  // none: the client makes its own
};

// The client of the backend: authentication, data interface, server functions, storage and
// realtime over one transport. Requests carry the session's access token (refreshed when
// due) or, without a session, the key. Realtime follows the session: new tokens are sent to
// its channels, and it disconnects when the session ends.
class BackendClient : public QObject {
    Q_OBJECT
public:
    // `speicher` defaults to the keyring.
    explicit BackendClient(ClientOptionen optionen, std::unique_ptr<SitzungsSpeicher> speicher = {},
                           Uhr& uhr = Uhr::system());
    ~BackendClient() override;

    AuthClient& auth() { return *m_auth; }
    DatenClient& daten() { return *m_daten; }
    FunktionenClient& funktionen() { return *m_funktionen; }
    SpeicherClient& speicher() { return *m_speicherClient; }
    EchtzeitClient& echtzeit() { return *m_echtzeit; }
    ClientTransport& transport() { return *m_transport; }
    SitzungsSpeicher& sitzungsSpeicher() { return *m_speicher; }

    // The bearer of the next request: the current access token or the key.
    QCoro::Task<QString> traeger(Abbruch abbruch = {});

    static QString standardSpeicherSchluessel(const QUrl& adresse);

Q_SIGNALS:
    // A notice for the user, said once (no reachable keyring: the sign-in lasts until the end).
    void hinweis(const QString& text);

private:
    std::unique_ptr<ClientTransport> m_transport;
    std::unique_ptr<SitzungsSpeicher> m_speicher;
    std::unique_ptr<AuthClient> m_auth;
    std::unique_ptr<DatenClient> m_daten;
    std::unique_ptr<FunktionenClient> m_funktionen;
    std::unique_ptr<SpeicherClient> m_speicherClient;
    std::unique_ptr<EchtzeitClient> m_echtzeit;
};
