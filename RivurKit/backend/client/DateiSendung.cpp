/*
 * Writes one HTTP/1.1 POST by hand onto a TCP or TLS socket, feeds a file into it piece by piece
 * and parses the answer as it arrives. Control runs on socket signals: the open connection
 * triggers the head, each written batch draws more of the file, and incoming bytes or a close
 * drive the parser. Success, failure, time-out and cancellation all meet in `beenden`, which lets
 * the first end win and reports it once. The connection survives the end only if `m_behalten` was
 * set while the answer was parsed, and can then be collected for the next sending.
 */
#include "backend/client/DateiSendung.h"

#include <QSslConfiguration>
#include <QSslSocket>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <cerrno>

#include <unistd.h>

namespace {

// The answer's head (status line and headers) is read up to this size.
constexpr qint64 kopfGrenze = 64 * 1024;
// The socket is fed while it holds less than this to write.
constexpr qint64 vorrat = 2 * DateiSendung::stueck;

// Translates socket errors into the reply errors that `Ende` carries. Several socket errors share
// one result, and whatever is not listed becomes UnknownNetworkError.
QNetworkReply::NetworkError netzFehler(QAbstractSocket::SocketError e) {
    using S = QAbstractSocket;
    using N = QNetworkReply;
    switch (e) {
    case S::ConnectionRefusedError: return N::ConnectionRefusedError;
    case S::RemoteHostClosedError: return N::RemoteHostClosedError;
    case S::HostNotFoundError: return N::HostNotFoundError;
    case S::SocketTimeoutError: return N::TimeoutError;
    case S::SslHandshakeFailedError:
    case S::SslInternalError:
    case S::SslInvalidUserDataError: return N::SslHandshakeFailedError;
    case S::ProxyAuthenticationRequiredError: return N::ProxyAuthenticationRequiredError;
    case S::ProxyConnectionRefusedError:
    case S::ProxyConnectionClosedError: return N::ProxyConnectionRefusedError;
    case S::ProxyConnectionTimeoutError: return N::ProxyTimeoutError;
    case S::ProxyNotFoundError: return N::ProxyNotFoundError;
    case S::TemporaryError: return N::TemporaryNetworkFailureError;
    default: return N::UnknownNetworkError;
    }
}

// Header names the sending writes itself, or that would change how the connection is framed.
bool eigenerKopf(const QByteArray& name) {
    // Entries must be lower case, because only the name being looked up is lowered.
    static const QByteArrayList eigene{"host",       "content-length", "connection", "transfer-encoding", "expect",
                                       "keep-alive", "upgrade",        "te",         "proxy-connection",  "trailer"};
    return eigene.contains(name.toLower());
}

// An empty text passes, which is right for a header value; `kopfSenden` therefore tests names for
// emptiness separately.
bool sauber(const QByteArray& text) {
    return std::none_of(text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n' || c == '\0'; });
}

}  // namespace

DateiSendung::DateiSendung(QNetworkRequest anfrage, FremdeDatei::Offen datei, std::function<void(Ende)> fertig,
                           QObject* eltern)
    : QObject(eltern), m_anfrage(std::move(anfrage)), m_datei(std::move(datei)), m_fertig(std::move(fertig)) {
    // Runs only if `starten` finds a transfer time-out above 0.
    m_frist = new QTimer(this);
    m_frist->setSingleShot(true);
    connect(m_frist, &QTimer::timeout, this, [this] {
        scheitern(QNetworkReply::TimeoutError, QStringLiteral("Zeitüberschreitung bei der Übertragung"));
    });
}

// Destroying an unfinished sending does not call `m_fertig`. The signals are cut before the abort,
// so that its `disconnected` cannot reach an object being destroyed.
DateiSendung::~DateiSendung() {
    if (m_verbindung) {
        m_verbindung->disconnect(this);
        m_verbindung->abort();
    }
}

QString DateiSendung::ziel(const QUrl& adresse) {
    const QString schema = adresse.scheme().toLower();
    return schema + u' ' + adresse.host(QUrl::FullyEncoded).toLower() + u' ' +
           QString::number(adresse.port(schema == u"https" ? 443 : 80));
}

// Reads back the name that `verbinden` put on the socket; a socket without such a name matches no
// address.
QString DateiSendung::ziel(const QTcpSocket& verbindung) { return verbindung.objectName(); }

void DateiSendung::starten(std::unique_ptr<QTcpSocket> verbindung) {
    const QUrl adresse = m_anfrage.url();
    const QString schema = adresse.scheme().toLower();
    if ((schema != u"http" && schema != u"https") || adresse.host().isEmpty())
        return scheitern(QNetworkReply::ProtocolUnknownError, QStringLiteral("Keine HTTP-Adresse"));
    // Unread bytes on a kept connection would be taken for the start of the new answer, so such a
    // connection is not reused.
    if (verbindung && verbindung->state() == QAbstractSocket::ConnectedState && verbindung->bytesAvailable() == 0 &&
        ziel(*verbindung) == ziel(adresse)) {
        m_verbindung = std::move(verbindung);
        m_wiederverwendet = true;
    } else if (verbindung) {
        verbindung->abort();
        verbindung.reset();
    }
    // Started before connecting, so the limit also covers name lookup, connecting and the TLS
    // handshake.
    if (m_anfrage.transferTimeout() > 0) m_frist->start(m_anfrage.transferTimeout());
    verbinden();
}

void DateiSendung::verbinden() {
    const QUrl adresse = m_anfrage.url();
    const bool tls = adresse.scheme().compare(u"https", Qt::CaseInsensitive) == 0;
    // A socket is already present only when `starten` accepted a kept one; the second attempt from
    // `getrennt` arrives here with none.
    const bool neu = !m_verbindung;
    if (neu) {
        if (tls) {
            if (!QSslSocket::supportsSsl())
                return scheitern(QNetworkReply::SslHandshakeFailedError,
                                 QStringLiteral("Dieser Rechner kann keine sicheren Verbindungen aufbauen."));
            auto* s = new QSslSocket;
            QSslConfiguration tlsEinstellung = m_anfrage.sslConfiguration();
            // Only HTTP/1.1 is offered in the handshake, since the head is written and the answer
            // parsed as HTTP/1.1 text.
            tlsEinstellung.setAllowedNextProtocols({QByteArray(QSslConfiguration::NextProtocolHttp1_1)});
            s->setSslConfiguration(tlsEinstellung);
            s->setPeerVerifyName(adresse.host());
            m_verbindung.reset(s);
        } else {
            m_verbindung = std::make_unique<QTcpSocket>();
        }
        m_verbindung->setObjectName(ziel(adresse));
    }
    QTcpSocket* s = m_verbindung.get();
    // `this` is the context of every connection made here, lambdas included, so one
    // `disconnect(this)` on the socket severs them all.
    connect(s, &QTcpSocket::readyRead, this, &DateiSendung::lesenAntwort);
    connect(s, &QTcpSocket::bytesWritten, this, [this] {
        fortschritt();
        pumpen();
    });
    connect(s, &QTcpSocket::disconnected, this, &DateiSendung::getrennt);
    connect(s, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError e) {
        // A close by the server is not yet a failure: it may end a body without a length, or call
        // for the second attempt. `getrennt` decides.
        if (e == QAbstractSocket::RemoteHostClosedError) return getrennt();
        scheitern(netzFehler(e), m_verbindung ? m_verbindung->errorString() : QString());
    });
    // A kept connection is already open and emits no further `connected` or `encrypted`, so the
    // head has to be sent directly.
    if (!neu) return kopfSenden();
    if (tls) {
        auto* t = static_cast<QSslSocket*>(s);
        connect(t, &QSslSocket::encrypted, this, &DateiSendung::kopfSenden);
        t->connectToHostEncrypted(adresse.host(), quint16(adresse.port(443)));
    } else {
        connect(s, &QTcpSocket::connected, this, &DateiSendung::kopfSenden);
        s->connectToHost(adresse.host(), quint16(adresse.port(80)));
    }
}

