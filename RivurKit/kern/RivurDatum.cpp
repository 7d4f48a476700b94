#include "kern/RivurDatum.h"

#include <QRegularExpression>

namespace {

bool istRandLeer(QChar c) { return c == u'\t' || c.category() == QChar::Separator_Space; }

int zahlAus(QStringView t) { return t.toInt(); }

bool ziffer(QChar c) { return c >= u'0' && c <= u'9'; }

// Digits at [von, von + anzahl) as a number, or -1 when one of them is no ASCII digit.
int ziffern(QStringView t, qsizetype von, qsizetype anzahl) {
    int wert = 0;
    for (qsizetype i = von; i < von + anzahl; ++i) {
        if (i >= t.size() || !ziffer(t[i])) return -1;
        wert = wert * 10 + (t[i].unicode() - u'0');
    }
    return wert;
}

struct Schnell {
    bool erkannt = false;
    std::optional<QDateTime> datum;
};

// The shape the server writes nearly always, read without regular expressions:
// "YYYY-MM-DD", "T" or one blank, "HH:MM:SS", optional fraction, optional "Z", "+HH", "+HHMM" or
// "+HH:MM". Anything else is left to the general steps, which give the same result for this shape.
Schnell schnellLesen(QStringView t) {
    if (t.size() < 19 || t[4] != u'-' || t[7] != u'-' || (t[10] != u'T' && t[10] != u' ') || t[13] != u':' ||
        t[16] != u':')
        return {};
    const int jahr = ziffern(t, 0, 4), monat = ziffern(t, 5, 2), tag = ziffern(t, 8, 2);
    const int h = ziffern(t, 11, 2), min = ziffern(t, 14, 2), s = ziffern(t, 17, 2);
    if (jahr < 0 || monat < 0 || tag < 0 || h < 0 || min < 0 || s < 0) return {};
    qsizetype i = 19;
    int ms = 0;
    if (i < t.size() && t[i] == u'.') {
        ++i;
        int stellen = 0;
        while (i < t.size() && ziffer(t[i])) {
            if (stellen < 3) ms = ms * 10 + (t[i].unicode() - u'0');
            ++stellen;
            ++i;
        }
        for (; stellen < 3; ++stellen) ms *= 10;
    }
    int versatz = 0;
    if (i == t.size() || (t[i] == u'Z' && i + 1 == t.size())) {
        // UTC
    } else if (t[i] == u'+' || t[i] == u'-') {
        const int vorzeichen = t[i] == u'-' ? -1 : 1;
        const qsizetype rest = t.size() - i - 1;
        int zh = ziffern(t, i + 1, 2), zm = 0;
        if (rest == 2)
            zm = 0;
        else if (rest == 4)
            zm = ziffern(t, i + 3, 2);
        else if (rest == 5 && t[i + 3] == u':')
            zm = ziffern(t, i + 4, 2);
        else
            return {};
        if (zh < 0 || zm < 0) return {};
        if (zh > 23 || zm > 59) return {true, std::nullopt};
        versatz = (zh * 3600 + zm * 60) * vorzeichen;
    } else {
        return {};
    }
    const QDate datum(jahr, monat, tag);
    if (!datum.isValid() || h > 23 || min > 59 || s > 59) return {true, std::nullopt};
    // Qt::UTC: such a QDateTime holds its value in itself, where one with a QTimeZone
    // allocates per date.
    QDateTime utc(datum, QTime(h, min, s, ms), Qt::UTC);
    if (versatz) utc = utc.addSecs(-versatz);
    return {true, utc};
}

}  // namespace

namespace RivurDatum {

std::optional<QDateTime> lesen(const QString& eingabe) {
    if (const Schnell s = schnellLesen(eingabe); s.erkannt) return s.datum;
    // 1. Blanks (tabs and space separators, not line breaks) at both ends.
    qsizetype a = 0, e = eingabe.size();
    while (a < e && istRandLeer(eingabe[a])) ++a;
    while (e > a && istRandLeer(eingabe[e - 1])) --e;
    QString t = eingabe.mid(a, e - a);
    // 2. Blank between day and time.
    t.replace(u' ', u'T');
    // 3. Fractional seconds cut or padded to three digits.
    if (const qsizetype punkt = t.indexOf(u'.'); punkt >= 0) {
        qsizetype ende = punkt + 1;
        while (ende < t.size() && t[ende].isDigit() && t[ende].unicode() < 128) ++ende;
        QString ziffern = t.mid(punkt + 1, ende - punkt - 1).left(3);
        while (ziffern.size() < 3) ziffern += u'0';
        t = t.left(punkt + 1) + ziffern + t.mid(ende);
    }
    // 4. A plain day means midnight UTC.
    if (t.size() == 10) t += QStringLiteral("T00:00:00Z");
    // 5. A zone of hours only.
    static const QRegularExpression nurStunden(QStringLiteral("T.*[+-]\\d{2}$"));
    if (nurStunden.match(t).hasMatch()) t += QStringLiteral(":00");
    // 6. No zone means UTC.
    static const QRegularExpression zone(QStringLiteral("[+-]\\d{2}:?\\d{2}$"));
    if (!t.endsWith(u'Z') && !zone.match(t).hasMatch()) t += u'Z';
    // 7. Internet date-time, with or without fraction.
    static const QRegularExpression form(QStringLiteral(
        "^(\\d{4})-(\\d{2})-(\\d{2})T(\\d{2}):(\\d{2}):(\\d{2})(?:\\.(\\d{3}))?(?:(Z)|([+-])(\\d{2}):?(\\d{2}))$"));
    const auto m = form.match(t);
    if (!m.hasMatch()) return std::nullopt;
    const QDate tag(zahlAus(m.capturedView(1)), zahlAus(m.capturedView(2)), zahlAus(m.capturedView(3)));
    const int h = zahlAus(m.capturedView(4)), min = zahlAus(m.capturedView(5)), s = zahlAus(m.capturedView(6));
    if (!tag.isValid() || h > 23 || min > 59 || s > 59) return std::nullopt;
    const int ms = m.capturedView(7).isEmpty() ? 0 : zahlAus(m.capturedView(7));
    QDateTime utc(tag, QTime(h, min, s, ms), Qt::UTC);
    if (m.capturedView(8).isEmpty()) {
        const int zh = zahlAus(m.capturedView(10)), zm = zahlAus(m.capturedView(11));
        if (zh > 23 || zm > 59) return std::nullopt;
        const int versatz = (zh * 3600 + zm * 60) * (m.capturedView(9) == u"-" ? -1 : 1);
        utc = utc.addSecs(-versatz);
    }
    return utc;
}

QString iso(const QDateTime& datum) { return datum.toUTC().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss'Z'")); }

}  // namespace RivurDatum
