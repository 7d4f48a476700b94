/*
 * Builds the HTTP request for a server function and delivers the answer whole, through aufrufen(),
 * or line by line, through strom(). Both check the name first, then await m_traeger, then send. On
 * the streamed path a StromLeser holds the network reply and stores incoming bytes until strom()
 * has judged status and headers; stromStarten() then sends them through a ZeilenTeiler into the
 * stream. Up to that call, abbrechen() is what releases the reader, so a failing path has to call
 * it; afterwards beenden() closes the stream and schedules the deletion.
 */
#include "backend/client/FunktionenClient.h"

#include "backend/client/ClientFehler.h"
#include "kern/Versprechen.h"

#include <QNetworkReply>
#include <QPointer>
#include <QTimer>

FunktionsAnfrage FunktionsAnfrage::mitJSON(JSONWert koerper, QByteArray methode) {
    FunktionsAnfrage a;
    a.methode = std::move(methode);
    a.json = std::move(koerper);
    return a;
}

QByteArray FunktionsAntwort::kopfWert(const QByteArray& name) const {
    return HTTPAntwort{status, kopf, {}}.kopfWert(name);
}

AntwortZuGrossFehler ZeilenTeiler::fehler() const {
    return AntwortZuGrossFehler(
        QStringLiteral("Eine Zeile der Antwort ist zu lang (mehr als %1).").arg(groesseText(m_grenze)));
}

// A line break may arrive in a later chunk than its line. With "ab\r" and then "\ncd", the first
// call returns nothing and sets m_gesucht to 3; the second finds "\n" at 3, drops the "\r",
// returns "ab" and keeps "cd" with m_gesucht 2.
QStringList ZeilenTeiler::hinzu(const QByteArray& daten) {
    if (m_zuLang) throw fehler();
    m_puffer += daten;
    QStringList zeilen;
    qsizetype anfang = 0;
    bool zuLang = false;
    for (qsizetype suche = m_gesucht;;) {
        const qsizetype ende = m_puffer.indexOf('\n', suche);
        if (ende < 0) break;
        // The limit counts undecoded bytes without the line break, so a line of exactly m_grenze
        // bytes still passes with "\r\n" behind it.
        qsizetype laenge = ende - anfang;
        if (laenge > 0 && m_puffer.at(ende - 1) == '\r') --laenge;
        if (laenge > m_grenze) {
            zuLang = true;
            break;
        }
        zeilen << QString::fromUtf8(m_puffer.constData() + anfang, laenge);
        suche = anfang = ende + 1;
    }
    // After a break for a long line, anfang still points at its start, so only the lines already
    // returned are removed here.
    m_puffer.remove(0, anfang);
    m_gesucht = m_puffer.size();
    // The unfinished line may end in the "\r" of its line break.
    if (zuLang || m_puffer.size() - (m_puffer.endsWith('\r') ? 1 : 0) > m_grenze) {
        m_puffer.clear();
        m_gesucht = 0;
        m_zuLang = true;
        // The lines before the long one still count; the error comes with the next call.
        if (zeilen.isEmpty()) throw fehler();
    }
    return zeilen;
}

// Empties the buffer, so a second call returns nothing. A lone "\r" left at the end counts as
// empty too.
std::optional<QString> ZeilenTeiler::rest() {
    if (m_zuLang) throw fehler();
    QByteArray r = std::exchange(m_puffer, {});
    m_gesucht = 0;
    if (r.endsWith('\r')) r.chop(1);
    if (r.isEmpty()) return std::nullopt;
    return QString::fromUtf8(r);
}

namespace {

// The header name matches in any case and the value after trimming, so " True " counts as well.
bool istRelaisFehler(const KopfListe& kopf) {
    for (const auto& [k, w] : kopf)
        if (k.compare("x-relay-error", Qt::CaseInsensitive) == 0 && w.trimmed().toLower() == "true") return true;
    return false;
}

// Qt numbers connection and proxy errors below 200 and errors derived from an HTTP answer from 201
// up, so a 404 (ContentNotFoundError, 203) is not a transport failure here.
bool istTransportCode(QNetworkReply::NetworkError code) { return code != QNetworkReply::NoError && code < 200; }

KopfListe kopfAus(QNetworkReply* reply) {
    KopfListe kopf;
    for (const auto& [k, w] : reply->rawHeaderPairs()) kopf.append({k, w});
    return kopf;
}

// Drives one streamed reply: waits for the headers, then feeds the lines into the stream.
// Owns the reply; deletes itself when the reply has ended.
class StromLeser : public QObject {
public:
    StromLeser(QNetworkReply* reply, std::chrono::milliseconds zeitLimit, qsizetype fehlerGrenze)
        : m_reply(reply), m_fehlerGrenze(fehlerGrenze) {
        m_reply->setParent(this);
        m_zeit.setSingleShot(true);
        m_zeit.setInterval(static_cast<int>(zeitLimit.count()));
        // The abort makes the reply finish, so a time-out ends in fertig() like any other end;
        // m_zeitAus is set first so that the cause is known there.
        connect(&m_zeit, &QTimer::timeout, this, [this] {
            m_zeitAus = true;
            m_reply->abort();
        });
        connect(m_reply, &QNetworkReply::metaDataChanged, this, [this] { kopfPruefen(); });
        connect(m_reply, &QNetworkReply::readyRead, this, [this] { lesen(); });
        connect(m_reply, &QNetworkReply::finished, this, [this] { fertig(); });
        m_zeit.start();
    }