void DateiSendung::kopfSenden() {
    if (m_vorbei || m_kopfGesendet) return;
    const QUrl adresse = m_anfrage.url();
    QByteArray pfad = adresse.path(QUrl::FullyEncoded).toLatin1();
    if (pfad.isEmpty()) pfad = "/";
    if (adresse.hasQuery()) pfad += '?' + adresse.query(QUrl::FullyEncoded).toLatin1();
    QByteArray host = adresse.host(QUrl::FullyEncoded).toLatin1();
    // An IPv6 address needs brackets to keep its colons apart from the port: "::1" with port 8080
    // becomes "[::1]:8080".
    if (host.contains(':')) host = '[' + host + ']';
    if (adresse.port() != -1) host += ':' + QByteArray::number(adresse.port());
    // The length is promised here, before any of the file is read; `pumpen` has to deliver exactly
    // this many bytes or fail.
    QByteArray kopf = "POST " + pfad + " HTTP/1.1\r\nHost: " + host +
                      "\r\nContent-Length: " + QByteArray::number(m_datei.groesse()) + "\r\n";
    for (const QByteArray& name : m_anfrage.rawHeaderList()) {
        if (eigenerKopf(name)) continue;
        const QByteArray wert = m_anfrage.rawHeader(name);
        // A header may not start another one: nothing from a value reaches the framing.
        if (name.isEmpty() || !sauber(name) || name.contains(':') || !sauber(wert))
            return scheitern(QNetworkReply::ProtocolInvalidOperationError, QStringLiteral("Ungültiger Kopf"));
        kopf += name + ": " + wert + "\r\n";
    }
    kopf += "\r\n";
    // Must be set before `pumpen` is called, which does nothing while it is false.
    m_kopfGesendet = true;
    fortschritt();
    m_verbindung->write(kopf);
    pumpen();
}

