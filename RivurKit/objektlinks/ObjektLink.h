#pragma once

#include "kern/json/JSONWert.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QTimeZone>
#include <QUuid>

#include <optional>

class Katalog;

// One share link of a listing as the server delivers it. The moments stay the server's texts
// and are read on demand; an unreadable one counts as absent.
struct ObjektLink {
    enum class Art { oeffentlich, privat };
    static QList<Art> alleArten() { return {Art::oeffentlich, Art::privat}; }
    static QString rohwert(Art art);

    QUuid id;
    Art art = Art::oeffentlich;
    QString bezeichnung;
    QString url;
    std::optional<QString> ablaufAm;
    bool aktiv = true;
    qint64 aufrufe = 0;
    std::optional<QString> zuletztGeoeffnetAm;
    std::optional<QString> gesperrtBis;  // set by the server after too many wrong passwords
    QString erstelltAm;

    // Throws Dekodierfehler.
    static ObjektLink lesen(const JSONWert& wert, const QString& pfad = {});
    // Every key; an absent optional is left out.
    JSONWert json() const;

    std::optional<QDateTime> ablaufDatum() const;
    std::optional<QDateTime> zuletztDatum() const;
    std::optional<QDateTime> erstelltDatum() const;
    std::optional<QDateTime> gesperrtDatum() const;
    // The expiry is not later than `moment`.
    bool abgelaufen(const QDateTime& moment) const;
    // Switched on and not expired at `moment`.
    bool gueltig(const QDateTime& moment) const;
    // "12-mal geöffnet · zuletzt 05.03.2025, 14:07 · gültig bis … · erstellt …"
    QString zusammenfassung() const;

    friend bool operator==(const ObjektLink&, const ObjektLink&) = default;
};
size_t qHash(const ObjektLink& link, size_t seed = 0);

// A change to a link; an absent field stays as it is. `ablauf`: absent keeps the expiry, an
// empty inner value removes it, a date sets that day's end.
struct LinkAenderung {
    std::optional<QString> bezeichnung;
    std::optional<bool> aktiv;
    std::optional<std::optional<QDateTime>> ablauf;
    std::optional<QString> pin;

    LinkAenderung() = default;
    LinkAenderung(std::optional<QString> b, std::optional<bool> a, std::optional<std::optional<QDateTime>> ab,
                  std::optional<QString> p)
        : bezeichnung(std::move(b)), aktiv(a), ablauf(std::move(ab)), pin(std::move(p)) {}
    friend bool operator==(const LinkAenderung&, const LinkAenderung&) = default;
};

// The owner report link just made.
struct EinblickLink {
    QString url;
    bool versandt = false;
    qint64 gueltigTage = 0;

    // Throws Dekodierfehler; all three keys are required.
    static EinblickLink lesen(const JSONWert& wert, const QString& pfad = {});
    friend bool operator==(const EinblickLink&, const EinblickLink&) = default;
};

namespace ObjektLinkRegeln {
qint64 pinMin(const Katalog& katalog);
qint64 pinMax(const Katalog& katalog);
qint64 bezeichnungMax(const Katalog& katalog);
qint64 pinMin();
qint64 pinMax();
qint64 bezeichnungMax();

// The German refusal of a password, or nothing when it is acceptable.
std::optional<QString> passwortFehler(const QString& pin, const Katalog& katalog);
std::optional<QString> passwortFehler(const QString& pin);
// 23:59:59 of the day of `datum` in `zone`; a skipped time becomes the next existing one.
QDateTime tagesende(const QDateTime& datum, const QTimeZone& zone = QTimeZone::systemTimeZone());
// Six digits, 100000 to 999999, from the system's cryptographic random source.
QString zufallsPin();
// Title, line break, address; with a password (also an empty one) a line "Passwort: …".
QString weitergabeText(const QString& titel, const QString& adresse, const std::optional<QString>& pin);
// "05.03.2025, 14:07" and "05.03.2025" in local time.
QString datumUhrzeit(const QDateTime& datum);
QString datum(const QDateTime& datum);
// The wire form of an expiry: UTC with milliseconds and "Z".
QString zeitText(const QDateTime& moment);
}  // namespace ObjektLinkRegeln
