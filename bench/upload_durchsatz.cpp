// 40 files of 4 MB through the upload queue's transfer session to a local HTTP sink, against the
// floor: the same requests written to the same sink by a plain socket loop (as many keep-alive
// connections as the session runs at once, each file read in blocks and written as it is read,
// each answer read whole before the next request). Each side's run counts only when the sink took
// every file whole; both run a set number of iterations on the wall clock. Goals: the session's
// time at most 1.25 times the floor's (throughput at least 0.8 times); the peak memory of the run
// below 64 MB above the start, because files are streamed from disk. curl is no floor: its
// --data-binary reads each file whole into memory first.
//
// Measured (optimised build; 15 cores shared with other builds, load 12 to 20):
//   session 61 to 63 ms against the floor's 64 to 66 ms, 0.96 (the sink's thread is the limit of
//   both), at load 45 0.80 in pairs (77 ms against 95 ms); peak memory 21 to 23 MB above the start.

#include "vergleich.h"

#include "backend/HintergrundUpload.h"
#include "kern/Aufgaben.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

namespace {

constexpr int dateien = 40;
constexpr qint64 groesse = 4 * 1024 * 1024;

// An HTTP/1.1 sink on 127.0.0.1 in its own thread: reads each request, drops the body, answers 200
// with the object's key, as the storage does.
class Senke : public QObject {
public:
    Senke() {
        m_faden.start();
        moveToThread(&m_faden);
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_server = new QTcpServer(this);
                m_server->listen(QHostAddress::LocalHost);
                m_port = m_server->serverPort();
                connect(m_server, &QTcpServer::newConnection, this, [this] {
                    while (QTcpSocket* s = m_server->nextPendingConnection()) annehmen(s);
                });
            },
            Qt::BlockingQueuedConnection);
    }
    ~Senke() override {
        QMetaObject::invokeMethod(
            this,
            [this] {
                delete m_server;
                m_server = nullptr;
            },
            Qt::BlockingQueuedConnection);
        m_faden.quit();
        m_faden.wait();
    }
    quint16 port() const { return m_port; }
    // Body bytes received and requests answered so far.
    qint64 bytes() const { return m_bytes.load(); }
    int antworten() const { return m_antworten.load(); }

private:
    struct Stand {
        QByteArray kopf;
        qint64 rest = -1;  // body bytes still to come; -1 while the header is read
        QByteArray objekt;
    };
    void annehmen(QTcpSocket* s) {
        auto stand = std::make_shared<Stand>();
        connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
        connect(s, &QTcpSocket::readyRead, s, [this, s, stand] {
            while (s->bytesAvailable() > 0) {
                if (stand->rest < 0) {
                    stand->kopf += s->read(qMin<qint64>(s->bytesAvailable(), 8192));
                    const qsizetype ende = stand->kopf.indexOf("\r\n\r\n");
                    if (ende < 0) continue;
                    qint64 laenge = 0;
                    // The storage names the stored object in its answer: "POST /storage/v1/object/<key> ...".
                    const QByteArray zeile = stand->kopf.left(stand->kopf.indexOf("\r\n"));
                    const QByteArray pfad = zeile.split(' ').value(1);
                    const qsizetype wurzel = pfad.indexOf("/object/");
                    stand->objekt = wurzel < 0 ? QByteArray() : pfad.mid(wurzel + 8);
                    for (const QByteArray& z : stand->kopf.left(ende).split('\n')) {
                        if (z.toLower().startsWith("content-length:")) laenge = z.mid(15).trimmed().toLongLong();
                        // curl waits for this before it sends a large body.
                        if (z.toLower().startsWith("expect:") && z.toLower().contains("100-continue"))
                            s->write("HTTP/1.1 100 Continue\r\n\r\n");
                    }
                    const QByteArray uebrig = stand->kopf.mid(ende + 4);
                    stand->kopf.clear();
                    stand->rest = laenge - uebrig.size();
                    m_bytes += uebrig.size();
                } else {
                    const qint64 gelesen = s->skip(stand->rest);
                    stand->rest -= gelesen;
                    m_bytes += gelesen;
                }
                if (stand->rest == 0) {
                    ++m_antworten;
                    const QByteArray antwort = "{\"Key\":\"" + stand->objekt + "\"}";
                    s->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                             QByteArray::number(antwort.size()) + "\r\n\r\n" + antwort);
                    stand->rest = -1;
                }
            }
        });
    }
    QThread m_faden;
    QTcpServer* m_server = nullptr;
    quint16 m_port = 0;
    std::atomic<qint64> m_bytes = 0;
    std::atomic<int> m_antworten = 0;
};