// Called after the head and again whenever the socket has written something. A piece of up to 1
// MiB is added only while less than 2 MiB is waiting, so the waiting data stays below 3 MiB
// whatever the file's size.
void DateiSendung::pumpen() {
    if (m_vorbei || !m_kopfGesendet || !m_verbindung) return;
    const qint64 groesse = m_datei.groesse();
    while (m_gesendet < groesse && m_verbindung->bytesToWrite() < vorrat) {
        const qint64 rest = groesse - m_gesendet;
        // With 2.5 MiB the pieces are 1, 1 and 0.5 MiB. The third read asks for 0.5 MiB plus one
        // byte and must still get just 0.5 MiB.
        const qint64 teil = std::min(stueck, rest);
        // The last piece asks for one byte more: a file that grew is refused before its end goes out.
        const qint64 wunsch = teil == rest ? teil + 1 : teil;
        QByteArray puffer(qsizetype(wunsch), Qt::Uninitialized);
        qint64 gelesen = 0;
        while (gelesen < wunsch) {
            // A read may return less than asked, hence the loop; an interrupted one is repeated
            // and 0 means the end of the file. Reading moves the descriptor's own position, which
            // is why a second attempt has to seek back.
            const ssize_t n = ::read(m_datei.fd(), puffer.data() + gelesen, size_t(wunsch - gelesen));
            if (n < 0 && errno == EINTR) continue;
            if (n < 0)
                return scheitern(QNetworkReply::UnknownContentError, QStringLiteral("Die Datei ist nicht lesbar."));
            if (n == 0) break;
            gelesen += n;
        }
        ++m_stuecke;
        // A file that ended sooner or grew, or that is no longer as it was at the open (written
        // over in place with the same size, or another file at its path), is refused before its
        // last piece goes out: the server never receives a whole body that was not the file.
        if (gelesen != teil || (teil == rest && !m_datei.unveraendert()))
            return scheitern(QNetworkReply::UnknownContentError, m_datei.geaendert(), true);
        // Drops the extra byte asked for with the last piece; it was never filled.
        puffer.truncate(qsizetype(teil));
        m_verbindung->write(puffer);
        m_gesendet += teil;
    }
}

void DateiSendung::lesenAntwort() {
    if (m_vorbei || !m_verbindung) return;
    fortschritt();
    m_eingang += m_verbindung->readAll();
    // Bounds what is buffered before parsing; the body has its own checks in `antwortAuswerten`.
    if (m_eingang.size() > kopfGrenze + antwortGrenze)
        return scheitern(QNetworkReply::ProtocolFailure, QStringLiteral("Die Antwort ist zu groß."));
    if (antwortAuswerten()) {
        Ende ende;
        ende.status = m_status;
        ende.koerper = m_koerper;
        beenden(std::move(ende));
    }
}

