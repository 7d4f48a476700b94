/*
 * Downloads one address with a single GET and sorts its end into body, cancellation, transport
 * failure or refusal by status. A timer and the cancellation handler can each abort the reply,
 * which ends the wait; each sets its own flag first, so the code after the wait can tell the cases
 * apart.
 */
#include "backend/FotoAbruf.h"

#include "backend/Backend.h"
#include "backend/client/ClientFehler.h"
#include "backend/client/ClientTransport.h"
#include "kern/RivurFehler.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QTimer>

#include <memory>

FotoAbruf::FotoAbruf(std::chrono::milliseconds zeitLimit, QNetworkAccessManager* netz)
    : m_zeitLimit(zeitLimit), m_netz(netz ? netz : new QNetworkAccessManager), m_eigenesNetz(!netz) {}

FotoAbruf::~FotoAbruf() {
    if (m_eigenesNetz) delete m_netz;
}

QCoro::Task<QByteArray> FotoAbruf::holen(QUrl adresse, Abbruch abbruch) {
    abbruch.pruefen();
    if (!ClientTransport::adresseErlaubt(adresse))
        throw RivurFehler::unbekannt(QStringLiteral("Die Adresse des Fotos ist nicht erlaubt."));
    QNetworkRequest anfrage(adresse);
    // Goes past Qt's own network cache, so the body comes from the server.
    anfrage.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    // Redirects are followed, but not from https down to http.
    anfrage.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply*)> reply(m_netz->get(anfrage),
                                                                   [](QNetworkReply* r) { r->deleteLater(); });
    // The flags are shared with the callbacks, which hold their own references and so don't depend
    // on this coroutine's frame.
    auto zeitAus = std::make_shared<bool>(false);
    auto abgebrochen = std::make_shared<bool>(false);
    QPointer<QNetworkReply> zeiger(reply.get());
    QTimer zeit;
    zeit.setSingleShot(true);
    QObject::connect(&zeit, &QTimer::timeout, reply.get(), [zeiger, zeitAus] {
        *zeitAus = true;
        if (zeiger) zeiger->abort();
    });
    // The limit runs over the whole fetch and is not extended when data arrives.
    zeit.start(static_cast<int>(m_zeitLimit.count()));
    auto waechter = abbruch.beiAbbruch([zeiger, abgebrochen] {
        Abbruchwecker::einreihen(zeiger.data(), [zeiger, abgebrochen] {
            *abgebrochen = true;
            if (zeiger) zeiger->abort();
        });
    });
    co_await replyAbwarten(reply.get());
    zeit.stop();
    waechter = {};
    // The reply no longer exists, so the unique_ptr must let go of it before its deleter would
    // touch it.
    if (!zeiger) {
        // Deleted with the network access: the fetch ends with its owner.
        reply.release();
        throw Abgebrochen{};
    }
    // Checked before the reply's error, because an aborted reply carries one too and would pass
    // for a network failure.
    if (*abgebrochen || abbruch.abgebrochen()) throw Abgebrochen{};
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // Qt numbers connection and proxy errors below 200 and HTTP ones from there on. A connection
    // lost in mid-body fails here even with status 200, while a 404 goes on to the status check.
    if (*zeitAus || !status.isValid() || (reply->error() != QNetworkReply::NoError && reply->error() < 200))
        throw Backend::fehler(std::make_exception_ptr(transportFehlerAus(reply.get(), *zeitAus)));
    const int code = status.toInt();
    if (code < 200 || code > 299)
        throw RivurFehler::server(QString::number(code), QStringLiteral("Der Server hat abgelehnt (%1).").arg(code));
    co_return reply->readAll();
}
