/*
 * Reads the valuation input leniently from JSON, writes it back in a fixed member order and
 * decides whether it is complete enough to start a valuation. Numbers come in through zahlLesen,
 * which accepts numbers and texts, and go out through zahlSchreiben, which writes an empty one as
 * empty text. jsonText() checks the numbers before it writes, and jsonWert() parses that text back
 * instead of building a second form. The rules at the end are plain functions of their arguments
 * and keep no state.
 */
#include "model/BewertungsEingabe.h"

#include "kern/json/JSONKit.h"
#include "katalog/Katalog.h"
#include "kern/json/Streuwert.h"

#include <QTextBoundaryFinder>

#include <charconv>
#include <cmath>

namespace {

// Hexadecimal floating text as the C library reads it ("0x1p4", "-0X1A"), C locale.
std::optional<double> hexLesen(QStringView t) {
    qsizetype i = 0;
    bool negativ = false;
    // The sign is taken off here because std::from_chars accepts no leading plus and the "0x"
    // stands between sign and digits.
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) negativ = t[i++] == u'-';
    // At least one character must follow the prefix, so "0x" alone is no number.
    if (t.size() - i < 3 || t[i] != u'0' || (t[i + 1] != u'x' && t[i + 1] != u'X')) return std::nullopt;
    // With chars_format::hex, std::from_chars expects the digits without "0x".
    i += 2;
    std::string bytes;
    for (; i < t.size(); ++i) {
        // Without this check the cast to char could turn a foreign character into a digit: U+0131
        // cut to eight bits is 0x31, the character "1".
        if (t[i].unicode() > 0x7F) return std::nullopt;
        bytes.push_back(static_cast<char>(t[i].unicode()));
    }
    // std::from_chars would take a minus here, so a second sign as in "0x-1" has to be refused by
    // hand.
    if (bytes.empty() || bytes[0] == '+' || bytes[0] == '-') return std::nullopt;
    double wert = 0;
    auto [ptr, fehler] = std::from_chars(bytes.data(), bytes.data() + bytes.size(), wert, std::chars_format::hex);
    // The whole text must be used up and the value must be in range. "0x1p4" gives 1 * 2^4 = 16,
    // "0x1A" gives 26, "0x1G" nothing.
    if (fehler != std::errc() || ptr != bytes.data() + bytes.size()) return std::nullopt;
    return negativ ? -wert : wert;
}

void zahlSchreiben(JSONSchreiber& s, QStringView schluessel, const LeereZahl& z) {
    // The member is written in either case, so an empty number is still visible in the JSON.
    if (z)
        s.setzen(schluessel, *z);
    else
        s.setzen(schluessel, QString());
}

// An empty number passes, since it is written as text.
bool endlich(const LeereZahl& z) { return !z || std::isfinite(*z); }

}  // namespace

LeereZahl BewertungsEingabe::zahlLesen(const JSONWert& wert) {
    if (auto z = wert.zahlWert()) {
        if (!std::isfinite(*z)) return std::nullopt;
        return z;
    }
    if (auto t = wert.textWert()) {
        QString text = *t;
        // Turns a decimal comma into a point: "72,5" is read as 72.5. The hexadecimal form is
        // tried only when the ordinary reading fails.
        text.replace(u',', u'.');
        if (auto z = Zahl::lesen(text)) return z;
        return hexLesen(text);
    }
    return std::nullopt;
}

BewertungsEingabe BewertungsEingabe::start(const Katalog& katalog) {
    return katalog.bewertung ? lesen(katalog.bewertung->leer) : BewertungsEingabe();
}