// True once the whole answer is read; a failure ends the sending itself (and answers false).
bool DateiSendung::antwortAuswerten() {
    // Runs until a final head is parsed. `m_status` stays set afterwards, so later calls go
    // straight on to the body.
    while (!m_status) {
        const qsizetype kopfEnde = m_eingang.indexOf("\r\n\r\n");
        if (kopfEnde < 0) {
            if (m_eingang.size() > kopfGrenze)
                scheitern(QNetworkReply::ProtocolFailure, QStringLiteral("Ungültige Antwort"));
            return false;
        }
        const QList<QByteArray> zeilen = m_eingang.left(kopfEnde).split('\n');
        const QByteArray statusZeile = zeilen.value(0).trimmed();
        bool zahl = false;
        // In "HTTP/1.1 200 OK" the code sits at positions 9 to 11, so a valid line has at least 12
        // characters.
        const int status = statusZeile.mid(9, 3).toInt(&zahl);
        if (!statusZeile.startsWith("HTTP/1.") || statusZeile.size() < 12 || !zahl || status < 100 || status > 999) {
            scheitern(QNetworkReply::ProtocolFailure, QStringLiteral("Ungültige Antwort"));
            return false;
        }
        m_eingang.remove(0, kopfEnde + 4);
        // An interim answer ("100 Continue") precedes the real one.
        if (status < 200 && status != 101) continue;
        // HTTP/1.0 closes by default and 1.1 stays open; a Connection header read below overrides
        // either.
        m_schliessen = statusZeile.startsWith("HTTP/1.0");
        m_koerperLaenge = -1;
        for (qsizetype i = 1; i < zeilen.size(); ++i) {
            const QByteArray zeile = zeilen[i].trimmed();
            const qsizetype doppelpunkt = zeile.indexOf(':');
            if (doppelpunkt <= 0) continue;
            const QByteArray name = zeile.left(doppelpunkt).trimmed().toLower();
            const QByteArray wert = zeile.mid(doppelpunkt + 1).trimmed();
            if (name == "content-length") {
                bool ok = false;
                const qint64 laenge = wert.toLongLong(&ok);
                // A repeated Content-Length is accepted if it agrees: 5 and 5 pass, 5 and 7 fail.
                if (!ok || laenge < 0 || (m_koerperLaenge >= 0 && laenge != m_koerperLaenge)) {
                    scheitern(QNetworkReply::ProtocolFailure, QStringLiteral("Ungültige Antwort"));
                    return false;
                }
                m_koerperLaenge = laenge;
            } else if (name == "transfer-encoding") {
                m_stueckweise = wert.toLower().contains("chunked");
            } else if (name == "connection") {
                const QByteArray w = wert.toLower();
                if (w.contains("close")) m_schliessen = true;
                if (w.contains("keep-alive")) m_schliessen = false;
            }
        }
        // These statuses have no body. Without the 0, an answer lacking Content-Length would wait
        // for the connection to close.
        if (status == 204 || status == 304) m_koerperLaenge = 0;
        // Chunked framing takes precedence over any Content-Length.
        if (m_stueckweise) m_koerperLaenge = -1;
        m_status = status;
    }
    if (m_stueckweise) {
        // Size line, data, line end; a size of 0 ends the body, the trailer ends at an empty line.
        for (;;) {
            const qsizetype zeilenEnde = m_eingang.indexOf("\r\n");
            if (zeilenEnde < 0) return false;
            QByteArray groesse = m_eingang.left(zeilenEnde);
            if (const qsizetype semikolon = groesse.indexOf(';'); semikolon >= 0) groesse.truncate(semikolon);
            bool ok = false;
            // Sizes are hexadecimal: "1a;x=1" loses its extension and gives 26.
            const qint64 n = groesse.trimmed().toLongLong(&ok, 16);
            if (!ok || n < 0 || n > antwortGrenze) {
                scheitern(QNetworkReply::ProtocolFailure, QStringLiteral("Ungültige Antwort"));
                return false;
            }
            if (n == 0) {
                // The search starts at the size line's own line end, so "0\r\n\r\n" without a
                // trailer matches too.
                if (m_eingang.indexOf("\r\n\r\n", zeilenEnde) < 0) return false;
                m_eingang.clear();
                break;
            }
            // For "5\r\nhello\r\n" the line end is at 1, so 1 + 2 + 5 + 2 = 10 bytes must be
            // present. A complete chunk is removed from the buffer, so the next call resumes at
            // the following size line.
            if (m_eingang.size() < zeilenEnde + 2 + n + 2) return false;
            m_koerper += m_eingang.mid(zeilenEnde + 2, n);
            m_eingang.remove(0, zeilenEnde + 2 + n + 2);
            if (m_koerper.size() > antwortGrenze) {
                scheitern(QNetworkReply::ProtocolFailure, QStringLiteral("Die Antwort ist zu groß."));
                return false;
            }
        }
        m_behalten = !m_schliessen && ganzGesendet();
        return true;
    }
    if (m_koerperLaenge < 0) {
        // Until the connection closes.
        if (m_eingang.size() > antwortGrenze) {
            scheitern(QNetworkReply::ProtocolFailure, QStringLiteral("Die Antwort ist zu groß."));
            return false;
        }
        // Such a body cannot be complete here; `getrennt` takes the buffer as the body once the
        // server closes.
        return false;
    }
    if (m_koerperLaenge > antwortGrenze) {
        scheitern(QNetworkReply::ProtocolFailure, QStringLiteral("Die Antwort ist zu groß."));
        return false;
    }
    if (m_eingang.size() < m_koerperLaenge) return false;
    m_koerper = m_eingang.left(qsizetype(m_koerperLaenge));
    // Bytes beyond the announced length would be misread as the next answer, so they rule out
    // keeping the connection.
    m_behalten = !m_schliessen && m_eingang.size() == m_koerperLaenge && ganzGesendet();
    m_eingang.clear();
    return true;
}

