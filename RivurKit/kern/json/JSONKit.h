#pragma once

#include "kern/Text.h"
#include "kern/json/Dekodierfehler.h"
#include "kern/json/JSONText.h"
#include "kern/json/JSONWert.h"

#include <QByteArray>
#include <QDateTime>
#include <QLatin1StringView>
#include <QVarLengthArray>
#include <QString>
#include <QUuid>

#include <exception>
#include <functional>
#include <optional>
#include <variant>

// A whole number that fits exactly (|n| <= 2^53); anything else (text, 1.5, 1e300) is absent.
std::optional<qint64> ganzeZahl(const JSONWert& wert);

// Reads one JSON object for a record decoder. Three kinds of access:
//  - required (text, zahl, ...): missing, null or a wrong type throws Dekodierfehler;
//  - optional (optText, ...): missing or null is absent, a wrong type throws;
//  - lenient (lockerText, ...): anything but the right type is absent.
// Types are checked exactly: a number is never a text and a text never a number.
class JSONLeser {
public:
    // Throws Dekodierfehler when `wert` is not an object.
    explicit JSONLeser(const JSONWert& wert, QString pfad = {});
    static JSONLeser ausBytes(const QByteArray& bytes);

    const JSONWert::Objekt& objekt() const { return m_objekt; }
    const QString& pfad() const { return m_pfad; }
    QString pfad(const QString& schluessel) const;
    // Present and not null.
    bool hat(const QString& schluessel) const;
    // Present, also when null.
    bool enthaelt(const QString& schluessel) const { return m_objekt.enthaelt(schluessel); }

    [[noreturn]] void fehler(const QString& schluessel, const QString& beschreibung) const;

    QString text(const QString& s) const;
    double zahl(const QString& s) const;
    qint64 ganz(const QString& s) const;
    bool wahr(const QString& s) const;
    QUuid kennung(const QString& s) const;
    // The raw value, null included; only a missing key throws.
    JSONWert wert(const QString& s) const;
    JSONLeser objektLeser(const QString& s) const;
    JSONWert::Liste liste(const QString& s) const;
    // A list whose elements must all be texts; a failing element names "s[i]".
    QStringList texte(const QString& s) const;

    std::optional<QString> optText(const QString& s) const;
    std::optional<double> optZahl(const QString& s) const;
    std::optional<qint64> optGanz(const QString& s) const;
    std::optional<bool> optWahr(const QString& s) const;
    std::optional<QUuid> optKennung(const QString& s) const;
    std::optional<JSONWert> optWert(const QString& s) const;  // absent for missing or null
    std::optional<JSONLeser> optObjekt(const QString& s) const;
    std::optional<JSONWert::Liste> optListe(const QString& s) const;
    std::optional<QStringList> optTexte(const QString& s) const;
    // A server date read with RivurDatum::lesen: missing, null or an unreadable text is absent,
    // another type fails.
    std::optional<QDateTime> optDatum(const QString& s) const;

    std::optional<QString> lockerText(const QString& s) const;
    std::optional<double> lockerZahl(const QString& s) const;
    std::optional<qint64> lockerGanz(const QString& s) const;
    std::optional<bool> lockerWahr(const QString& s) const;
    std::optional<QUuid> lockerKennung(const QString& s) const;

    // Each element of a required list decoded by `f(element, pfad)`; a failing element fails all.
    template <class T, class F>
    QList<T> listeAus(const QString& s, F f) const {
        QList<T> ergebnis;
        const JSONWert::Liste l = liste(s);
        ergebnis.reserve(l.size());
        qsizetype i = 0;
        for (const JSONWert& e : l) ergebnis.append(f(e, QStringLiteral("%1[%2]").arg(pfad(s)).arg(i++)));
        return ergebnis;
    }

private:
    JSONWert::Objekt m_objekt;
    QString m_pfad;
};

// The keys a record decoder reads from a large object, each under its place in the list.
class JSONSchluessel {
public:
    JSONSchluessel(std::initializer_list<QLatin1StringView> namen);
    qsizetype size() const { return m_namen.size(); }
    QString name(int platz) const { return QString(m_namen[platz]); }
    QLatin1StringView latin1(qsizetype platz) const { return m_namen[platz]; }

private:
    QList<QLatin1StringView> m_namen;
};

// The members of one object taken in a single pass and found by their place in a
// JSONSchluessel list; members under other keys are passed over. Each reader follows the rules
// of JSONLeser's reader of the same name, failures included.
class JSONFelder {
public:
    // Throws Dekodierfehler when `wert` is not an object. `tafel` must outlive the reader.
    JSONFelder(const JSONWert& wert, const JSONSchluessel& tafel, QString pfad = {});

