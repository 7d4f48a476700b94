/*
 * Writes JSON values as text and reads typed members out of JSON objects. JSONLeser finds a member
 * by key, JSONFelder by its place in a key table; both then hand it to one shared set of free
 * functions, which decide what missing, null and a wrong type mean. A failure leaves as a
 * Dekodierfehler whose path is put together from the nested readers. JSONSchreiber goes the other
 * way and appends members to one buffer through JSONText, in the order of the calls. The last part
 * spreads numbered pieces of work over Qt's thread pool.
 */
#include "kern/json/JSONKit.h"

#include "kern/RivurDatum.h"
#include "kern/json/Lesehilfe.h"

#include <QThreadPool>
#include <QtConcurrent/QtConcurrentMap>

#include <charconv>
#include <numeric>
#include <vector>
#include <cmath>

namespace JSONText {

// JSON has no notation for NaN or infinity, so both become null. Other values are written without
// regard to the locale, which keeps the decimal point a point.
void zahl(QByteArray& ziel, double z) {
    if (!std::isfinite(z)) {
        ziel += "null";
        return;
    }
    char puffer[32];
    std::to_chars_result r;
    // Whole numbers take the integer path because the shortest form of a double may be an
    // exponent: 100000.0 would come out as 1e+05 instead of 100000. Below 1e15 the cast is exact
    // and fits; -0.0 becomes 0. Fractions keep the shortest digits that read back to the same
    // double, so 0.1 stays 0.1.
    if (z == std::round(z) && std::fabs(z) < 1e15)
        r = std::to_chars(puffer, puffer + sizeof puffer, static_cast<long long>(z));
    else
        r = std::to_chars(puffer, puffer + sizeof puffer, z);
    ziel.append(puffer, r.ptr - puffer);
}

namespace {
const char hex[] = "0123456789abcdef";

void escape(QByteArray& ziel, char16_t u) {
    ziel += "\\u";
    ziel += hex[(u >> 12) & 0xF];
    ziel += hex[(u >> 8) & 0xF];
    ziel += hex[(u >> 4) & 0xF];
    ziel += hex[u & 0xF];
}

// Index of the first surrogate without its partner, or -1.
qsizetype einzelnesSurrogat(QStringView t, qsizetype ab) {
    for (qsizetype i = ab; i < t.size(); ++i) {
        const QChar c = t[i];
        // A complete pair is stepped over as a whole, otherwise its second half would be reported
        // as lone. A high surrogate at the very end, or before anything but a low one, falls
        // through to the check below.
        if (c.isHighSurrogate() && i + 1 < t.size() && t[i + 1].isLowSurrogate()) {
            ++i;
            continue;
        }
        if (c.isSurrogate()) return i;
    }
    return -1;
}

// `t` must hold no lone surrogate, since the conversion to UTF-8 would replace it; `text` cuts the
// string so that this holds.
void textStueck(QByteArray& ziel, QStringView t) {
    const QByteArray utf8 = t.toUtf8();
    for (char c : utf8) {
        // The value has to be unsigned: where char is signed, the bytes of a multi-byte character
        // (0xC3 0xA4) would be negative and count as control characters below 0x20.
        const auto u = static_cast<unsigned char>(c);
        switch (c) {
        case '"': ziel += "\\\""; break;
        case '\\': ziel += "\\\\"; break;
        case '\n': ziel += "\\n"; break;
        case '\r': ziel += "\\r"; break;
        case '\t': ziel += "\\t"; break;
        case '\b': ziel += "\\b"; break;
        case '\f': ziel += "\\f"; break;
        default:
            if (u < 0x20) {
                ziel += "\\u00";
                ziel += hex[u >> 4];
                ziel += hex[u & 0xF];
            } else {
                ziel += c;
            }
        }
    }
}
}  // namespace

void text(QByteArray& ziel, QStringView t) {
    ziel += '"';
    // UTF-8 cannot carry a lone surrogate; it is written as a \u escape so that it reads back unchanged.
    qsizetype ab = 0;
    for (qsizetype i = einzelnesSurrogat(t, 0); i >= 0; i = einzelnesSurrogat(t, ab)) {
        textStueck(ziel, t.sliced(ab, i - ab));
        escape(ziel, t[i].unicode());
        ab = i + 1;
    }
    // Without a lone surrogate this is the whole text; when the last character was one, it is an
    // empty piece.
    textStueck(ziel, t.sliced(ab));
    ziel += '"';
}

// Calls itself for each element and member, so the stack grows with the nesting of the value. No
// white space is written between the parts.
void wert(QByteArray& ziel, const QJsonValue& w) {
    switch (w.type()) {
    case QJsonValue::Null:
    case QJsonValue::Undefined: ziel += "null"; break;
    case QJsonValue::Bool: ziel += w.toBool() ? "true" : "false"; break;
    // A QJsonValue made from an integer reports Double too. It goes through a double here, which
    // is exact up to 2^53.
    case QJsonValue::Double: zahl(ziel, w.toDouble()); break;
    case QJsonValue::String: text(ziel, w.toString()); break;
    case QJsonValue::Array: {
        ziel += '[';
        bool erstes = true;
        for (const QJsonValue& e : w.toArray()) {
            if (!erstes) ziel += ',';
            erstes = false;
            wert(ziel, e);
        }
        ziel += ']';
        break;
    }
    case QJsonValue::Object: {
        ziel += '{';
        // The object is held in a local so that `begin` and `end` belong to the same one. Its
        // members come sorted by key, not in the order they were inserted; where the order
        // matters, JSONSchreiber has to set them one by one.
        const QJsonObject o = w.toObject();
        bool erstes = true;
        for (auto it = o.begin(); it != o.end(); ++it) {
            if (!erstes) ziel += ',';
            erstes = false;
            text(ziel, it.key());
            ziel += ':';
            wert(ziel, it.value());
        }
        ziel += '}';
        break;
    }
    }
}

}  // namespace JSONText