    Versprechen<bool> kopfDa;    // the status is known (or the reply ended)
    Versprechen<bool> fehlerDa;  // enough of an error body (or the reply ended)

    int status() const { return m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(); }
    QNetworkReply* reply() const { return m_reply; }
    bool zeitAus() const { return m_zeitAus; }
    const QByteArray& fehlerKoerper() const { return m_fehlerKoerper; }

    // Cancels quietly: the stream closes without error. Before the stream started, this also
    // discards the reader.
    void abbrechen() {
        // Set before the abort, because finished can be emitted inside abort() and beenden() reads
        // this flag.
        m_abgebrochen = true;
        m_reply->abort();
        if (!m_sender) deleteLater();
    }

    void stromStarten(Strom<QString>::Sender sender, Abbruch aufrufAbbruch) {
        m_sender = std::move(sender);
        // The stop can run after the reader has deleted itself, so it holds a QPointer and tests
        // it again when it is run.
        QPointer<StromLeser> ich(this);
        auto stopp = [ich] {
            Abbruchwecker::einreihen(ich.data(), [ich] {
                if (ich) ich->abbrechen();
            });
        };
        m_stoppWaechter = m_sender->abbruch().beiAbbruch(stopp);
        m_aufrufWaechter = aufrufAbbruch.beiAbbruch(stopp);
        // Bytes that came in between the headers and this call go first, which keeps the lines in
        // order.
        teilen(std::exchange(m_vorrat, {}));
        // If the reply finished before a sender existed, fertig() could not end the stream, so it
        // is made up for here. If teilen() has just aborted the reply, beenden() may have run
        // already; m_beendet makes the second call harmless.
        if (m_reply->isFinished()) beenden();
    }

private:
    void kopfPruefen() {
        if (m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid()) kopfDa.erfuellen(true);
    }

    void lesen() {
        kopfPruefen();
        // Restarting the timer with new data makes the limit a bound on silence, not on the whole
        // transfer.
        m_zeit.start();
        const QByteArray daten = m_reply->readAll();
        if (m_sender) {
            teilen(daten);
        } else if (status() >= 200 && status() < 300) {
            m_vorrat += daten;
        } else {
            m_fehlerKoerper += daten;
            if (m_fehlerKoerper.size() > m_fehlerGrenze) {
                m_fehlerKoerper.truncate(m_fehlerGrenze);
                fehlerDa.erfuellen(true);
            }
        }
    }

    void senden(const QStringList& zeilen) {
        for (const QString& z : zeilen) m_sender->senden(z);
    }

    // A line over the limit ends the stream with its error.
    void teilen(const QByteArray& daten) {
        // Once a line was too long, further bytes are dropped; the stream ends with the stored
        // error.
        if (m_zeilenFehler) return;
        try {
            senden(m_teiler.hinzu(daten));
            // hinzu() holds the error back when it still had complete lines to return. Those are
            // sent by now, so an empty call brings the error out without waiting for more data.
            if (m_teiler.zuLang()) m_teiler.hinzu({});  // throws
        } catch (const AntwortZuGrossFehler&) {
            // Stored before the abort, so that beenden() finds it if finished is emitted at once.
            m_zeilenFehler = std::current_exception();
            m_reply->abort();
        }
    }

    void fertig() {
        m_zeit.stop();
        if (m_reply->bytesAvailable() > 0) lesen();
        // lesen() starts the timer again, so it has to be stopped a second time.
        m_zeit.stop();
        kopfDa.erfuellen(true);
        fehlerDa.erfuellen(true);
        if (m_sender) beenden();
    }

    void beenden() {
        if (m_beendet) return;
        m_beendet = true;
        // The order of the cases matters: an abort leaves OperationCanceledError (5) on the reply,
        // which istTransportCode() accepts. A cancelled stream or one with too long a line would
        // otherwise be reported as a transport failure.
        if (m_abgebrochen || m_sender->gestoppt()) {
            m_sender->schliessen();
        } else if (m_zeilenFehler) {
            m_sender->scheitern(m_zeilenFehler);
        } else if (m_zeitAus || istTransportCode(m_reply->error())) {
            m_sender->scheitern(std::make_exception_ptr(transportFehlerAus(m_reply, m_zeitAus)));
        } else {
            if (const auto r = m_teiler.rest()) m_sender->senden(*r);
            m_sender->schliessen();
        }
        m_stoppWaechter = {};
        m_aufrufWaechter = {};
        deleteLater();
    }

    QNetworkReply* m_reply;
    qsizetype m_fehlerGrenze;
    QTimer m_zeit;
    bool m_zeitAus = false;
    bool m_abgebrochen = false;
    bool m_beendet = false;
    QByteArray m_vorrat;
    QByteArray m_fehlerKoerper;
    ZeilenTeiler m_teiler;
    std::exception_ptr m_zeilenFehler;
    std::optional<Strom<QString>::Sender> m_sender;
    Abbruch::Waechter m_stoppWaechter, m_aufrufWaechter;
};

}  // namespace