    const JSONLeser& leser() const { return m_leser; }
    // The member at `platz`; null when missing.
    const JSONWert* fund(int platz) const { return m_werte[platz] ? &*m_werte[platz] : nullptr; }
    bool enthaelt(int p) const { return m_werte[p].has_value(); }
    bool hat(int p) const { return m_werte[p] && !m_werte[p]->istNull(); }
    [[noreturn]] void fehler(int p, const QString& beschreibung) const;

    QString text(int p) const;
    qint64 ganz(int p) const;
    QUuid kennung(int p) const;
    const JSONWert& wert(int p) const;
    JSONWert::Liste liste(int p) const;
    std::optional<QString> optText(int p) const;
    std::optional<bool> optWahr(int p) const;
    std::optional<QUuid> optKennung(int p) const;
    const JSONWert* optWert(int p) const;  // null for missing or null
    std::optional<JSONLeser> optObjekt(int p) const;
    std::optional<JSONWert::Liste> optListe(int p) const;
    std::optional<QDateTime> optDatum(int p) const;
    std::optional<QString> lockerText(int p) const;
    std::optional<QUuid> lockerKennung(int p) const;

private:
    JSONLeser m_leser;
    const JSONSchluessel& m_tafel;
    QVarLengthArray<std::optional<JSONWert>, 40> m_werte;
};

// A field that a change writes in one of three ways: left out, null, or a value.
template <class T>
class JSONFeld {
public:
    JSONFeld() = default;  // left out
    JSONFeld(T wert) : m_zustand(std::move(wert)) {}
    static JSONFeld fehlt() { return {}; }
    static JSONFeld null() {
        JSONFeld f;
        f.m_zustand = Null{};
        return f;
    }
    // Absent becomes null: a cleared optional value.
    static JSONFeld oderNull(const std::optional<T>& wert) { return wert ? JSONFeld(*wert) : null(); }

    bool istFehlend() const { return std::holds_alternative<std::monostate>(m_zustand); }
    bool istNull() const { return std::holds_alternative<Null>(m_zustand); }
    const T* wert() const { return std::get_if<T>(&m_zustand); }
    friend bool operator==(const JSONFeld&, const JSONFeld&) = default;

private:
    struct Null {
        bool operator==(const Null&) const = default;
    };
    std::variant<std::monostate, Null, T> m_zustand;
};

// Builds one JSON object in insertion order, for request bodies that must come out exactly.
class JSONSchreiber {
public:
    JSONSchreiber& setzen(QStringView s, const JSONWert& w);
    JSONSchreiber& setzen(QStringView s, const QString& w);
    JSONSchreiber& setzen(QStringView s, const char16_t* w) { return setzen(s, QString::fromUtf16(w)); }
    JSONSchreiber& setzen(QStringView s, double w);
    JSONSchreiber& setzen(QStringView s, int w) { return setzen(s, static_cast<double>(w)); }
    JSONSchreiber& setzen(QStringView s, qint64 w) { return setzen(s, static_cast<double>(w)); }
    JSONSchreiber& setzen(QStringView s, bool w);
    JSONSchreiber& setzen(QStringView s, const QUuid& w);  // lower case
    JSONSchreiber& setzen(QStringView s, const QStringList& w);
    JSONSchreiber& setzen(QStringView s, const JSONSchreiber& objekt);
    JSONSchreiber& setzen(QStringView s, const char*) = delete;
    JSONSchreiber& null(QStringView s);
    // Raw JSON text as the member value (already valid JSON).
    JSONSchreiber& roh(QStringView s, const QByteArray& json);

    // Left out when absent.
    template <class T>
    JSONSchreiber& optional(QStringView s, const std::optional<T>& w) {
        if (w) setzen(s, *w);
        return *this;
    }
    // Null when absent.
    template <class T>
    JSONSchreiber& oderNull(QStringView s, const std::optional<T>& w) {
        if (w) return setzen(s, *w);
        return null(s);
    }
    template <class T>
    JSONSchreiber& feld(QStringView s, const JSONFeld<T>& f) {
        if (f.istNull()) return null(s);
        if (const T* w = f.wert()) return setzen(s, *w);
        return *this;
    }

    bool leer() const { return m_inhalt.isEmpty(); }
    QByteArray bytes() const { return '{' + m_inhalt + '}'; }
    JSONWert wert() const { return JSONWert::lesen(bytes()); }

private:
    void schluessel(QStringView s);
    QByteArray m_inhalt;
};

// Writes a list of JSON texts as a JSON array.
QByteArray jsonListe(const QList<QByteArray>& elemente);
