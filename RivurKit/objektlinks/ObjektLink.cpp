/*
 * Reads share links from the server's JSON, writes them back and answers questions about their
 * expiry; ObjektLinkRegeln adds the rules for passwords, day ends and texts to pass on. A link
 * keeps its moments as the texts received, and moment() parses them anew for each question, so
 * json() can return them unchanged. Length limits come from the catalogue's section for links or,
 * when it has none, from fixed defaults; the overloads without a catalogue use the standard one.
 */
#include "objektlinks/ObjektLink.h"

#include "katalog/Katalog.h"
#include "kern/RivurDatum.h"
#include "kern/Text.h"
#include "kern/json/Dekodierfehler.h"
#include "kern/json/JSONKit.h"
#include "kern/json/Streuwert.h"

#include <QRandomGenerator>

QString ObjektLink::rohwert(Art art) {
    return art == Art::privat ? QStringLiteral("privat") : QStringLiteral("oeffentlich");
}

ObjektLink ObjektLink::lesen(const JSONWert& wert, const QString& pfad) {
    const JSONLeser l(wert, pfad);
    ObjektLink k;
    k.id = l.kennung(QStringLiteral("id"));
    const QString art = l.text(QStringLiteral("art"));
    // Only these two spellings count. Any other is reported as an error, because falling back on
    // the field's default would present the link as public.
    if (art == u"oeffentlich")
        k.art = Art::oeffentlich;
    else if (art == u"privat")
        k.art = Art::privat;
    else
        l.fehler(QStringLiteral("art"), QStringLiteral("Unbekannte Art eines Links: ") + art);
    k.bezeichnung = l.text(QStringLiteral("bezeichnung"));
    k.url = l.text(QStringLiteral("url"));
    k.ablaufAm = l.optText(QStringLiteral("ablaufAm"));
    k.aktiv = l.wahr(QStringLiteral("aktiv"));
    k.aufrufe = l.ganz(QStringLiteral("aufrufe"));
    k.zuletztGeoeffnetAm = l.optText(QStringLiteral("zuletztGeoeffnetAm"));
    k.gesperrtBis = l.optText(QStringLiteral("gesperrtBis"));
    k.erstelltAm = l.text(QStringLiteral("erstelltAm"));
    return k;
}

// The number of openings travels as a double, which is exact for whole numbers up to 2^53.
JSONWert ObjektLink::json() const {
    JSONWert::Objekt o{{QStringLiteral("id"), JSONWert(Kennung::klein(id))},
                       {QStringLiteral("art"), JSONWert(rohwert(art))},
                       {QStringLiteral("bezeichnung"), JSONWert(bezeichnung)},
                       {QStringLiteral("url"), JSONWert(url)},
                       {QStringLiteral("aktiv"), JSONWert(aktiv)},
                       {QStringLiteral("aufrufe"), JSONWert(static_cast<double>(aufrufe))},
                       {QStringLiteral("erstelltAm"), JSONWert(erstelltAm)}};
    if (ablaufAm) o.setzen(QStringLiteral("ablaufAm"), JSONWert(*ablaufAm));
    if (zuletztGeoeffnetAm) o.setzen(QStringLiteral("zuletztGeoeffnetAm"), JSONWert(*zuletztGeoeffnetAm));
    if (gesperrtBis) o.setzen(QStringLiteral("gesperrtBis"), JSONWert(*gesperrtBis));
    return JSONWert(o);
}

namespace {
std::optional<QDateTime> moment(const std::optional<QString>& t) { return t ? RivurDatum::lesen(*t) : std::nullopt; }
}  // namespace

std::optional<QDateTime> ObjektLink::ablaufDatum() const { return moment(ablaufAm); }
std::optional<QDateTime> ObjektLink::zuletztDatum() const { return moment(zuletztGeoeffnetAm); }
std::optional<QDateTime> ObjektLink::erstelltDatum() const { return moment(erstelltAm); }
std::optional<QDateTime> ObjektLink::gesperrtDatum() const { return moment(gesperrtBis); }

// The moment of expiry itself already counts as expired. Without a readable expiry the link never
// expires.
bool ObjektLink::abgelaufen(const QDateTime& m) const {
    const auto a = ablaufDatum();
    return a && *a <= m;
}

// Uses the opposite comparison to abgelaufen, so an expiry of 23:59:59 makes the link invalid from
// exactly that second. A lock in gesperrtBis plays no part here.
bool ObjektLink::gueltig(const QDateTime& m) const {
    const auto a = ablaufDatum();
    return aktiv && (!a || *a > m);
}

