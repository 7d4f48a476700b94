// 40 files of 4 MB through the upload queue's transfer session to a local HTTP sink, against
// curl sending the same files to the same sink (one process, as many POSTs at once as the
// session runs). Each side's run counts only when the sink took every file whole. The session's
// time may be at most 1.25 times curl's (throughput at least 0.8 times); the peak memory of the
// run stays below 64 MB above the start, because files are streamed from disk.

#include "vergleich.h"

#include "backend/HintergrundUpload.h"
#include "kern/Aufgaben.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>

#include <atomic>
#include <cstdio>
#include <memory>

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

void curl(benchmark::State& state) {
    // The same concurrency as the session: sequential POSTs would compare four lanes with one.
    QStringList args{QStringLiteral("--parallel"),
                     QStringLiteral("--parallel-max"),
                     QString::number(HintergrundUpload::hoechstensGleichzeitig),
                     QStringLiteral("-s"),
                     QStringLiteral("-o"),
                     QStringLiteral("/dev/null")};
    for (int i = 0; i < dateien; ++i) {
        if (i)
            args << QStringLiteral("--next") << QStringLiteral("-s") << QStringLiteral("-o")
                 << QStringLiteral("/dev/null");
        args << QStringLiteral("-H") << QStringLiteral("Content-Type: image/jpeg") << QStringLiteral("-H")
             << QStringLiteral("x-upsert: false") << QStringLiteral("--data-binary") << (u'@' + umgebung->pfade[i])
             << umgebung->adresse(i).toString();
    }
    for (auto _ : state) {
        const qint64 bytes = umgebung->senke->bytes();
        const int antworten = umgebung->senke->antworten();
        QProcess p;
        p.start(QStringLiteral("curl"), args);
        if (!p.waitForFinished(600000) || p.exitCode() != 0) {
            state.SkipWithError("curl gescheitert");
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

BENCHMARK(sitzung)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(curl)->Unit(benchmark::kMillisecond)->Repetitions(5);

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
    const bool schnell = verhaeltnisAusgeben(zeiten, "sitzung", "curl", 1.25,
                                             "40 × 4 MB hochladen, Sitzung gegen curl (Durchsatz mindestens 0.8)");
    return schnell && speicherGut ? 0 : 1;
}
