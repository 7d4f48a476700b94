/*
 * Reads, limits, writes and names photo recipes. JSON comes in through the tolerant lesen, which
 * takes what it can and passes it to inGrenzen, or through streng, which throws on bad input and
 * keeps the numbers as found. normalisiert applies the same limits to a recipe in memory;
 * istNeutral, kanonischerText, mitLook and lichtUebertragen build on it. kanonischerText feeds
 * bearbeitungsHash, whose result goes into the file name from bearbeiteterPfad, so a change of
 * limits, rounding or part order also changes the names of edited pictures.
 */
#include "model/FotoRezept.h"

#include "kern/json/JSONKit.h"
#include "kern/json/Streuwert.h"
#include "model/WasserzeichenPfad.h"

#include <QRegularExpression>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>

namespace {

// ---- reading numbers ----

// A member read as a number; absent, NaN and infinity count as missing.
std::optional<double> zahl(const JSONWert::Objekt& o, const QString& schluessel) {
    auto w = o.wert(schluessel);
    if (!w) return std::nullopt;
    const double d = w->zahlLocker();
    if (!std::isfinite(d)) return std::nullopt;
    return d;
}

// The same for a value without a member name, such as a coordinate in a point's list.
std::optional<double> zahl(const JSONWert& w) {
    const double d = w.zahlLocker();
    if (!std::isfinite(d)) return std::nullopt;
    return d;
}

// Written and read back, −0 is 0: the same here, so that normalisiert() gives what lesen(json()) does.
double begrenzt(double wert, double unten, double oben) { return std::min(oben, std::max(wert, unten)) + 0.0; }

// A missing section, or one that is not an object, reads as empty: its members get their defaults
// in lesen and the other sections still count.
JSONWert::Objekt objektOderLeer(const JSONWert::Objekt& o, const QString& schluessel) {
    auto w = o.wert(schluessel);
    if (!w) return {};
    return w->objektWert().value_or(JSONWert::Objekt{});
}

// ---- crop, redaction, stroke as found, before their limits ----

std::optional<FotoRezept::Zuschnitt> zuschnittLesen(const std::optional<JSONWert>& wert) {
    // A crop of null or of another type is no crop. {"x": 0.3} alone gives 0.3, 0, 1, 1 here, and
    // zuschnittIn then cuts the width to 0.7.
    if (!wert) return std::nullopt;
    auto o = wert->objektWert();
    if (!o) return std::nullopt;
    // A missing width or height is the rest of the picture: 1 gives that within the limits.
    return FotoRezept::Zuschnitt{zahl(*o, QStringLiteral("x")).value_or(0), zahl(*o, QStringLiteral("y")).value_or(0),
                                 zahl(*o, QStringLiteral("w")).value_or(1), zahl(*o, QStringLiteral("h")).value_or(1)};
}

std::optional<FotoRezept::Maske> maskeLesen(const JSONWert& wert) {
    auto o = wert.objektWert();
    if (!o) return std::nullopt;
    auto x = zahl(*o, QStringLiteral("x"));
    auto y = zahl(*o, QStringLiteral("y"));
    auto w = zahl(*o, QStringLiteral("w"));
    auto h = zahl(*o, QStringLiteral("h"));
    // Unlike a crop, a redaction has no defaults for place and size: one missing number drops it.
    if (!x || !y || !w || !h) return std::nullopt;
    // A missing or unknown kind is read as pixelate, so the redaction is kept; streng throws in
    // that case.
    auto art = o->wert(QStringLiteral("kind"));
    return FotoRezept::Maske{*x,
                             *y,
                             *w,
                             *h,
                             art && art->textWert() == QStringLiteral("blur") ? FotoRezept::Maske::Art::blur
                                                                              : FotoRezept::Maske::Art::pixelate,
                             zahl(*o, QStringLiteral("strength")).value_or(0.5)};
}

std::optional<FotoRezept::Strich> strichLesen(const JSONWert& wert) {
    auto o = wert.objektWert();
    if (!o) return std::nullopt;
    auto ptsWert = o->wert(QStringLiteral("pts"));
    if (!ptsWert) return std::nullopt;
    auto pts = ptsWert->listenWert();
    if (!pts) return std::nullopt;
    FotoRezept::Strich s;
    s.r = zahl(*o, QStringLiteral("r")).value_or(0.02);
    for (const JSONWert& e : *pts) {
        auto l = e.listenWert();
        // An unreadable point is left out and the stroke goes on with the next; entries after the
        // second are ignored. A stroke left without points is still returned and falls out in
        // strichIn.
        if (!l || l->size() < 2) continue;
        auto x = zahl(l->at(0));
        auto y = zahl(l->at(1));
        if (!x || !y) continue;
        s.pts.append({*x, *y});
    }
    return s;
}

// ---- limits ----

std::optional<FotoRezept::Zuschnitt> zuschnittIn(const FotoRezept::Zuschnitt& roh) {
    FotoRezept::Zuschnitt z;
    z.x = begrenzt(roh.x, 0, 1);
    z.y = begrenzt(roh.y, 0, 1);
    // The size is limited by what is left beside x and y, so those two must be held in range
    // first: x 0.3 with w 0.9 gives w 0.7. The inner max lifts a zero or negative size.
    z.w = std::min(1 - z.x, std::max(roh.w, 0.01));
    z.h = std::min(1 - z.y, std::max(roh.h, 0.01));
    // A crop of the whole picture is the same as none. Dropping it makes istNeutral and the
    // canonical text treat both alike.
    if (z.x == 0 && z.y == 0 && z.w >= 1 && z.h >= 1) return std::nullopt;
    return z;
}

std::optional<FotoRezept::Maske> maskeIn(const FotoRezept::Maske& roh) {
    FotoRezept::Maske m;
    m.x = begrenzt(roh.x, 0, 1);
    m.y = begrenzt(roh.y, 0, 1);
    // A part that reaches past the edge is cut off: x 0.75 with w 0.5 gives w 0.25. A negative
    // size becomes 0, and the check below then drops the redaction.
    m.w = begrenzt(roh.w, 0, 1 - m.x);
    m.h = begrenzt(roh.h, 0, 1 - m.y);
    if (m.w <= 0.001 || m.h <= 0.001) return std::nullopt;
    m.kind = roh.kind;
    m.strength = std::min(1.0, std::max(roh.strength, 0.05));
    return m;
}

using Punkte = QList<FotoRezept::Punkt>;

// Ramer-Douglas-Peucker with an explicit stack.
Punkte vereinfacht(const Punkte& p, double t) {
    // The points to keep are only marked and then copied in their old order, so it does not matter
    // in which order the ranges leave the stack. Both ends of every range on the stack are already
    // marked.
    const qsizetype n = p.size();
    // An empty list has to leave here, as n - 1 would be −1 as an index below. Two points or a
    // tolerance of 0 leave nothing to thin out.
    if (n < 3 || t <= 0) return p;
    QList<bool> behalten(n, false);
    behalten[0] = behalten[n - 1] = true;
    QList<std::pair<qsizetype, qsizetype>> stapel{{0, n - 1}};
    while (!stapel.isEmpty()) {
        const auto [a, b] = stapel.takeLast();
        if (b - a <= 1) continue;
        const double dx = p[b].x - p[a].x, dy = p[b].y - p[a].y;
        const double l = std::sqrt(dx * dx + dy * dy);
        qsizetype weitester = a + 1;
        double groesste = -1;
        for (qsizetype i = a + 1; i < b; ++i) {
            // Distance from the line through a and b, as cross product over length. Where both
            // ends coincide, as in a closed stroke, there is no line and the division would be by
            // 0, so the distance from a counts.
            const double d = l < 1e-12 ? std::hypot(p[i].x - p[a].x, p[i].y - p[a].y)
                                       : std::fabs(dy * (p[i].x - p[a].x) - dx * (p[i].y - p[a].y)) / l;
            if (d > groesste) {
                groesste = d;
                weitester = i;
            }
        }
        // With (0, 0), (0.5, 0.1), (1, 0) and t 0.05, the middle point lies 0.1 off the line and
        // stays, and both halves are looked at in turn. With t 0.2 it goes, as do all points
        // between the ends of a range that has none farther off than t.
        if (groesste > t) {
            behalten[weitester] = true;
            stapel.append({a, weitester});
            stapel.append({weitester, b});
        }
    }
    Punkte ergebnis;
    for (qsizetype i = 0; i < n; ++i)
        if (behalten[i]) ergebnis.append(p[i]);
    return ergebnis;
}

// The points held inside the picture, thinned out to at most maxStellen.
std::optional<FotoRezept::Strich> strichIn(const FotoRezept::Strich& roh) {
    FotoRezept::Strich s;
    s.r = std::min(0.25, std::max(roh.r, 0.002));
    s.pts.reserve(roh.pts.size());
    // Points outside are moved to the edge, not dropped, so the stroke keeps its course and the
    // thinning below works on the final coordinates.
    for (const FotoRezept::Punkt& p : roh.pts) s.pts.append({begrenzt(p.x, 0, 1), begrenzt(p.y, 0, 1)});
    if (s.pts.isEmpty()) return std::nullopt;
    const qsizetype grenze = FotoRezept::maxStellen;
    if (s.pts.size() > grenze) {
        // The tolerance grows with r: r 0.02 starts at 0.005, then come 0.009 and 0.0162. After 11
        // rounds it is about 643 times the start. Each round thins the result of the one before,
        // so the number of points never rises.
        double t = s.r * 0.25;
        Punkte p = vereinfacht(s.pts, t);
        for (int runde = 0; runde < 11 && p.size() > grenze; ++runde) {
            t *= 1.8;
            p = vereinfacht(p, t);
        }
        if (p.size() > grenze) {
            // If there are still too many, points are taken at even steps: 10 points with a limit
            // of 4 step by 2.5 and give the indices 0, 2, 5 and 7. The last place is then
            // overwritten with the stroke's own end, here index 9, as the stroke would otherwise
            // stop short.
            const qsizetype n = p.size();
            Punkte auswahl;
            auswahl.reserve(grenze);
            for (qsizetype i = 0; i < grenze; ++i)
                auswahl.append(
                    p[static_cast<qsizetype>(std::floor(static_cast<double>(n) / grenze * static_cast<double>(i)))]);
            auswahl[grenze - 1] = p.last();
            p = auswahl;
        }
        s.pts = p;
    }
    return s;
}

// ---- writing ----

bool endlich(const QMap<QString, double>& m) {
    return std::all_of(m.cbegin(), m.cend(), [](double d) { return std::isfinite(d); });
}

// Has to run before inGrenzen, because begrenzt would hide a NaN: max passes it on and min then
// returns the upper limit, so a straighten of NaN would become 15. A new numeric field of the
// recipe needs its check here too.
bool allesEndlich(const FotoRezept& r) {
    const auto& g = r.geometry;
    if (!std::isfinite(g.straighten) || !std::isfinite(g.keystoneV) || !std::isfinite(g.keystoneH)) return false;
    if (g.crop &&
        !(std::isfinite(g.crop->x) && std::isfinite(g.crop->y) && std::isfinite(g.crop->w) && std::isfinite(g.crop->h)))
        return false;
    if (!endlich(r.tone) || !endlich(r.detail) || !endlich(r.effects)) return false;
    for (const auto& m : r.redactions)
        if (!(std::isfinite(m.x) && std::isfinite(m.y) && std::isfinite(m.w) && std::isfinite(m.h) &&
              std::isfinite(m.strength)))
            return false;
    for (const auto& s : r.erasures) {
        if (!std::isfinite(s.r)) return false;
        for (const auto& p : s.pts)
            if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    }
    return true;
}

QJsonObject zahlenObjekt(const QMap<QString, double>& m) {
    QJsonObject o;
    for (auto it = m.cbegin(); it != m.cend(); ++it) o.insert(it.key(), it.value());
    return o;
}

// An absent text is written as an explicit null; the member itself is not left out.
QJsonValue oderNull(const std::optional<QString>& t) { return t ? QJsonValue(*t) : QJsonValue(QJsonValue::Null); }

// ---- strict reading ----

QMap<QString, double> zahlenKarte(const JSONLeser& l, const QString& schluessel) {
    // Takes over every key of the section, unknown ones too, and adds none that is missing. Only
    // inGrenzen cuts the map down to the known keys.
    const JSONLeser o = l.objektLeser(schluessel);
    QMap<QString, double> m;
    for (const QString& k : o.objekt().schluessel()) m.insert(k, o.zahl(k));
    return m;
}

// ---- canonical text ----

// Shortest fixed-notation text that reads back as the same double.
QString kurzFest(double wert) {
    // Fixed notation can be longer than this: 1e100 alone has 101 digits. to_chars then reports an
    // error instead of writing past the end, and Zahl::text takes over. It sets no closing zero
    // either, hence the length from ptr.
    char puffer[64];
    auto [ptr, fehler] = std::to_chars(puffer, puffer + sizeof puffer, wert, std::chars_format::fixed);
    if (fehler != std::errc()) return Zahl::text(wert);
    QString t = QString::fromLatin1(puffer, ptr - puffer);
    if (t.endsWith(QStringLiteral(".0"))) t.chop(2);
    return t;
}

// The record with every value inside its limits; its numbers are finite.
FotoRezept inGrenzen(const FotoRezept& roh) {
    // Starting from the neutral recipe supplies v and all known keys. Unknown keys in the maps of
    // roh are not carried over.
    FotoRezept r = FotoRezept::neutral();
    const auto& q = roh.geometry;
    auto& g = r.geometry;
    // The mask maps negative counts to 0 to 3 as well: 5 becomes 1 and −1 becomes 3. The clamp is
    // the same as in lesen. Without it 2000001 would give 1 here, but 0 after json() and lesen,
    // which hold it at 1000000 first.
    g.rotate90 = static_cast<int>(std::clamp(q.rotate90, -1000000, 1000000) & 3);
    g.straighten = begrenzt(q.straighten, -15, 15);
    g.flipH = q.flipH;
    g.flipV = q.flipV;
    g.keystoneV = begrenzt(q.keystoneV, -100, 100);
    g.keystoneH = begrenzt(q.keystoneH, -100, 100);
    if (q.crop) g.crop = zuschnittIn(*q.crop);
    g.aspectId = q.aspectId;
    for (const QString& k : FotoRezept::tonSchluessel()) r.tone[k] = begrenzt(roh.tonWert(k), -100, 100);
    r.detail[QStringLiteral("clarity")] = begrenzt(roh.detailWert(QStringLiteral("clarity")), -100, 100);
    // sharpen has no negative side, so it cannot share a loop and limits with clarity.
    r.detail[QStringLiteral("sharpen")] = begrenzt(roh.detailWert(QStringLiteral("sharpen")), 0, 100);
    r.effects[QStringLiteral("vignette")] = begrenzt(roh.vignette(), -100, 100);
    for (const FotoRezept::Maske& m : roh.redactions) {
        // Counts the accepted entries, so one dropped by maskeIn takes up no place. Once the limit
        // is reached, the rest is cut off in list order.
        if (r.redactions.size() >= FotoRezept::maxMasken) break;
        if (auto n = maskeIn(m)) r.redactions.append(*n);
    }
    for (const FotoRezept::Strich& s : roh.erasures) {
        if (r.erasures.size() >= FotoRezept::maxStriche) break;
        if (auto n = strichIn(s)) r.erasures.append(*n);
    }
    r.presetId = roh.presetId;
    r.autoTone = roh.autoTone;
    return r;
}

}  // namespace