// Whether the sink took every file whole since `bytes` and `antworten`: a side that answered
// early or sent less would be measured for work it did not do.
bool allesAngekommen(benchmark::State& state, const Senke& senke, qint64 bytes, int antworten) {
    const qint64 b = senke.bytes() - bytes;
    const int a = senke.antworten() - antworten;
    if (b == dateien * groesse && a == dateien) return true;
    std::fprintf(stderr, "Angekommen: %lld Bytes in %d Antworten statt %lld in %d\n", static_cast<long long>(b), a,
                 static_cast<long long>(dateien * groesse), dateien);
    state.SkipWithError("nicht alles angekommen");
    return false;
}

struct Umgebung {
    QTemporaryDir ordner;
    QStringList pfade;
    std::unique_ptr<Senke> senke = std::make_unique<Senke>();
    Umgebung() {
        const QByteArray block(1024 * 1024, 'r');
        for (int i = 0; i < dateien; ++i) {
            const QString pfad = ordner.filePath(QStringLiteral("teil-%1.jpg").arg(i));
            QFile f(pfad);
            f.open(QIODevice::WriteOnly);
            for (qint64 n = 0; n < groesse; n += block.size()) f.write(block);
            pfade.append(pfad);
        }
    }
    QUrl adresse(int i) const {
        return QUrl(
            QStringLiteral("http://127.0.0.1:%1/storage/v1/object/expose-uploads/b/%2.jpg").arg(senke->port()).arg(i));
    }
};

Umgebung* umgebung = nullptr;

void sitzung(benchmark::State& state) {
    HintergrundUpload s;
    for (auto _ : state) {
        const qint64 bytes = umgebung->senke->bytes();
        const int antworten = umgebung->senke->antworten();
        for (int i = 0; i < dateien; ++i) {
            QNetworkRequest a(umgebung->adresse(i));
            a.setRawHeader("Content-Type", "image/jpeg");
            a.setRawHeader("x-upsert", "false");
            s.hochladen(QStringLiteral("T/%1").arg(i), a, umgebung->pfade[i]);
        }
        const int fertig = warteAuf([](HintergrundUpload& s) -> QCoro::Task<int> {
            int n = 0;
            while (n < dateien) {
                auto m = co_await s.meldungen().naechster({});
                if (m && m->art == UploadMeldung::Art::teil && m->ausgang == UploadAusgang::fertig())
                    ++n;
                else if (m && m->art == UploadMeldung::Art::teil) {
                    std::fprintf(stderr, "Ausgang: %s\n",
                                 m->ausgang && m->ausgang->fehler() ? m->ausgang->fehler()->what() : "?");
                    co_return -1;
                }
            }
            co_return n;
        }(s));
        if (fertig != dateien) {
            state.SkipWithError("Übertragung gescheitert");
            break;
        }
        if (!allesAngekommen(state, *umgebung->senke, bytes, antworten)) break;
    }
}

