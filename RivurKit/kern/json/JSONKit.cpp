#include "kern/json/JSONKit.h"

#include "kern/RivurDatum.h"

#include <charconv>
#include <cmath>

namespace JSONText {

void zahl(QByteArray& ziel, double z) {
    if (!std::isfinite(z)) {
        ziel += "null";
        return;
    }
    char puffer[32];
    std::to_chars_result r;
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
        if (c.isHighSurrogate() && i + 1 < t.size() && t[i + 1].isLowSurrogate()) {
            ++i;
            continue;
        }
        if (c.isSurrogate()) return i;
    }
    return -1;
}

void textStueck(QByteArray& ziel, QStringView t) {
    const QByteArray utf8 = t.toUtf8();
    for (char c : utf8) {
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
    textStueck(ziel, t.sliced(ab));
    ziel += '"';
}

void wert(QByteArray& ziel, const QJsonValue& w) {
    switch (w.type()) {
    case QJsonValue::Null:
    case QJsonValue::Undefined: ziel += "null"; break;
    case QJsonValue::Bool: ziel += w.toBool() ? "true" : "false"; break;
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
    auto o = wert.objektWert();
    if (!o) throw Dekodierfehler(m_pfad, QStringLiteral("Objekt erwartet, %1 gefunden").arg(artName(wert.art())));
    m_objekt = std::move(*o);
}

JSONLeser JSONLeser::ausBytes(const QByteArray& bytes) { return JSONLeser(JSONWert::lesen(bytes)); }

QString JSONLeser::pfad(const QString& s) const { return m_pfad.isEmpty() ? s : m_pfad + u'.' + s; }

bool JSONLeser::hat(const QString& s) const {
    auto w = m_objekt.wert(s);
    return w && !w->istNull();
}

void JSONLeser::fehler(const QString& s, const QString& beschreibung) const { throw Dekodierfehler(pfad(s), beschreibung); }

JSONWert JSONLeser::wert(const QString& s) const {
    auto w = m_objekt.wert(s);
    if (!w) fehler(s, QStringLiteral("Schlüssel fehlt"));
    return *w;
}

namespace {
template<class T, class F>
T pflicht(const JSONLeser& l, const QString& s, JSONWert::Art art, F lesen) {
    const JSONWert w = l.wert(s);
    if (w.art() != art) l.fehler(s, QStringLiteral("%1 erwartet, %2 gefunden").arg(artName(art), artName(w.art())));
    return lesen(w);
}
template<class T, class F>
std::optional<T> wahlweise(const JSONLeser& l, const QString& s, JSONWert::Art art, F lesen) {
    auto w = l.objekt().wert(s);
    if (!w || w->istNull()) return std::nullopt;
    if (w->art() != art) l.fehler(s, QStringLiteral("%1 erwartet, %2 gefunden").arg(artName(art), artName(w->art())));
    return lesen(*w);
}
template<class T, class F>
std::optional<T> locker(const JSONLeser& l, const QString& s, JSONWert::Art art, F lesen) {
    auto w = l.objekt().wert(s);
    if (!w || w->art() != art) return std::nullopt;
    return lesen(*w);
}
}  // namespace

QString JSONLeser::text(const QString& s) const {
    return pflicht<QString>(*this, s, JSONWert::Art::text, [](const JSONWert& w) { return *w.textWert(); });
}
double JSONLeser::zahl(const QString& s) const {
    return pflicht<double>(*this, s, JSONWert::Art::zahl, [](const JSONWert& w) { return *w.zahlWert(); });
}
qint64 JSONLeser::ganz(const QString& s) const {
    const double d = zahl(s);
    auto g = ganzAus(d);
    if (!g) fehler(s, QStringLiteral("ganze Zahl erwartet"));
    return *g;
}
bool JSONLeser::wahr(const QString& s) const {
    return pflicht<bool>(*this, s, JSONWert::Art::wahr, [](const JSONWert& w) { return *w.wahrWert(); });
}
QUuid JSONLeser::kennung(const QString& s) const {
    const QString t = text(s);
    auto id = Kennung::lesen(t);
    if (!id) fehler(s, QStringLiteral("UUID erwartet"));
    return *id;
}
JSONLeser JSONLeser::objektLeser(const QString& s) const { return JSONLeser(wert(s), pfad(s)); }
JSONWert::Liste JSONLeser::liste(const QString& s) const {
    return pflicht<JSONWert::Liste>(*this, s, JSONWert::Art::liste, [](const JSONWert& w) { return *w.listenWert(); });
}

namespace {
QStringList texteAus(const JSONLeser& l, const QString& s, const JSONWert::Liste& liste) {
    QStringList ergebnis;
    ergebnis.reserve(liste.size());
    qsizetype i = 0;
    for (const JSONWert& e : liste) {
        auto t = e.textWert();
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
    return texteAus(*this, s, *l);
}

std::optional<QString> JSONLeser::optText(const QString& s) const {
    return wahlweise<QString>(*this, s, JSONWert::Art::text, [](const JSONWert& w) { return *w.textWert(); });
}
std::optional<double> JSONLeser::optZahl(const QString& s) const {
    return wahlweise<double>(*this, s, JSONWert::Art::zahl, [](const JSONWert& w) { return *w.zahlWert(); });
}
std::optional<qint64> JSONLeser::optGanz(const QString& s) const {
    auto d = optZahl(s);
    if (!d) return std::nullopt;
    auto g = ganzAus(*d);
    if (!g) fehler(s, QStringLiteral("ganze Zahl erwartet"));
    return g;
}
std::optional<bool> JSONLeser::optWahr(const QString& s) const {
    return wahlweise<bool>(*this, s, JSONWert::Art::wahr, [](const JSONWert& w) { return *w.wahrWert(); });
}
std::optional<QUuid> JSONLeser::optKennung(const QString& s) const {
    auto t = optText(s);
    if (!t) return std::nullopt;
    auto id = Kennung::lesen(*t);
    if (!id) fehler(s, QStringLiteral("UUID erwartet"));
    return id;
}
std::optional<JSONWert> JSONLeser::optWert(const QString& s) const {
    auto w = m_objekt.wert(s);
    if (!w || w->istNull()) return std::nullopt;
    return w;
}
std::optional<JSONLeser> JSONLeser::optObjekt(const QString& s) const {
    auto w = optWert(s);
    if (!w) return std::nullopt;
    return JSONLeser(*w, pfad(s));
}
std::optional<JSONWert::Liste> JSONLeser::optListe(const QString& s) const {
    return wahlweise<JSONWert::Liste>(*this, s, JSONWert::Art::liste, [](const JSONWert& w) { return *w.listenWert(); });
}
std::optional<QDateTime> JSONLeser::optDatum(const QString& s) const {
    auto t = optText(s);
    if (!t) return std::nullopt;
    return RivurDatum::lesen(*t);
}

std::optional<QString> JSONLeser::lockerText(const QString& s) const {
    return locker<QString>(*this, s, JSONWert::Art::text, [](const JSONWert& w) { return *w.textWert(); });
}
std::optional<double> JSONLeser::lockerZahl(const QString& s) const {
    return locker<double>(*this, s, JSONWert::Art::zahl, [](const JSONWert& w) { return *w.zahlWert(); });
}
std::optional<qint64> JSONLeser::lockerGanz(const QString& s) const {
    auto d = lockerZahl(s);
    if (!d) return std::nullopt;
    return ganzAus(*d);
}
std::optional<bool> JSONLeser::lockerWahr(const QString& s) const {
    return locker<bool>(*this, s, JSONWert::Art::wahr, [](const JSONWert& w) { return *w.wahrWert(); });
}
std::optional<QUuid> JSONLeser::lockerKennung(const QString& s) const {
    auto t = lockerText(s);
    if (!t) return std::nullopt;
    return Kennung::lesen(*t);
}

// ---- JSONSchreiber ----

void JSONSchreiber::schluessel(QStringView s) {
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
JSONSchreiber& JSONSchreiber::setzen(QStringView s, const JSONSchreiber& objekt) { return roh(s, objekt.bytes()); }
JSONSchreiber& JSONSchreiber::null(QStringView s) {
    schluessel(s);
    m_inhalt += "null";
    return *this;
}
JSONSchreiber& JSONSchreiber::roh(QStringView s, const QByteArray& json) {
    schluessel(s);
    m_inhalt += json;
    return *this;
}

QByteArray jsonListe(const QList<QByteArray>& elemente) {
    QByteArray ziel = "[";
    for (qsizetype i = 0; i < elemente.size(); ++i) {
        if (i) ziel += ',';
        ziel += elemente[i];
    }
    ziel += ']';
    return ziel;
}