// ---- record ----

QString FotoRezept::Maske::rohText(Art art) {
    return art == Art::blur ? QStringLiteral("blur") : QStringLiteral("pixelate");
}

// Reverses rohText. An unknown text gives nothing, so that streng can report it.
std::optional<FotoRezept::Maske::Art> FotoRezept::Maske::artAus(const QString& roh) {
    if (roh == QStringLiteral("pixelate")) return Art::pixelate;
    if (roh == QStringLiteral("blur")) return Art::blur;
    return std::nullopt;
}

// These names serve as JSON keys and as parts of the canonical text. A name added here is read,
// limited and written without further change, but it also adds a part to every canonical text,
// even at 0, and so changes all hashes.
const QStringList& FotoRezept::tonSchluessel() {
    static const QStringList schluessel{QStringLiteral("exposure"), QStringLiteral("brightness"),
                                        QStringLiteral("contrast"), QStringLiteral("highlights"),
                                        QStringLiteral("shadows"),  QStringLiteral("saturation"),
                                        QStringLiteral("warmth"),   QStringLiteral("tint")};
    return schluessel;
}

// Only lesen and mitLook go through this list. The constructor, inGrenzen, istNeutral and
// kanonischerText name both keys themselves, so a new key has to be added there as well.
const QStringList& FotoRezept::detailSchluessel() {
    static const QStringList schluessel{QStringLiteral("clarity"), QStringLiteral("sharpen")};
    return schluessel;
}