// ---- JSONLeser ----

namespace {
QString artName(JSONWert::Art art) {
    switch (art) {
    case JSONWert::Art::null: return QStringLiteral("null");
    case JSONWert::Art::wahr: return QStringLiteral("Wahrheitswert");
    case JSONWert::Art::zahl: return QStringLiteral("Zahl");
    case JSONWert::Art::text: return QStringLiteral("Text");
    case JSONWert::Art::liste: return QStringLiteral("Liste");
    case JSONWert::Art::objekt: return QStringLiteral("Objekt");
    }
    return {};
}

// 3.0 gives 3, 1.5 fails the comparison with its floor, and 1e300 is whole but beyond 2^53. That
// limit itself is let through. The bound must be checked before the cast, which is undefined for a
// double outside the range of qint64.
std::optional<qint64> ganzAus(double d) {
    if (!std::isfinite(d) || d != std::floor(d) || std::fabs(d) > 9.007199254740992e15) return std::nullopt;
    return static_cast<qint64>(d);
}
}  // namespace

std::optional<qint64> ganzeZahl(const JSONWert& wert) {
    const auto d = wert.zahlWert();
    return d ? ganzAus(*d) : std::nullopt;
}

JSONLeser::JSONLeser(const JSONWert& wert, QString pfad) : m_pfad(std::move(pfad)) {
    // The path is already stored at this point, so the error names the place of the value. A null
    // is refused like any other type, with "Objekt erwartet, null gefunden".
    auto o = wert.objektWert();
    if (!o) throw Dekodierfehler(m_pfad, QStringLiteral("Objekt erwartet, %1 gefunden").arg(artName(wert.art())));
    m_objekt = std::move(*o);
}

JSONLeser JSONLeser::ausBytes(const QByteArray& bytes) { return JSONLeser(JSONWert::lesen(bytes)); }

