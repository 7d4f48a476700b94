/*
 * Answers an image request from memory if it can; otherwise it awaits the vorLaden hook, reads the
 * bytes, decodes them on the thread pool and caches the result. The cache key is made from
 * address, width and height, so another size of the same picture may be decoded and kept
 * separately.
 */
#include "demo/DemoBildLader.h"

#include "kern/MitAbbruch.h"
#include "kern/RivurFehler.h"

#include <QFile>
#include <QtConcurrent>

#include <algorithm>

DemoBildLader::DemoBildLader() { m_speicher.setMaxCost(64 * 1024 * 1024); }

std::optional<QImage> DemoBildLader::ausSpeicher(const QUrl& adresse, double breite, double hoehe) const {
    // object() returns a pointer the cache owns and may delete at a later insert, so the image is
    // copied out here.
    if (auto* bild = m_speicher.object(schluessel(adresse, breite, hoehe))) return *bild;
    return std::nullopt;
}

QCoro::Task<QByteArray> DemoBildLader::daten(QUrl adresse, Abbruch abbruch) {
    abbruch.pruefen();
    if (!adresse.isLocalFile() && adresse.scheme() != u"qrc") throw RivurFehler::keinNetz();
    // A qrc address becomes a resource path: qrc:/demo/demo-1.jpg has the path /demo/demo-1.jpg
    // and opens as :/demo/demo-1.jpg.
    QFile datei(adresse.isLocalFile() ? adresse.toLocalFile() : QStringLiteral(":") + adresse.path());
    if (!datei.open(QIODevice::ReadOnly))
        throw RivurFehler::unbekannt(QStringLiteral("Das Bild lässt sich nicht lesen: %1").arg(datei.errorString()));
    co_return datei.readAll();
}

QCoro::Task<QImage> DemoBildLader::laden(QUrl adresse, double breite, double hoehe, Abbruch abbruch) {
    if (auto bild = ausSpeicher(adresse, breite, hoehe)) co_return *bild;
    if (vorLaden) co_await vorLaden(adresse, std::max(breite, hoehe), abbruch);
    QByteArray bytes = co_await daten(adresse, abbruch);
    // Built in its own statement (a lambda temporary inside co_await is destroyed twice by gcc 12).
    QFuture<QImage> arbeit =
        QtConcurrent::run([bytes = std::move(bytes), breite, hoehe] { return dekodieren(bytes, breite, hoehe); });
    QImage bild = co_await mitAbbruch(std::move(arbeit), abbruch);
    if (bild.isNull()) throw RivurFehler::unbekannt(QStringLiteral("Das Bild lässt sich nicht lesen."));
    // The cache takes ownership of the new object and drops it at once if it costs more than the
    // whole limit; bild is a separate QImage and stays valid either way.
    m_speicher.insert(schluessel(adresse, breite, hoehe), new QImage(bild),
                      std::max<qint64>(1, bild.bytesPerLine() * bild.height()));
    co_return bild;
}

QCoro::Task<void> DemoBildLader::vorladen(QUrl, Abbruch) { co_return; }
