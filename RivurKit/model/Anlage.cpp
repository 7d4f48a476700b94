/*
 * Condenses the listings of a property's units into rows, then sorts, counts and sums those rows
 * and builds their titles. WohnungZeile::aus comes first: it merges a listing's own values with
 * its free-form details fields, and the counts, sums and order work on the finished rows alone.
 * Values that are not known stay absent instead of becoming zero or false, and the sums rely on
 * that. The patch functions produce the small changes to be written back to a listing's details.
 */
#include "model/Anlage.h"

#include "model/ObjektAngaben.h"
#include "kern/json/Streuwert.h"
#include "kern/Zeigbar.h"

#include <QRegularExpression>

#include <unicode/coll.h>
#include <unicode/locid.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Gives the empty text for a missing value, a flag, a list or a number that is not finite, so
// callers test for emptiness alone. Texts come back trimmed, which makes a blank one count as
// empty.
QString text(const JSONWert::Objekt& felder, const QString& schluessel) {
    const auto w = felder.wert(schluessel);
    if (!w) return {};
    if (auto z = w->zahlWert()) return std::isfinite(*z) ? w->flachText().value_or(QString()) : QString();
    if (auto t = w->textWert()) return Text::getrimmt(*t);
    return {};
}

std::optional<double> zahl(const JSONWert::Objekt& felder, const QString& schluessel) {
    return ObjektAngaben::anzeigeZahl(felder.wert(schluessel));
}

std::optional<double> summe(const QList<WohnungZeile>& zeilen, std::optional<double> WohnungZeile::*feld) {
    std::optional<double> s;
    for (const WohnungZeile& z : zeilen)
        if (const auto& w = z.*feld) s = s.value_or(0) + *w;
    if (!s) return std::nullopt;
    return std::round(*s * 100) / 100;
}

}  // namespace

WohnungZeile WohnungZeile::aus(const Objekt& o) {
    const JSONWert::Objekt felder = o.felder();
    WohnungZeile z;
    z.id = o.id();
    z.titel = o.titel;
    z.waehrung = o.waehrung;
    z.nr = text(felder, QStringLiteral("einheitNr"));
    // The second key is consulted when the first is missing or blank.
    if (z.nr.isEmpty()) z.nr = text(felder, QStringLiteral("apartmentNr"));
    z.haus = text(felder, QStringLiteral("haus"));
    z.geschoss = text(felder, QStringLiteral("floor"));
    // For rooms, area and price the listing's own value has precedence; the details field fills in
    // where it has none.
    z.zimmer = o.zimmer ? o.zimmer : zahl(felder, QStringLiteral("rooms"));
    z.flaeche = o.wohnflaeche ? o.wohnflaeche : zahl(felder, QStringLiteral("livingArea"));
    z.preis = o.preis ? o.preis : zahl(felder, QStringLiteral("purchasePrice"));
    z.miete = zahl(felder, QStringLiteral("coldRent"));
    // The flag may be stored as a boolean or as the exact text "true" or "false". Anything else
    // leaves it unset, which AnlageSumme tells apart from not rented.
    if (const auto vermietet = felder.wert(QStringLiteral("rented"))) {
        if (auto b = vermietet->wahrWert())
            z.vermietet = *b;
        else if (vermietet->textWert() == QStringLiteral("true"))
            z.vermietet = true;
        else if (vermietet->textWert() == QStringLiteral("false"))
            z.vermietet = false;
    }
    z.stand = o.verkaufsstand();
    z.online = o.istAktiv;
    z.entwurf = !o.istVerifiziert();
    return z;
}

// House "A" and number "3" give "Haus A · WE 3". With neither, the title is used, and without a
// title the plain word "Wohnung".
QString WohnungZeile::bezeichnung() const {
    // Shown and named: the parts from outside without what reorders or hides text; a part that
    // held only that counts as none.
    QStringList teile;
    if (auto h = nilWennLeer(Text::zeigbar(haus))) teile << QStringLiteral("Haus ") + *h;
    if (auto n = nilWennLeer(Text::zeigbar(nr))) teile << QStringLiteral("WE ") + *n;
    if (!teile.isEmpty()) return teile.join(QStringLiteral(" · "));
    return nilWennLeer(Text::zeigbar(titel)).value_or(QStringLiteral("Wohnung"));
}

