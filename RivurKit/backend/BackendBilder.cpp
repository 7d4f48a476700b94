/*
 * Turns an image entry into addresses that can be loaded. Public entries are resolved directly;
 * private references are signed through the Backend's SignierSpeicher when online. Offline, or
 * when signing yields no address, the result is an address without a token, given only if the
 * image disk cache has an entry for it.
 */
#include "backend/BackendBilder.h"

#include "backend/Backend.h"
#include "backend/SignierSpeicher.h"
#include "backend/client/SpeicherClient.h"
#include "backend/offline/BildAblage.h"
#include "kern/Zeitgrenze.h"

std::optional<BildAdressen> BackendBilder::adressen(const QString& eintrag) const {
    return m_backend.bildQuelle().adressen(eintrag);
}

QUrl BackendBilder::signierAdresse(const QString& objektPfad) const {
    // A slash is added only when the configured address lacks one, so both spellings give the same
    // result. offlineErsatz looks images up by this address, so a changed spelling can miss images
    // already cached.
    QString basis = m_backend.konfiguration().supabaseURL.toString(QUrl::FullyEncoded);
    if (!basis.endsWith(u'/')) basis += u'/';
    QStringList teile;
    // Each segment is encoded on its own, so the slashes between them survive: "a b/c.jpg" becomes
    // "a%20b/c.jpg". The listed characters stay as they are.
    for (const QString& teil : objektPfad.split(u'/'))
        teile.append(QString::fromLatin1(QUrl::toPercentEncoding(teil, "!$&'()*+,;=:@")));
    return QUrl(basis + QStringLiteral("storage/v1/object/sign/") + PrivatSpeicher::eimer + u'/' + teile.join(u'/'),
                QUrl::StrictMode);
}

std::optional<BildAdressen> BackendBilder::offlineErsatz(const QString& eintrag) const {
    const auto pfad = PrivatSpeicher::pfad(eintrag);
    if (!pfad) return std::nullopt;
    const QUrl adresse = signierAdresse(*pfad);
    // An address is given only for a cached image, since without a token it could not be loaded
    // from the server.
    if (!adresse.isValid() || !m_backend.bildAblage().vorhanden(adresse)) return std::nullopt;
    return BildAdressen{adresse, adresse};
}

QCoro::Task<std::optional<BildAdressen>> BackendBilder::bildAdresse(QString eintrag, Abbruch abbruch) {
    if (!PrivatSpeicher::istPrivat(eintrag)) co_return adressen(eintrag);
    if (m_backend.offline()) co_return offlineErsatz(eintrag);
    // The lambdas take this pointer and the path by value, so they do not capture this object.
    Backend* backend = &m_backend;
    SignierSpeicher::Signierer signieren = [backend](QString pfad, Abbruch ab) -> QCoro::Task<QUrl> {
        auto arbeit = [backend, pfad](Abbruch a) -> QCoro::Task<QUrl> {
            co_return co_await backend->client().speicher().signierteAdresse(PrivatSpeicher::eimer, pfad,
                                                                             PrivatSpeicher::gueltigkeit, {}, a);
        };
        // The limit covers the signing request only. The inner lambda uses the Abbruch handed to
        // it by mitZeitgrenze, not the outer one.
        co_return co_await mitZeitgrenze(backend->uhr(), backend->zeitgrenzen().signieren, arbeit, ab);
    };
    const auto url = co_await m_backend.signierSpeicher().adresse(eintrag, signieren, abbruch);
    // The one signed address serves for both parts of BildAdressen.
    if (url) co_return std::optional<BildAdressen>(BildAdressen{*url, *url});
    co_return offlineErsatz(eintrag);
}