// At the root the path is the key alone; in a reader at "kunde" the key "name" gives "kunde.name".
QString JSONLeser::pfad(const QString& s) const { return m_pfad.isEmpty() ? s : m_pfad + u'.' + s; }

void JSONLeser::fehler(const QString& s, const QString& beschreibung) const {
    throw Dekodierfehler(pfad(s), beschreibung);
}

// The rules of every reader, on a member already found (null when missing). `name()` gives the
// key for a failure's path; it is only called when one is thrown.
namespace {

template <class N>
[[noreturn]] void artFehler(const JSONLeser& l, N name, JSONWert::Art art, const JSONWert& w) {
    l.fehler(name(), QStringLiteral("%1 erwartet, %2 gefunden").arg(artName(art), artName(w.art())));
}
// The reference points into the caller's storage, a Gesucht or the members of a JSONFelder, and is
// valid only as long as that is.
template <class N>
const JSONWert& vorhanden(const JSONLeser& l, N name, const JSONWert* w) {
    if (!w) l.fehler(name(), QStringLiteral("Schlüssel fehlt"));
    return *w;
}
// A missing key and a null fail with different messages: the first as "Schlüssel fehlt", the
// second as a wrong type, "null gefunden".
template <class N>
const JSONWert& pflicht(const JSONLeser& l, N name, const JSONWert* w, JSONWert::Art art) {
    const JSONWert& v = vorhanden(l, name, w);
    if (v.art() != art) artFehler(l, name, art, v);
    return v;
}
// Folds missing and null into a null pointer, so callers need one test for absent; any other type
// than `art` still throws.
template <class N>
const JSONWert* wahlweise(const JSONLeser& l, N name, const JSONWert* w, JSONWert::Art art) {
    if (!w || w->istNull()) return nullptr;
    if (w->art() != art) artFehler(l, name, art, *w);
    return w;
}
const JSONWert* locker(const JSONWert* w, JSONWert::Art art) { return w && w->art() == art ? w : nullptr; }

// This and `zahlAus` dereference without a test: the type must have been checked before, by
// `pflicht`, `wahlweise` or `locker`.
QString textAus(const JSONWert& w) { return *w.textWert(); }
double zahlAus(const JSONWert& w) { return *w.zahlWert(); }

// Fails in two steps: a text is refused by its type, 1.5 passes as a number and is then refused as
// not whole.
template <class N>
qint64 ganzPflicht(const JSONLeser& l, N name, const JSONWert* w) {
    auto g = ganzAus(zahlAus(pflicht(l, name, w, JSONWert::Art::zahl)));
    if (!g) l.fehler(name(), QStringLiteral("ganze Zahl erwartet"));
    return *g;
}
template <class N>
QUuid kennungPflicht(const JSONLeser& l, N name, const JSONWert* w) {
    auto id = Kennung::lesen(textAus(pflicht(l, name, w, JSONWert::Art::text)));
    if (!id) l.fehler(name(), QStringLiteral("UUID erwartet"));
    return *id;
}
template <class N>
std::optional<QString> textWahlweise(const JSONLeser& l, N name, const JSONWert* w) {
    const JSONWert* t = wahlweise(l, name, w, JSONWert::Art::text);
    if (!t) return std::nullopt;
    return textAus(*t);
}
template <class N>
std::optional<bool> wahrWahlweise(const JSONLeser& l, N name, const JSONWert* w) {
    const JSONWert* b = wahlweise(l, name, w, JSONWert::Art::wahr);
    if (!b) return std::nullopt;
    return *b->wahrWert();
}
// A text that is no UUID throws here although the member is optional; `kennungLocker` treats the
// same text as absent.
template <class N>
std::optional<QUuid> kennungWahlweise(const JSONLeser& l, N name, const JSONWert* w) {
    auto t = textWahlweise(l, name, w);
    if (!t) return std::nullopt;
    auto id = Kennung::lesen(*t);
    if (!id) l.fehler(name(), QStringLiteral("UUID erwartet"));
    return id;
}
template <class N>
std::optional<JSONLeser> objektWahlweise(const JSONLeser& l, N name, const JSONWert* w) {
    if (!w || w->istNull()) return std::nullopt;
    // The reader's constructor does the type check, and throws under the same path. The key is
    // needed on success as well, because the nested reader builds the paths of its own members on
    // it.
    return JSONLeser(*w, l.pfad(name()));
}
template <class N>
std::optional<JSONWert::Liste> listeWahlweise(const JSONLeser& l, N name, const JSONWert* w) {
    const JSONWert* v = wahlweise(l, name, w, JSONWert::Art::liste);
    if (!v) return std::nullopt;
    return v->listenWert();
}
template <class N>
std::optional<QDateTime> datumWahlweise(const JSONLeser& l, N name, const JSONWert* w) {
    auto t = textWahlweise(l, name, w);
    if (!t) return std::nullopt;
    // An unreadable date passes on as absent, unlike an unreadable UUID in `kennungWahlweise`.
    return RivurDatum::lesen(*t);
}
std::optional<QString> textLocker(const JSONWert* w) {
    const JSONWert* t = locker(w, JSONWert::Art::text);
    if (!t) return std::nullopt;
    return textAus(*t);
}
std::optional<QUuid> kennungLocker(const JSONWert* w) {
    auto t = textLocker(w);
    if (!t) return std::nullopt;
    return Kennung::lesen(*t);
}

// A member of a JSONLeser's object looked up by key.
struct Gesucht {
    explicit Gesucht(const JSONLeser& l, const QString& s) : schluessel(s), wert(l.objekt().wert(s)) {}
    // Points into this object's own `wert`. The shared functions take the Gesucht by value as
    // their `name`, but the pointer still leads to the caller's local one, so what they return
    // stays valid until the reader method ends.
    const JSONWert* zeiger() const { return wert ? &*wert : nullptr; }
    QString operator()() const { return schluessel; }
    // Refers to the key the caller passed in, so a Gesucht must not outlive the call it was made
    // in.
    const QString& schluessel;
    std::optional<JSONWert> wert;
};

}  // namespace

