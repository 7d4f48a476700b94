#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>

#include "kern/Platzhalter.h"

#include <cstddef>
#include <optional>
#include <utility>

// The one value type for free-form JSON: null, wahr (boolean), zahl (double), text, liste,
// objekt. Every number is a double. Copies are cheap (implicitly shared).
//
// Storage is Qt's JSON tree, so reading from bytes costs little more than the parse itself;
// the semantics (equality, hashing, conversions, number texts) are our own.
class JSONWert {
public:
    enum class Art { null = 0, wahr = 1, zahl = 2, text = 3, liste = 4, objekt = 5 };

    class Liste;
    class Objekt;

    JSONWert() = default;
    JSONWert(std::nullptr_t) {}
    JSONWert(bool wert) : m_wert(wert) {}
    JSONWert(double wert) : m_wert(wert) {}
    JSONWert(int wert) : m_wert(static_cast<double>(wert)) {}
    JSONWert(qint64 wert) : m_wert(static_cast<double>(wert)) {}
    JSONWert(const QString& wert) : m_wert(wert) {}
    JSONWert(const char16_t* wert) : m_wert(QString::fromUtf16(wert)) {}
    JSONWert(const char*) = delete;  // would silently become a boolean
    JSONWert(const Liste& liste);
    JSONWert(const Objekt& objekt);

    // From Qt's JSON tree (undefined becomes null) and back.
    static JSONWert ausQt(const QJsonValue& wert) { return JSONWert(wert, 0); }
    const QJsonValue& alsQt() const { return m_wert; }

    // Reads any JSON value from bytes (also a top-level scalar). Throws Dekodierfehler.
    static JSONWert lesen(const QByteArray& bytes);
    // Compact JSON text; non-finite numbers are written as null.
    QByteArray alsJSON() const;

    Art art() const;
    bool istNull() const { return art() == Art::null; }

    std::optional<Objekt> objektWert() const;
    std::optional<Liste> listenWert() const;
    // The list or map, empty for every other variant. Use these in range-for loops:
    // `for (auto e : *w.listenWert())` would iterate a destroyed temporary.
    Liste alsListe() const;
    Objekt alsObjekt() const;
    std::optional<QString> textWert() const;
    std::optional<bool> wahrWert() const;
    std::optional<double> zahlWert() const;
    // The member under `schluessel` of an objekt value; absent otherwise.
    std::optional<JSONWert> wert(const QString& schluessel) const;
    std::optional<JSONWert> wert(QLatin1StringView schluessel) const;
    // The value at a dotted path ("a.b.c"; empty pieces dropped, no piece is the root itself);
    // absent when a step meets something other than an object holding the piece.
    std::optional<JSONWert> wertAmPfad(QStringView pfad) const;
    // The text at a dotted path with its "{name}" placeholders filled; "" when the path leads
    // nowhere or to something other than a text.
    QString text(QStringView pfad, const PlatzhalterWerte& werte = {}) const;

    // The number of a zahl, or a text read as a number ("," counts as "."; nothing else allowed).
    std::optional<double> alsZahl() const;
    // A number for every variant, never failing: wahr 1 or 0, zahl itself, a text trimmed of
    // white space and line breaks and read as a whole number text ("." as decimal point, an
    // exponent, "inf" and "nan" allowed; empty gives 0, anything else NaN), liste and objekt
    // NaN, null 0.
    double zahlLocker() const;
    // The non-blank text elements of a liste, trimmed.
    QStringList texte() const;
    // A flat display text for every variant but null.
    std::optional<QString> flachText() const;
    // The text of a scalar (wahr, zahl, text).
    std::optional<QString> alsText() const;

    // The number text of flachText and alsText: whole digits below 1e15, else shortest form.
    static QString zahlText(double zahl);

    friend bool operator==(const JSONWert& a, const JSONWert& b);
    friend bool operator!=(const JSONWert& a, const JSONWert& b) { return !(a == b); }

private:
    JSONWert(const QJsonValue& wert, int) : m_wert(wert) {
        if (m_wert.isUndefined()) m_wert = QJsonValue();
    }
    JSONWert(QJsonValue&& wert, int) : m_wert(std::move(wert)) {
        if (m_wert.isUndefined()) m_wert = QJsonValue();
    }
    JSONWert(QJsonValueConstRef wert, int) : m_wert(wert) {
        if (m_wert.isUndefined()) m_wert = QJsonValue();
    }
    QJsonValue m_wert;
    friend class JSONFelder;
    friend class Liste;
    friend class Objekt;
};

size_t qHash(const JSONWert& wert, size_t seed = 0) noexcept;