QList<WohnungZeile> WohnungZeile::sortiert(QList<WohnungZeile> zeilen) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Collator> vergleich(icu::Collator::createInstance(icu::Locale("de", "DE"), status));
    if (U_FAILURE(status) || !vergleich) {
        // Without ICU data: case-insensitive code point order keeps the list usable.
        std::stable_sort(zeilen.begin(), zeilen.end(), [](const WohnungZeile& a, const WohnungZeile& b) {
            return std::tuple(a.haus.toLower(), a.nr.toLower(), a.titel.toLower()) <
                   std::tuple(b.haus.toLower(), b.nr.toLower(), b.titel.toLower());
        });
        return zeilen;
    }
    // Primary strength compares base letters, so "a1" and "A1" are equal, as are "ä" and "a". Rows
    // equal in house, number and title keep their incoming order through the stable sort.
    vergleich->setStrength(icu::Collator::PRIMARY);
    // Runs of digits compare by their value, so unit "2" comes before unit "10"; plain text order
    // would reverse them.
    vergleich->setAttribute(UCOL_NUMERIC_COLLATION, UCOL_ON, status);
    auto ordnung = [&](const QString& a, const QString& b) {
        UErrorCode s = U_ZERO_ERROR;
        // QString and ICU both use UTF-16, so the characters are compared in place without
        // conversion.
        return vergleich->compare(reinterpret_cast<const UChar*>(a.utf16()), static_cast<int32_t>(a.size()),
                                  reinterpret_cast<const UChar*>(b.utf16()), static_cast<int32_t>(b.size()), s);
    };
    std::stable_sort(zeilen.begin(), zeilen.end(), [&](const WohnungZeile& a, const WohnungZeile& b) {
        if (const auto r = ordnung(a.haus, b.haus); r != UCOL_EQUAL) return r == UCOL_LESS;
        if (const auto r = ordnung(a.nr, b.nr); r != UCOL_EQUAL) return r == UCOL_LESS;
        return ordnung(a.titel, b.titel) == UCOL_LESS;
    });
    return zeilen;
}

size_t qHash(const WohnungZeile& z, size_t seed) noexcept {
    return (Streuwert(seed) << z.id << z.titel << z.nr << z.haus << z.geschoss << z.zimmer << z.flaeche << z.preis
                            << z.miete << z.vermietet << z.waehrung << z.stand << z.online << z.entwurf)
        .wert();
}

WohnungZaehlung WohnungZaehlung::aus(const QList<WohnungZeile>& wohnungen) {
    WohnungZaehlung z;
    for (const WohnungZeile& w : wohnungen) {
        ++z.gesamt;
        switch (w.stand) {
        case Verkaufsstand::frei: ++z.frei; break;
        case Verkaufsstand::reserviert: ++z.reserviert; break;
        case Verkaufsstand::verkauft: ++z.verkauft; break;
        }
        // Being online is counted independently of the sale state, so a unit can add to this and
        // to one of the three counts above.
        if (w.online) ++z.online;
    }
    return z;
}

AnlageSumme AnlageSumme::aus(const QList<WohnungZeile>& wohnungen) {
    AnlageSumme s;
    s.einheiten = static_cast<int>(wohnungen.size());
    s.flaeche = summe(wohnungen, &WohnungZeile::flaeche);
    s.miete = summe(wohnungen, &WohnungZeile::miete);
    for (const WohnungZeile& w : wohnungen) {
        // The first test asks whether the state is known, the second whether it is rented. Three
        // units with rented, not rented and unknown give bekannt 2 and vermietet 1, out of 3
        // einheiten.
        if (w.vermietet) ++s.bekannt;
        if (w.vermietet == true) ++s.vermietet;
    }
    return s;
}

size_t qHash(const WohnungZaehlung& z, size_t seed) noexcept {
    return (Streuwert(seed) << z.gesamt << z.frei << z.reserviert << z.verkauft << z.online).wert();
}
size_t qHash(const AnlageSumme& s, size_t seed) noexcept {
    return (Streuwert(seed) << s.einheiten << s.flaeche << s.miete << s.vermietet << s.bekannt).wert();
}

DatenPatch Anlage::gesamtverkaufPatch(bool gesamtverkauf) {
    // The stored key means the opposite of the parameter, hence the negation: a sale as a whole
    // stores false.
    return {{QStringLiteral("einzelverkauf"), JSONWert(!gesamtverkauf)}};
}

DatenPatch Anlage::verkaufsstandPatch(Verkaufsstand stand) {
    return {{QStringLiteral("saleStatus"), JSONWert(rohText(stand))}};
}

QString Anlage::einheitTitel(const WohnungZeile& zeile) {
    QStringList teile;
    if (auto h = nilWennLeer(zeile.haus)) {
        // A house text that already begins with the word is kept, so "Haus 2" is not doubled while
        // "2" becomes "Haus 2". The blank in the prefix test keeps longer words that merely start
        // with "haus" from matching.
        const QString klein = h->toLower();
        teile << (klein == QStringLiteral("haus") || klein.startsWith(QStringLiteral("haus "))
                      ? *h
                      : QStringLiteral("Haus ") + *h);
    }
    teile << nummerTitel(zeile.nr);
    return teile.join(QStringLiteral(" · "));
}

QString Anlage::nummerTitel(const QString& nr) {
    // Recognises numbers that already name their kind of unit. The short forms must not run on
    // into a letter or underscore: "WE 3" and "WE3" stay as they are, while "West" becomes
    // "Wohnung West". Ignoring case applies to the lookahead as well.
    static const QRegularExpression art(
        QStringLiteral("^(?:wohnung|gewerbe|laden|büro|buero|praxis|(?:whg|we|einheit)(?![a-z_]))"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    const QString t = Text::getrimmt(nr);
    if (t.isEmpty()) return QStringLiteral("Einheit");
    if (art.match(t).hasMatch()) return t;
    return QStringLiteral("Wohnung ") + t;
}
