/*
 * Turns the JSON of saved valuation rows and of the valuation carried by a listing into typed
 * values, and writes the latter back as JSON text. A saved row is loaded with its result still raw
 * and its time still text; ergebnis() and datum() interpret them on request and return nothing
 * when that fails. The listing's valuation is decoded at once, nested input included, and
 * jsonText() uses the same member names as lesen().
 */
#include "model/BewertungAmObjekt.h"

#include "kern/json/JSONKit.h"
#include "kern/json/Streuwert.h"

#include <QRegularExpression>

// ---- GespeicherteBewertung ----

GespeicherteBewertung GespeicherteBewertung::lesen(const JSONWert& wert, const QString& pfad) {
    const JSONLeser l(wert, pfad);
    GespeicherteBewertung b;
    b.id = l.text(QStringLiteral("id"));
    b.created_at = l.text(QStringLiteral("created_at"));
    b.currency = l.optText(QStringLiteral("currency"));
    b.sale_price = l.optZahl(QStringLiteral("sale_price"));
    b.rent_price_monthly = l.optZahl(QStringLiteral("rent_price_monthly"));
    // Kept undecoded, so a row whose result does not fit BewertungsErgebnis can still be loaded
    // and listed.
    b.result = l.wert(QStringLiteral("result"));
    b.input = l.optWert(QStringLiteral("input"));
    return b;
}

std::optional<BewertungsErgebnis> GespeicherteBewertung::ergebnis() const {
    try {
        // Decodes anew on every call; a caller that needs several values should hold on to the
        // returned object.
        return BewertungsErgebnis::lesen(result);
    } catch (const Dekodierfehler&) {
        return std::nullopt;
    }
}

std::optional<QDateTime> GespeicherteBewertung::datum() const {
    // First with a fraction of a second, then without: both need the full date, time and zone.
    static const QRegularExpression mitBruch(
        QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})T(\\d{2}):(\\d{2}):(\\d{2})\\.(\\d+)(Z|[+-]\\d{2}:?\\d{2})$"));
    static const QRegularExpression ohneBruch(
        QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})T(\\d{2}):(\\d{2}):(\\d{2})(Z|[+-]\\d{2}:?\\d{2})$"));
    auto treffer = mitBruch.match(created_at);
    const bool bruch = treffer.hasMatch();
    if (!bruch) treffer = ohneBruch.match(created_at);
    if (!treffer.hasMatch()) return std::nullopt;
    auto n = [&](int i) { return treffer.captured(i).toInt(); };
    const QDate tag(n(1), n(2), n(3));
    // The fraction is cut, not rounded, to milliseconds: ".5" is padded to "500" and gives 500 ms,
    // ".123456" gives 123.
    const QTime zeit(n(4), n(5), n(6), bruch ? treffer.captured(7).left(3).leftJustified(3, u'0').toInt() : 0);
    // The patterns check only the number of digits, so month 13 or hour 25 gets this far and is
    // turned away here.
    if (!tag.isValid() || !zeit.isValid()) return std::nullopt;
    // Group 7 holds the fraction in the first pattern, which moves the zone to group 8.
    const QString zone = treffer.captured(bruch ? 8 : 7);
    int versatz = 0;
    if (zone != QStringLiteral("Z")) {
        QString ziffern = zone.mid(1);
        ziffern.remove(u':');
        // "+05:30" has become "0530" by now: (5 * 60 + 30) * 60 = 19800 seconds, negative for a
        // leading minus.
        versatz = (ziffern.left(2).toInt() * 60 + ziffern.mid(2).toInt()) * 60 * (zone.startsWith(u'-') ? -1 : 1);
    }
    // The text gives the clock time in its own zone, so the offset is subtracted: 10:00 at +02:00
    // is 08:00 UTC.
    return QDateTime(tag, zeit, Qt::UTC).addSecs(-versatz);
}

size_t qHash(const GespeicherteBewertung& b, size_t seed) noexcept {
    return (Streuwert(seed) << b.id << b.created_at << b.currency << b.sale_price << b.rent_price_monthly << b.result
                            << b.input)
        .wert();
}

// ---- BewertungAmObjekt ----

BewertungAmObjekt BewertungAmObjekt::lesen(const JSONWert& wert, const QString& pfad) {
    const JSONLeser l(wert, pfad);
    BewertungAmObjekt b;
    // Passing the nested path on lets a decoding error inside the input name its place below
    // "eingabe".
    b.eingabe = BewertungsEingabe::lesen(l.wert(QStringLiteral("eingabe")), l.pfad(QStringLiteral("eingabe")));
    b.kontext = l.optWert(QStringLiteral("kontext"));
    b.art = l.text(QStringLiteral("art"));
    b.imExpose = l.wahr(QStringLiteral("imExpose"));
    if (auto p = l.optObjekt(QStringLiteral("pille"))) {
        Pille pille{p->text(QStringLiteral("spanne")), p->text(QStringLiteral("datum")), std::nullopt};
        if (auto a = p->optObjekt(QStringLiteral("abweichung")))
            pille.abweichung =
                Pille::Abweichung{a->text(QStringLiteral("richtung")), a->ganz(QStringLiteral("prozent"))};
        b.pille = pille;
    }
    return b;
}

std::optional<QByteArray> BewertungAmObjekt::jsonText() const {
    auto eingabeText = eingabe.jsonText();
    // One number that is not finite in the input stops the whole text, so a valuation is never
    // written without its input.
    if (!eingabeText) return std::nullopt;
    JSONSchreiber s;
    // The input is finished JSON text already and goes in raw; set as a text it would become a
    // quoted string.
    s.roh(u"eingabe", *eingabeText);
    if (kontext) s.setzen(u"kontext", *kontext);
    s.setzen(u"art", art);
    s.setzen(u"imExpose", imExpose);
    if (pille) {
        JSONSchreiber p;
        p.setzen(u"spanne", pille->spanne).setzen(u"datum", pille->datum);
        if (const auto& a = pille->abweichung) {
            JSONSchreiber ab;
            ab.setzen(u"richtung", a->richtung).setzen(u"prozent", a->prozent);
            p.setzen(u"abweichung", ab);
        }
        s.setzen(u"pille", p);
    }
    return s.bytes();
}

size_t qHash(const BewertungAmObjekt::Pille::Abweichung& a, size_t seed) noexcept {
    return (Streuwert(seed) << a.richtung << a.prozent).wert();
}
size_t qHash(const BewertungAmObjekt::Pille& p, size_t seed) noexcept {
    return (Streuwert(seed) << p.spanne << p.datum << p.abweichung).wert();
}
size_t qHash(const BewertungAmObjekt& b, size_t seed) noexcept {
    return (Streuwert(seed) << b.eingabe << b.kontext << b.art << b.imExpose << b.pille).wert();
}
