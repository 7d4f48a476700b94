#include "kern/RivurDatum.h"

#include <QRegularExpression>
#include <QTimeZone>

namespace {

bool istRandLeer(QChar c) { return c == u'\t' || c.category() == QChar::Separator_Space; }

int zahlAus(QStringView t) { return t.toInt(); }

}  // namespace

namespace RivurDatum {

std::optional<QDateTime> lesen(const QString& eingabe) {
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
    QDateTime utc(tag, QTime(h, min, s, ms), QTimeZone::utc());
    if (m.capturedView(8).isEmpty()) {
        const int zh = zahlAus(m.capturedView(10)), zm = zahlAus(m.capturedView(11));
        if (zh > 23 || zm > 59) return std::nullopt;
        const int versatz = (zh * 3600 + zm * 60) * (m.capturedView(9) == u"-" ? -1 : 1);
        utc = utc.addSecs(-versatz);
    }
    return utc;
}

QString iso(const QDateTime& datum) {
    return datum.toUTC().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss'Z'"));
}

}  // namespace RivurDatum
