/*
 * Runs a small HTTP server on the local machine that checks what a client sends against a script
 * and gives the scripted answers. Bytes gather in a buffer per connection until lesen can cut out
 * a whole request, which is recorded, compared and answered by beantworten and put on the wire by
 * senden. Differences never stop the exchange but collect in m_abweichungen for the test to look
 * at. Everything runs on Qt's event loop, so a waiting test must keep that loop turning, as
 * warteAufAnfragen does.
 */
#include "support/TestServer.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

namespace {
// What a held connection buffers before it stops taking in more.
constexpr qint64 anhalteVorrat = 64 * 1024;
}  // namespace

// The first match counts when a name occurs more than once; a name without a value gives an empty
// string, a missing one nullopt.
std::optional<QString> TestAnfrage::queryWert(const QString& name) const {
    for (const auto& [k, v] : query)
        if (k == name) return v;
    return std::nullopt;
}

TestAntwort TestAntwort::json(int status, const QByteArray& koerper) {
    TestAntwort a;
    a.status = status;
    a.kopf = {{"Content-Type", "application/json"}};
    a.koerper = koerper;
    return a;
}

TestAntwort TestAntwort::text(int status, const QByteArray& koerper, const QByteArray& typ) {
    TestAntwort a;
    a.status = status;
    a.kopf = {{"Content-Type", typ}};
    a.koerper = koerper;
    return a;
}

TestAntwort TestAntwort::ohneAntwort() {
    TestAntwort a;
    a.keineAntwort = true;
    return a;
}

TestAntwort TestAntwort::abbruch() {
    TestAntwort a;
    a.abbrechen = true;
    return a;
}

TestServer::TestServer() {
    connect(&m_server, &QTcpServer::newConnection, this, &TestServer::neueVerbindung);
    // Port 0 lets the system choose a free port, so servers running side by side do not collide;
    // adresse reports the one chosen.
    if (!m_server.listen(QHostAddress(QHostAddress::LocalHost), 0)) qFatal("TestServer: listen failed");
}

TestServer::~TestServer() {
    for (Verbindung* v : m_verbindungen) {
        if (v->socket) v->socket->abort();
        delete v;
    }
}

QUrl TestServer::adresse() const { return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort())); }

bool TestServer::warteAufAnfragen(int anzahl, int ms) {
    QElapsedTimer uhr;
    uhr.start();
    // The count covers the requests recorded so far, so earlier ones count too, and with `ms` 0
    // this only looks. The 10 ms timer ends each inner loop even if no request comes, so the time
    // limit is checked again.
    while (m_anfragen.size() < anzahl && uhr.elapsed() < ms) {
        QEventLoop schleife;
        QTimer::singleShot(10, &schleife, &QEventLoop::quit);
        connect(this, &TestServer::anfrageErhalten, &schleife, &QEventLoop::quit);
        schleife.exec();
    }
    return m_anfragen.size() >= anzahl;
}

void TestServer::verbindungenTrennen() {
    for (Verbindung* v : m_verbindungen)
        if (v->socket) v->socket->abort();
}

