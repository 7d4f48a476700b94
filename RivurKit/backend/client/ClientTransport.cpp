/*
 * Sends HTTP requests to one server address and turns each outcome into either an HTTPAntwort or
 * an exception. A request is built, checked for an allowed address and for TLS, and started;
 * senden then waits in replyAbwarten until the reply finishes or is deleted. Time limit, size
 * limit and cancellation all stop a reply through abort(), so each sets its own shared flag first,
 * and senden reads the flags afterwards to tell the causes apart. An HTTP error status is an
 * answer here, not an exception.
 */
#include "backend/client/ClientTransport.h"

#include "backend/client/ClientFehler.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QSslSocket>
#include <QTimer>

#include <coroutine>
#include <memory>
#include <utility>

// The first match wins, whatever its case; an absent header gives a null array.
QByteArray HTTPAntwort::kopfWert(const QByteArray& name) const {
    for (const auto& [k, w] : kopf)
        if (k.compare(name, Qt::CaseInsensitive) == 0) return w;
    return {};
}

ClientTransport::ClientTransport(QUrl adresse, QString schluessel, KopfListe globaleKoepfe,
                                 std::chrono::milliseconds zeitLimit, QNetworkAccessManager* netz)
    : m_adresse(std::move(adresse)),
      m_schluessel(std::move(schluessel)),
      m_globaleKoepfe(std::move(globaleKoepfe)),
      m_zeitLimit(zeitLimit),
      m_netz(netz ? netz : new QNetworkAccessManager),
      m_eigenesNetz(!netz) {
    // No disk cache: the manager gets none, and every request says so.
    if (m_eigenesNetz) m_netz->setCache(nullptr);
}

ClientTransport::~ClientTransport() {
    // A manager passed in from outside stays with its owner.
    if (m_eigenesNetz) delete m_netz;
}

void ClientTransport::tlsPruefen(const QUrl& adresse) {
    if (adresse.scheme() != u"https" && adresse.scheme() != u"wss") return;
    // The answer is kept, so the question is asked at most once per transport. A set m_tlsPruefung
    // replaces Qt's own check.
    if (!m_tlsMoeglich) m_tlsMoeglich = m_tlsPruefung ? m_tlsPruefung() : QSslSocket::supportsSsl();
    if (!*m_tlsMoeglich) throw TransportFehler::ohneTLS();
}

bool ClientTransport::adresseErlaubt(const QUrl& adresse) {
    const QString schema = adresse.scheme();
    if (schema == u"https" || schema == u"wss") return true;
    const QString host = adresse.host();
    const bool lokal = host == u"127.0.0.1" || host == u"localhost";
    return lokal && (schema == u"http" || schema == u"ws");
}

QUrl ClientTransport::url(const QString& pfad, const QByteArray& query) const {
    QString basis = m_adresse.toString(QUrl::FullyEncoded | QUrl::RemoveQuery | QUrl::RemoveFragment);
    while (basis.endsWith(u'/')) basis.chop(1);
    QUrl u = QUrl::fromEncoded((basis + pfad).toUtf8(), QUrl::StrictMode);
    if (!query.isEmpty()) u.setQuery(QString::fromLatin1(query), QUrl::StrictMode);
    return u;
}

QNetworkRequest ClientTransport::anfrageBauen(const HTTPAnfrage& a, const QString& bearer) const {
    const QUrl ziel = url(a.pfad, a.query);
    if (!adresseErlaubt(ziel) || !ziel.isValid())
        throw TransportFehler(QNetworkReply::ProtocolUnknownError,
                              QStringLiteral("Die Serveradresse ist nicht erlaubt (nur https)."));
    QNetworkRequest r(ziel);
    r.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    r.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    // The key and the bearer travel in the headers, so a redirect to another origin is not
    // followed.
    r.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    r.setRawHeader("apikey", m_schluessel.toUtf8());
    r.setRawHeader("Authorization", "Bearer " + bearer.toUtf8());
    // setRawHeader replaces an earlier value, so the order sets the rank: a global header
    // overrides apikey and Authorization, and a header of the single call overrides both.
    for (const auto& [k, w] : m_globaleKoepfe) r.setRawHeader(k, w);
    for (const auto& [k, w] : a.kopf) r.setRawHeader(k, w);
    return r;
}