// Each known key is present with 0 from the start, so json() writes complete sections for an
// untouched recipe too.
FotoRezept::FotoRezept() {
    for (const QString& k : tonSchluessel()) tone.insert(k, 0);
    detail.insert(QStringLiteral("clarity"), 0);
    detail.insert(QStringLiteral("sharpen"), 0);
    effects.insert(QStringLiteral("vignette"), 0);
}

// One shared constant recipe. Callers that want to change it take a copy, as lesen and inGrenzen
// do.
const FotoRezept& FotoRezept::neutral() {
    static const FotoRezept rezept;
    return rezept;
}

FotoRezept FotoRezept::lesen(const std::optional<JSONWert>& json) {
    if (!json) return neutral();
    auto o = json->objektWert();
    if (!o) return neutral();
    // A missing v is accepted, but one that is there must be the number 1. A text such as "1" has
    // no number value, which also differs from 1.0, and gives the neutral recipe.
    if (auto v = o->wert(QStringLiteral("v")); v && v->zahlWert() != 1.0) return neutral();

    const JSONWert::Objekt geo = objektOderLeer(*o, QStringLiteral("geometry"));
    const JSONWert::Objekt ton = objektOderLeer(*o, QStringLiteral("tone"));
    const JSONWert::Objekt det = objektOderLeer(*o, QStringLiteral("detail"));
    const JSONWert::Objekt eff = objektOderLeer(*o, QStringLiteral("effects"));

    FotoRezept r = neutral();
    auto& g = r.geometry;
    // Rounds to the nearest whole number, halves upwards: 1.5 gives 2 and −0.5 gives 0. The limit
    // has to come before the cast, since converting a double outside the range of int is
    // undefined.
    if (auto d = zahl(geo, QStringLiteral("rotate90")))
        g.rotate90 = static_cast<int>(std::floor(begrenzt(*d, -1000000, 1000000) + 0.5));
    g.straighten = zahl(geo, QStringLiteral("straighten")).value_or(0);
    g.flipH = geo.wert(QStringLiteral("flipH")).value_or(JSONWert()).wahrWert().value_or(false);
    g.flipV = geo.wert(QStringLiteral("flipV")).value_or(JSONWert()).wahrWert().value_or(false);
    g.keystoneV = zahl(geo, QStringLiteral("keystoneV")).value_or(0);
    g.keystoneH = zahl(geo, QStringLiteral("keystoneH")).value_or(0);
    g.crop = zuschnittLesen(geo.wert(QStringLiteral("crop")));
    g.aspectId = geo.wert(QStringLiteral("aspectId")).value_or(JSONWert()).textWert();

    for (const QString& k : tonSchluessel()) r.tone[k] = zahl(ton, k).value_or(0);
    for (const QString& k : detailSchluessel()) r.detail[k] = zahl(det, k).value_or(0);
    r.effects[QStringLiteral("vignette")] = zahl(eff, QStringLiteral("vignette")).value_or(0);

    // Read as found; inGrenzen keeps the first maxMasken and maxStriche that hold.
    if (auto l = o->wert(QStringLiteral("redactions")).value_or(JSONWert()).listenWert()) {
        for (const JSONWert& e : *l)
            if (auto m = maskeLesen(e)) r.redactions.append(*m);
    }
    if (auto l = o->wert(QStringLiteral("erasures")).value_or(JSONWert()).listenWert()) {
        for (const JSONWert& e : *l)
            if (auto s = strichLesen(e)) r.erasures.append(*s);
    }
    r.presetId = o->wert(QStringLiteral("presetId")).value_or(JSONWert()).textWert();
    r.autoTone = o->wert(QStringLiteral("autoTone")).value_or(JSONWert()).wahrWert().value_or(false);
    // zahl lets only finite numbers through and the defaults are finite, so the condition of
    // inGrenzen is met without a call of allesEndlich.
    return inGrenzen(r);
}

