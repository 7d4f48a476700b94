#include "backend/HintergrundUpload.h"

#include "backend/Backend.h"
#include "backend/client/ClientFehler.h"
#include "hochladen/UploadPaket.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QThread>

namespace {

// The object key the storage names for an upload to this address: the bucket and the path.
QString objektSchluessel(const QUrl& adresse) {
    static const QString wurzel = QStringLiteral("/storage/v1/object/");
    const QString pfad = adresse.path(QUrl::FullyDecoded);
    const qsizetype stelle = pfad.lastIndexOf(wurzel);
    return stelle < 0 ? QString() : pfad.mid(stelle + wurzel.size());
}

}  // namespace

// One lane: a network manager in the lane's thread that runs one transfer at a time and reports
// its end to the session on the main thread.
class HintergrundUpload::Leitung : public QObject {
public:
    explicit Leitung(HintergrundUpload* sitzung) : m_sitzung(sitzung) {}

    // In the lane's thread: sends `datei` (moved to this thread, owned from now on) as the body.
    void senden(quint64 nummer, QNetworkRequest anfrage, QFile* datei) {
        QNetworkReply* antwort = netz()->post(anfrage, datei);
        datei->setParent(antwort);
        m_nummer = nummer;
        m_antwort = antwort;
        m_bytes.clear();
        connect(antwort, &QNetworkReply::readyRead, this, [this, antwort] { m_bytes += antwort->readAll(); });
        connect(antwort, &QNetworkReply::finished, this, [this, antwort] { beendet(antwort); });
    }
    // In the lane's thread: cuts the transfer off; its end is still reported.
    void abbrechen(quint64 nummer) {
        if (m_antwort && m_nummer == nummer) {
            m_antwort->abort();
            // A connection whose upload was cut off is not reused.
            if (m_netz) m_netz->clearConnectionCache();
        }
    }

private:
    QNetworkAccessManager* netz() {
        if (!m_netz) {
            m_netz = new QNetworkAccessManager(this);
            m_netz->setAutoDeleteReplies(false);
            m_netz->setCache(nullptr);
        }
        return m_netz;
    }
    void beendet(QNetworkReply* antwort) {
        antwort->deleteLater();
        if (antwort != m_antwort) return;
        m_antwort = nullptr;
        Ende ende;
        const QVariant status = antwort->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (status.isValid()) ende.status = status.toInt();
        ende.bytes = std::exchange(m_bytes, {});
        // A cut-off transfer is closed already.
        if (antwort->isOpen()) ende.bytes += antwort->readAll();
        ende.fehler = antwort->error();
        ende.fehlerText = antwort->errorString();
        // Queued to the session's thread; dropped if the session is gone by then.
        HintergrundUpload* sitzung = m_sitzung;
        QMetaObject::invokeMethod(
            sitzung, [sitzung, nummer = m_nummer, ende = std::move(ende)] { sitzung->beendet(nummer, ende); },
            Qt::QueuedConnection);
    }

    HintergrundUpload* m_sitzung;
    QNetworkAccessManager* m_netz = nullptr;
    QNetworkReply* m_antwort = nullptr;
    quint64 m_nummer = 0;
    QByteArray m_bytes;
};

HintergrundUpload::HintergrundUpload(QObject* eltern) : HintergrundUpload(Strom<Meldung>::paar(), eltern) {}

HintergrundUpload::HintergrundUpload(std::pair<Strom<Meldung>, Strom<Meldung>::Sender> paar, QObject* eltern)
    : QObject(eltern), m_strom(std::move(paar.first)), m_eingang(std::move(paar.second)) {}

HintergrundUpload::~HintergrundUpload() {
    m_laufend.clear();
    for (Spur& s : m_spuren) {
        if (!s.faden) continue;
        // Deleting the lane in its thread takes its network manager and a running transfer with it.
        Leitung* leitung = s.leitung;
        QMetaObject::invokeMethod(
            leitung, [leitung] { delete leitung; }, Qt::BlockingQueuedConnection);
        s.faden->quit();
        s.faden->wait();
        delete s.faden;
    }
}

void HintergrundUpload::hochladen(QString beschreibung, QNetworkRequest anfrage, QString datei) {
    m_wartend.push_back({std::move(beschreibung), std::move(anfrage), std::move(datei)});
    anstossen();
}

