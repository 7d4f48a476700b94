/*
 * Starts uploads and reports on them: senden awaits a storage request and queues it with the file
 * in the transfer session, which it shares with laufende and abbrechen.
 */
#include "backend/BackendUploads.h"

#include "kern/Abgefangen.h"

QCoro::Task<std::optional<QUuid>> BackendUploads::nutzerID(Abbruch abbruch) {
    co_return co_await m_kern.nutzerID(abbruch);
}

QCoro::Task<std::optional<UploadAusgang>> BackendUploads::senden(QString schluessel, QString pfad, QString datei,
                                                                 bool frischt, std::function<bool()> nochGewollt,
                                                                 Abbruch abbruch) {
    QNetworkRequest anfrage;
    try {
        const QString typ = QStringLiteral("image/jpeg");
        anfrage = co_await m_kern.hochladen(pfad, typ, frischt, abbruch);
    } catch (...) {
        throw abgefangen(Backend::fehler);
    }
    // Building the request can suspend, so cancellation and nochGewollt are asked only afterwards.
    // Nullopt comes back whether or not a transfer was queued; a transfer's outcome arrives
    // through meldungen.
    if (abbruch.abgebrochen()) throw Abgebrochen();
    if (nochGewollt()) m_sitzung.hochladen(schluessel, std::move(anfrage), datei);
    co_return std::nullopt;
}

QCoro::Task<QSet<QString>> BackendUploads::laufende(Abbruch) { co_return m_sitzung.laufende(); }

void BackendUploads::abbrechen(std::function<bool(const QString&)> wo) { m_sitzung.abbrechen(wo); }