// Sets no limits and does not check the value of v; normalisiert does both when the recipe is
// used. The three number maps are replaced as a whole, so a key missing in the JSON is missing in
// the recipe too, in spite of the constructor's zeros.
FotoRezept FotoRezept::streng(const JSONWert& json) {
    const JSONLeser l(json);
    FotoRezept r;
    r.v = l.ganz(QStringLiteral("v"));
    const JSONLeser g = l.objektLeser(QStringLiteral("geometry"));
    auto& geo = r.geometry;
    // Without the clamp the cast could wrap round: 4294967297 would become 1. This way it becomes
    // INT_MAX.
    geo.rotate90 = static_cast<int>(std::clamp<qint64>(g.ganz(QStringLiteral("rotate90")), INT_MIN, INT_MAX));
    geo.straighten = g.zahl(QStringLiteral("straighten"));
    geo.flipH = g.wahr(QStringLiteral("flipH"));
    geo.flipV = g.wahr(QStringLiteral("flipV"));
    geo.keystoneV = g.zahl(QStringLiteral("keystoneV"));
    geo.keystoneH = g.zahl(QStringLiteral("keystoneH"));
    if (auto c = g.optObjekt(QStringLiteral("crop")))
        geo.crop = Zuschnitt{c->zahl(QStringLiteral("x")), c->zahl(QStringLiteral("y")), c->zahl(QStringLiteral("w")),
                             c->zahl(QStringLiteral("h"))};
    geo.aspectId = g.optText(QStringLiteral("aspectId"));
    r.tone = zahlenKarte(l, QStringLiteral("tone"));
    r.detail = zahlenKarte(l, QStringLiteral("detail"));
    r.effects = zahlenKarte(l, QStringLiteral("effects"));
    r.redactions = l.listeAus<Maske>(QStringLiteral("redactions"), [](const JSONWert& e, const QString& pfad) {
        const JSONLeser m(e, pfad);
        Maske maske{m.zahl(QStringLiteral("x")), m.zahl(QStringLiteral("y")), m.zahl(QStringLiteral("w")),
                    m.zahl(QStringLiteral("h")), Maske::Art::pixelate,        m.zahl(QStringLiteral("strength"))};
        auto art = Maske::artAus(m.text(QStringLiteral("kind")));
        // The next statement reads *art unchecked, so this call must not return.
        if (!art) m.fehler(QStringLiteral("kind"), QStringLiteral("\"pixelate\" oder \"blur\" erwartet"));
        maske.kind = *art;
        return maske;
    });
    r.erasures = l.listeAus<Strich>(QStringLiteral("erasures"), [](const JSONWert& e, const QString& pfad) {
        const JSONLeser s(e, pfad);
        Strich strich;
        strich.r = s.zahl(QStringLiteral("r"));
        qsizetype i = 0;
        for (const JSONWert& p : s.liste(QStringLiteral("pts"))) {
            auto l = p.listenWert();
            // Built before the check, with the index counted from 0, so that the error names the
            // point at fault: the third one ends in pts[2]. Where strichLesen skips a bad point or
            // ignores extra entries, this throws.
            const QString ort = QStringLiteral("%1[%2]").arg(s.pfad(QStringLiteral("pts"))).arg(i++);
            if (!l || l->size() != 2 || !l->at(0).zahlWert() || !l->at(1).zahlWert())
                throw Dekodierfehler(ort, QStringLiteral("Punkt aus zwei Zahlen erwartet"));
            strich.pts.append({*l->at(0).zahlWert(), *l->at(1).zahlWert()});
        }
        return strich;
    });
    r.presetId = l.optText(QStringLiteral("presetId"));
    r.autoTone = l.wahr(QStringLiteral("autoTone"));
    return r;
}