bool JSONLeser::hat(const QString& s) const {
    auto w = m_objekt.wert(s);
    return w && !w->istNull();
}

JSONWert JSONLeser::wert(const QString& s) const {
    Gesucht g(*this, s);
    vorhanden(*this, g, g.zeiger());
    // The value is the local's own copy and can be moved out; this comes last, as the check before
    // it still looks at the value.
    return std::move(*g.wert);
}

QString JSONLeser::text(const QString& s) const {
    Gesucht g(*this, s);
    return textAus(pflicht(*this, g, g.zeiger(), JSONWert::Art::text));
}
double JSONLeser::zahl(const QString& s) const {
    Gesucht g(*this, s);
    return zahlAus(pflicht(*this, g, g.zeiger(), JSONWert::Art::zahl));
}
qint64 JSONLeser::ganz(const QString& s) const {
    Gesucht g(*this, s);
    return ganzPflicht(*this, g, g.zeiger());
}
bool JSONLeser::wahr(const QString& s) const {
    Gesucht g(*this, s);
    return *pflicht(*this, g, g.zeiger(), JSONWert::Art::wahr).wahrWert();
}
QUuid JSONLeser::kennung(const QString& s) const {
    Gesucht g(*this, s);
    return kennungPflicht(*this, g, g.zeiger());
}
// A missing key throws in `wert`, null or another type in the constructor, both under the path of
// `s`.
JSONLeser JSONLeser::objektLeser(const QString& s) const { return JSONLeser(wert(s), pfad(s)); }
JSONWert::Liste JSONLeser::liste(const QString& s) const {
    Gesucht g(*this, s);
    return *pflicht(*this, g, g.zeiger(), JSONWert::Art::liste).listenWert();
}

