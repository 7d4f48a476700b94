#include "kern/Zieladresse.h"

#include <QUrlQuery>

namespace Zieladresse {

namespace {

bool telefonnummer(const QString& nummer) {
    if (nummer.isEmpty() || nummer.size() > 64) return false;
    for (const QChar c : nummer)
        if (!c.isDigit() && !QStringLiteral("+-()./ ").contains(c)) return false;
    return true;
}

}  // namespace

std::optional<QUrl> zulaessig(const QUrl& adresse, unsigned arten) {
    if (!adresse.isValid()) return std::nullopt;
    const QString art = adresse.scheme().toLower();
    if (art == u"https") {
        if (!(arten & web) || adresse.host().isEmpty()) return std::nullopt;
        // A user name or password before the host ("https://bank.example@evil.example/") makes
        // the address read as a host it does not go to.
        if (!adresse.userInfo().isEmpty() || adresse.authority(QUrl::FullyEncoded).contains(u'@')) return std::nullopt;
        return adresse;
    }
    if (art == u"mailto") {
        if (!(arten & mail) || !adresse.host().isEmpty() || adresse.path().startsWith(u'/')) return std::nullopt;
        // No attachment: a mail program may take a local file along.
        for (const auto& [schluessel, wert] : QUrlQuery(adresse).queryItems()) {
            Q_UNUSED(wert);
            if (schluessel.toLower().startsWith(QStringLiteral("attach"))) return std::nullopt;
        }
        return adresse;
    }
    if (art == u"tel") {
        if (!(arten & telefon) || !adresse.host().isEmpty() || !telefonnummer(adresse.path(QUrl::FullyDecoded)))
            return std::nullopt;
        return adresse;
    }
    if (art == u"otpauth") {
        if (!(arten & einmalCode) || (adresse.host() != u"totp" && adresse.host() != u"hotp")) return std::nullopt;
        return adresse;
    }
    return std::nullopt;
}

}  // namespace Zieladresse