int HintergrundUpload::freieSpur() {
    for (int i = 0; i < int(m_spuren.size()); ++i)
        if (!m_spuren[i].belegt) return i;
    if (m_spuren.size() >= size_t(hoechstensGleichzeitig)) return -1;
    // Lanes are made when first needed and kept.
    Spur s;
    s.faden = new QThread;
    s.faden->setObjectName(QStringLiteral("Hochladen %1").arg(m_spuren.size() + 1));
    s.leitung = new Leitung(this);
    s.leitung->moveToThread(s.faden);
    s.faden->start();
    m_spuren.push_back(s);
    return int(m_spuren.size()) - 1;
}

void HintergrundUpload::anstossen() {
    while (!m_wartend.empty()) {
        const int spur = freieSpur();
        if (spur < 0) return;
        Wartend w = std::move(m_wartend.front());
        m_wartend.pop_front();
        starten(std::move(w), spur);
    }
}

void HintergrundUpload::starten(Wartend w, int spur) {
    auto* datei = new QFile;
    QString text;
    // A link put in the part's place since it was prepared sends nothing.
    if (!UploadOrdner::oeffnen(*datei, w.datei, &text)) {
        delete datei;
        melden(w.beschreibung, UploadAusgang::spaeter(RivurFehler::unbekannt(text)));
        return;
    }
    w.anfrage.setHeader(QNetworkRequest::ContentLengthHeader, datei->size());
    const quint64 nummer = m_naechsteNummer++;
    Spur& s = m_spuren[spur];
    s.belegt = nummer;
    m_laufend.insert(nummer, {w.beschreibung, objektSchluessel(w.anfrage.url()), spur});
    datei->moveToThread(s.faden);
    Leitung* leitung = s.leitung;
    QMetaObject::invokeMethod(
        leitung, [leitung, nummer, anfrage = std::move(w.anfrage), datei] { leitung->senden(nummer, anfrage, datei); },
        Qt::QueuedConnection);
}

void HintergrundUpload::beendet(quint64 nummer, const Ende& ende) {
    for (Spur& s : m_spuren)
        if (s.belegt == nummer) s.belegt.reset();
    const auto it = m_laufend.find(nummer);
    if (it == m_laufend.end()) {  // cancelled: its lane is free again
        anstossen();
        return;
    }
    const Laufend laufend = it.value();
    m_laufend.erase(it);

    std::optional<RivurFehler> fehler;
    const auto art = QNetworkReply::NetworkError(ende.fehler);
    // An HTTP answer is classified by its status; only a transfer without one failed in transport.
    if (!ende.status && art != QNetworkReply::NoError) {
        if (art == QNetworkReply::OperationCanceledError && laufend.beschreibung.isEmpty()) {
            anstossen();
            return;
        }
        fehler = Backend::fehler(std::make_exception_ptr(TransportFehler(art, ende.fehlerText)));
    }
    if (!laufend.beschreibung.isEmpty())
        melden(laufend.beschreibung, UploadAusgang::aus(ende.status, ende.bytes, fehler, laufend.objekt));
    anstossen();
}

void HintergrundUpload::melden(const QString& beschreibung, UploadAusgang ausgang) {
    m_eingang.senden(Meldung{Meldung::Art::teil, beschreibung, std::move(ausgang)});
    if (m_laufend.isEmpty() && m_wartend.empty())
        m_eingang.senden(Meldung{Meldung::Art::alleZugestellt, {}, std::nullopt});
}

QSet<QString> HintergrundUpload::laufende() const {
    QSet<QString> ergebnis;
    for (const Laufend& l : m_laufend)
        if (!l.beschreibung.isEmpty()) ergebnis.insert(l.beschreibung);
    for (const Wartend& w : m_wartend)
        if (!w.beschreibung.isEmpty()) ergebnis.insert(w.beschreibung);
    return ergebnis;
}

void HintergrundUpload::abbrechen(const std::function<bool(const QString&)>& wo) {
    std::erase_if(m_wartend, [&](const Wartend& w) { return w.beschreibung.isEmpty() || wo(w.beschreibung); });
    QList<quint64> weg;
    for (auto it = m_laufend.begin(); it != m_laufend.end(); ++it)
        if (it.value().beschreibung.isEmpty() || wo(it.value().beschreibung)) weg.append(it.key());
    for (quint64 nummer : weg) {
        // The lane stays taken until the cut-off transfer has ended, so that never more than
        // four run at once.
        Leitung* leitung = m_spuren[m_laufend.take(nummer).spur].leitung;
        QMetaObject::invokeMethod(
            leitung, [leitung, nummer] { leitung->abbrechen(nummer); }, Qt::QueuedConnection);
    }
    anstossen();
}