// An ordered list of values.
class JSONWert::Liste {
public:
    Liste() = default;
    explicit Liste(QJsonArray a) : m_a(std::move(a)) {}
    Liste(std::initializer_list<JSONWert> werte) {
        for (const auto& w : werte) m_a.append(w.m_wert);
    }

    qsizetype size() const { return m_a.size(); }
    bool empty() const { return m_a.isEmpty(); }
    JSONWert at(qsizetype i) const { return JSONWert(m_a.at(i), 0); }
    JSONWert operator[](qsizetype i) const { return at(i); }
    void append(const JSONWert& w) { m_a.append(w.m_wert); }
    void ersetzen(qsizetype i, const JSONWert& w) { m_a.replace(i, w.m_wert); }
    void entfernen(qsizetype i) { m_a.removeAt(i); }
    const QJsonArray& alsQt() const { return m_a; }

    class const_iterator {
    public:
        using value_type = JSONWert;
        using difference_type = std::ptrdiff_t;
        const_iterator() = default;
        explicit const_iterator(QJsonArray::const_iterator it) : m_it(it) {}
        JSONWert operator*() const { return JSONWert(*m_it, 0); }
        const_iterator& operator++() {
            ++m_it;
            return *this;
        }
        const_iterator operator++(int) {
            auto k = *this;
            ++m_it;
            return k;
        }
        bool operator==(const const_iterator& o) const { return m_it == o.m_it; }
        bool operator!=(const const_iterator& o) const { return m_it != o.m_it; }

    private:
        QJsonArray::const_iterator m_it;
    };
    const_iterator begin() const { return const_iterator(m_a.constBegin()); }
    const_iterator end() const { return const_iterator(m_a.constEnd()); }

    friend bool operator==(const Liste& a, const Liste& b) { return JSONWert(a) == JSONWert(b); }

private:
    friend class JSONWert;
    QJsonArray m_a;
};

// A map from text key to value; key order has no meaning (iteration is by key).
class JSONWert::Objekt {
public:
    Objekt() = default;
    explicit Objekt(QJsonObject o) : m_o(std::move(o)) {}
    Objekt(std::initializer_list<std::pair<QString, JSONWert>> paare) {
        for (const auto& [k, w] : paare) m_o.insert(k, w.m_wert);
    }

    qsizetype size() const { return m_o.size(); }
    bool empty() const { return m_o.isEmpty(); }
    bool enthaelt(const QString& k) const { return m_o.contains(k); }
    bool enthaelt(QLatin1StringView k) const { return m_o.contains(k); }
    std::optional<JSONWert> wert(const QString& k) const {
        auto it = m_o.constFind(k);
        if (it == m_o.constEnd()) return std::nullopt;
        return JSONWert(*it, 0);
    }
    std::optional<JSONWert> wert(QLatin1StringView k) const {
        auto it = m_o.constFind(k);
        if (it == m_o.constEnd()) return std::nullopt;
        return JSONWert(*it, 0);
    }
    void setzen(const QString& k, const JSONWert& w) { m_o.insert(k, w.m_wert); }
    void entfernen(const QString& k) { m_o.remove(k); }
    QStringList schluessel() const { return m_o.keys(); }
    const QJsonObject& alsQt() const { return m_o; }

    class const_iterator {
    public:
        using value_type = std::pair<QString, JSONWert>;
        using difference_type = std::ptrdiff_t;
        const_iterator() = default;
        explicit const_iterator(QJsonObject::const_iterator it) : m_it(it) {}
        std::pair<QString, JSONWert> operator*() const { return {m_it.key(), JSONWert(m_it.value(), 0)}; }
        QString schluessel() const { return m_it.key(); }
        JSONWert wert() const { return JSONWert(m_it.value(), 0); }
        const_iterator& operator++() {
            ++m_it;
            return *this;
        }
        const_iterator operator++(int) {
            auto k = *this;
            ++m_it;
            return k;
        }
        bool operator==(const const_iterator& o) const { return m_it == o.m_it; }
        bool operator!=(const const_iterator& o) const { return m_it != o.m_it; }

    private:
        QJsonObject::const_iterator m_it;
    };
    const_iterator begin() const { return const_iterator(m_o.constBegin()); }
    const_iterator end() const { return const_iterator(m_o.constEnd()); }

    friend bool operator==(const Objekt& a, const Objekt& b) { return JSONWert(a) == JSONWert(b); }

private:
    friend class JSONWert;
    QJsonObject m_o;
};

inline JSONWert::JSONWert(const Liste& liste) : m_wert(liste.m_a) {}
inline JSONWert::JSONWert(const Objekt& objekt) : m_wert(objekt.m_o) {}
