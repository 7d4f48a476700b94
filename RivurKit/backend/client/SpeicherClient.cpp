/*
 * Builds requests for the storage service's object routes and interprets the answers. The public
 * calls fill in an HTTPAnfrage and pass it to `senden`, which adds the bearer and the answer
 * limit, runs it through the transport and turns an unsuccessful status into a SpeicherFehler. The
 * callers therefore parse successful answers only. An unreadable body is tolerated after an upload
 * or a removal, but not for a signed address, where the body is the result.
 */
#include "backend/client/SpeicherClient.h"

#include "backend/client/ClientFehler.h"
#include "kern/json/JSONKit.h"

// Takes the error fields from a JSON object body. A body that is no JSON, or JSON of another kind
// such as a list, gets the general message with the HTTP status.
SpeicherFehler speicherFehlerAus(const HTTPAntwort& antwort) {
    try {
        const JSONWert wert = JSONWert::lesen(antwort.koerper);
        if (wert.objektWert()) {
            const JSONLeser l(wert);
            // The code may come as text or as a whole number; a numeric 404 becomes the text
            // "404".
            std::optional<QString> statusCode = l.lockerText(QStringLiteral("statusCode"));
            if (!statusCode)
                if (const auto z = l.lockerGanz(QStringLiteral("statusCode"))) statusCode = QString::number(*z);
            return SpeicherFehler(statusCode, l.lockerText(QStringLiteral("error")).value_or(QString()),
                                  l.lockerText(QStringLiteral("message")).value_or(QString()), antwort.status);
        }
    } catch (const Dekodierfehler&) {}
    return SpeicherFehler(std::nullopt, {}, QStringLiteral("Der Speicher hat abgelehnt (%1).").arg(antwort.status),
                          antwort.status);
}

QString SpeicherClient::objektPfad(const QString& eimer, const QString& pfad) {
    QStringList teile;
    // Split before encoding, so the separators stay slashes. "fotos" with "/a//b" gives
    // "fotos/a/b", and an empty path gives just the bucket.
    for (const QString& t : (eimer + u'/' + pfad).split(u'/', Qt::SkipEmptyParts))
        teile << QString::fromLatin1(prozentKodiert(t));
    return teile.join(u'/');
}

QCoro::Task<HTTPAntwort> SpeicherClient::senden(HTTPAnfrage anfrage, Abbruch abbruch) {
    anfrage.hoechsteAntwort = AntwortGrenze::speicher;
    // The bearer is asked for on each request, so a renewed one is picked up without rebuilding
    // the client.
    const QString traeger = co_await m_traeger(abbruch);
    HTTPAntwort antwort = co_await m_transport.senden(std::move(anfrage), traeger, abbruch);
    if (!antwort.erfolg()) throw speicherFehlerAus(antwort);
    co_return antwort;
}

QCoro::Task<QString> SpeicherClient::hochladen(QString eimer, QString pfad, QByteArray daten, QByteArray inhaltsTyp,
                                               int cacheSekunden, bool ersetzen, std::chrono::milliseconds zeitLimit,
                                               Abbruch abbruch) {
    HTTPAnfrage a;
    a.methode = "POST";
    a.pfad = QStringLiteral("/storage/v1/object/") + objektPfad(eimer, pfad);
    a.kopf = {{"Content-Type", inhaltsTyp.isEmpty() ? QByteArray("application/octet-stream") : inhaltsTyp},
              {"cache-control", "max-age=" + QByteArray::number(cacheSekunden)},
              {"x-upsert", ersetzen ? "true" : "false"}};
    a.koerper = std::move(daten);
    a.zeitLimit = zeitLimit;
    const HTTPAntwort antwort = co_await senden(std::move(a), abbruch);
    try {
        // The object is already stored at this point, so a missing or unreadable key is no
        // failure. The fallback is the unencoded bucket and path as passed in.
        co_return JSONLeser::ausBytes(antwort.koerper).optText(QStringLiteral("Key")).value_or(eimer + u'/' + pfad);
    } catch (const Dekodierfehler&) {
        co_return eimer + u'/' + pfad;
    }
}

QCoro::Task<JSONWert> SpeicherClient::entfernen(QString eimer, QStringList pfade, std::chrono::milliseconds zeitLimit,
                                                Abbruch abbruch) {
    HTTPAnfrage a;
    a.methode = "DELETE";
    // The URL names only the bucket; the objects travel in the body as "prefixes", so one request
    // covers the whole list.
    a.pfad = QStringLiteral("/storage/v1/object/") + objektPfad(eimer, {});
    a.kopf = {{"Content-Type", "application/json"}};
    a.koerper = JSONSchreiber().setzen(u"prefixes", pfade).bytes();
    a.zeitLimit = zeitLimit;
    const HTTPAntwort antwort = co_await senden(std::move(a), abbruch);
    try {
        co_return JSONWert::lesen(antwort.koerper);
    } catch (const Dekodierfehler&) {
        // The removal itself succeeded, so an unreadable answer yields an empty value and no
        // exception.
        co_return JSONWert();
    }
}

QCoro::Task<QUrl> SpeicherClient::signierteAdresse(QString eimer, QString pfad, qint64 sekunden,
                                                   std::chrono::milliseconds zeitLimit, Abbruch abbruch) {
    HTTPAnfrage a;
    a.methode = "POST";
    a.pfad = QStringLiteral("/storage/v1/object/sign/") + objektPfad(eimer, pfad);
    a.kopf = {{"Content-Type", "application/json"}};
    a.koerper = JSONSchreiber().setzen(u"expiresIn", sekunden).bytes();
    a.zeitLimit = zeitLimit;
    const HTTPAntwort antwort = co_await senden(std::move(a), abbruch);
    QString relativ;
    try {
        relativ = JSONLeser::ausBytes(antwort.koerper).text(QStringLiteral("signedURL"));
    } catch (const Dekodierfehler& f) {
        // Rethrown as SpeicherFehler so that callers handle one error type; the status it carries
        // is that of the successful answer.
        throw SpeicherFehler(std::nullopt, {}, QStringLiteral("Die signierte Adresse ist unlesbar: ") + f.text(),
                             antwort.status);
    }
    const QUrl basis = m_transport.url(QStringLiteral("/storage/v1"));
    // Joined as text and not with QUrl::resolved: resolving a path that starts with a slash would
    // drop "/storage/v1" from the base.
    QUrl adresse = QUrl(basis.toString() + relativ, QUrl::TolerantMode);
    // The joined address must still point at the service's own host.
    if (!adresse.isValid() || adresse.host() != basis.host())
        throw SpeicherFehler(std::nullopt, {}, QStringLiteral("Die signierte Adresse ist ungültig."), antwort.status);
    co_return adresse;
}
