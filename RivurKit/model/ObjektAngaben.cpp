/*
 * Turns the raw JSON field values of one listing into display sections, guided by the catalog. A
 * relevance pass works out object type, rental or sale, country and leasehold, and from these the
 * keys to hide. The section builder then resolves switches, formats each value and counts what is
 * filled. Reading and display are separate steps: values become numbers, flags or texts first, and
 * the formatters then add separators, units and labels. The catalog pointer is the only state, so
 * the operations need no particular call order.
 */
#include "model/ObjektAngaben.h"

#include "kern/Text.h"
#include "kern/json/Streuwert.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace {

std::optional<JSONWert> mitglied(const JSONWert::Objekt& werte, const QString& schluessel) {
    return werte.wert(schluessel);
}

// A missing value and one without a flat text both end up as an empty text; callers that must tell
// them apart test the optional first.
QString flach(const std::optional<JSONWert>& w) { return w ? w->flachText().value_or(QString()) : QString(); }

bool istWort(const QString& text, const QStringList& woerter) {
    return woerter.contains(Text::getrimmt(text).toLower());
}

// true, 1 or exactly the texts "true" and "1".
bool schalterWahr(const std::optional<JSONWert>& w) {
    if (!w) return false;
    if (auto b = w->wahrWert()) return *b;
    if (auto z = w->zahlWert()) return *z == 1;
    // Stricter than istJa: nothing is trimmed or lower-cased here, so "ja" or "True" does not set
    // the flag.
    if (auto t = w->textWert()) return *t == QStringLiteral("true") || *t == QStringLiteral("1");
    return false;
}

// Codes without a symbol here are shown as they are, so an amount in SEK ends in "SEK".
QString waehrungsZeichen(const QString& code) {
    if (code == QStringLiteral("EUR")) return QStringLiteral("€");
    if (code == QStringLiteral("USD")) return QStringLiteral("$");
    if (code == QStringLiteral("GBP")) return QStringLiteral("£");
    return code;
}

// A no-break space, so that a line break cannot separate a number from its unit or currency.
const QString geschuetzt = QString(QChar(0x00A0));

}  // namespace

// The application's catalog lives for the whole process: held without an owner.
ObjektAngaben::ObjektAngaben() : m_katalog(std::shared_ptr<const Katalog>(), &Katalog::standard()) {}

// ---- relevance ----

bool ObjektAngaben::istGefuellt(const Wert& wert) {
    if (!wert) return false;
    switch (wert->art()) {
    case JSONWert::Art::null: return false;
    case JSONWert::Art::text: return !wert->textWert()->isEmpty();
    case JSONWert::Art::liste: return !wert->alsListe().empty();
    // false and 0 count as filled, so a hidden field that holds one of them still shows.
    case JSONWert::Art::wahr:
    case JSONWert::Art::zahl:
    case JSONWert::Art::objekt: return true;
    }
    return false;
}

bool ObjektRelevanz::relevant(const QStringList& schluessel, const JSONWert::Objekt& werte) const {
    // Without this a section with no fields would give the same answer by way of the loop; no keys
    // means not relevant.
    if (schluessel.isEmpty()) return false;
    for (const QString& k : schluessel)
        if (!versteckt.contains(k) || ObjektAngaben::istGefuellt(werte.wert(k))) return true;
    return false;
}

