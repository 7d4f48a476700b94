/*
 * Holds the decisions behind the account settings: checking a password change before it is sent,
 * translating a refusal afterwards, and working out the notification switches. A refusal passes
 * through two steps, first fehlerCode to a code of the app's own, then passwortFehlerText to the
 * catalog's wording. The functions take the catalog section as an argument, and the shorter
 * overloads pass in the standard catalog's. The hashes follow the members that equality compares.
 */
#include "konto/KontoRegeln.h"

#include "kern/Text.h"

#include <QHashFunctions>
#include <QTextBoundaryFinder>

size_t qHash(const ZweiFaktor& f, size_t seed) {
    seed = ::qHash(f.id, seed);
    // Whether a name exists is hashed before the name itself, which keeps an absent name apart
    // from an empty one; the date below works the same way.
    seed = ::qHash(f.name.has_value(), seed);
    if (f.name) seed = ::qHash(*f.name, seed);
    seed = ::qHash(f.angelegt.has_value(), seed);
    if (f.angelegt) seed = ::qHash(*f.angelegt, seed);
    return seed;
}

size_t qHash(const ZweiFaktorEinrichtung& e, size_t seed) {
    return qHashMulti(seed, e.faktorID, e.geheimnis, e.adresse);
}

size_t qHash(const LoeschAntragStand& s, size_t seed) {
    // The index of the variant tells the cases without data apart; only an open request adds its
    // date.
    seed = ::qHash(static_cast<int>(s.fall().index()), seed);
    if (const auto* o = std::get_if<LoeschAntragStand::Offen>(&s.fall())) seed = ::qHash(o->erstellt, seed);
    return seed;
}

// Walks the grapheme boundaries and cuts after every fourth, so a character made of several code
// units is never split. "ABCDEFGHIJ" gives "ABCD EFGH IJ".
QString ZweiFaktorEinrichtung::geheimnisInGruppen() const {
    QString ergebnis;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, geheimnis);
    qsizetype anfang = 0;
    int imStueck = 0;
    qsizetype grenze;
    while ((grenze = finder.toNextBoundary()) != -1) {
        // A boundary at the very start closes no character and must not be counted.
        if (grenze == 0) continue;
        if (++imStueck == 4) {
            if (!ergebnis.isEmpty()) ergebnis += u' ';
            ergebnis += geheimnis.mid(anfang, grenze - anfang);
            anfang = grenze;
            imStueck = 0;
        }
    }
    // Adds the last piece of one to three characters. With eight characters the loop has already
    // written both pieces, anfang equals the size and no trailing blank appears.
    if (anfang < geheimnis.size()) {
        if (!ergebnis.isEmpty()) ergebnis += u' ';
        ergebnis += geheimnis.mid(anfang);
    }
    return ergebnis;
}