// Takes the remaining bytes, then tries in order: a complete answer, a body ended by the close, a
// second attempt, failure. A body cut short of its length or last chunk ends as a failure.
void DateiSendung::getrennt() {
    if (m_vorbei || !m_verbindung) return;
    m_eingang += m_verbindung->readAll();
    if (antwortAuswerten()) {
        // Parsing may have marked the connection as reusable, but it has just closed.
        m_behalten = false;
        Ende ende;
        ende.status = m_status;
        ende.koerper = m_koerper;
        return beenden(std::move(ende));
    }
    if (m_vorbei) return;
    if (m_status && m_koerperLaenge < 0 && !m_stueckweise) {
        Ende ende;
        ende.status = m_status;
        ende.koerper = m_eingang;
        return beenden(std::move(ende));
    }
    // A kept connection the server had closed meanwhile: once more over a new one, from the start.
    if (m_wiederverwendet && !m_status && m_eingang.isEmpty() && ::lseek(m_datei.fd(), 0, SEEK_SET) == 0) {
        // This runs inside a signal of the old socket, so it is detached and deleted later rather
        // than at once.
        QTcpSocket* alt = m_verbindung.release();
        alt->disconnect(this);
        alt->deleteLater();
        // Allows one repetition only: the next early close is reported as an error.
        m_wiederverwendet = false;
        m_kopfGesendet = false;
        m_gesendet = 0;
        return verbinden();
    }
    scheitern(QNetworkReply::RemoteHostClosedError, QStringLiteral("Die Verbindung wurde geschlossen."));
}

void DateiSendung::abbrechen() { scheitern(QNetworkReply::OperationCanceledError, QStringLiteral("Abgebrochen")); }

void DateiSendung::scheitern(QNetworkReply::NetworkError fehler, const QString& text, bool anDerDatei) {
    m_behalten = false;
    Ende ende;
    ende.fehler = fehler;
    ende.fehlerText = text;
    ende.anDerDatei = anDerDatei;
    beenden(std::move(ende));
}

// The first end wins. Later calls, such as `disconnected` following an error or a cancellation
// after the answer, return at once.
void DateiSendung::beenden(Ende ende) {
    if (m_vorbei) return;
    m_vorbei = true;
    m_frist->stop();
    if (m_verbindung) {
        m_verbindung->disconnect(this);
        if (!m_behalten) {
            // Deleted later: this may run inside one of the socket's signals.
            QTcpSocket* s = m_verbindung.release();
            s->abort();
            s->deleteLater();
        }
    }
    // The callback is moved out and called last, since it may delete this object.
    if (m_fertig) std::exchange(m_fertig, {})(std::move(ende));
}

// Hands the connection over once; a second call returns nothing. One that is not collected is
// aborted by the destructor.
std::unique_ptr<QTcpSocket> DateiSendung::verbindungAbgeben() {
    if (!m_vorbei || !m_behalten) return {};
    m_behalten = false;
    return std::move(m_verbindung);
}

// Whether the whole request went out: only then may the connection carry another one.
bool DateiSendung::ganzGesendet() const {
    // `m_gesendet` counts bytes handed to the socket, so its buffer must be empty too. A server
    // that answers before the body is through thus loses the connection.
    return m_verbindung && m_gesendet == m_datei.groesse() && m_verbindung->bytesToWrite() == 0;
}

// Restarts the full interval, making the limit one on silence, not on total time: with 30 seconds,
// a ten-minute upload passes if no gap reaches 30 seconds.
void DateiSendung::fortschritt() {
    if (m_frist->isActive()) m_frist->start();
}