// Settles the facts about the listing first and derives the hidden keys from them afterwards. The
// sets only grow, so a key hidden by several rules is stored once, and no later rule can make it
// visible again.
ObjektRelevanz ObjektAngaben::relevanz(const Werte& werte) const {
    ObjektRelevanz r;
    const auto kategorie = mitglied(werte, QStringLiteral("mainCategory"));
    r.objekttyp = katalog().objekttyp(kategorie ? kategorie->flachText() : std::nullopt);
    const QString art = flach(mitglied(werte, QStringLiteral("marketingType"))).toLower();
    // The English test accepts any text containing "rent", such as "RENTAL" after lower-casing,
    // while the German word has to match as a whole.
    r.miete = art.contains(QStringLiteral("rent")) || art == QStringLiteral("miete");
    const auto landWert = mitglied(werte, QStringLiteral("country"));
    // A missing or null country counts as DE. The next step also maps every code other than AT and
    // CH to DE, so land holds one of three values.
    const QString land = (landWert && !landWert->istNull() ? flach(landWert) : QStringLiteral("DE")).toUpper();
    r.land = land == QStringLiteral("AT") || land == QStringLiteral("CH") ? land : QStringLiteral("DE");
    r.erbbaurecht = istErbbaurecht(werte);

    auto liste = [&](const QString& name) { return katalog().relevanz.value(name); };
    if (r.objekttyp)
        for (const QString& k : r.objekttyp->ausgeblendet) r.versteckt.insert(k);
    // A rental hides the keys that apply to sales only, and anything else hides the rental-only
    // keys.
    for (const QString& k : liste(r.miete ? QStringLiteral("nurKauf") : QStringLiteral("nurMiete")))
        r.versteckt.insert(k);
    // Hides the energy fields of the other two countries: for AT these are the lists "energieDE"
    // and "energieCH".
    for (const QString& code : {QStringLiteral("DE"), QStringLiteral("AT"), QStringLiteral("CH")})
        if (code != r.land)
            for (const QString& k : liste(QStringLiteral("energie") + code)) r.versteckt.insert(k);
    if (!r.erbbaurecht)
        for (const QString& k : liste(QStringLiteral("nurErbbaurecht"))) r.versteckt.insert(k);
    if (r.objekttyp)
        for (const QString& k : r.objekttyp->pflicht) r.pflicht.insert(k);
    return r;
}

// Checks the evidence in descending order of weight: an explicit groundLease answer decides at
// once, then the marketing type, then the presence of ground rent data. An unclear answer, such as
// the number 2 or an unknown word, decides nothing and falls through to the next check.
bool ObjektAngaben::istErbbaurecht(const Werte& werte) const {
    if (auto pacht = mitglied(werte, QStringLiteral("groundLease"))) {
        if (auto t = pacht->textWert()) {
            if (istWort(*t, neinWoerter())) return false;
            if (istWort(*t, jaWoerter())) return true;
        } else if (auto z = pacht->zahlWert()) {
            if (*z == 0) return false;
            if (*z == 1) return true;
        } else if (auto b = pacht->wahrWert()) {
            return *b;
        }
    }
    auto art = mitglied(werte, QStringLiteral("marketingType"));
    // The second key is consulted only if the first is missing or null; an empty marketingType
    // still takes precedence over transaction_type.
    if (!art || art->istNull()) art = mitglied(werte, QStringLiteral("transaction_type"));
    if (art && !art->istNull()) {
        const QString a = Text::getrimmt(flach(art)).toLower();
        // "lease" must be the whole text, whereas the German terms may be part of a longer one.
        if (a == QStringLiteral("lease") || a.contains(QStringLiteral("erbpacht")) ||
            a.contains(QStringLiteral("erbbau")))
            return true;
    }
    // Any readable number is enough, including 0, because the test is whether a value exists and
    // not how large it is.
    for (const QString& k :
         {QStringLiteral("groundRent"), QStringLiteral("groundRentDuration"), QStringLiteral("groundLeaseExpiry")})
        if (zahlAusWert(mitglied(werte, k))) return true;
    return textWert(mitglied(werte, QStringLiteral("groundLeaseGrantor"))).has_value();
}

std::optional<bool> ObjektAngaben::schalterStand(const QString& schluessel, const Werte& werte) const {
    auto it = katalog().objektAnsicht.schalter.constFind(schluessel);
    if (it == katalog().objektAnsicht.schalter.cend()) return std::nullopt;
    const auto wert = mitglied(werte, schluessel);
    // The catalog stores a default for each switch. A default of true stays on until the value is
    // a clear no, and a default of false stays off until it is a clear yes. A missing or
    // unrecognised value therefore yields the default.
    return *it ? !istNein(wert) : istJa(wert);
}

bool ObjektAngaben::preisAufAnfrage(const Werte& werte) const {
    const JSONWert::Objekt formular = mitglied(werte, QStringLiteral("formFields")).value_or(JSONWert()).alsObjekt();
    // Either key in either place is enough. A false at the top level does not cancel a true inside
    // formFields.
    for (const QString& k : {QStringLiteral("priceOnRequest"), QStringLiteral("bidOnly")})
        if (schalterWahr(mitglied(werte, k)) || schalterWahr(formular.wert(k))) return true;
    return false;
}

