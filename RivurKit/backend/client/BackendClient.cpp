/*
 * Builds the clients over one transport and one session store and wires them together. Requests
 * fetch their bearer through traeger, and session events from the authentication client drive
 * realtime.
 */
#include "backend/client/BackendClient.h"

#include "backend/client/SitzungsSpeicher.h"

QString BackendClient::standardSpeicherSchluessel(const QUrl& adresse) {
    // Only the first host label counts: "abc.example.com" gives "sb-abc-auth-token".
    return QStringLiteral("sb-") + adresse.host().section(u'.', 0, 0) + QStringLiteral("-auth-token");
}

BackendClient::BackendClient(ClientOptionen o, std::unique_ptr<SitzungsSpeicher> speicher, Uhr& uhr)
    : m_transport(std::make_unique<ClientTransport>(o.adresse, o.schluessel, o.kopf, o.zeitLimit, o.netz)),
      m_speicher(speicher ? std::move(speicher) : std::make_unique<SchluesselbundSpeicher>([this](const QString& text) {
          Q_EMIT hinweis(text);
      })) {
    const QString schluessel =
        o.speicherSchluessel.isEmpty() ? standardSpeicherSchluessel(o.adresse) : o.speicherSchluessel;
    // The parts made from here on are given the transport and store by reference, so both must be
    // declared before them: members are destroyed in reverse order.
    m_auth = std::make_unique<AuthClient>(*m_transport, *m_speicher, schluessel, uhr, o.automatischErneuern);
    auto traegerQuelle = [this](Abbruch ab) { return traeger(std::move(ab)); };
    m_daten = std::make_unique<DatenClient>(*m_transport, traegerQuelle, [this](QString abgelehnt, Abbruch ab) {
        return m_auth->nachAblehnung(std::move(abgelehnt), std::move(ab));
    });
    m_funktionen = std::make_unique<FunktionenClient>(*m_transport, traegerQuelle);
    m_speicherClient = std::make_unique<SpeicherClient>(*m_transport, traegerQuelle);
    m_echtzeit = std::make_unique<EchtzeitClient>(*m_transport, traegerQuelle, o.echtzeit, uhr);
    connect(m_auth.get(), &AuthClient::ereignis, this, [this](AuthEreignis art) {
        if (art == AuthEreignis::abgemeldet) {
            m_echtzeit->trennen();
            m_echtzeit->tokenSetzen(m_transport->schluessel());
        } else if (const auto& s = m_auth->aktuelleSitzung()) {
            m_echtzeit->tokenSetzen(s->zugangsToken);
        }
    });
}

// Defined here because the header only declares SitzungsSpeicher, and its unique_ptr needs the
// complete type to delete it.
BackendClient::~BackendClient() = default;

// The key stands in only when there is no session; an exception from zugangsToken passes through
// to the caller.
QCoro::Task<QString> BackendClient::traeger(Abbruch abbruch) {
    const auto token = co_await m_auth->zugangsToken(abbruch);
    co_return token ? *token : m_transport->schluessel();
}