BewertungsEingabe BewertungsEingabe::lesen(const JSONWert& wert, const QString& pfad) {
    const JSONLeser l(wert, pfad);
    BewertungsEingabe e;
    // When there is nothing to read, the target keeps its value. That is how countryProfile stays
    // "DE" if the member is missing.
    auto text = [&](const QString& s, QString& ziel) {
        if (auto t = l.lockerText(s)) ziel = *t;
    };
    // A missing member and an unreadable number both end up as an empty number; neither is an
    // error.
    auto zahl = [&](const QString& s) -> LeereZahl {
        auto w = l.objekt().wert(s);
        return w ? zahlLesen(*w) : std::nullopt;
    };
    text(QStringLiteral("countryProfile"), e.countryProfile);
    text(QStringLiteral("postalCode"), e.postalCode);
    text(QStringLiteral("propertyType"), e.propertyType);
    e.livingArea = zahl(QStringLiteral("livingArea"));
    e.rooms = zahl(QStringLiteral("rooms"));
    e.yearBuilt = zahl(QStringLiteral("yearBuilt"));
    text(QStringLiteral("condition"), e.condition);
    e.renovationPercent = zahl(QStringLiteral("renovationPercent"));
    if (auto teile = l.objekt().wert(QStringLiteral("renovatedParts")); teile && teile->listenWert()) {
        QStringList liste;
        // All or nothing: a list with one element that is not text leaves renovatedParts empty
        // instead of taking over a part of it.
        bool alleTexte = true;
        for (const JSONWert& t : teile->alsListe()) {
            auto text = t.textWert();
            if (!text) {
                alleTexte = false;
                break;
            }
            liste.append(*text);
        }
        if (alleTexte) e.renovatedParts = liste;
    }
    text(QStringLiteral("notes"), e.notes);
    e.plotArea = zahl(QStringLiteral("plotArea"));
    text(QStringLiteral("energyClass"), e.energyClass);
    e.modernizedIn = zahl(QStringLiteral("modernizedIn"));
    e.parkingCount = zahl(QStringLiteral("parkingCount"));
    e.balconyTerrace = zahl(QStringLiteral("balconyTerrace"));
    e.floor = zahl(QStringLiteral("floor"));
    if (auto v = l.optWert(QStringLiteral("vergleichsobjekte")); v && v->listenWert()) {
        QList<Vergleichsobjekt> liste;
        bool lesbar = true;
        for (const JSONWert& element : v->alsListe()) {
            auto o = element.objektWert();
            auto ort = o ? o->wert(QStringLiteral("ort")) : std::nullopt;
            auto verkauft = o ? o->wert(QStringLiteral("verkauft")) : std::nullopt;
            // "ort" and "verkauft" are required in each element, and one element without them
            // drops the whole list. The three numbers below may be empty.
            if (!ort || !ort->textWert() || !verkauft || !verkauft->wahrWert()) {
                lesbar = false;
                break;
            }
            // A new id is created with each element. As == compares the id too, two readings of
            // the same JSON that contain such elements are not equal.
            Vergleichsobjekt vo;
            vo.ort = *ort->textWert();
            vo.verkauft = *verkauft->wahrWert();
            auto z = [&](QLatin1StringView s) -> LeereZahl {
                auto w = o->wert(s);
                return w ? zahlLesen(*w) : std::nullopt;
            };
            vo.wohnflaeche = z(QLatin1StringView("wohnflaeche"));
            vo.preis = z(QLatin1StringView("preis"));
            vo.baujahr = z(QLatin1StringView("baujahr"));
            liste.append(vo);
        }
        if (lesbar) e.vergleichsobjekte = liste;
    }
    return e;
}

std::optional<QByteArray> BewertungsEingabe::jsonText() const {
    // Checked before anything is written. A number field added to the struct must be added to this
    // list as well, or its value reaches the writer unchecked.
    for (const LeereZahl* z : {&livingArea, &rooms, &yearBuilt, &renovationPercent, &plotArea, &modernizedIn,
                               &parkingCount, &balconyTerrace, &floor})
        if (!endlich(*z)) return std::nullopt;
    if (vergleichsobjekte)
        for (const auto& v : *vergleichsobjekte)
            if (!endlich(v.wohnflaeche) || !endlich(v.preis) || !endlich(v.baujahr)) return std::nullopt;

    JSONSchreiber s;
    s.setzen(u"countryProfile", countryProfile);
    s.setzen(u"postalCode", postalCode);
    s.setzen(u"propertyType", propertyType);
    zahlSchreiben(s, u"livingArea", livingArea);
    zahlSchreiben(s, u"rooms", rooms);
    zahlSchreiben(s, u"yearBuilt", yearBuilt);
    s.setzen(u"condition", condition);
    zahlSchreiben(s, u"renovationPercent", renovationPercent);
    s.setzen(u"renovatedParts", renovatedParts);
    s.setzen(u"notes", notes);
    zahlSchreiben(s, u"plotArea", plotArea);
    s.setzen(u"energyClass", energyClass);
    zahlSchreiben(s, u"modernizedIn", modernizedIn);
    zahlSchreiben(s, u"parkingCount", parkingCount);
    zahlSchreiben(s, u"balconyTerrace", balconyTerrace);
    zahlSchreiben(s, u"floor", floor);
    // An unset list leaves the member out, while a set but empty list still writes it. lesen()
    // keeps the same distinction.
    if (vergleichsobjekte) {
        QList<QByteArray> elemente;
        for (const auto& v : *vergleichsobjekte) {
            JSONSchreiber o;
            o.setzen(u"ort", v.ort);
            zahlSchreiben(o, u"wohnflaeche", v.wohnflaeche);
            zahlSchreiben(o, u"preis", v.preis);
            zahlSchreiben(o, u"baujahr", v.baujahr);
            o.setzen(u"verkauft", v.verkauft);
            elemente.append(o.bytes());
        }
        s.roh(u"vergleichsobjekte", jsonListe(elemente));
    }
    return s.bytes();
}

