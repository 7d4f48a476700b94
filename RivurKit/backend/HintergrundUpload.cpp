#include "backend/HintergrundUpload.h"

#include "backend/Backend.h"
#include "backend/client/ClientFehler.h"
#include "hochladen/UploadPaket.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace {

// The object key the storage names for an upload to this address: the bucket and the path.
QString objektSchluessel(const QUrl& adresse) {
    static const QString wurzel = QStringLiteral("/storage/v1/object/");
    const QString pfad = adresse.path(QUrl::FullyDecoded);
    const qsizetype stelle = pfad.lastIndexOf(wurzel);
    return stelle < 0 ? QString() : pfad.mid(stelle + wurzel.size());
}

}  // namespace

HintergrundUpload::HintergrundUpload(QObject* eltern) : HintergrundUpload(Strom<Meldung>::paar(), eltern) {}

HintergrundUpload::HintergrundUpload(std::pair<Strom<Meldung>, Strom<Meldung>::Sender> paar, QObject* eltern)
    : QObject(eltern),
      m_netz(new QNetworkAccessManager(this)),
      m_strom(std::move(paar.first)),
      m_eingang(std::move(paar.second)) {
    m_netz->setAutoDeleteReplies(false);
    m_netz->setCache(nullptr);
}

HintergrundUpload::~HintergrundUpload() {
    const auto laufend = m_laufend.keys();
    m_laufend.clear();
    for (QNetworkReply* r : laufend) {
        r->disconnect(this);
        r->abort();
        r->deleteLater();
    }
}

void HintergrundUpload::hochladen(QString beschreibung, QNetworkRequest anfrage, QString datei) {
    m_wartend.push_back({std::move(beschreibung), std::move(anfrage), std::move(datei)});
    anstossen();
}

void HintergrundUpload::anstossen() {
    while (m_laufend.size() < hoechstensGleichzeitig && !m_wartend.empty()) {
        Wartend w = std::move(m_wartend.front());
        m_wartend.pop_front();
        starten(std::move(w));
    }
}

void HintergrundUpload::starten(Wartend w) {
    auto* datei = new QFile;
    QString text;
    // A link put in the part's place since it was prepared sends nothing.
    if (!UploadOrdner::oeffnen(*datei, w.datei, &text)) {
        delete datei;
        melden(w.beschreibung, UploadAusgang::spaeter(RivurFehler::unbekannt(text)));
        return;
    }
    w.anfrage.setHeader(QNetworkRequest::ContentLengthHeader, datei->size());
    QNetworkReply* antwort = m_netz->post(w.anfrage, datei);
    datei->setParent(antwort);
    m_laufend.insert(antwort, w.beschreibung);
    m_objekte.insert(antwort, objektSchluessel(w.anfrage.url()));
    connect(antwort, &QNetworkReply::readyRead, this, [this, antwort] { m_antworten[antwort] += antwort->readAll(); });
    connect(antwort, &QNetworkReply::finished, this, [this, antwort] { beendet(antwort); });
}

void HintergrundUpload::beendet(QNetworkReply* antwort) {
    antwort->deleteLater();
    const auto it = m_laufend.find(antwort);
    if (it == m_laufend.end()) return;  // cancelled
    const QString beschreibung = it.value();
    m_laufend.erase(it);
    QByteArray bytes = m_antworten.take(antwort) + antwort->readAll();
    const QString objekt = m_objekte.take(antwort);

    const QVariant statusWert = antwort->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    std::optional<int> status;
    if (statusWert.isValid()) status = statusWert.toInt();
    std::optional<RivurFehler> fehler;
    // An HTTP answer is classified by its status; only a transfer without one failed in transport.
    if (!status && antwort->error() != QNetworkReply::NoError) {
        if (antwort->error() == QNetworkReply::OperationCanceledError && beschreibung.isEmpty()) {
            anstossen();
            return;
        }
        fehler = Backend::fehler(std::make_exception_ptr(TransportFehler(antwort->error(), antwort->errorString())));
    }
    if (!beschreibung.isEmpty()) melden(beschreibung, UploadAusgang::aus(status, bytes, fehler, objekt));
    anstossen();
}

void HintergrundUpload::melden(const QString& beschreibung, UploadAusgang ausgang) {
    m_eingang.senden(Meldung{Meldung::Art::teil, beschreibung, std::move(ausgang)});
    if (m_laufend.isEmpty() && m_wartend.empty())
        m_eingang.senden(Meldung{Meldung::Art::alleZugestellt, {}, std::nullopt});
}

QSet<QString> HintergrundUpload::laufende() const {
    QSet<QString> ergebnis;
    for (const QString& b : m_laufend)
        if (!b.isEmpty()) ergebnis.insert(b);
    for (const Wartend& w : m_wartend)
        if (!w.beschreibung.isEmpty()) ergebnis.insert(w.beschreibung);
    return ergebnis;
}

void HintergrundUpload::abbrechen(const std::function<bool(const QString&)>& wo) {
    std::erase_if(m_wartend, [&](const Wartend& w) { return w.beschreibung.isEmpty() || wo(w.beschreibung); });
    QList<QNetworkReply*> weg;
    for (auto it = m_laufend.begin(); it != m_laufend.end(); ++it)
        if (it.value().isEmpty() || wo(it.value())) weg.append(it.key());
    for (QNetworkReply* r : weg) {
        m_laufend.remove(r);
        m_antworten.remove(r);
        m_objekte.remove(r);
        r->abort();
    }
    // A connection whose upload was cut off is not reused.
    if (!weg.isEmpty()) m_netz->clearConnectionCache();
    anstossen();
}
