/*
 * Reads JSON bytes into Qt's value tree, writes it back, and lays its own rules for conversion,
 * equality and hashing over that tree. Reading goes through QJsonDocument, and a parse error is
 * thrown as a Dekodierfehler with line and column. The strict getters answer only for their own
 * kind of value, while the looser conversions branch on art(). Equality and hashing belong
 * together: values that compare equal must also hash alike, so a change to one needs the matching
 * change in the other.
 */
#include "kern/json/JSONWert.h"

#include "kern/Text.h"
#include "kern/json/Dekodierfehler.h"
#include "kern/json/JSONText.h"

#include <QHashFunctions>
#include <QJsonDocument>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

JSONWert::Art JSONWert::art() const {
    switch (m_wert.type()) {
    case QJsonValue::Bool: return Art::wahr;
    case QJsonValue::Double: return Art::zahl;
    case QJsonValue::String: return Art::text;
    case QJsonValue::Array: return Art::liste;
    case QJsonValue::Object: return Art::objekt;
    case QJsonValue::Null:
    case QJsonValue::Undefined: break;
    }
    return Art::null;
}

namespace {

// Our own text for each of Qt's parse errors (Qt's are English and reach the user).
QString lesefehlerText(QJsonParseError::ParseError fehler) {
    // NoError and any code not listed end at the general text below. lesen can ask with NoError,
    // since it also treats a null document as a failure.
    switch (fehler) {
    case QJsonParseError::UnterminatedObject: return QStringLiteral("Objekt nicht geschlossen");
    case QJsonParseError::MissingNameSeparator: return QStringLiteral("Doppelpunkt nach dem Namen fehlt");
    case QJsonParseError::UnterminatedArray: return QStringLiteral("Liste nicht geschlossen");
    case QJsonParseError::MissingValueSeparator: return QStringLiteral("Komma zwischen zwei Werten fehlt");
    case QJsonParseError::IllegalValue: return QStringLiteral("ungültiger Wert");
    case QJsonParseError::TerminationByNumber: return QStringLiteral("Daten enden mitten in einer Zahl");
    case QJsonParseError::IllegalNumber: return QStringLiteral("ungültige Zahl");
    case QJsonParseError::IllegalEscapeSequence: return QStringLiteral("ungültige Escape-Folge");
    case QJsonParseError::IllegalUTF8String: return QStringLiteral("ungültiges UTF-8 in einem Text");
    case QJsonParseError::UnterminatedString: return QStringLiteral("Text nicht geschlossen");
    case QJsonParseError::MissingObject: return QStringLiteral("Objekt oder Liste erwartet");
    case QJsonParseError::DeepNesting: return QStringLiteral("zu tief verschachtelt");
    case QJsonParseError::DocumentTooLarge: return QStringLiteral("Daten zu groß");
    case QJsonParseError::GarbageAtEnd: return QStringLiteral("weitere Zeichen nach dem Ende");
    case QJsonParseError::NoError: break;
    }
    return QStringLiteral("unlesbar");
}

// "Ungültiges JSON: <was> (Zeile z, Spalte s)": lines counted from 1 at each line feed, columns
// in characters from 1.
Dekodierfehler lesefehler(const QByteArray& bytes, qsizetype stelle, const QString& was) {
    // The caller's subtraction can go below zero: a wrapped scalar with a reported offset of 1
    // gives 1 - 1 - 1 = -1, which is moved to the first character.
    stelle = std::clamp<qsizetype>(stelle, 0, bytes.size());
    qsizetype zeile = 1, spalte = 1;
    for (qsizetype i = 0; i < stelle; ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b == '\n') {
            ++zeile;
            spalte = 1;
        } else if ((b & 0xC0) != 0x80) {
            // UTF-8 continuation bytes (10xxxxxx) do not move the column, so "ü", two bytes long,
            // counts as one character.
            ++spalte;
        }
    }
    // Each arg() fills the lowest marker left, so `was` must not contain one itself, such as "%2";
    // the texts passed in here have none.
    return Dekodierfehler({},
                          QStringLiteral("Ungültiges JSON: %1 (Zeile %2, Spalte %3)").arg(was).arg(zeile).arg(spalte));
}

}  // namespace