namespace KontoRegeln {

// The checks run in a fixed order and the first objection wins, so a password that is too short
// and also repeated wrongly is reported as too short.
std::optional<Einwand> passwortPruefen(const QString& neu, const QString& wiederholt, const QString& alt,
                                       bool ohnePasswort, const std::optional<KatalogKonto>& konto) {
    const qint64 mindestens = konto ? konto->passwortMindestens : KatalogKonto::standardPasswortMindestens;
    // Dereferences konto without a check, so it may be called only in branches that have tested
    // konto.
    const auto text = [&](const char* schluessel) { return konto->sicherheitText(QString::fromLatin1(schluessel)); };
    if (Text::zeichenAnzahl(neu) < mindestens) {
        if (konto) return Einwand{text("toastPasswordTooShortTitle"), text("toastPasswordTooShortDesc")};
        return Einwand{QStringLiteral("Passwort zu kurz"), std::nullopt};
    }
    if (neu != wiederholt) {
        if (konto) return Einwand{text("toastPasswordMismatch"), std::nullopt};
        return Einwand{QStringLiteral("Passwörter stimmen nicht überein"), std::nullopt};
    }
    // ohnePasswort marks an account that has no password yet; nothing can be asked for there, and
    // an empty alt is accepted.
    if (!ohnePasswort && alt.isEmpty()) {
        if (konto) return Einwand{text("toastPasswordFailed"), text("errCurrentRequired")};
        return Einwand{QStringLiteral("Passwort nicht geändert"), std::nullopt};
    }
    return std::nullopt;
}

std::optional<Einwand> passwortPruefen(const QString& neu, const QString& wiederholt, const QString& alt,
                                       bool ohnePasswort) {
    return passwortPruefen(neu, wiederholt, alt, ohnePasswort, Katalog::standard().konto);
}

// A known code decides first. A missing or unknown code falls through to the message, which is
// searched for two English phrases regardless of case; nothing is returned when neither fits.
std::optional<QString> fehlerCode(const std::optional<QString>& code, const std::optional<QString>& nachricht) {
    const QString c = code.value_or(QString());
    if (c == u"current_password_required") return QStringLiteral("aktuell_fehlt");
    if (c == u"current_password_mismatch") return QStringLiteral("aktuell_falsch");
    if (c == u"same_password") return QStringLiteral("gleich");
    if (c == u"weak_password") return QStringLiteral("schwach");
    if (c == u"insufficient_aal") return QStringLiteral("zweite_stufe");
    const QString n = nachricht.value_or(QString());
    if (n.contains(u"current password required", Qt::CaseInsensitive)) return QStringLiteral("aktuell_fehlt");
    if (n.contains(u"should be different from the old password", Qt::CaseInsensitive)) return QStringLiteral("gleich");
    return std::nullopt;
}

std::optional<QString> passwortFehlerText(const QString& code, const std::optional<KatalogKonto>& konto) {
    static const QHash<QString, QString> schluessel = {
        {QStringLiteral("aktuell_fehlt"), QStringLiteral("errCurrentRequired")},
        {QStringLiteral("aktuell_falsch"), QStringLiteral("errCurrentWrong")},
        {QStringLiteral("gleich"), QStringLiteral("errSamePassword")},
        {QStringLiteral("schwach"), QStringLiteral("errWeakPassword")},
        {QStringLiteral("zweite_stufe"), QStringLiteral("errSecondFactor")},
    };
    const auto es = schluessel.constFind(code);
    // An unknown code, a missing section or a key the catalog lacks each give nothing, which
    // leaves the fallback wording to the caller.
    if (es == schluessel.constEnd() || !konto) return std::nullopt;
    const auto text = konto->sicherheit.constFind(*es);
    if (text == konto->sicherheit.constEnd()) return std::nullopt;
    return *text;
}

std::optional<QString> passwortFehlerText(const QString& code) {
    return passwortFehlerText(code, Katalog::standard().konto);
}

QHash<QString, bool> mitteilungsWahl(const std::optional<JSONWert>& gespeichert,
                                     const std::optional<KatalogKonto>& konto) {
    QHash<QString, bool> wahl;
    if (konto)
        for (const auto& zeile : konto->mitteilungen.zeilen) wahl.insert(zeile.schluessel, zeile.standard);
    if (gespeichert)
        if (const auto objekt = gespeichert->objektWert())
            for (auto it = objekt->begin(); it != objekt->end(); ++it)
                if (const auto an = it.wert().wahrWert()) wahl.insert(it.schluessel(), *an);
    return wahl;
}

QHash<QString, bool> mitteilungsWahl(const std::optional<JSONWert>& gespeichert) {
    return mitteilungsWahl(gespeichert, Katalog::standard().konto);
}

bool adresseStimmt(const QString& eingabe, const std::optional<QString>& email) {
    if (!email) return false;
    return Text::getrimmt(eingabe).toLower() == Text::getrimmt(*email).toLower();
}

}  // namespace KontoRegeln