// One keep-alive connection of the floor: sends the files of its lane one after another, each
// answer read whole before the next request. False on any failure.
bool spurSenden(quint16 port, const std::vector<int>& nummern) {
    const int sock = ::socket(AF_INET, SOCK_STREAM, 0);
    if (sock < 0) return false;
    sockaddr_in ziel{};
    ziel.sin_family = AF_INET;
    ziel.sin_port = htons(port);
    ziel.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // A sink that stops answering ends the run with an error instead of a wait without end.
    const timeval frist{30, 0};
    bool gut = ::setsockopt(sock, SOL_SOCKET, SO_RCVTIMEO, &frist, sizeof frist) == 0 &&
               ::setsockopt(sock, SOL_SOCKET, SO_SNDTIMEO, &frist, sizeof frist) == 0 &&
               ::connect(sock, reinterpret_cast<sockaddr*>(&ziel), sizeof ziel) == 0;
    std::vector<char> puffer(256 * 1024);
    const auto alles = [sock](const char* daten, size_t n) {
        while (n > 0) {
            // A sink that closed early is a failure, not SIGPIPE.
            const ssize_t w = ::send(sock, daten, n, MSG_NOSIGNAL);
            if (w <= 0) return false;
            daten += w;
            n -= size_t(w);
        }
        return true;
    };
    for (const int i : nummern) {
        if (!gut) break;
        const QByteArray pfad = umgebung->adresse(i).path(QUrl::FullyEncoded).toLatin1();
        const QByteArray kopf = "POST " + pfad + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: image/jpeg\r\n" +
                                "x-upsert: false\r\nContent-Length: " + QByteArray::number(groesse) + "\r\n\r\n";
        gut = alles(kopf.constData(), size_t(kopf.size()));
        const int datei = ::open(QFile::encodeName(umgebung->pfade[i]).constData(), O_RDONLY | O_CLOEXEC);
        gut = gut && datei >= 0;
        while (gut) {
            const ssize_t r = ::read(datei, puffer.data(), puffer.size());
            if (r == 0) break;
            gut = r > 0 && alles(puffer.data(), size_t(r));
        }
        if (datei >= 0) ::close(datei);
        // The answer: its header, then as many body bytes as it names.
        QByteArray antwort;
        qsizetype ende = -1;
        qint64 laenge = -1;
        while (gut) {
            if (ende < 0 && (ende = antwort.indexOf("\r\n\r\n")) >= 0) {
                const qsizetype stelle = antwort.toLower().indexOf("content-length:");
                gut = stelle >= 0 && stelle < ende;
                if (gut)
                    laenge =
                        antwort.mid(stelle + 15, antwort.indexOf("\r\n", stelle) - stelle - 15).trimmed().toLongLong();
            }
            if (ende >= 0 && antwort.size() >= ende + 4 + laenge) break;
            const ssize_t r = ::read(sock, puffer.data(), puffer.size());
            gut = gut && r > 0;
            if (gut) antwort.append(puffer.data(), r);
        }
        gut = gut && antwort.startsWith("HTTP/1.1 200");
    }
    ::close(sock);
    return gut;
}

void boden(benchmark::State& state) {
    // The same concurrency as the session: one lane would compare four with one.
    const int spuren = HintergrundUpload::hoechstensGleichzeitig;
    std::vector<std::vector<int>> verteilt(static_cast<size_t>(spuren));
    for (int i = 0; i < dateien; ++i) verteilt[size_t(i % spuren)].push_back(i);
    for (auto _ : state) {
        const qint64 bytes = umgebung->senke->bytes();
        const int antworten = umgebung->senke->antworten();
        std::atomic<bool> gut = true;
        {
            std::vector<std::jthread> faeden;
            for (const auto& nummern : verteilt)
                faeden.emplace_back([&gut, &nummern] {
                    if (!spurSenden(umgebung->senke->port(), nummern)) gut = false;
                });
        }
        if (!gut) {
            state.SkipWithError("Senden gescheitert");
            break;
        }
        if (!allesAngekommen(state, *umgebung->senke, bytes, antworten)) break;
    }
}

// The peak resident size of the process so far, in kB.
qint64 spitzeKB() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& z : f.readAll().split('\n'))
        if (z.startsWith("VmHWM:")) return z.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

qint64 jetztKB() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& z : f.readAll().split('\n'))
        if (z.startsWith("VmRSS:")) return z.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

}  // namespace

// A set number of iterations on the wall clock: both sides spend their time in other threads, so
// the main thread's CPU time, by which the library would choose how many iterations to run,
// says nothing about a run's length. Short repetitions interleaved at random, so that both
// medians see the same mix of a shared machine's load.
BENCHMARK(sitzung)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2)->Repetitions(15);
BENCHMARK(boden)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2)->Repetitions(15);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const qint64 anfang = jetztKB();
    Umgebung u;
    umgebung = &u;
    const auto zeiten = benchmarksAusfuehren(argc, argv);
    const double zuwachsMB = (spitzeKB() - anfang) / 1024.0;
    const bool speicherGut = zuwachsMB < 64.0;
    std::printf("Speicherspitze über dem Start: %.1f MB (Ziel: unter 64 MB) %s\n", zuwachsMB,
                speicherGut ? "erreicht" : "VERFEHLT");
    umgebung = nullptr;
    const bool schnell = verhaeltnisAusgeben(
        zeiten, "sitzung", "boden", 1.25,
        "40 × 4 MB hochladen, Sitzung gegen eine schlichte Socket-Schleife (Durchsatz mindestens 0.8)");
    return schnell && speicherGut ? 0 : 1;
}