HTTPAnfrage FunktionenClient::httpAnfrage(const QString& name, const FunktionsAnfrage& f) const {
    // Encoded whole into the path, a query would only find no function.
    if (name.contains(u'?') || name.contains(u'#')) throw FunktionsNameFehler(name);
    HTTPAnfrage a;
    a.hoechsteAntwort = AntwortGrenze::funktionen;
    a.methode = f.methode;
    a.pfad = QStringLiteral("/functions/v1/") + QString::fromLatin1(prozentKodiert(name));
    for (const auto& [k, w] : f.query) {
        if (!a.query.isEmpty()) a.query += '&';
        a.query += prozentKodiert(k) + '=' + prozentKodiert(w);
    }
    // A JSON body wins when both json and roh are set; with neither, no body and no Content-Type
    // are set here.
    if (f.json) {
        a.kopf.append(std::pair<QByteArray, QByteArray>("Content-Type", "application/json"));
        a.koerper = f.json->alsJSON();
    } else if (f.roh) {
        a.kopf.append(std::pair<QByteArray, QByteArray>(
            "Content-Type", f.inhaltsTyp.isEmpty() ? QByteArray("application/octet-stream") : f.inhaltsTyp));
        a.koerper = *f.roh;
    }
    a.kopf += f.kopf;
    a.zeitLimit = f.zeitLimit;
    return a;
}

QCoro::Task<FunktionsAntwort> FunktionenClient::aufrufen(QString name, FunktionsAnfrage anfrage, Abbruch abbruch) {
    // A named request: g++ 12 destroys an aggregate temporary in a co_await expression twice.
    HTTPAnfrage http = httpAnfrage(name, anfrage);
    const QString traeger = co_await m_traeger(abbruch);
    HTTPAntwort antwort = co_await m_transport.senden(std::move(http), traeger, abbruch);
    // Tested before the status, so a relay failure is reported as one whatever status came with
    // it.
    if (istRelaisFehler(antwort.kopf)) throw FunktionsRelaisFehler();
    if (!antwort.erfolg()) throw FunktionsHTTPFehler(antwort.status, antwort.koerper);
    co_return FunktionsAntwort{antwort.status, antwort.kopf, antwort.koerper};
}

QCoro::Task<StromAntwort> FunktionenClient::strom(QString name, FunktionsAnfrage anfrage, Abbruch abbruch,
                                                  qsizetype fehlerGrenze) {
    const HTTPAnfrage http = httpAnfrage(name, anfrage);
    const QString traeger = co_await m_traeger(abbruch);
    // The token may have been cancelled during the wait above; checking here keeps the request
    // from being started.
    abbruch.pruefen();
    const auto limit = http.zeitLimit.count() > 0 ? http.zeitLimit : m_transport.zeitLimit();
    // The reader can be deleted while this coroutine is suspended, so the pointer is tested after
    // each wait.
    QPointer<StromLeser> leser = new StromLeser(m_transport.starten(http, traeger), limit, fehlerGrenze);
    try {
        // A local copy keeps the awaited promise in the coroutine's frame, independent of the
        // reader's lifetime.
        const Versprechen<bool> kopfDa = leser->kopfDa;
        co_await kopfDa.warten(abbruch);
    } catch (const Abgebrochen&) {
        if (leser) leser->abbrechen();
        throw;
    }
    if (!leser) throw Abgebrochen{};
    const QVariant status = leser->reply()->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid() || leser->zeitAus()) {
        // Built before abbrechen(), whose abort would change the error that is read from the
        // reply.
        const TransportFehler f = transportFehlerAus(leser->reply(), leser->zeitAus());
        leser->abbrechen();
        throw f;
    }
    const KopfListe kopf = kopfAus(leser->reply());
    if (istRelaisFehler(kopf)) {
        leser->abbrechen();
        throw FunktionsRelaisFehler();
    }
    if (status.toInt() < 200 || status.toInt() >= 300) {
        try {
            const Versprechen<bool> fehlerDa = leser->fehlerDa;
            // Ends when the body is complete, exceeds fehlerGrenze or the reply is aborted by the
            // time limit. In that last case the caller still gets FunktionsHTTPFehler, with the
            // part of the body that arrived.
            co_await fehlerDa.warten(abbruch);
        } catch (const Abgebrochen&) {
            if (leser) leser->abbrechen();
            throw;
        }
        if (!leser) throw Abgebrochen{};
        const QByteArray koerper = leser->fehlerKoerper();
        leser->abbrechen();
        throw FunktionsHTTPFehler(status.toInt(), koerper);
    }
    auto [zeilen, sender] = Strom<QString>::paar();
    // No wait lies between the last test of the pointer and this call. From here on the reader
    // ends and deletes itself.
    leser->stromStarten(sender, abbruch);
    co_return StromAntwort{status.toInt(), kopf, std::move(zeilen)};
}