// Writes the values as they stand, without limits; lesen applies those on the way back. JSON has
// no NaN or infinity, so a single such number makes the whole recipe null, which lesen reads as
// neutral.
JSONWert FotoRezept::json() const {
    if (!allesEndlich(*this)) return JSONWert();
    QJsonObject geo{
        {QStringLiteral("rotate90"), geometry.rotate90},
        {QStringLiteral("straighten"), geometry.straighten},
        {QStringLiteral("flipH"), geometry.flipH},
        {QStringLiteral("flipV"), geometry.flipV},
        {QStringLiteral("keystoneV"), geometry.keystoneV},
        {QStringLiteral("keystoneH"), geometry.keystoneH},
        {QStringLiteral("aspectId"), oderNull(geometry.aspectId)},
    };
    // Without a crop the member is still written, as null.
    if (const auto& c = geometry.crop)
        geo.insert(QStringLiteral("crop"), QJsonObject{{QStringLiteral("x"), c->x},
                                                       {QStringLiteral("y"), c->y},
                                                       {QStringLiteral("w"), c->w},
                                                       {QStringLiteral("h"), c->h}});
    else
        geo.insert(QStringLiteral("crop"), QJsonValue::Null);
    QJsonArray masken;
    for (const Maske& m : redactions)
        masken.append(QJsonObject{{QStringLiteral("x"), m.x},
                                  {QStringLiteral("y"), m.y},
                                  {QStringLiteral("w"), m.w},
                                  {QStringLiteral("h"), m.h},
                                  {QStringLiteral("kind"), Maske::rohText(m.kind)},
                                  {QStringLiteral("strength"), m.strength}});
    QJsonArray striche;
    for (const Strich& s : erasures) {
        QJsonArray pts;
        for (const Punkt& p : s.pts) pts.append(QJsonArray{p.x, p.y});
        striche.append(QJsonObject{{QStringLiteral("r"), s.r}, {QStringLiteral("pts"), pts}});
    }
    const QJsonObject o{
        {QStringLiteral("v"), static_cast<double>(v)},
        {QStringLiteral("geometry"), geo},
        {QStringLiteral("tone"), zahlenObjekt(tone)},
        {QStringLiteral("detail"), zahlenObjekt(detail)},
        {QStringLiteral("effects"), zahlenObjekt(effects)},
        {QStringLiteral("redactions"), masken},
        {QStringLiteral("erasures"), striche},
        {QStringLiteral("presetId"), oderNull(presetId)},
        {QStringLiteral("autoTone"), autoTone},
    };
    return JSONWert::ausQt(o);
}