// The count is shown even at zero, while a date that is absent or unreadable drops its whole part,
// separator included.
QString ObjektLink::zusammenfassung() const {
    QStringList teile{QString::number(aufrufe) + QStringLiteral("-mal geöffnet")};
    if (const auto z = zuletztDatum()) teile << QStringLiteral("zuletzt ") + ObjektLinkRegeln::datumUhrzeit(*z);
    if (const auto a = ablaufDatum()) teile << QStringLiteral("gültig bis ") + ObjektLinkRegeln::datum(*a);
    if (const auto e = erstelltDatum()) teile << QStringLiteral("erstellt ") + ObjektLinkRegeln::datum(*e);
    return teile.join(QStringLiteral(" · "));
}

size_t qHash(const ObjektLink& k, size_t seed) {
    Streuwert s(seed);
    // These are the fields the defaulted operator== compares, so equal links hash alike. A value
    // that equality ignores must not be added.
    s << k.id.toString() << static_cast<int>(k.art) << k.bezeichnung << k.url << k.ablaufAm << k.aktiv << k.aufrufe
      << k.zuletztGeoeffnetAm << k.gesperrtBis << k.erstelltAm;
    return s.wert();
}

EinblickLink EinblickLink::lesen(const JSONWert& wert, const QString& pfad) {
    const JSONLeser l(wert, pfad);
    EinblickLink e;
    e.url = l.text(QStringLiteral("url"));
    e.versandt = l.wahr(QStringLiteral("versandt"));
    e.gueltigTage = l.ganz(QStringLiteral("gueltigTage"));
    return e;
}

namespace ObjektLinkRegeln {

namespace {
// The pointer leads into the given catalogue and is valid only as long as that lives.
const KatalogObjektLinks* abschnitt(const Katalog& k) { return k.objektLinks ? &*k.objektLinks : nullptr; }
}  // namespace

qint64 pinMin(const Katalog& k) { return abschnitt(k) ? k.objektLinks->pinMin : KatalogObjektLinks::standardPinMin; }
qint64 pinMax(const Katalog& k) { return abschnitt(k) ? k.objektLinks->pinMax : KatalogObjektLinks::standardPinMax; }
qint64 bezeichnungMax(const Katalog& k) {
    return abschnitt(k) ? k.objektLinks->bezeichnungMax : KatalogObjektLinks::standardBezeichnungMax;
}
qint64 pinMin() { return pinMin(Katalog::standard()); }
qint64 pinMax() { return pinMax(Katalog::standard()); }
qint64 bezeichnungMax() { return bezeichnungMax(Katalog::standard()); }

std::optional<QString> passwortFehler(const QString& pin) { return passwortFehler(pin, Katalog::standard()); }

std::optional<QString> passwortFehler(const QString& pin, const Katalog& katalog) {
    // The minimum counts the trimmed text and the maximum the text as typed. With a minimum of 4,
    // "  abc  " is refused although it has seven characters, so padding cannot make up the length.
    if (Text::zeichenAnzahl(Text::getrimmt(pin)) < pinMin(katalog))
        return QStringLiteral("Das Passwort braucht mindestens %1 Zeichen.").arg(pinMin(katalog));
    if (Text::zeichenAnzahl(pin) > pinMax(katalog))
        return QStringLiteral("Das Passwort darf höchstens %1 Zeichen haben.").arg(pinMax(katalog));
    return std::nullopt;
}

QDateTime tagesende(const QDateTime& datum, const QTimeZone& zone) {
    if (!datum.isValid() || !zone.isValid()) return datum;
    // The calendar day depends on the zone: 23:30 UTC on 5 March is already 6 March in Berlin, so
    // the result there is the end of 6 March.
    const QDate tag = datum.toTimeZone(zone).date();
    QDateTime ende(tag, QTime(23, 59, 59), zone);
    if (!ende.isValid()) return datum;
    return ende;
}

// The upper bound is exclusive, and starting at 100000 avoids leading zeros, which a number would
// lose when printed.
QString zufallsPin() {
    // The system's cryptographic source: never a seeded generator for a password.
    return QString::number(QRandomGenerator::system()->bounded(100000, 1000000));
}

QString weitergabeText(const QString& titel, const QString& adresse, const std::optional<QString>& pin) {
    QString t = titel + u'\n' + adresse;
    if (pin) t += QStringLiteral("\nPasswort: ") + *pin;
    return t;
}

// Shown in the machine's own zone, so a day end computed for another zone can appear here with a
// different hour or date.
QString datumUhrzeit(const QDateTime& d) { return d.toLocalTime().toString(QStringLiteral("dd.MM.yyyy, HH:mm")); }
QString datum(const QDateTime& d) { return d.toLocalTime().toString(QStringLiteral("dd.MM.yyyy")); }

QString zeitText(const QDateTime& moment) {
    // The "Z" in the pattern is plain text and converts nothing, so the change to UTC must come
    // first: 23:59:59 in Berlin in winter becomes 22:59:59.000Z.
    return moment.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzzZ"));
}

}  // namespace ObjektLinkRegeln