JSONWert BewertungsEingabe::jsonWert() const {
    auto text = jsonText();
    // Both failures end in an empty object, so a caller cannot tell them apart; jsonText() shows
    // whether the input can be written.
    if (!text) return JSONWert::Objekt{};
    try {
        return JSONWert::lesen(*text);
    } catch (const Dekodierfehler&) {
        return JSONWert::Objekt{};
    }
}

size_t qHash(const BewertungsEingabe::Vergleichsobjekt& v, size_t seed) noexcept {
    // The id belongs in the hash because == compares it.
    return (Streuwert(seed) << v.ort << v.wohnflaeche << v.preis << v.baujahr << v.verkauft << v.id).wert();
}

size_t qHash(const BewertungsEingabe& e, size_t seed) noexcept {
    return (Streuwert(seed) << e.countryProfile << e.postalCode << e.propertyType << e.livingArea << e.rooms
                            << e.yearBuilt << e.condition << e.renovationPercent << e.renovatedParts << e.notes
                            << e.plotArea << e.energyClass << e.modernizedIn << e.parkingCount << e.balconyTerrace
                            << e.floor << e.vergleichsobjekte)
        .wert();
}

// ---- rules ----

bool Bewertungsregel::plzGueltig(const QString& land, const QString& plz) {
    // Counted by characters as a person sees them: a digit with a combining mark is one
    // character that is not an ASCII digit.
    int ziffern = 0;
    QTextBoundaryFinder zeichen(QTextBoundaryFinder::Grapheme, plz);
    for (qsizetype anfang = 0, ende; (ende = zeichen.toNextBoundary()) != -1; anfang = ende) {
        // Characters other than ASCII digits are passed over, not refused: "10 115" counts five
        // digits and fits "DE".
        if (ende - anfang == 1 && plz.at(anfang) >= u'0' && plz.at(anfang) <= u'9') ++ziffern;
    }
    // Five digits for "DE", four for any other country value.
    return ziffern == (land == QStringLiteral("DE") ? 5 : 4);
}

bool Bewertungsregel::startbereit(const BewertungsEingabe& e) {
    if (e.propertyType.isEmpty()) return false;
    if (!plzGueltig(e.countryProfile, e.postalCode)) return false;
    // For "land" the plot area decides alone; condition, living area, rooms and year are not
    // looked at.
    if (e.propertyType == QStringLiteral("land")) return e.plotArea && *e.plotArea > 0;
    // Each number is tested for presence before it is dereferenced, so the order within the pairs
    // matters. The year 1800 itself is accepted.
    return !e.condition.isEmpty() && e.livingArea && *e.livingArea > 0 && e.rooms && *e.rooms > 0 && e.yearBuilt &&
           *e.yearBuilt >= 1800;
}

QStringList Bewertungsregel::geordneteTeile(const QStringList& gewaehlt, const QStringList& teile) {
    QStringList ergebnis;
    // Walking the full list gives its order and drops unknown and repeated choices: "c", "a", "x",
    // "a" chosen from "a", "b", "c" gives "a", "c".
    for (const QString& t : teile)
        if (gewaehlt.contains(t)) ergebnis.append(t);
    return ergebnis;
}

double Bewertungsregel::sanierungsProzent(const QStringList& gewaehlt, const QStringList& teile,
                                          const QMap<QString, double>& gewichte) {
    const QStringList gewaehlteTeile = geordneteTeile(gewaehlt, teile);
    // Must come before the comparison of sizes: with an empty full list both sizes are 0, and the
    // answer would be 100 instead of 0.
    if (gewaehlteTeile.isEmpty()) return 0;
    // A complete selection counts as 100 whatever the weights add up to.
    if (gewaehlteTeile.size() == teile.size()) return 100;
    double summe = 0;
    for (const QString& t : gewaehlteTeile) summe += gewichte.value(t, 0);
    // Weights are fractions of one, and a part without a weight adds 0. The sum is rounded to the
    // nearest step of 5: 0.2 + 0.18 = 0.38 gives 38 / 5 = 7.6, rounded to 8, so 40.
    return std::round(summe * 100 / 5) * 5;
}