namespace {
QStringList texteAus(const JSONLeser& l, const QString& s, const JSONWert::Liste& liste) {
    QStringList ergebnis;
    ergebnis.reserve(liste.size());
    qsizetype i = 0;
    for (const JSONWert& e : liste) {
        auto t = e.textWert();
        // `i` is raised only after an element was taken, so it names the failing one: a number as
        // third element of "namen" is reported at "namen[2]".
        if (!t) throw Dekodierfehler(QStringLiteral("%1[%2]").arg(l.pfad(s)).arg(i), QStringLiteral("Text erwartet"));
        ergebnis.append(*t);
        ++i;
    }
    return ergebnis;
}
}  // namespace

QStringList JSONLeser::texte(const QString& s) const { return texteAus(*this, s, liste(s)); }

std::optional<QStringList> JSONLeser::optTexte(const QString& s) const {
    auto l = optListe(s);
    if (!l) return std::nullopt;
    // Only the list as a whole is optional; an element that is no text fails as in `texte`.
    return texteAus(*this, s, *l);
}

std::optional<QString> JSONLeser::optText(const QString& s) const {
    Gesucht g(*this, s);
    return textWahlweise(*this, g, g.zeiger());
}
std::optional<double> JSONLeser::optZahl(const QString& s) const {
    Gesucht g(*this, s);
    const JSONWert* w = wahlweise(*this, g, g.zeiger(), JSONWert::Art::zahl);
    if (!w) return std::nullopt;
    return zahlAus(*w);
}
std::optional<qint64> JSONLeser::optGanz(const QString& s) const {
    auto d = optZahl(s);
    if (!d) return std::nullopt;
    // `optZahl` has already refused other types, so what fails here is a number such as 1.5.
    // `lockerGanz` gives absent for it instead.
    auto g = ganzAus(*d);
    if (!g) fehler(s, QStringLiteral("ganze Zahl erwartet"));
    return g;
}
std::optional<bool> JSONLeser::optWahr(const QString& s) const {
    Gesucht g(*this, s);
    return wahrWahlweise(*this, g, g.zeiger());
}
std::optional<QUuid> JSONLeser::optKennung(const QString& s) const {
    Gesucht g(*this, s);
    return kennungWahlweise(*this, g, g.zeiger());
}
std::optional<JSONWert> JSONLeser::optWert(const QString& s) const {
    auto w = m_objekt.wert(s);
    if (!w || w->istNull()) return std::nullopt;
    return w;
}
std::optional<JSONLeser> JSONLeser::optObjekt(const QString& s) const {
    Gesucht g(*this, s);
    return objektWahlweise(*this, g, g.zeiger());
}
std::optional<JSONWert::Liste> JSONLeser::optListe(const QString& s) const {
    Gesucht g(*this, s);
    return listeWahlweise(*this, g, g.zeiger());
}
std::optional<QDateTime> JSONLeser::optDatum(const QString& s) const {
    Gesucht g(*this, s);
    return datumWahlweise(*this, g, g.zeiger());
}

std::optional<QString> JSONLeser::lockerText(const QString& s) const {
    Gesucht g(*this, s);
    return textLocker(g.zeiger());
}
std::optional<double> JSONLeser::lockerZahl(const QString& s) const {
    Gesucht g(*this, s);
    const JSONWert* w = locker(g.zeiger(), JSONWert::Art::zahl);
    if (!w) return std::nullopt;
    return zahlAus(*w);
}
std::optional<qint64> JSONLeser::lockerGanz(const QString& s) const {
    auto d = lockerZahl(s);
    if (!d) return std::nullopt;
    return ganzAus(*d);
}
std::optional<bool> JSONLeser::lockerWahr(const QString& s) const {
    Gesucht g(*this, s);
    const JSONWert* w = locker(g.zeiger(), JSONWert::Art::wahr);
    if (!w) return std::nullopt;
    return *w->wahrWert();
}
std::optional<QUuid> JSONLeser::lockerKennung(const QString& s) const {
    Gesucht g(*this, s);
    return kennungLocker(g.zeiger());
}