// What lesen(json()) gives, without the JSON: a number that is not finite gives the neutral
// recipe, as json() then writes null.
FotoRezept FotoRezept::normalisiert() const {
    if (v != 1 || !allesEndlich(*this)) return neutral();
    return inGrenzen(*this);
}

// Judges the normalised recipe, so values that come to nothing count as neutral: four turns in
// rotate90, a crop of the whole picture, or a redaction too small to keep. presetId and aspectId
// are not looked at, so a recipe with only those set is neutral. So is one with a v other than 1.
bool FotoRezept::istNeutral() const {
    const FotoRezept r = normalisiert();
    const auto& g = r.geometry;
    if (g.rotate90 != 0 || g.straighten != 0 || g.flipH || g.flipV || g.keystoneV != 0 || g.keystoneH != 0 || g.crop)
        return false;
    if (!r.redactions.isEmpty() || !r.erasures.isEmpty() || r.vignette() != 0 || r.autoTone) return false;
    for (const QString& k : tonSchluessel())
        if (r.tonWert(k) != 0) return false;
    return r.detailWert(QStringLiteral("clarity")) == 0 && r.detailWert(QStringLiteral("sharpen")) == 0;
}

// ---- canonical text and naming ----

QString FotoRezept::zahlText(double x, int stellen) {
    const double a = std::pow(10.0, stellen);
    const double m = std::fabs(x);
    QString s = Zahl::festText(m, stellen);
    const double f = m * a;
    // An exact half is rounded away from zero, whatever festText made of it: −0.0625 with 3 places
    // gives f 62.5, which goes up to 63 and comes out as −0.063. Working on the absolute value
    // keeps both signs alike.
    if (f - std::floor(f) == 0.5) s = Zahl::festText(std::ceil(f) / a, stellen);
    const auto h = Zahl::lesen(s);
    // Catches what rounds to nothing, so that −0.0004 with 3 places gives "0" and not "-0".
    // Reading the text back also sheds closing zeros: 12.500 becomes 12.5.
    if (!h || *h == 0) return QStringLiteral("0");
    return kurzFest(x < 0 ? -*h : *h);
}