QList<AngabenAbschnitt> ObjektAngaben::abschnitte(const Werte& werte, const Wert& waehrung) const {
    // Both results depend on the whole listing and not on a section, so they are computed once
    // before the loop.
    const ObjektRelevanz rel = relevanz(werte);
    const bool aufAnfrage = preisAufAnfrage(werte);
    QList<AngabenAbschnitt> liste;
    liste.reserve(katalog().objektAbschnitte.size());
    for (const KatalogObjektAbschnitt& abschnitt : katalog().objektAbschnitte) {
        AngabenAbschnitt a;
        a.id = abschnitt.id;
        a.titel = abschnitt.titel;
        QStringList schluessel;
        for (const Feld& feld : abschnitt.felder) {
            const QString& k = feld.schluessel;
            schluessel << k;
            const std::optional<bool> schalter = schalterStand(k, werte);
            // For a switch the resolved state replaces the stored value. A switch with default
            // true therefore gets a row even when the listing has no value for it.
            const Wert wert = schalter ? Wert(JSONWert(*schalter)) : mitglied(werte, k);
            const auto anzeige = anzeigeText(wert, feld, waehrung);
            // Switches stay out of the counts, as they always have a state. A section with three
            // ordinary fields, one of them empty, and one switch gives gesamt 3 and gefuellt 2.
            if (!schalter) {
                ++a.gesamt;
                if (anzeige) ++a.gefuellt;
            }
            // Switches can land here as well: one that is off has no display text unless its
            // format is "jaNein".
            if (!anzeige) {
                a.leer.append(feld);
                continue;
            }
            const bool gedimmt =
                aufAnfrage && a.id == QStringLiteral("pricing") && katalog().objektAnsicht.angebotspreis.contains(k);
            a.zeilen.append({k, feld.titel, *anzeige, schalter, gedimmt});
        }
        // Uses the keys of all fields, shown or empty. Sections that do not apply are still
        // appended with relevant set to false, so the caller has to filter.
        a.relevant = rel.relevant(schluessel, werte);
        liste.append(a);
    }
    return liste;
}

QList<ObjektAngaben::Feld> ObjektAngaben::sichtbareFelder(const KatalogObjektAbschnitt& abschnitt,
                                                          const Werte& werte) const {
    const ObjektRelevanz rel = relevanz(werte);
    QList<Feld> felder;
    // Walks the section's own list, so the catalog order is kept.
    for (const Feld& f : abschnitt.felder)
        if (!rel.versteckt.contains(f.schluessel) || istGefuellt(mitglied(werte, f.schluessel))) felder.append(f);
    return felder;
}

// ---- reading values ----

const QStringList& ObjektAngaben::jaWoerter() {
    // The entries must be lower case, because istWort lower-cases only the text it compares with
    // them.
    static const QStringList woerter{QStringLiteral("true"), QStringLiteral("t"), QStringLiteral("1"),
                                     QStringLiteral("ja"), QStringLiteral("yes")};
    return woerter;
}

const QStringList& ObjektAngaben::neinWoerter() {
    static const QStringList woerter{QStringLiteral("false"), QStringLiteral("f"), QStringLiteral("0"),
                                     QStringLiteral("nein"), QStringLiteral("no")};
    return woerter;
}

