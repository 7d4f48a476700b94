/*
 * Loads pictures through three levels: decoded bitmaps in memory, downloaded bytes in the disk
 * store, then the network. laden asks memory first, gets bytes from a local file, a resource or
 * daten, and decodes them on the thread pool. The store's generation number ties the levels
 * together: a load notes it at the start, and a changed number means the result is not kept. The
 * mutex guards only the memory cache.
 */
#include "backend/BildLader.h"

#include "backend/FotoAbruf.h"
#include "backend/offline/BildAblage.h"
#include "backend/offline/Netzwaechter.h"
#include "kern/MitAbbruch.h"
#include "kern/RivurFehler.h"

#include <QFile>
#include <QtConcurrent>

// Parts passed in are borrowed and must outlive the loader; only a FotoAbruf made here is owned.
// m_eigenerAbruf must stay declared before m_abruf, which takes its pointer.
BildLader::BildLader(Teile teile)
    : m_ablage(teile.ablage ? teile.ablage : &BildAblage::geteilt()),
      m_offline(teile.offline ? std::move(teile.offline)
                              : std::function<bool()>([] { return Netzwaechter::geteilt().offline(); })),
      m_eigenerAbruf(teile.abruf ? nullptr : std::make_unique<FotoAbruf>(std::chrono::seconds(30))),
      m_abruf(teile.abruf ? teile.abruf : m_eigenerAbruf.get()) {
    m_speicher.setMaxCost(speicherGrenze);
}

BildLader::BildLader() : BildLader(Teile{}) {}

// Defined here because destroying the unique_ptr needs the complete FotoAbruf, which the header
// only declares.
BildLader::~BildLader() = default;

std::optional<QImage> BildLader::ausSpeicher(const QUrl& adresse, double breite, double hoehe) const {
    // Needed even for a lookup, because QCache::object changes the order of use. The returned copy
    // shares the pixels and stays valid if the entry is evicted.
    std::lock_guard sperre(m_sperre);
    if (auto* bild = m_speicher.object(schluessel(adresse, breite, hoehe))) return *bild;
    return std::nullopt;
}

QCoro::Task<QImage> BildLader::laden(QUrl adresse, double breite, double hoehe, Abbruch abbruch) {
    if (auto bild = ausSpeicher(adresse, breite, hoehe)) co_return *bild;
    const qint64 generation = m_ablage->generation();
    QByteArray bytes;
    if (adresse.isLocalFile() || adresse.scheme() == u"qrc") {
        // Qt opens resources by a colon path: qrc:/bilder/a.png becomes :/bilder/a.png.
        QFile datei(adresse.isLocalFile() ? adresse.toLocalFile() : QStringLiteral(":") + adresse.path());
        if (!datei.open(QIODevice::ReadOnly))
            throw RivurFehler::unbekannt(
                QStringLiteral("Das Bild lässt sich nicht lesen: %1").arg(datei.errorString()));
        bytes = datei.readAll();
    } else {
        bytes = co_await daten(adresse, abbruch);
    }
    abbruch.pruefen();
    // The future is built in its own statement: a lambda temporary inside the awaited
    // expression is destroyed twice by GCC's coroutine lowering.
    QFuture<QImage> arbeit =
        QtConcurrent::run([bytes = std::move(bytes), breite, hoehe] { return dekodieren(bytes, breite, hoehe); });
    QImage bild = co_await mitAbbruch(std::move(arbeit), abbruch);
    if (bild.isNull()) throw RivurFehler::unbekannt(QStringLiteral("Das Bild lässt sich nicht lesen."));
    // A load that began before the cache was emptied (a sign-out) keeps nothing in memory either.
    if (m_ablage->generation() == generation) {
        std::lock_guard sperre(m_sperre);
        // The cache owns the new QImage and may delete it at once if it is too large, so the
        // caller gets bild instead. The cost is in bytes: 1000 by 800 pixels at four bytes each
        // cost 3,200,000, so 39 such pictures fit.
        m_speicher.insert(schluessel(adresse, breite, hoehe), new QImage(bild),
                          std::max<qint64>(1, bild.bytesPerLine() * bild.height()));
    }
    co_return bild;
}

QCoro::Task<QByteArray> BildLader::daten(QUrl adresse, Abbruch abbruch) {
    const bool offline = m_offline();
    // Offline, a copy of any age will do; online, it counts only within ablageFrischSekunden.
    if (auto kopie = m_ablage->lesen(adresse, offline ? std::nullopt : std::optional<qint64>(ablageFrischSekunden)))
        co_return *kopie;
    if (offline) throw RivurFehler::keinNetz();
    // A download that ends after the cache was emptied (a sign-out) is not stored.
    const qint64 generation = m_ablage->generation();
    std::exception_ptr fehler;
    try {
        QByteArray bytes = co_await m_abruf->holen(adresse, abbruch);
        m_ablage->schreiben(bytes, adresse, generation);
        co_return bytes;
    } catch (const Abgebrochen&) {
        throw;
    } catch (...) {
        fehler = std::current_exception();
    }
    // The network can fail although m_offline said otherwise. A copy two hours old, passed over
    // above, is then returned after all. Other errors, such as a refusal by the server, are passed
    // on.
    if (RivurFehler::aus(fehler).art() == RivurFehler::Art::keinNetz)
        if (auto kopie = m_ablage->lesen(adresse)) co_return *kopie;
    std::rethrow_exception(fehler);
}

QCoro::Task<void> BildLader::vorladen(QUrl adresse, Abbruch abbruch) {
    if (adresse.isLocalFile() || m_ablage->vorhanden(adresse)) co_return;
    try {
        co_await daten(adresse, abbruch);
    } catch (...) {
        // Only a preload: the picture is fetched again when it is shown.
    }
}

void BildLader::leeren() {
    {
        std::lock_guard sperre(m_sperre);
        m_speicher.clear();
    }
    m_ablage->leeren();
}
