/*
 * Turns numbers and points in time into short German texts. Most figures pass through `zahl`,
 * which rounds and trims them, while whole currency amounts take the locale's currency format.
 * Absent or non-positive values end early, in a fallback text or an empty result. Calendar texts
 * compare local dates, whereas `relativ` counts elapsed seconds, so the two can name the same
 * moment differently.
 */
#include "kern/Format.h"

#include "kern/Text.h"

#include <cmath>

namespace {

// Keeps a number and its unit from being split at a line break.
const QChar nbsp(0x00A0);

// A code not listed here is returned unchanged and stands in the symbol's place.
QString waehrungsSymbol(const QString& code) {
    if (code == u"EUR") return QStringLiteral("€");
    if (code == u"USD") return QStringLiteral("$");
    if (code == u"GBP") return QStringLiteral("£");
    return code;
}

QString ortsZeit(const QDateTime& d) {
    return Text::deutsch().toString(d.toLocalTime().time(), QStringLiteral("HH:mm"));
}

QString kurzerTag(const QDateTime& d) {
    return Text::deutsch().toString(d.toLocalTime().date(), QStringLiteral("ddd, d. MMM"));
}

}  // namespace

namespace Format {

// Rounds first, then trims: 84.4 with two digits goes from "84,40" to "84,4", and 3.0 with one
// digit from "3,0" to "3".
QString zahl(double wert, int nachkomma) {
    QString t = Text::deutsch().toString(wert, 'f', nachkomma);
    if (nachkomma > 0) {
        const QChar komma = Text::deutsch().decimalPoint().at(0);
        // Only zeros after a decimal separator may go; trimming a whole number would turn "1.250"
        // into "1.25".
        if (t.contains(komma)) {
            while (t.endsWith(u'0')) t.chop(1);
            if (t.endsWith(komma)) t.chop(1);
        }
    }
    // A small negative value can round to "-0,0" and be trimmed to "-0"; the sign is dropped.
    if (t == u"-0") t = QStringLiteral("0");
    return t;
}

QString betrag(double betrag, const QString& waehrung) {
    return Text::deutsch().toCurrencyString(std::round(betrag), waehrungsSymbol(waehrung), 0);
}

// "rent" matches anywhere in the text, "miete" only as the whole word; case is ignored and an
// absent value is no rent.
bool istMiete(const std::optional<QString>& art) {
    if (!art) return false;
    const QString klein = art->toLower();
    return klein.contains(u"rent") || klein == u"miete";
}

QString preis(std::optional<double> betrag, const QString& waehrung, const std::optional<QString>& art) {
    // Written as a negated comparison so that NaN takes the fallback too.
    if (!betrag || !(*betrag > 0)) return QStringLiteral("Preis auf Anfrage");
    QString text = Format::betrag(*betrag, waehrung);
    if (istMiete(art)) text += QStringLiteral(" / Monat");
    return text;
}

std::optional<QString> preisKurz(std::optional<double> betrag) {
    if (!betrag || !(*betrag > 0)) return std::nullopt;
    const double b = *betrag;
    // The step is chosen on the unrounded value: 1,260,000 gives "1,3 Mio. €", 450,000 "450 T€"
    // and 9,500 "9.500 €".
    if (b >= 1'000'000) return zahl(b / 1'000'000, 1) + nbsp + QStringLiteral("Mio.") + nbsp + QStringLiteral("€");
    if (b >= 10'000) return zahl(b / 1'000, 0) + nbsp + QStringLiteral("T€");
    return zahl(b, 0) + nbsp + QStringLiteral("€");
}

std::optional<QString> flaeche(std::optional<double> qm) {
    if (!qm || !(*qm > 0)) return std::nullopt;
    return zahl(*qm, 1) + nbsp + QStringLiteral("m²");
}

std::optional<QString> zimmer(std::optional<double> anzahl) {
    if (!anzahl || !(*anzahl > 0)) return std::nullopt;
    return zahl(*anzahl, 1) + QStringLiteral(" Zimmer");
}

QString tagUndDatum(const QDateTime& datum, const QDateTime& bezug) {
    // Converted to local time before the date is taken, since 23:30 UTC may already belong to the
    // next local day.
    const QDate d = datum.toLocalTime().date(), b = bezug.toLocalTime().date();
    if (d == b) return QStringLiteral("Heute, ") + ortsZeit(datum);
    if (d == b.addDays(1)) return QStringLiteral("Morgen, ") + ortsZeit(datum);
    return kurzerTag(datum) + QStringLiteral(", ") + ortsZeit(datum);
}

QString tag(const QDateTime& datum, const QDateTime& bezug) {
    const QDate d = datum.toLocalTime().date(), b = bezug.toLocalTime().date();
    if (d == b) return QStringLiteral("Heute");
    if (d == b.addDays(1)) return QStringLiteral("Morgen");
    if (d == b.addDays(-1)) return QStringLiteral("Gestern");
    return kurzerTag(datum);
}

QString langesDatum(const QDateTime& datum) {
    return Text::deutsch().toString(datum.toLocalTime().date(), QStringLiteral("dddd, d. MMMM"));
}

QString relativ(const QDateTime& datum, const QDateTime& jetzt) {
    // Positive when `datum` lies after `jetzt`; an invalid date yields 0 and so reads "jetzt".
    const qint64 sekunden = jetzt.secsTo(datum);
    const bool zukunft = sekunden > 0;
    const qint64 s = std::llabs(sekunden);
    auto form = [&](qint64 n, const QString& einheit) {
        return zukunft ? QStringLiteral("in %1 %2").arg(n).arg(einheit)
                       : QStringLiteral("vor %1 %2").arg(n).arg(einheit);
    };
    if (s < 1) return QStringLiteral("jetzt");
    if (s < 60) return form(s, QStringLiteral("Sek."));
    // Whole units are cut, not rounded: 119 seconds are "1 Min.".
    if (s < 3600) return form(s / 60, QStringLiteral("Min."));
    if (s < 86400) return form(s / 3600, QStringLiteral("Std."));
    // Spans of 24 hours, not calendar days: 30 hours ahead is "morgen" even when two midnights lie
    // between.
    const qint64 tage = s / 86400;
    if (tage == 1) return zukunft ? QStringLiteral("morgen") : QStringLiteral("gestern");
    if (tage == 2) return zukunft ? QStringLiteral("übermorgen") : QStringLiteral("vorgestern");
    if (tage < 7) return zukunft ? QStringLiteral("in %1 Tagen").arg(tage) : QStringLiteral("vor %1 Tagen").arg(tage);
    if (tage < 30) {
        const qint64 w = tage / 7;
        if (w == 1) return zukunft ? QStringLiteral("nächste Woche") : QStringLiteral("letzte Woche");
        return form(w, QStringLiteral("Wo."));
    }
    if (tage < 365) {
        // Months count as 30 days, so 364 days still give 12 months.
        const qint64 m = tage / 30;
        if (m == 1) return zukunft ? QStringLiteral("nächsten Monat") : QStringLiteral("letzten Monat");
        return form(m, QStringLiteral("Mon."));
    }
    const qint64 j = tage / 365;
    if (j == 1) return zukunft ? QStringLiteral("nächstes Jahr") : QStringLiteral("letztes Jahr");
    return form(j, QStringLiteral("J."));
}

}  // namespace Format