JSONWert JSONWert::lesen(const QByteArray& bytes) {
    qsizetype i = 0;
    while (i < bytes.size() && (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\n' || bytes[i] == '\r')) ++i;
    // Empty or blank input leaves `i` at the end and counts as no container. It is then parsed as
    // an empty list and reported further down as having no data.
    const bool container = i < bytes.size() && (bytes[i] == '{' || bytes[i] == '[');
    QJsonParseError fehler{};
    // QJsonDocument refuses a top-level scalar: wrap it in a list and unwrap.
    const QJsonDocument dok = QJsonDocument::fromJson(container ? bytes : "[" + bytes + "]", &fehler);
    if (fehler.error != QJsonParseError::NoError || dok.isNull()) {
        // Qt's offset lies just past the character the reader stopped at, except for these two.
        const bool amZeichen =
            fehler.error == QJsonParseError::GarbageAtEnd || fehler.error == QJsonParseError::IllegalEscapeSequence;
        // Translates Qt's offset into an index in the caller's bytes. For a wrapped scalar with
        // offset 5 this is 5 - 1 - 1 = 3, or 4 for the two errors above.
        const qsizetype stelle = fehler.offset - (amZeichen ? 0 : 1) - (container ? 0 : 1);  // "[" in front of a scalar
        throw lesefehler(bytes, stelle, lesefehlerText(fehler.error));
    }
    // The 0 carries no meaning; it only selects the private constructors that take a Qt value.
    if (dok.isObject()) return JSONWert(QJsonValue(dok.object()), 0);
    const QJsonArray a = dok.array();
    // Must come before the checks below, which concern only the added list: a real "[]" or "[1,2]"
    // is a valid result.
    if (container) return JSONWert(QJsonValue(a), 0);
    if (a.isEmpty()) throw lesefehler(bytes, bytes.size(), QStringLiteral("keine Daten"));
    if (a.size() != 1) {
        // "1,2": the list around it took the comma after the first value (a scalar, so the
        // first comma outside its text if it is one).
        qsizetype komma = i;
        // Steps over a leading text to its closing quote, skipping the character after each
        // backslash, so that a comma inside the text is not taken. In "a,b",2 with its quotes the
        // search starts at index 4 and finds the comma at 5.
        if (bytes[i] == '"') {
            for (++komma; komma < bytes.size() && bytes[komma] != '"'; ++komma)
                if (bytes[komma] == '\\') ++komma;
        }
        komma = bytes.indexOf(',', komma);
        throw lesefehler(bytes, komma, lesefehlerText(QJsonParseError::GarbageAtEnd));
    }
    return JSONWert(a.at(0), 0);
}

QByteArray JSONWert::alsJSON() const {
    QByteArray ziel;
    JSONText::wert(ziel, m_wert);
    return ziel;
}

std::optional<JSONWert::Objekt> JSONWert::objektWert() const {
    if (!m_wert.isObject()) return std::nullopt;
    return Objekt(m_wert.toObject());
}

std::optional<JSONWert::Liste> JSONWert::listenWert() const {
    if (!m_wert.isArray()) return std::nullopt;
    return Liste(m_wert.toArray());
}

JSONWert::Liste JSONWert::alsListe() const { return Liste(m_wert.isArray() ? m_wert.toArray() : QJsonArray()); }
JSONWert::Objekt JSONWert::alsObjekt() const { return Objekt(m_wert.isObject() ? m_wert.toObject() : QJsonObject()); }

std::optional<QString> JSONWert::textWert() const {
    if (!m_wert.isString()) return std::nullopt;
    return m_wert.toString();
}

std::optional<bool> JSONWert::wahrWert() const {
    if (!m_wert.isBool()) return std::nullopt;
    return m_wert.toBool();
}

std::optional<double> JSONWert::zahlWert() const {
    if (!m_wert.isDouble()) return std::nullopt;
    return m_wert.toDouble();
}

// A missing key comes back from Qt as undefined and gives nothing, whereas a member that is
// present with the value null gives a null JSONWert. Callers can tell the two apart.
std::optional<JSONWert> JSONWert::wert(const QString& schluessel) const {
    if (!m_wert.isObject()) return std::nullopt;
    const QJsonValue w = m_wert[schluessel];
    if (w.isUndefined()) return std::nullopt;
    return JSONWert(w, 0);
}

std::optional<JSONWert> JSONWert::wert(QLatin1StringView schluessel) const {
    if (!m_wert.isObject()) return std::nullopt;
    const QJsonValue w = m_wert[schluessel];
    if (w.isUndefined()) return std::nullopt;
    return JSONWert(w, 0);
}

std::optional<double> JSONWert::alsZahl() const {
    if (m_wert.isDouble()) return m_wert.toDouble();
    if (!m_wert.isString()) return std::nullopt;
    QString t = m_wert.toString();
    // Every comma is replaced: "3,5" is read as "3.5", while "1.234,5" reaches the reader as
    // "1.234.5".
    t.replace(u',', u'.');
    return Zahl::lesen(t);
}

double JSONWert::zahlLocker() const {
    switch (art()) {
    case Art::null: return 0;
    case Art::wahr: return m_wert.toBool() ? 1 : 0;
    case Art::zahl: return m_wert.toDouble();
    case Art::text: {
        const QString t = Text::getrimmt(m_wert.toString());
        if (t.isEmpty()) return 0;
        // Unlike alsZahl, commas are not replaced here, and an unreadable text becomes NaN instead
        // of an absent value.
        return Zahl::lesen(t).value_or(std::numeric_limits<double>::quiet_NaN());
    }
    case Art::liste:
    case Art::objekt: break;
    }
    return std::numeric_limits<double>::quiet_NaN();
}

QStringList JSONWert::texte() const {
    QStringList ergebnis;
    if (!m_wert.isArray()) return ergebnis;
    for (const QJsonValue& e : m_wert.toArray()) {
        // Other kinds are skipped, not converted, so an index in the result need not match the
        // index in the list.
        if (!e.isString()) continue;
        if (auto t = nilWennLeer(e.toString())) ergebnis << *t;
    }
    return ergebnis;
}

QString JSONWert::zahlText(double zahl) {
    // The limit keeps the cast to long long in range and exact. 1500.0 gives "1500" and -0.0 gives
    // "0", while 0.5 and 1e15 go to Zahl::text.
    if (std::isfinite(zahl) && zahl == std::round(zahl) && std::fabs(zahl) < 1e15) {
        char puffer[32];
        // At most 15 digits and a sign are written, so the buffer cannot run out. to_chars adds no
        // terminating zero, which is why the length is passed on below.
        auto [ptr, fehler] = std::to_chars(puffer, puffer + sizeof puffer, static_cast<long long>(zahl));
        (void)fehler;
        return QString::fromLatin1(puffer, ptr - puffer);
    }
    return Zahl::text(zahl);
}

std::optional<QString> JSONWert::alsText() const {
    switch (art()) {
    case Art::wahr: return m_wert.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case Art::zahl: return zahlText(m_wert.toDouble());
    case Art::text: return m_wert.toString();
    default: return std::nullopt;
    }
}

std::optional<QString> JSONWert::flachText() const {
    switch (art()) {
    case Art::liste: {
        QStringList teile;
        // Nested lists are flattened without brackets and a null element leaves an empty place:
        // [1,null,[2,3]] gives "1,,2,3".
        for (const QJsonValue& e : m_wert.toArray()) teile << JSONWert(e, 0).flachText().value_or(QString());
        return teile.join(u',');
    }
    case Art::objekt: return QStringLiteral("[object Object]");
    case Art::null: return std::nullopt;
    default: return alsText();
    }
}

bool operator==(const JSONWert& a, const JSONWert& b) {
    const auto art = a.art();
    // Kinds are never converted for a comparison: true differs from 1, and 1 from "1".
    if (art != b.art()) return false;
    switch (art) {
    case JSONWert::Art::null: return true;
    case JSONWert::Art::wahr: return a.m_wert.toBool() == b.m_wert.toBool();
    case JSONWert::Art::zahl: return a.m_wert.toDouble() == b.m_wert.toDouble();
    case JSONWert::Art::text: return a.m_wert.toString() == b.m_wert.toString();
    case JSONWert::Art::liste: {
        const QJsonArray la = a.m_wert.toArray(), lb = b.m_wert.toArray();
        if (la.size() != lb.size()) return false;
        // Qt's own comparison is quick (at once for shared data); what it calls equal is equal here.
        if (la == lb) return true;
        // A "no" from Qt is not final; the elements are compared again by this operator's own
        // rules, down through nested values.
        for (qsizetype i = 0; i < la.size(); ++i)
            if (!(JSONWert::ausQt(la.at(i)) == JSONWert::ausQt(lb.at(i)))) return false;
        return true;
    }
    case JSONWert::Art::objekt: {
        const QJsonObject oa = a.m_wert.toObject(), ob = b.m_wert.toObject();
        if (oa.size() != ob.size()) return false;
        if (oa == ob) return true;
        // With equal sizes and unique keys, finding each key of `oa` in `ob` is enough; a second
        // pass the other way is not needed.
        for (auto it = oa.begin(); it != oa.end(); ++it) {
            auto jt = ob.constFind(it.key());
            if (jt == ob.constEnd() || !(JSONWert::ausQt(it.value()) == JSONWert::ausQt(*jt))) return false;
        }
        return true;
    }
    }
    return false;
}

size_t qHash(const JSONWert& wert, size_t seed) noexcept {
    const auto art = wert.art();
    // The kind goes in first, so an empty text, an empty list and null start from different input.
    // The getters below are dereferenced unchecked because each case has already settled the kind.
    size_t h = ::qHash(static_cast<int>(art), seed);
    switch (art) {
    case JSONWert::Art::null: break;
    case JSONWert::Art::wahr: h = qHashMulti(h, *wert.wahrWert()); break;
    case JSONWert::Art::zahl: {
        double d = *wert.zahlWert();
        if (d == 0) d = 0;  // -0 hashes like 0
        h = qHashMulti(h, d);
        break;
    }
    case JSONWert::Art::text: h = qHashMulti(h, *wert.textWert()); break;
    case JSONWert::Art::liste: {
        const JSONWert::Liste liste = *wert.listenWert();
        // Each step feeds on the hash so far, so order counts, as it does in the comparison: [1,2]
        // and [2,1] are hashed as different sequences.
        for (const JSONWert& e : liste) h = qHashMulti(h, qHash(e, seed));
        break;
    }
    case JSONWert::Art::objekt: {
        // Independent of member order: combine member hashes commutatively.
        size_t summe = 0;
        // Held in a named variable because the iterators need the object to stay alive for the
        // whole loop.
        const JSONWert::Objekt objekt = *wert.objektWert();
        for (auto it = objekt.begin(); it != objekt.end(); ++it)
            summe += qHashMulti(seed, it.schluessel(), qHash(it.wert(), seed));
        h = qHashMulti(h, summe);
        break;
    }
    }
    return h;
}
