/*
 * Checks the entries of the withdrawal form, supplies its limits and button texts, and formats a
 * receipt's time. Each limit and text comes from the given catalog's section if present, otherwise
 * from a constant of `KatalogWiderruf`. The overloads without a catalog pass `Katalog::standard()`
 * on, so both forms share one path.
 */
#include "widerruf/Widerruf.h"

#include "katalog/Katalog.h"
#include "kern/Muster.h"
#include "kern/json/Streuwert.h"
#include "kern/Text.h"

#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <memory>

QString rohwert(WiderrufFeld feld) {
    switch (feld) {
    case WiderrufFeld::name: return QStringLiteral("name");
    case WiderrufFeld::email: return QStringLiteral("email");
    case WiderrufFeld::vertrag: return QStringLiteral("vertrag");
    }
    // Reached only by a value cast from outside the enumeration; the result is then a null string.
    return {};
}

size_t qHash(const WiderrufBeleg& b, size_t seed) {
    Streuwert s(seed);
    // The time enters as an instant, as `==` on QDateTime compares it, so equal receipts hash
    // alike even when their times carry different zones.
    s << b.nummer << (b.zugang ? std::optional<qint64>(b.zugang->toMSecsSinceEpoch()) : std::nullopt) << b.bestaetigt;
    return s.wert();
}

std::optional<QString> WiderrufBeleg::zugangText() const {
    if (!zugang || !zugang->isValid()) return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    icu::SimpleDateFormat format(icu::UnicodeString(u"dd.MM.yyyy, HH:mm:ss zzz"), icu::Locale("de", "DE"), status);
    if (U_FAILURE(status)) return std::nullopt;
    std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createTimeZone(icu::UnicodeString(u"Europe/Berlin")));
    // ICU answers an unknown zone name with its "unknown" zone, not with null. In that case the
    // format keeps ICU's default zone.
    if (zone && *zone != icu::TimeZone::getUnknown()) format.setTimeZone(*zone);
    icu::UnicodeString aus;
    format.format(static_cast<UDate>(zugang->toMSecsSinceEpoch()), aus);
    // Both sides hold UTF-16. The length is passed because the buffer need not end in a zero, and
    // QString copies it before `aus` goes.
    return QString(reinterpret_cast<const QChar*>(aus.getBuffer()), aus.length());
}

namespace WiderrufRegeln {

namespace {

const KatalogWiderruf* abschnitt(const Katalog& k) { return k.widerruf ? &*k.widerruf : nullptr; }

bool istAdresse(const QString& e) {
    static const QRegularExpression muster = Muster::bauen(QStringLiteral("^[^\\s@]+@[^\\s@]+\\.[^\\s@]+$"));
    return muster.match(Muster::suchbar(e)).hasMatch();
}

}  // namespace

QString knopfWiderrufen(const Katalog& k) {
    return abschnitt(k) ? k.widerruf->knopfWiderrufen : KatalogWiderruf::standardKnopfWiderrufen;
}
QString knopfBestaetigen(const Katalog& k) {
    return abschnitt(k) ? k.widerruf->knopfBestaetigen : KatalogWiderruf::standardKnopfBestaetigen;
}
qint64 nameMax(const Katalog& k) { return abschnitt(k) ? k.widerruf->nameMax : KatalogWiderruf::standardNameMax; }
qint64 vertragMax(const Katalog& k) {
    return abschnitt(k) ? k.widerruf->vertragMax : KatalogWiderruf::standardVertragMax;
}
QString knopfWiderrufen() { return knopfWiderrufen(Katalog::standard()); }
QString knopfBestaetigen() { return knopfBestaetigen(Katalog::standard()); }
qint64 nameMax() { return nameMax(Katalog::standard()); }
qint64 vertragMax() { return vertragMax(Katalog::standard()); }

QString hoechstens(qint64 grenze) { return QStringLiteral("Bitte höchstens %1 Zeichen.").arg(grenze); }

WiderrufFehlerListe pruefen(const QString& name, const QString& email, const QString& vertrag) {
    return pruefen(name, email, vertrag, Katalog::standard());
}

WiderrufFehlerListe pruefen(const QString& name, const QString& email, const QString& vertrag, const Katalog& katalog) {
    WiderrufFehlerListe fehler;
    const qint64 emailGrenze = abschnitt(katalog) ? katalog.widerruf->emailMax : KatalogWiderruf::standardEmailMax;

    const qsizetype n = Text::zeichenAnzahl(Text::getrimmt(name));
    // Counted after trimming, so " A " has length 1 and gets the "missing" message.
    if (n < 2)
        fehler.insert(WiderrufFeld::name, nameFehlt);
    else if (n > nameMax(katalog))
        fehler.insert(WiderrufFeld::name, hoechstens(nameMax(katalog)));

    const QString e = Text::getrimmt(email);
    // Emptiness is tested first, so that a blank field asks for an address; a malformed and an
    // overlong one share a message.
    if (e.isEmpty())
        fehler.insert(WiderrufFeld::email, emailFehlt);
    else if (!istAdresse(e) || Text::zeichenAnzahl(e) > emailGrenze)
        fehler.insert(WiderrufFeld::email, emailPruefen);

    // The contract may stay empty; only its length is limited.
    if (Text::zeichenAnzahl(Text::getrimmt(vertrag)) > vertragMax(katalog))
        fehler.insert(WiderrufFeld::vertrag, hoechstens(vertragMax(katalog)));
    return fehler;
}

}  // namespace WiderrufRegeln