// ---- JSONSchluessel, JSONFelder ----

JSONSchluessel::JSONSchluessel(std::initializer_list<QLatin1StringView> namen) : m_namen(namen) {}

// `m_leser` is built first and throws for anything but an object, before a member is looked up.
// `m_werte` gets one empty slot for each key of the table, so a place is valid from 0 to
// `tafel.size()` - 1; the accessors do not check it.
JSONFelder::JSONFelder(const JSONWert& wert, const JSONSchluessel& tafel, QString pfad)
    : m_leser(wert, std::move(pfad)), m_tafel(tafel), m_werte(tafel.size()) {
    const QJsonObject& o = m_leser.objekt().alsQt();
    for (qsizetype p = 0, n = tafel.size(); p < n; ++p) {
        // The loop runs over the table, not over the object, so the cost of unknown members does
        // not grow with their number beyond the lookup itself. The Latin-1 key is compared
        // directly, without building a QString.
        const auto it = o.constFind(tafel.latin1(p));
        // A missing key leaves its slot empty while a null fills it; `fund`, `enthaelt` and the
        // failure messages rest on that difference.
        if (it != o.constEnd()) m_werte[p].emplace(JSONWert(it.value(), 0));
    }
}

namespace {
// The key at a place, built only for a failure.
struct Platz {
    const JSONSchluessel& tafel;
    int p;
    QString operator()() const { return tafel.name(p); }
};
}  // namespace

void JSONFelder::fehler(int p, const QString& beschreibung) const { m_leser.fehler(m_tafel.name(p), beschreibung); }

QString JSONFelder::text(int p) const {
    return textAus(pflicht(m_leser, Platz{m_tafel, p}, fund(p), JSONWert::Art::text));
}
qint64 JSONFelder::ganz(int p) const { return ganzPflicht(m_leser, Platz{m_tafel, p}, fund(p)); }
QUuid JSONFelder::kennung(int p) const { return kennungPflicht(m_leser, Platz{m_tafel, p}, fund(p)); }
// The reference leads into `m_werte` and ends with this reader, whereas JSONLeser::wert gives a
// value of its own. The pointer from `optWert` is bound in the same way.
const JSONWert& JSONFelder::wert(int p) const { return vorhanden(m_leser, Platz{m_tafel, p}, fund(p)); }
JSONWert::Liste JSONFelder::liste(int p) const {
    return *pflicht(m_leser, Platz{m_tafel, p}, fund(p), JSONWert::Art::liste).listenWert();
}
std::optional<QString> JSONFelder::optText(int p) const { return textWahlweise(m_leser, Platz{m_tafel, p}, fund(p)); }
std::optional<bool> JSONFelder::optWahr(int p) const { return wahrWahlweise(m_leser, Platz{m_tafel, p}, fund(p)); }
std::optional<QUuid> JSONFelder::optKennung(int p) const {
    return kennungWahlweise(m_leser, Platz{m_tafel, p}, fund(p));
}
const JSONWert* JSONFelder::optWert(int p) const { return hat(p) ? &*m_werte[p] : nullptr; }
std::optional<JSONLeser> JSONFelder::optObjekt(int p) const {
    return objektWahlweise(m_leser, Platz{m_tafel, p}, fund(p));
}
std::optional<JSONWert::Liste> JSONFelder::optListe(int p) const {
    return listeWahlweise(m_leser, Platz{m_tafel, p}, fund(p));
}
std::optional<QDateTime> JSONFelder::optDatum(int p) const {
    return datumWahlweise(m_leser, Platz{m_tafel, p}, fund(p));
}
std::optional<QString> JSONFelder::lockerText(int p) const { return textLocker(fund(p)); }
std::optional<QUuid> JSONFelder::lockerKennung(int p) const { return kennungLocker(fund(p)); }