QNetworkReply* ClientTransport::starten(const HTTPAnfrage& a, const QString& bearer) {
    const QNetworkRequest r = anfrageBauen(a, bearer);
    tlsPruefen(r.url());
    // The named operations where Qt has them; a custom verb only for the rest (PATCH).
    if (a.methode == "GET") return m_netz->get(r);
    // post() and put() would add a form content type to a request without one.
    const bool ohneTyp = !r.hasRawHeader("Content-Type");
    if (a.methode == "POST" && !ohneTyp) return m_netz->post(r, a.koerper);
    if (a.methode == "PUT" && !ohneTyp) return m_netz->put(r, a.koerper);
    // deleteResource() takes no body, so a DELETE with one goes out as a custom request below.
    if (a.methode == "DELETE" && a.koerper.isEmpty()) return m_netz->deleteResource(r);
    if (a.methode == "HEAD") return m_netz->head(r);
    return m_netz->sendCustomRequest(r, a.methode, a.koerper);
}

// Resumes the caller once the reply has finished or been destroyed, without saying which; the
// caller must find out through a QPointer before it touches the reply.
QCoro::Task<void> replyAbwarten(QNetworkReply* reply) {
    struct Zustand {
        std::coroutine_handle<> h;
        bool erledigt = false;
        void fortsetzen() {
            // Both signals can arrive for one reply, as a finished reply is destroyed later. The
            // flag is set before resuming because the coroutine may run to its end inside
            // resume(), which leaves the handle dangling.
            if (!std::exchange(erledigt, true)) h.resume();
        }
    };
    struct Warter {
        QNetworkReply* r;
        std::shared_ptr<Zustand> z;
        // A reply that has already finished does not emit the signal again, so waiting for it
        // would never end.
        bool await_ready() const { return r->isFinished(); }
        void await_suspend(std::coroutine_handle<> h) {
            z->h = h;
            QObject::connect(
                r, &QNetworkReply::finished, r, [z = z] { z->fortsetzen(); }, Qt::SingleShotConnection);
            // A reply deleted unfinished (its network access went with the transport) ends the
            // wait too, from the event loop rather than inside the deleter.
            QObject::connect(r, &QObject::destroyed, QCoreApplication::instance(), [z = z] {
                // The call is queued on the application because events queued for the dying reply
                // would be dropped with it. The lambdas share the state, as they can outlive the
                // coroutine.
                QMetaObject::invokeMethod(
                    QCoreApplication::instance(), [z] { z->fortsetzen(); }, Qt::QueuedConnection);
            });
        }
        void await_resume() const {}
    };
    Warter warter{reply, std::make_shared<Zustand>()};  // named: gcc 12 destroys braced temporaries in co_await twice
    co_await warter;
}

// Our own time-out is decided first: it ends the reply with abort(), after which reply->error()
// says only that the operation was cancelled.
TransportFehler transportFehlerAus(QNetworkReply* reply, bool zeitUeberschritten) {
    if (zeitUeberschritten)
        return TransportFehler(QNetworkReply::TimeoutError,
                               QStringLiteral("Der Server hat nicht rechtzeitig geantwortet."), true);
    const QNetworkReply::NetworkError code = reply->error();
    QString text;
    switch (code) {
    case QNetworkReply::ConnectionRefusedError:
        text = QStringLiteral("Die Verbindung zum Server wurde abgelehnt.");
        break;
    case QNetworkReply::RemoteHostClosedError: text = QStringLiteral("Der Server hat die Verbindung getrennt."); break;
    case QNetworkReply::HostNotFoundError: text = QStringLiteral("Der Server wurde nicht gefunden."); break;
    case QNetworkReply::TimeoutError: text = QStringLiteral("Die Verbindung ist abgelaufen."); break;
    case QNetworkReply::SslHandshakeFailedError:
        text = QStringLiteral("Die sichere Verbindung ist gescheitert.");
        break;
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError: text = QStringLiteral("Keine Netzverbindung."); break;
    case QNetworkReply::UnknownNetworkError: text = QStringLiteral("Das Netzwerk ist nicht erreichbar."); break;
    default: text = QStringLiteral("Netzwerkfehler %1.").arg(static_cast<int>(code)); break;
    }
    return TransportFehler(code, text);
}