// Rewrites a typed number so that it has a decimal point and no grouping: "1.234,50 €" becomes
// "1234.50". The result is not checked to be a number; zahlLesen does that.
QString ObjektAngaben::zahlBereinigt(const QString& getippt) {
    static const QRegularExpression einheiten(
        QStringLiteral("m²|m2|qm|€|EUR|CHF|Fr\\.|\\$|£|%"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression tausender(QStringLiteral("^-?\\d{1,3}(\\.\\d{3})+$"),
                                              QRegularExpression::UseUnicodePropertiesOption);
    QString t = getippt;
    t.remove(einheiten);
    t = Text::getrimmt(t);
    QString ohne;
    ohne.reserve(t.size());
    // Removes spaces and apostrophes used for grouping, so "CHF 1'250" ends as "1250".
    for (QChar c : t)
        if (!c.isSpace() && c != QChar(0x00A0) && c != QChar(0x202F) && c != u'\'') ohne.append(c);
    if (ohne.isEmpty()) return {};
    // Once a comma is present it is the decimal mark and the dots are grouping. The dots must go
    // first, or the new decimal point would be removed with them.
    if (ohne.contains(u',')) {
        ohne.remove(u'.');
        ohne.replace(ohne.indexOf(u','), 1, u'.');
        return ohne;
    }
    // Without a comma, dots count as grouping only if the whole text consists of groups of three:
    // "1.250" becomes "1250", while "12.5" keeps its decimal point.
    if (tausender.match(ohne).hasMatch()) ohne.remove(u'.');
    return ohne;
}

std::optional<double> ObjektAngaben::zahlLesen(const QString& bereinigt) {
    const QString t = Text::getrimmt(bereinigt);
    if (t.isEmpty()) return std::nullopt;
    auto z = Zahl::lesen(t);
    if (!z || !std::isfinite(*z)) return std::nullopt;
    return z;
}

// Numbers pass through if finite and texts are cleaned first. Flags, lists and objects give
// nothing, which lets anzeigeText fall back to the raw text.
std::optional<double> ObjektAngaben::anzeigeZahl(const Wert& wert) {
    if (!wert) return std::nullopt;
    if (auto z = wert->zahlWert()) return std::isfinite(*z) ? z : std::nullopt;
    if (auto t = wert->textWert()) {
        const QString bereinigt = zahlBereinigt(*t);
        if (bereinigt.isEmpty()) return std::nullopt;
        return zahlLesen(bereinigt);
    }
    return std::nullopt;
}

// More lenient than anzeigeZahl: it drops every character except digits, dots, commas and minus
// signs. "1.200 EUR/Jahr" therefore reads as 1200 here, although the leftover word keeps
// anzeigeZahl from cleaning it to a plain number.
std::optional<double> ObjektAngaben::zahlAusWert(const Wert& wert) {
    if (!wert || wert->istNull()) return std::nullopt;
    if (auto t = wert->textWert(); t && t->isEmpty()) return std::nullopt;
    if (auto z = wert->zahlWert()) return std::isfinite(*z) ? z : std::nullopt;
    // Matches a dot followed by exactly three digits, which is a grouping dot: "1.234.567,5" loses
    // both dots, while "12.50" keeps its own.
    static const QRegularExpression punkt(QStringLiteral("\\.(?=\\d{3}\\b)"),
                                          QRegularExpression::UseUnicodePropertiesOption);
    QString t;
    for (QChar c : flach(wert))
        if ((c >= u'0' && c <= u'9') || c == u'.' || c == u',' || c == u'-') t.append(c);
    // Has to run before the comma is replaced. "1,250" means 1.25; with the steps swapped its new
    // point would look like grouping and the result would be 1250.
    t.remove(punkt);
    if (const qsizetype komma = t.indexOf(u','); komma >= 0) t.replace(komma, 1, u'.');
    return zahlLesen(t);
}

std::optional<QString> ObjektAngaben::textWert(const Wert& wert) {
    if (!wert) return std::nullopt;
    // Flags and numbers are accepted through their flat text; null, lists and objects have no
    // single text and give nothing.
    switch (wert->art()) {
    case JSONWert::Art::null:
    case JSONWert::Art::liste:
    case JSONWert::Art::objekt: return std::nullopt;
    default: break;
    }
    return nilWennLeer(wert->flachText().value_or(QString()));
}

bool ObjektAngaben::istJa(const Wert& wert) {
    if (!wert) return false;
    if (auto b = wert->wahrWert()) return *b;
    if (auto z = wert->zahlWert()) return *z == 1;
    if (auto t = wert->textWert()) return istWort(*t, jaWoerter());
    return false;
}

// Not the opposite of istJa: a missing value, an unknown word or the number 2 is false in both.
// schalterStand relies on this gap to apply its default.
bool ObjektAngaben::istNein(const Wert& wert) {
    if (!wert) return false;
    if (auto b = wert->wahrWert()) return !*b;
    if (auto z = wert->zahlWert()) return *z == 0;
    if (auto t = wert->textWert()) return istWort(*t, neinWoerter());
    return false;
}

// ---- display ----

QString ObjektAngaben::zahlText(double zahl, const QString& tausender, const QString& komma) {
    if (!std::isfinite(zahl)) return Zahl::text(zahl);
    // Works in whole hundredths of the absolute value, which fixes the rounding at two decimals.
    // 1234.5 becomes 123450, split into 1234 and 50, and with "." and "," gives "1.234,5".
    const double b = std::round(std::fabs(zahl) * 100);
    // Beyond 2^63 the whole part does not fit a 64-bit integer: the plain decimal text.
    if (b / 100 >= 9.2233720368547758e18 || b >= 9.2233720368547758e18) return JSONWert::zahlText(zahl);
    const auto hundert = static_cast<long long>(b);
    const long long ganz = hundert / 100, rest = hundert % 100;
    QString ziffern = QString::number(ganz);
    QString gruppiert;
    for (qsizetype i = 0; i < ziffern.size(); ++i) {
        // A separator goes in wherever the number of digits left is a multiple of three: in
        // 1234567 that is before the 2 and before the 5.
        if (i > 0 && (ziffern.size() - i) % 3 == 0) gruppiert += tausender;
        gruppiert += ziffern[i];
    }
    if (rest > 0) {
        // Padding to two digits keeps 5 hundredths as "05" instead of "5". Trailing zeros then go,
        // and as rest is above 0, at least one digit remains.
        QString bruch = QStringLiteral("%1").arg(rest, 2, 10, QLatin1Char('0'));
        while (bruch.endsWith(u'0')) bruch.chop(1);
        gruppiert += komma + bruch;
    }
    // The sign depends on the rounded value, so -0.004 gives "0" and not "-0".
    if (zahl < 0 && hundert > 0) gruppiert.prepend(u'-');
    return gruppiert;
}

QString ObjektAngaben::betragText(double betrag, const Wert& waehrung) {
    QString code = waehrung && waehrung->textWert() ? Text::getrimmt(*waehrung->textWert()).toUpper() : QString();
    // Only three ASCII letters count as a currency code. A missing currency, "€" or "Euro" all
    // lead to EUR below.
    const bool dreiBuchstaben = code.size() == 3 && std::all_of(code.cbegin(), code.cend(), [](QChar c) {
                                    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
                                });
    if (dreiBuchstaben) {
        // Francs put the code in front and use Swiss separators: 1234.5 gives "CHF 1'234.5", where
        // euros give "1.234,5 €".
        if (code == QStringLiteral("CHF"))
            return QStringLiteral("CHF") + geschuetzt + zahlText(betrag, QStringLiteral("'"), QStringLiteral("."));
    } else {
        code = QStringLiteral("EUR");
    }
    return zahlText(betrag, QStringLiteral("."), QStringLiteral(",")) + geschuetzt + waehrungsZeichen(code);
}

// Looks only at the first ten characters, so a timestamp works too: "2024-03-05T10:00" gives
// "5.3.2024". The parts pass through integers, which drops leading zeros.
std::optional<QString> ObjektAngaben::datumAnzeige(const QString& text) {
    static const QRegularExpression anfang(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}"),
                                           QRegularExpression::UseUnicodePropertiesOption);
    const auto treffer = anfang.match(text);
    if (!treffer.hasMatch()) return std::nullopt;
    QList<int> zahlen;
    for (const QString& teil : treffer.captured(0).split(u'-', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int z = teil.toInt(&ok);
        if (ok) zahlen << z;
    }
    // The pattern also matches digits of other scripts, which toInt may not read; a part lost that
    // way makes the text count as no date.
    if (zahlen.size() != 3) return std::nullopt;
    return QStringLiteral("%1.%2.%3").arg(zahlen[2]).arg(zahlen[1]).arg(zahlen[0]);
}

QString ObjektAngaben::auswahlText(const Wert& wert, const Feld& feld) {
    const QString text = flach(wert);
    if (feld.auswahl) {
        const auto it = feld.auswahl->constFind(text);
        // An empty label counts as none, so the raw text shows instead of a blank.
        if (it != feld.auswahl->constEnd() && !it.value().isEmpty()) return it.value();
    }
    return text;
}

// An empty optional means there is nothing to show, and abschnitte then files the field under
// leer. Otherwise the kind of JSON value picks the branch, and the field's format refines it.
std::optional<QString> ObjektAngaben::anzeigeText(const Wert& wert, const Feld& feld, const Wert& waehrung) const {
    if (!wert) return std::nullopt;
    const QString suffix = feld.einheit ? geschuetzt + *feld.einheit : QString();
    const QString format = feld.format.value_or(QString());
    auto auswahlLabel = [&](const QString& schluessel) -> std::optional<QString> {
        if (!feld.auswahl) return std::nullopt;
        const auto it = feld.auswahl->constFind(schluessel);
        return it == feld.auswahl->constEnd() ? std::nullopt : std::optional<QString>(it.value());
    };
    switch (wert->art()) {
    case JSONWert::Art::null: return std::nullopt;
    case JSONWert::Art::wahr:
        if (*wert->wahrWert()) {
            if (format == QStringLiteral("jaNein"))
                if (auto l = auswahlLabel(QStringLiteral("true"))) return l;
            return katalog().objektAnsicht.ja;
        }
        // Only the "jaNein" format shows a false; for other formats it counts as nothing to show.
        if (format == QStringLiteral("jaNein"))
            return auswahlLabel(QStringLiteral("false")).value_or(QStringLiteral("Nein"));
        return std::nullopt;
    case JSONWert::Art::zahl:
    case JSONWert::Art::text: {
        if (wert->textWert() && wert->textWert()->isEmpty()) return std::nullopt;
        // A format that cannot read the value falls through to the label or raw text below, so a
        // price field holding "auf Anfrage" still shows those words.
        if (format == QStringLiteral("eur")) {
            if (auto z = anzeigeZahl(wert)) return betragText(*z, waehrung);
        } else if (format == QStringLiteral("dezimal")) {
            if (auto z = anzeigeZahl(wert)) return zahlText(*z, QStringLiteral("."), QStringLiteral(",")) + suffix;
        } else if (format == QStringLiteral("datum")) {
            if (auto t = wert->flachText())
                if (auto d = datumAnzeige(*t)) return d;
        }
        return auswahlText(wert, feld) + suffix;
    }
    case JSONWert::Art::liste: {
        const JSONWert::Liste liste = wert->alsListe();
        if (liste.empty()) return std::nullopt;
        QStringList teile;
        for (const JSONWert& e : liste) {
            const QString t = e.flachText().value_or(QString());
            const auto label = auswahlLabel(t);
            // Each entry is translated on its own, and one without a label keeps its raw text. The
            // unit is not added to lists.
            teile << (label && !label->isEmpty() ? *label : t);
        }
        return teile.join(QStringLiteral(", "));
    }
    case JSONWert::Art::objekt: {
        const JSONWert::Objekt o = wert->alsObjekt();
        QStringList schluessel = o.schluessel();
        // Sorting makes the output independent of the object's key order. Comparing UCS-4 orders
        // by code point, which UTF-16 units would not do for characters beyond U+FFFF.
        std::sort(schluessel.begin(), schluessel.end(),
                  [](const QString& a, const QString& b) { return a.toUcs4() < b.toUcs4(); });
        QStringList teile;
        for (const QString& k : schluessel) {
            const JSONWert w = *o.wert(k);
            if (w.istNull() || (w.textWert() && w.textWert()->isEmpty())) continue;
            QString name = k;
            if (!name.isEmpty()) name.replace(0, 1, name.left(1).toUpper());
            // An object with min 50 and max 80 and the unit m² reads "Max 80 m² · Min 50 m²".
            teile << name + u' ' + w.flachText().value_or(QString()) + suffix;
        }
        if (teile.isEmpty()) return std::nullopt;
        return teile.join(QStringLiteral(" · "));
    }
    }
    return std::nullopt;
}

// ---- hashing ----

size_t qHash(const AngabenZeile& z, size_t seed) noexcept {
    return (Streuwert(seed) << z.schluessel << z.titel << z.anzeige << z.schalter << z.gedimmt).wert();
}

size_t qHash(const AngabenAbschnitt& a, size_t seed) noexcept {
    Streuwert s(seed);
    // Empty fields enter the hash by count and key only. That is enough, since equal fields have
    // equal keys, and further differences are left to operator==.
    s << a.id << a.titel << a.zeilen << static_cast<qsizetype>(a.leer.size());
    for (const auto& f : a.leer) s << f.schluessel;
    return (s << a.gefuellt << a.gesamt << a.relevant).wert();
}

size_t qHash(const ObjektRelevanz& r, size_t seed) noexcept {
    Streuwert s(seed);
    // The object type is represented by its key alone, so types that differ elsewhere may collide
    // but equal ones always agree.
    s << (r.objekttyp ? r.objekttyp->schluessel : QString()) << r.miete << r.land << r.erbbaurecht;
    // Sets hash independently of their iteration order.
    size_t v = 0, p = 0;
    for (const QString& k : r.versteckt) v += qHash(k);
    for (const QString& k : r.pflicht) p += qHash(k);
    return (s << v << p).wert();
}