// Equal edits must give equal text, hence the normalising, the fixed number of places and the
// sorting. presetId and aspectId are left out, so recipes that differ only in these share a text
// and a hash. Any change to the parts, their order or their rounding gives existing recipes new
// file names.
QString FotoRezept::kanonischerText() const {
    const FotoRezept r = normalisiert();
    const auto& g = r.geometry;
    auto z3 = [](double d) { return zahlText(d, 3); };
    QStringList teile{
        QStringLiteral("v:%1").arg(r.v),
        QStringLiteral("p:1"),
        QStringLiteral("rot:%1").arg(g.rotate90),
        QStringLiteral("str:") + z3(g.straighten),
        QStringLiteral("fh:") + (g.flipH ? u'1' : u'0'),
        QStringLiteral("fv:") + (g.flipV ? u'1' : u'0'),
        QStringLiteral("kv:") + z3(g.keystoneV),
        QStringLiteral("kh:") + z3(g.keystoneH),
    };
    if (g.crop)
        teile << QStringLiteral("crop:") +
                     QStringList{z3(g.crop->x), z3(g.crop->y), z3(g.crop->w), z3(g.crop->h)}.join(u',');
    else
        teile << QStringLiteral("crop:-");
    // Sorted by name, so the text does not depend on the order in tonSchluessel: brightness comes
    // first, warmth last.
    QStringList tonKeys = tonSchluessel();
    std::sort(tonKeys.begin(), tonKeys.end());
    for (const QString& k : tonKeys) teile << QStringLiteral("t.") + k + u':' + z3(r.tonWert(k));
    for (const QString& k : {QStringLiteral("clarity"), QStringLiteral("sharpen")})
        teile << QStringLiteral("d.") + k + u':' + z3(r.detailWert(k));
    teile << QStringLiteral("e.vignette:") + z3(r.vignette());

    QStringList masken;
    for (const Maske& m : r.redactions)
        masken << QStringList{z3(m.x), z3(m.y), z3(m.w), z3(m.h), Maske::rohText(m.kind), z3(m.strength)}.join(u',');
    // Redactions are sorted as finished texts, so the order in which they were added has no
    // influence.
    std::sort(masken.begin(), masken.end());
    teile << QStringLiteral("m:[") + masken.join(u'|') + u']';
    // Written only when set. A recipe without autoTone or erasures has no au or er part at all,
    // whereas an empty list of redactions still gives m:[].
    if (r.autoTone) teile << QStringLiteral("au:1");
    if (!r.erasures.isEmpty()) {
        QStringList striche;
        for (const Strich& s : r.erasures) {
            QStringList punkte;
            // Erasures use 4 places instead of 3. The strokes are sorted below, but the points
            // within one keep their order, as it makes up the stroke's course.
            for (const Punkt& p : s.pts) punkte << zahlText(p.x, 4) + u',' + zahlText(p.y, 4);
            striche << zahlText(s.r, 4) + u':' + punkte.join(u' ');
        }
        std::sort(striche.begin(), striche.end());
        teile << QStringLiteral("er:[") + striche.join(u'|') + u']';
    }
    return teile.join(u';');
}

// The start value is part of every edited file name. bearbeitungsMarke recognises a result only if
// it has eight hex digits.
QString FotoRezept::fnvHex(QStringView text) { return WasserzeichenPfad::streuwert(text, 0x811C9DC5u); }

// The null character keeps path and recipe apart; without it, characters could move from the end
// of one to the start of the other and give the same input.
QString FotoRezept::bearbeitungsHash(const QString& quelle) const {
    return fnvHex(QString(quelle + QChar(u'\0') + kanonischerText()));
}

namespace {
// Anchored at the end, so it has to be applied to a name without its file ending. The expression
// is built once and shared by both path methods.
const QRegularExpression& bearbeitungsMarke() {
    static const QRegularExpression ausdruck(QStringLiteral("__ed_[a-fA-F0-9]{8}$"));
    return ausdruck;
}
}  // namespace

// An old mark is replaced, so marks do not pile up when an edited picture is edited again. The
// hash, however, covers quelle as passed in, old mark included. The result ends in .jpg whatever
// ending quelle has.
QString FotoRezept::bearbeiteterPfad(const QString& quelle) const {
    const auto teile = WasserzeichenPfad::grundPfad(quelle);
    QString basis = teile.basis;
    basis.remove(bearbeitungsMarke());
    return teile.verzeichnis + basis + QStringLiteral("__ed_") + bearbeitungsHash(quelle) + QStringLiteral(".jpg");
}

QString FotoRezept::ohneBearbeitung(const QString& pfad) {
    const qsizetype schnitt = pfad.lastIndexOf(u'/');
    const QString verzeichnis = schnitt < 0 ? QString() : pfad.left(schnitt + 1);
    const QString name = schnitt < 0 ? pfad : pfad.mid(schnitt + 1);
    // Searched in the file name only, so that a dot in a directory is not taken for the start of
    // the ending.
    const qsizetype punkt = name.lastIndexOf(u'.');
    const QString stamm = punkt < 0 ? name : name.left(punkt);
    const QString endung = punkt < 0 ? QString() : name.mid(punkt);
    QString neu = stamm;
    neu.remove(bearbeitungsMarke());
    // A path without a mark comes back unchanged. fotos/a__ed_12ab34cd.jpg becomes fotos/a.jpg:
    // directory and ending are put back as they were in pfad.
    if (neu == stamm) return pfad;
    return verzeichnis + neu + endung;
}

// ---- looks ----