namespace {

// Network-layer errors (1-199: connection, proxy); HTTP statuses have codes from 201 on.
bool istTransportCode(QNetworkReply::NetworkError code) { return code != QNetworkReply::NoError && code < 200; }

KopfListe kopfAus(QNetworkReply* reply) {
    KopfListe kopf;
    for (const auto& [k, w] : reply->rawHeaderPairs()) kopf.append({k, w});
    return kopf;
}

}  // namespace

// Throws Abgebrochen on cancellation, AntwortZuGrossFehler over the size limit and TransportFehler
// when no HTTP answer came.
QCoro::Task<HTTPAntwort> ClientTransport::senden(HTTPAnfrage anfrage, QString bearer, Abbruch abbruch) {
    abbruch.pruefen();
    // The coroutine can resume inside the reply's finished signal, so the reply must not be
    // deleted directly while it is still emitting.
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply*)> reply(starten(anfrage, bearer),
                                                                   [](QNetworkReply* r) { r->deleteLater(); });
    auto zeitAus = std::make_shared<bool>(false);
    auto abgebrochen = std::make_shared<bool>(false);
    auto zuGross = std::make_shared<bool>(false);
    QPointer<QNetworkReply> zeiger(reply.get());

    // Stop a body over the limit as soon as it is announced or has arrived.
    const qint64 grenze = anfrage.hoechsteAntwort;
    QObject::connect(reply.get(), &QNetworkReply::downloadProgress, reply.get(),
                     [zeiger, zuGross, grenze](qint64 da, qint64 gesamt) {
                         // A limit of 0 means none. With a limit of 1000, an announced length of
                         // 5000 stops the body at the first progress signal; an unknown length
                         // arrives as -1, and then the bytes received decide. The flag is set
                         // before abort() because abort() emits finished at once and the waiting
                         // code reads the flag.
                         if (grenze > 0 && (da > grenze || gesamt > grenze) && zeiger && !*zuGross) {
                             *zuGross = true;
                             zeiger->abort();
                         }
                     });

    QTimer zeit;
    zeit.setSingleShot(true);
    QObject::connect(&zeit, &QTimer::timeout, reply.get(), [zeiger, zeitAus] {
        *zeitAus = true;
        if (zeiger) zeiger->abort();
    });
    // A call without a positive limit of its own gets the transport's.
    const auto limit = anfrage.zeitLimit.count() > 0 ? anfrage.zeitLimit : m_zeitLimit;
    zeit.start(static_cast<int>(limit.count()));
    // The token may be cancelled on another thread: abort on the reply's thread.
    auto waechter = abbruch.beiAbbruch([zeiger, abgebrochen] {
        Abbruchwecker::einreihen(zeiger.data(), [zeiger, abgebrochen] {
            *abgebrochen = true;
            if (zeiger) zeiger->abort();
        });
    });

    co_await replyAbwarten(reply.get());
    zeit.stop();
    waechter = {};
    if (!zeiger) {
        // Deleted with the network access: the transport has gone, and its requests end with it.
        reply.release();
        throw Abgebrochen{};
    }

    // Cancellation ranks first, even when the answer arrived in the same moment. These checks come
    // before the error code, since an aborted reply would otherwise pass for a network failure.
    if (*abgebrochen || abbruch.abgebrochen()) throw Abgebrochen{};
    if (*zuGross)
        throw AntwortZuGrossFehler(
            QStringLiteral("Die Antwort des Servers ist zu groß (mehr als %1).").arg(groesseText(grenze)));
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // A 404 carries Qt's code 203, which is not below 200, so it passes as an answer with its
    // status and body. A refused connection has code 1 and throws.
    if (*zeitAus || istTransportCode(reply->error()) || !status.isValid())
        throw transportFehlerAus(reply.get(), *zeitAus);
    HTTPAntwort antwort;
    antwort.status = status.toInt();
    antwort.kopf = kopfAus(reply.get());
    antwort.koerper = reply->readAll();
    co_return antwort;
}

QString groesseText(qint64 bytes) {
    // Only whole megabytes are shortened: 10485760 gives "10 MB", 1500000 gives "1500000 Bytes".
    if (bytes >= 1024 * 1024 && bytes % (1024 * 1024) == 0) return QStringLiteral("%1 MB").arg(bytes / (1024 * 1024));
    return QStringLiteral("%1 Bytes").arg(bytes);
}

// Slashes are encoded too, so a text stays one path segment: "a/b c" gives "a%2Fb%20c".
QByteArray prozentKodiert(const QString& text) { return QUrl::toPercentEncoding(text); }
