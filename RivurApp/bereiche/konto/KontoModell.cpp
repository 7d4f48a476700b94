/*
 * Turns session, catalog, settings and navigation into the texts and the start page of the account
 * sheet. Most getters compute their answer at each call, so a session change needs only the
 * forwarded `kopfGeaendert` for the header to be read again. Two sources can name a page to start
 * on: the setting, read once in the constructor, and a navigation request, taken by `startNehmen`.
 * Both pass through `gefuellt` before they count.
 */
#include "bereiche/konto/KontoModell.h"

#include "katalog/Katalog.h"
#include "kern/Einstellungen.h"
#include "zustand/AppSitzung.h"
#include "zustand/Navigation.h"

KontoModell::KontoModell(Teile teile, QObject* eltern) : QObject(eltern), m_teile(std::move(teile)) {
    // The path stays empty unless the setting exists, names a known page and that page is in
    // `gefuellt`. It holds one page at most.
    if (auto roh = m_teile.einstellungen.text(QStringLiteral("RivurKonto")))
        if (auto seite = KontoSeiten::aus(*roh); seite && gefuellt(*seite)) m_startPfad = {*seite};
    connect(&m_teile.sitzung, &AppSitzung::standGeaendert, this, &KontoModell::kopfGeaendert);
}

std::optional<QString> KontoModell::email() const {
    const auto& stand = m_teile.sitzung.stand();
    if (!stand || stand->art() != Sitzungsstand::Art::angemeldet || !stand->nutzer()) return std::nullopt;
    return stand->nutzer()->email;
}

QString KontoModell::kopfZeile() const { return email().value_or(QStringLiteral("Angemeldet")); }

QString KontoModell::artZeile() const {
    return m_teile.demo ? QStringLiteral("Beispieldaten") : QStringLiteral("Makler-Konto");
}

// Both forms end in a comma and a space, so further text can be joined on directly.
QString KontoModell::zugangsName() const {
    if (auto e = email()) return QStringLiteral("Angemeldet als ") + *e + QStringLiteral(", ");
    return QStringLiteral("Angemeldet, ");
}

QString KontoModell::initialen() const { return m_teile.sitzung.kontoInitiale(); }

QString KontoModell::portaleTitel() const {
    return m_teile.katalog.portale ? m_teile.katalog.portale->titel : QStringLiteral("Portale");
}

// Falls back both when the catalog has no account section and when that section lacks the key.
// `loeschenTitel` has its fallback for the missing section only.
QString KontoModell::sicherheitTitel() const {
    if (!m_teile.katalog.konto) return QStringLiteral("Sicherheit");
    return m_teile.katalog.konto->bereiche.value(QStringLiteral("sicherheit"), QStringLiteral("Sicherheit"));
}

QString KontoModell::sicherheitHinweis() const {
    if (!m_teile.katalog.konto) return {};
    return m_teile.katalog.konto->bereiche.value(QStringLiteral("sicherheitHinweis"));
}

QString KontoModell::loeschenTitel() const {
    if (!m_teile.katalog.konto) return QStringLiteral("Konto löschen");
    return m_teile.katalog.konto->loeschen.text(QStringLiteral("titel"));
}

// A version "X" gives "Meldet nur dieses Gerät ab. Version X."; without a version the word "Demo"
// takes its place.
QString KontoModell::fussText() const {
    return QStringLiteral("Meldet nur dieses Gerät ab. Version ") + m_teile.version.value_or(QStringLiteral("Demo")) +
           QStringLiteral(".");
}

QString KontoModell::seitenTitel(KontoSeite seite) const {
    // The switch has no default case, so a compiler can warn when a new page lacks a title. The
    // empty return below serves values outside the enumeration.
    switch (seite) {
    case KontoSeite::profil: return QStringLiteral("Profil und Stammdaten");
    case KontoSeite::team: return QStringLiteral("Team");
    case KontoSeite::portale: return portaleTitel();
    case KontoSeite::social: return QStringLiteral("Social Media");
    case KontoSeite::expose: return QStringLiteral("Exposé-Design");
    case KontoSeite::wasserzeichen: return QStringLiteral("Wasserzeichen");
    case KontoSeite::sicherheit: return sicherheitTitel();
    case KontoSeite::rechtliches: return QStringLiteral("Rechtliches");
    case KontoSeite::loeschen: return loeschenTitel();
    }
    return {};
}

std::optional<KontoSeite> KontoModell::startNehmen() {
    const Navigation::Blatt::Konto* offen = m_teile.navigation.offen<Navigation::Blatt::Konto>();
    if (!offen || !offen->start) return std::nullopt;
    // Copied before `oeffnen` replaces the open sheet, since `offen` may not point to a valid
    // request after that.
    const KontoSeite seite = *offen->start;
    // Opens the same sheet without a start, which uses the request up: a second call returns
    // nothing. This comes before the `gefuellt` check, so a request for a page without a screen is
    // cleared too and doesn't come back later.
    m_teile.navigation.oeffnen(Navigation::Blatt{Navigation::Blatt::Konto{}});
    if (!gefuellt(seite)) return std::nullopt;
    return seite;
}

void KontoModell::abmelden() {
    // Calling an empty `std::function` would throw, so a model made without a sign-out does
    // nothing here.
    if (m_teile.abmelden) m_teile.abmelden();
}