const QList<FotoRezept::Look>& FotoRezept::looks() {
    // Each entry holds the id, the tone values and the detail values. Keys not listed mean 0. They
    // must be spelled as in tonSchluessel and detailSchluessel, since mitLook asks only for those
    // and would pass over any other without an error.
    static const QList<Look> liste{
        {QStringLiteral("interior_bright"),
         {{QStringLiteral("exposure"), 18},
          {QStringLiteral("shadows"), 34},
          {QStringLiteral("highlights"), -12},
          {QStringLiteral("warmth"), -6},
          {QStringLiteral("contrast"), 6}},
         {{QStringLiteral("clarity"), 14}}},
        {QStringLiteral("window_rescue"),
         {{QStringLiteral("highlights"), -55},
          {QStringLiteral("shadows"), 45},
          {QStringLiteral("exposure"), 6},
          {QStringLiteral("contrast"), -4}},
         {{QStringLiteral("clarity"), 10}}},
        {QStringLiteral("exterior_day"),
         {{QStringLiteral("contrast"), 14},
          {QStringLiteral("saturation"), 12},
          {QStringLiteral("highlights"), -10},
          {QStringLiteral("exposure"), 4}},
         {{QStringLiteral("sharpen"), 18}}},
        {QStringLiteral("artificial_light"),
         {{QStringLiteral("warmth"), -34},
          {QStringLiteral("tint"), -6},
          {QStringLiteral("shadows"), 20},
          {QStringLiteral("exposure"), 8}},
         {}},
        {QStringLiteral("grey_day"),
         {{QStringLiteral("contrast"), 20},
          {QStringLiteral("saturation"), 16},
          {QStringLiteral("warmth"), 8},
          {QStringLiteral("exposure"), 6}},
         {{QStringLiteral("clarity"), 18}}},
        {QStringLiteral("basement"),
         {{QStringLiteral("exposure"), 26},
          {QStringLiteral("shadows"), 55},
          {QStringLiteral("contrast"), -8},
          {QStringLiteral("saturation"), -6}},
         {{QStringLiteral("clarity"), 12}}},
        {QStringLiteral("floorplan"),
         {{QStringLiteral("contrast"), 42},
          {QStringLiteral("saturation"), -70},
          {QStringLiteral("exposure"), 12},
          {QStringLiteral("highlights"), 14},
          {QStringLiteral("shadows"), -10}},
         {{QStringLiteral("sharpen"), 40}, {QStringLiteral("clarity"), 24}}},
    };
    return liste;
}

// Replaces tone and detail completely instead of adding to them: a warmth of 40 becomes 0 under
// window_rescue, which does not list it. Geometry, effects, redactions, erasures and autoTone
// stay. If this recipe has a number that is not finite, the result is neutral and the look is lost
// with it.
FotoRezept FotoRezept::mitLook(const Look& look) const {
    FotoRezept r = *this;
    r.tone.clear();
    for (const QString& k : tonSchluessel()) r.tone.insert(k, look.ton.value(k, 0));
    r.detail.clear();
    for (const QString& k : detailSchluessel()) r.detail.insert(k, look.detail.value(k, 0));
    r.presetId = look.id;
    return r.normalisiert();
}

// This recipe is the source; ziel keeps its geometry, redactions and erasures. Both are normalised
// before they are mixed, so that a number that is not finite on one side makes only that side
// neutral. Checked only at the end, it would wipe out the other side's values too.
FotoRezept FotoRezept::lichtUebertragen(const FotoRezept& ziel) const {
    const FotoRezept quelle = normalisiert();
    FotoRezept r = ziel.normalisiert();
    r.tone = quelle.tone;
    r.detail = quelle.detail;
    r.effects = quelle.effects;
    r.presetId = quelle.presetId;
    r.autoTone = quelle.autoTone;
    return r.normalisiert();
}

// ---- hashing ----

size_t qHash(const FotoRezept::Zuschnitt& z, size_t seed) noexcept {
    return (Streuwert(seed) << z.x << z.y << z.w << z.h).wert();
}
size_t qHash(const FotoRezept::Geometrie& g, size_t seed) noexcept {
    return (Streuwert(seed) << g.rotate90 << g.straighten << g.flipH << g.flipV << g.keystoneV << g.keystoneH << g.crop
                            << g.aspectId)
        .wert();
}
size_t qHash(const FotoRezept::Maske& m, size_t seed) noexcept {
    return (Streuwert(seed) << m.x << m.y << m.w << m.h << m.kind << m.strength).wert();
}
size_t qHash(const FotoRezept::Punkt& p, size_t seed) noexcept { return (Streuwert(seed) << p.x << p.y).wert(); }
size_t qHash(const FotoRezept::Strich& s, size_t seed) noexcept { return (Streuwert(seed) << s.r << s.pts).wert(); }
size_t qHash(const FotoRezept::Look& l, size_t seed) noexcept {
    return (Streuwert(seed) << l.id << l.ton << l.detail).wert();
}
// Takes the values as they stand, without normalising, and includes presetId and aspectId. It
// therefore tells apart recipes that share a bearbeitungsHash, and cannot stand in for it.
size_t qHash(const FotoRezept& r, size_t seed) noexcept {
    return (Streuwert(seed) << r.v << r.geometry << r.tone << r.detail << r.effects << r.redactions << r.erasures
                            << r.presetId << r.autoTone)
        .wert();
}