// ---- JSONSchreiber ----

void JSONSchreiber::schluessel(QStringView s) {
    // The buffer holds the members without the outer braces, so being non-empty means that a comma
    // is due. Each call must be followed by exactly one value: a = 1 and then b = true give
    // "a":1,"b":true. Keys are not compared, so one set twice is written twice.
    if (!m_inhalt.isEmpty()) m_inhalt += ',';
    JSONText::text(m_inhalt, s);
    m_inhalt += ':';
}

JSONSchreiber& JSONSchreiber::setzen(QStringView s, const JSONWert& w) {
    schluessel(s);
    JSONText::wert(m_inhalt, w.alsQt());
    return *this;
}
JSONSchreiber& JSONSchreiber::setzen(QStringView s, const QString& w) {
    schluessel(s);
    JSONText::text(m_inhalt, w);
    return *this;
}
// The int and qint64 overloads end here too, so whole values are written without a fraction, and a
// NaN becomes null.
JSONSchreiber& JSONSchreiber::setzen(QStringView s, double w) {
    schluessel(s);
    JSONText::zahl(m_inhalt, w);
    return *this;
}
JSONSchreiber& JSONSchreiber::setzen(QStringView s, bool w) {
    schluessel(s);
    m_inhalt += w ? "true" : "false";
    return *this;
}
JSONSchreiber& JSONSchreiber::setzen(QStringView s, const QUuid& w) { return setzen(s, Kennung::klein(w)); }
JSONSchreiber& JSONSchreiber::setzen(QStringView s, const QStringList& w) {
    schluessel(s);
    m_inhalt += '[';
    for (qsizetype i = 0; i < w.size(); ++i) {
        if (i) m_inhalt += ',';
        JSONText::text(m_inhalt, w[i]);
    }
    m_inhalt += ']';
    return *this;
}
// Takes the nested object's text as it is now: members added to `objekt` later do not appear. Its
// insertion order is kept, and an empty one is written as {}.
JSONSchreiber& JSONSchreiber::setzen(QStringView s, const JSONSchreiber& objekt) { return roh(s, objekt.bytes()); }
JSONSchreiber& JSONSchreiber::null(QStringView s) {
    schluessel(s);
    m_inhalt += "null";
    return *this;
}
// The bytes are appended unread, so `json` must be exactly one complete value; an empty one would
// leave the key without a value.
JSONSchreiber& JSONSchreiber::roh(QStringView s, const QByteArray& json) {
    schluessel(s);
    m_inhalt += json;
    return *this;
}

// The elements are joined as they are, each having to be a complete JSON text. An empty list gives
// [].
QByteArray jsonListe(const QList<QByteArray>& elemente) {
    QByteArray ziel = "[";
    for (qsizetype i = 0; i < elemente.size(); ++i) {
        if (i) ziel += ',';
        ziel += elemente[i];
    }
    ziel += ']';
    return ziel;
}

// ---- Lesehilfe ----

int Lesehilfe::verfuegbareFaeden() { return QThreadPool::globalInstance()->maxThreadCount(); }

// Calls `arbeit` once for each number from 0 to `stuecke` - 1, on several threads and in no fixed
// order, so the pieces must not change shared data without a lock. With zero or a negative count
// nothing is called.
void Lesehilfe::stueckweise(qsizetype stuecke, const std::function<void(qsizetype)>& arbeit) {
    std::vector<qsizetype> nummern(static_cast<std::size_t>(std::max<qsizetype>(stuecke, 0)));
    std::iota(nummern.begin(), nummern.end(), qsizetype(0));
    // Returns only after the last piece has ended, which is why `arbeit` may be captured by
    // reference.
    QtConcurrent::blockingMap(nummern, [&arbeit](qsizetype stueck) { arbeit(stueck); });
}
