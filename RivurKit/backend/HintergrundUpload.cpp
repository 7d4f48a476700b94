#include "backend/HintergrundUpload.h"

#include "backend/Backend.h"
#include "backend/client/ClientFehler.h"
#include "hochladen/UploadPaket.h"

#include "backend/client/DateiSendung.h"
#include "kern/FremdeDatei.h"

#include <QTcpSocket>
#include <QThread>

namespace {

// The object key the storage names for an upload to this address: the bucket and the path.
QString objektSchluessel(const QUrl& adresse) {
    static const QString wurzel = QStringLiteral("/storage/v1/object/");
    const QString pfad = adresse.path(QUrl::FullyDecoded);
    const qsizetype stelle = pfad.lastIndexOf(wurzel);
    return stelle < 0 ? QString() : pfad.mid(stelle + wurzel.size());
}

// A part's file that changed while it was sent, in the file reader's words; the part files are
// the queue's own copies, so the sentence names none of them.
RivurFehler geaendert() {
    return RivurFehler::server(std::nullopt, QStringLiteral("Die Datei %1.").arg(FremdeDatei::geaendertGrund));
}

}  // namespace

// One lane: runs one transfer at a time in the lane's thread, reading its file there straight
// into the connection, and reports its end to the session on the main thread. The connection of
// the last transfer is kept for the next one to the same server.
class HintergrundUpload::Leitung : public QObject {
public:
    explicit Leitung(HintergrundUpload* sitzung) : m_sitzung(sitzung) {}

    // In the lane's thread: sends the opened file as the body.
    void senden(quint64 nummer, QNetworkRequest anfrage, std::shared_ptr<FremdeDatei::Offen> datei) {
        m_nummer = nummer;
        // Deleted later: its end is reported from inside one of its connection's signals.
        if (m_sendung) m_sendung.release()->deleteLater();
        m_sendung =
            std::make_unique<DateiSendung>(std::move(anfrage), std::move(*datei),
                                           [this, nummer](DateiSendung::Ende e) { beendet(nummer, std::move(e)); });
        DateiSendung* sendung = m_sendung.get();
        sendung->starten(std::move(m_frei));
    }
    // In the lane's thread: cuts the transfer off; its end is still reported.
    void abbrechen(quint64 nummer) {
        if (m_sendung && m_nummer == nummer) m_sendung->abbrechen();
    }

private:
    void beendet(quint64 nummer, DateiSendung::Ende e) {
        if (m_sendung && nummer == m_nummer) m_frei = m_sendung->verbindungAbgeben();
        Ende ende;
        ende.status = e.status;
        ende.bytes = std::move(e.koerper);
        ende.fehler = e.fehler;
        ende.fehlerText = std::move(e.fehlerText);
        ende.anDerDatei = e.anDerDatei;
        // Queued to the session's thread; dropped if the session is gone by then.
        HintergrundUpload* sitzung = m_sitzung;
        QMetaObject::invokeMethod(
            sitzung, [sitzung, nummer, ende = std::move(ende)] { sitzung->beendet(nummer, ende); },
            Qt::QueuedConnection);
    }

    HintergrundUpload* m_sitzung;
    std::unique_ptr<DateiSendung> m_sendung;
    std::unique_ptr<QTcpSocket> m_frei;  // the kept connection
    quint64 m_nummer = 0;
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
    // A link put in the part's place since it was prepared sends nothing.
    FremdeDatei::Geoeffnet g = FremdeDatei::offen(w.datei, hoechstensBytes, FremdeDatei::Verweis::nichtFolgen);
    if (!g.ok()) {
        melden(w.beschreibung, UploadAusgang::spaeter(RivurFehler::unbekannt(g.fehler.fehler)));
        return;
    }
    const quint64 nummer = m_naechsteNummer++;
    Spur& s = m_spuren[spur];
    s.belegt = nummer;
    m_laufend.insert(nummer, {w.beschreibung, objektSchluessel(w.anfrage.url()), spur});
    auto datei = std::make_shared<FremdeDatei::Offen>(std::move(g.datei));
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
        // A file that changed while it was sent is offered again later, with the reader's sentence.
        fehler = ende.anDerDatei ? geaendert()
                                 : Backend::fehler(std::make_exception_ptr(TransportFehler(art, ende.fehlerText)));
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