void TestServer::neueVerbindung() {
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        // Kept until the server's destructor even after the socket has closed, because the
        // readyRead handler holds the bare pointer.
        auto* v = new Verbindung{socket, {}};
        m_verbindungen.append(v);
        if (m_angehalten) socket->setReadBufferSize(anhalteVorrat);
        connect(socket, &QTcpSocket::readyRead, this, [this, v] { lesen(v); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

// With a limited read buffer Qt stops taking bytes from the system once it is full; a client
// sending a large body then finds its writes stalling. Connections accepted later get the same
// limit.
void TestServer::lesenAnhalten() {
    m_angehalten = true;
    for (Verbindung* v : std::as_const(m_verbindungen))
        if (v->socket) v->socket->setReadBufferSize(anhalteVorrat);
}

void TestServer::weiterLesen() {
    // Must come before the loop: lesen returns at once while the flag is set.
    m_angehalten = false;
    for (Verbindung* v : std::as_const(m_verbindungen))
        if (v->socket) {
            // Size 0 means no limit. Reading is started by hand because bytes that arrived during
            // the pause may bring no further readyRead.
            v->socket->setReadBufferSize(0);
            lesen(v);
        }
}

void TestServer::lesen(Verbindung* v) {
    if (!v->socket || m_angehalten) return;
    v->puffer += v->socket->readAll();
    // One read may hold several requests or only part of one. A partial request stays in the
    // buffer untouched and is parsed again from its start when more bytes arrive.
    for (;;) {
        const qsizetype kopfEnde = v->puffer.indexOf("\r\n\r\n");
        if (kopfEnde < 0) return;
        const QList<QByteArray> zeilen = v->puffer.left(kopfEnde).split('\n');
        TestAnfrage anfrage;
        const QList<QByteArray> erste = zeilen.value(0).trimmed().split(' ');
        anfrage.methode = erste.value(0);
        anfrage.ziel = erste.value(1);
        const QUrl ziel(QString::fromUtf8(erste.value(1)));
        anfrage.pfad = ziel.path(QUrl::FullyDecoded);
        for (const auto& [k, w] : QUrlQuery(ziel).queryItems(QUrl::FullyDecoded)) anfrage.query.append({k, w});
        for (qsizetype i = 1; i < zeilen.size(); ++i) {
            const QByteArray zeile = zeilen[i].trimmed();
            const qsizetype dp = zeile.indexOf(':');
            if (dp > 0) anfrage.kopf.insert(zeile.left(dp).trimmed().toLower(), zeile.mid(dp + 1).trimmed());
        }
        qsizetype koerperAnfang = kopfEnde + 4;
        if (anfrage.kopfWert("transfer-encoding").toLower() == "chunked") {
            qsizetype pos = koerperAnfang;
            QByteArray koerper;
            for (;;) {
                // Body "4\r\nabcd\r\n0\r\n\r\n", counted from its start: the size line ends at 1,
                // so 1+2+4+2 = 9 bytes are needed and the next chunk begins at 9. There the size 0
                // ends the body at 14, and any bytes behind it belong to the next request.
                const qsizetype zeilenEnde = v->puffer.indexOf("\r\n", pos);
                if (zeilenEnde < 0) return;
                bool ok = false;
                const qsizetype laenge = v->puffer.mid(pos, zeilenEnde - pos).trimmed().toLongLong(&ok, 16);
                if (!ok) return;
                if (v->puffer.size() < zeilenEnde + 2 + laenge + 2) return;
                koerper += v->puffer.mid(zeilenEnde + 2, laenge);
                pos = zeilenEnde + 2 + laenge + 2;
                if (laenge == 0) break;
            }
            anfrage.koerper = koerper;
            v->puffer.remove(0, pos);
        } else {
            const qsizetype laenge = anfrage.kopfWert("content-length").toLongLong();
            if (v->puffer.size() < koerperAnfang + laenge) return;
            anfrage.koerper = v->puffer.mid(koerperAnfang, laenge);
            v->puffer.remove(0, koerperAnfang + laenge);
        }
        m_anfragen.append(anfrage);
        beantworten(v->socket, anfrage);
        // Emitted after recording, comparing and answering, so a woken waiter finds the request
        // and its differences already stored.
        Q_EMIT anfrageErhalten();
        if (!v->socket) return;
    }
}

namespace {
QString queryText(const QList<std::pair<QString, QString>>& q) {
    QStringList teile;
    for (const auto& [k, w] : q) teile << k + u'=' + w;
    // Sorting makes the comparison independent of parameter order: b=2, a=1 and a=1, b=2 both give
    // "a=1&b=2".
    teile.sort();
    return teile.join(u'&');
}
}  // namespace

void TestServer::beantworten(QTcpSocket* socket, const TestAnfrage& anfrage) {
    const QString wer = QString::fromUtf8(anfrage.methode) + u' ' + anfrage.pfad;
    if (m_skript.empty()) {
        if (m_standard) {
            senden(socket, m_standard(anfrage));
        } else {
            m_abweichungen << QStringLiteral("unerwartete Anfrage: ") + wer;
            senden(socket, TestAntwort::text(599, "unexpected"));
        }
        return;
    }
    // Taken out before comparing: a request that does not match still uses up its entry and gets
    // that entry's answer, and the next request meets the next entry. Fields left unset in the
    // entry are not compared.
    TestErwartung e = std::move(m_skript.front());
    m_skript.pop_front();
    QStringList fehler;
    if (e.methode && *e.methode != anfrage.methode)
        fehler << QStringLiteral("Methode %1").arg(QString::fromUtf8(anfrage.methode));
    if (e.pfad && *e.pfad != anfrage.pfad) fehler << QStringLiteral("Pfad %1 statt %2").arg(anfrage.pfad, *e.pfad);
    if (e.query && queryText(*e.query) != queryText(anfrage.query))
        fehler << QStringLiteral("Query %1 statt %2").arg(queryText(anfrage.query), queryText(*e.query));
    // Only the headers named in the entry are checked; others in the request are ignored.
    for (auto it = e.kopf.begin(); it != e.kopf.end(); ++it)
        if (anfrage.kopfWert(it.key()) != it.value())
            fehler << QStringLiteral("Kopf %1: %2 statt %3")
                          .arg(QString::fromUtf8(it.key()), QString::fromUtf8(anfrage.kopfWert(it.key())),
                               QString::fromUtf8(it.value()));
    if (e.koerper && *e.koerper != anfrage.koerper)
        fehler << QStringLiteral("Körper %1 statt %2")
                      .arg(QString::fromUtf8(anfrage.koerper), QString::fromUtf8(*e.koerper));
    // Compares parsed values, whereas `koerper` above demands the same bytes. A body that cannot
    // be parsed is noted as a difference instead of letting the exception escape into the event
    // loop.
    if (e.json) {
        try {
            if (!(anfrage.json() == *e.json))
                fehler << QStringLiteral("JSON %1 statt %2")
                              .arg(QString::fromUtf8(anfrage.koerper), QString::fromUtf8(e.json->alsJSON()));
        } catch (const std::exception&) {
            fehler << QStringLiteral("Körper ist kein JSON: ") + QString::fromUtf8(anfrage.koerper);
        }
    }
    if (!fehler.isEmpty()) m_abweichungen << wer + QStringLiteral(": ") + fehler.join(QStringLiteral("; "));
    senden(socket, e.antwort);
}

namespace {
QByteArray statusText(int status) {
    switch (status) {
    case 200: return "OK";
    case 201: return "Created";
    case 204: return "No Content";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 409: return "Conflict";
    case 422: return "Unprocessable Entity";
    case 429: return "Too Many Requests";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}
}  // namespace

void TestServer::senden(QTcpSocket* socket, const TestAntwort& antwort) {
    // Leaves the connection open and silent, so the client has to run into its own time limit.
    if (antwort.keineAntwort) return;
    QPointer<QTcpSocket> s(socket);
    // Holds copies, since with a delay it runs after the caller's answer is gone; the socket may
    // be gone by then too, hence the QPointer. The delay also applies to an abort.
    auto los = [s, antwort] {
        if (!s) return;
        if (antwort.abbrechen) {
            s->abort();
            return;
        }
        QByteArray kopf = "HTTP/1.1 " + QByteArray::number(antwort.status) + ' ' + statusText(antwort.status) + "\r\n";
        for (const auto& [k, w] : antwort.kopf) kopf += k + ": " + w + "\r\n";
        // Without pieces the length is added here, so the answer's own headers need not carry one.
        // With pieces, `koerper` is not sent.
        if (antwort.stuecke.isEmpty()) {
            kopf += "Content-Length: " + QByteArray::number(antwort.koerper.size()) + "\r\n\r\n";
            s->write(kopf + antwort.koerper);
            return;
        }
        kopf += "Transfer-Encoding: chunked\r\n\r\n";
        s->write(kopf);
        s->flush();
        int zeit = 0;
        for (const auto& teil : antwort.stuecke) {
            const QByteArray stueck = teil.first;
            // Each pause counts from the piece before: pauses of 10 and 20 ms send at 10 and 30
            // ms, and the closing chunk follows at 31. A piece must not be empty, as a chunk of
            // size 0 ends the body.
            zeit += teil.second;
            QTimer::singleShot(zeit, s, [s, stueck] {
                if (!s) return;
                s->write(QByteArray::number(stueck.size(), 16) + "\r\n" + stueck + "\r\n");
                s->flush();
            });
        }
        QTimer::singleShot(zeit + 1, s, [s] {
            if (s) s->write("0\r\n\r\n");
        });
    };
    if (antwort.verzoegerungMs > 0)
        QTimer::singleShot(antwort.verzoegerungMs, s, los);
    else
        los();
}
