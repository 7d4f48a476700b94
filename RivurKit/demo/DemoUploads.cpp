/*
 * Reads one queued part from disk and passes its bytes to the photo store as image/jpeg, whatever
 * the file name says.
 */
#include "demo/DemoUploads.h"

#include "demo/DemoBestand.h"
#include "hochladen/UploadPaket.h"

#include <QFile>

QCoro::Task<std::optional<QUuid>> DemoUploads::nutzerID(Abbruch) { co_return DemoBestand::demoNutzerID(); }

QCoro::Task<std::optional<UploadAusgang>> DemoUploads::senden(QString, QString pfad, QString datei, bool,
                                                              std::function<bool()> nochGewollt, Abbruch abbruch) {
    QFile f;
    QString fehler;
    if (!UploadOrdner::oeffnen(f, datei, &fehler)) co_return UploadAusgang::spaeter(RivurFehler::unbekannt(fehler));
    const QByteArray bytes = f.readAll();
    // Asked after the read, as late as possible before storing; a part no longer wanted ends as
    // nullopt and stores nothing.
    if (!nochGewollt()) co_return std::nullopt;
    const QString typ = QStringLiteral("image/jpeg");
    co_await m_fotos.hochladen(pfad, bytes, typ, abbruch);
    co_return UploadAusgang::fertig();
}

QCoro::Task<QSet<QString>> DemoUploads::laufende(Abbruch) { co_return QSet<QString>{}; }

// laufende reports no transfers, so there is nothing to cancel.
void DemoUploads::abbrechen(std::function<bool(const QString&)>) {}
