#pragma once

#include "model/ObjektAngaben.h"
#include "model/DatenPatch.h"

#include <QDateTime>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

// The edited value of one details field: a text, a flag or a list of texts.
class EingabeWert {
public:
    enum class Art { text = 0, wahr = 1, liste = 2 };

    static EingabeWert text(QString t) { return EingabeWert(Art::text, std::move(t), false, {}); }
    static EingabeWert wahr(bool b) { return EingabeWert(Art::wahr, {}, b, {}); }
    static EingabeWert liste(QStringList l) { return EingabeWert(Art::liste, {}, false, std::move(l)); }
    // The edit value of a field from the stored field values, by the field's input kind.
    static EingabeWert aus(const ObjektAngaben& angaben, const KatalogObjektAbschnitt::Feld& feld,
                           const JSONWert::Objekt& werte);

    Art art() const { return m_art; }
    // The text of a text value, else the empty text.
    QString textWert() const { return m_art == Art::text ? m_text : QString(); }
    bool wahrWert() const { return m_art == Art::wahr && m_wahr; }
    QStringList listenWerte() const { return m_art == Art::liste ? m_liste : QStringList(); }
    // The stored form: a text exactly as typed, a flag, a list of texts.
    JSONWert json() const;

    bool operator==(const EingabeWert&) const = default;

private:
    EingabeWert(Art art, QString text, bool wahr, QStringList liste)
        : m_art(art), m_text(std::move(text)), m_wahr(wahr), m_liste(std::move(liste)) {}
    Art m_art;
    QString m_text;
    bool m_wahr;
    QStringList m_liste;
};

size_t qHash(const EingabeWert& wert, size_t seed = 0) noexcept;

// The rules of editing one details section.
class AngabenEingabe {
public:
    using Feld = KatalogObjektAbschnitt::Feld;
    using Werte = QMap<QString, EingabeWert>;

    explicit AngabenEingabe(ObjektAngaben angaben = ObjektAngaben()) : angaben(std::move(angaben)) {}

    ObjektAngaben angaben;

    // The number fields whose current text does not read as a number, in field order.
    QStringList unlesbareZahlen(const QList<Feld>& felder, const Werte& werte) const;
    // The changed fields as stored values; numbers as cleaned plain decimal texts. Nothing
    // when no field changed.
    std::optional<DatenPatch> aenderungen(const QList<Feld>& felder, const Werte& vorher, const Werte& werte) const;

    // "YYYY-MM-DD" at noon in the current time zone; nothing for anything else or a day that does not exist.
    static std::optional<QDateTime> datumLesen(const QString& text);
    static QString datumText(const QDateTime& datum);
    static QString zahlBereinigt(const QString& getippt) { return ObjektAngaben::zahlBereinigt(getippt); }
    static bool zahlLesbar(const QString& getippt);
    // A stored number in German notation for editing; an unreadable text as stored. A year
    // (`gruppiert` false) is written without thousands points: "2004", not "2.004".
    static QString zahlEingabeText(const std::optional<JSONWert>& wert, bool gruppiert = true);
    // German decimal format with grouping (unless `gruppiert` is false) and at most ten
    // fraction digits.
    static QString zahlFormatiert(double zahl, bool gruppiert = true);
    // The number fields that hold a year: edited in plain digits.
    static bool istJahresfeld(const QString& schluessel);
};
