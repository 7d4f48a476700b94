/*
 * Turns the bytes of a calendar file into a `Datei` and back. Reading joins folded lines, splits
 * each into name, parameters and value, and keeps every component's raw bytes beside the event
 * parsed from it. Writing builds only the components marked `eigen` from their event and copies
 * the others from their raw bytes, so what this code does not understand survives. Reading is all
 * or nothing: an unparsable line or a missing end rejects the whole file.
 */
#include "services/ICalendar.h"

#include <QTimeZone>

namespace {

// `zerlegen` stores the names in upper case. A missing parameter reads as an empty text, and of
// repeated ones the first counts.
struct Eigenschaft {
    QString name;
    QList<std::pair<QString, QString>> parameter;
    QString wert;
    QString parameterWert(const QString& n) const {
        for (const auto& [k, v] : parameter)
            if (k.compare(n, Qt::CaseInsensitive) == 0) return v;
        return {};
    }
};

// "NAME;P=V;Q="x:y":value", quotes respected.
std::optional<Eigenschaft> zerlegen(const QString& z) {
    Eigenschaft e;
    int i = 0;
    bool inAnf = false;
    int teilStart = 0;
    QStringList teile;
    for (; i < z.size(); ++i) {
        const QChar c = z[i];
        // Separators inside quotes do not split: `X;P="a:b":c` gives the name X, the parameter P
        // with a:b, and the value c.
        if (c == QLatin1Char('"')) inAnf = !inAnf;
        if (inAnf) continue;
        if (c == QLatin1Char(';')) {
            teile << z.mid(teilStart, i - teilStart);
            teilStart = i + 1;
        } else if (c == QLatin1Char(':')) {
            teile << z.mid(teilStart, i - teilStart);
            e.wert = z.mid(i + 1);
            break;
        }
    }
    // Without a colon outside quotes the loop runs to the end, and the line is no property. An
    // empty value is allowed.
    if (i >= z.size() || teile.isEmpty() || teile.first().isEmpty()) return std::nullopt;
    e.name = teile.takeFirst().toUpper();
    for (const QString& p : teile) {
        const int gl = int(p.indexOf(QLatin1Char('=')));
        if (gl <= 0) continue;
        QString v = p.mid(gl + 1);
        if (v.size() >= 2 && v.startsWith(QLatin1Char('"')) && v.endsWith(QLatin1Char('"'))) v = v.mid(1, v.size() - 2);
        e.parameter.append({p.left(gl).toUpper(), v});
    }
    return e;
}

std::optional<QDateTime> zeitLesen(const Eigenschaft& e, bool* ganztags = nullptr) {
    const QString w = e.wert.trimmed();
    // Eight characters are taken as a date even without VALUE=DATE. The day then begins at local
    // midnight, or at the first valid time of that day.
    if (e.parameterWert(QStringLiteral("VALUE")).compare(QStringLiteral("DATE"), Qt::CaseInsensitive) == 0 ||
        w.size() == 8) {
        const QDate d = QDate::fromString(w, QStringLiteral("yyyyMMdd"));
        if (!d.isValid()) return std::nullopt;
        if (ganztags) *ganztags = true;
        return d.startOfDay();
    }
    const bool utc = w.endsWith(QLatin1Char('Z'));
    const QString ohne = utc ? w.left(w.size() - 1) : w;
    const QDate d = QDate::fromString(ohne.left(8), QStringLiteral("yyyyMMdd"));
    const QTime t = QTime::fromString(ohne.mid(9), QStringLiteral("HHmmss"));
    // A time has 15 characters without the Z, with the T at index 8. The length is tested before
    // `ohne[8]`, which keeps the index in range for short values.
    if (!d.isValid() || !t.isValid() || ohne.size() != 15 || ohne[8] != QLatin1Char('T')) return std::nullopt;
    if (utc) return QDateTime(d, t, QTimeZone::utc());
    const QString tzid = e.parameterWert(QStringLiteral("TZID"));
    if (!tzid.isEmpty()) {
        const QTimeZone zone(tzid.toUtf8());
        // A zone unknown to the system falls through, and the time is read as local time.
        if (zone.isValid()) return QDateTime(d, t, zone);
    }
    return QDateTime(d, t);
}

QString utc(const QDateTime& d) { return d.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'")); }

// The logical lines with the bytes of their physical lines.
struct Zeile {
    QString text;
    QByteArray roh;
};

QList<Zeile> zeilen(const QByteArray& daten) {
    QList<Zeile> liste;
    qsizetype i = 0;
    while (i < daten.size()) {
        qsizetype ende = daten.indexOf('\n', i);
        const qsizetype naechste = ende < 0 ? daten.size() : ende + 1;
        const QByteArray roh = daten.mid(i, naechste - i);
        QByteArray inhalt = roh;
        while (inhalt.endsWith('\n') || inhalt.endsWith('\r')) inhalt.chop(1);
        // A leading space or tab marks a continuation: that one character is dropped from the text
        // but kept in `roh`, so the raw bytes stay exact.
        if (!liste.isEmpty() && (roh.startsWith(' ') || roh.startsWith('\t'))) {
            liste.last().text += QString::fromUtf8(inhalt.mid(1));
            liste.last().roh += roh;
        } else if (!inhalt.isEmpty() || !liste.isEmpty()) {
            // Empty lines are skipped only before the first line. A later one is kept, and `lesen`
            // rejects the file for it unless it follows the calendar's end.
            liste.append({QString::fromUtf8(inhalt), roh});
        }
        i = naechste;
    }
    return liste;
}

}  // namespace

namespace ICalendar {

QString textNormal(const QString& text) {
    QString aus;
    aus.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c == u'\r') {
            aus += u'\n';
            // CR LF counts as one line break: "a\r\nb\rc" becomes "a", "b" and "c" with a single
            // \n between them. The test for 0x85 below has to stay ahead of the control range,
            // which would otherwise swallow it.
            if (i + 1 < text.size() && text[i + 1] == u'\n') ++i;
        } else if (c == u'\n' || c == 0x2028 || c == 0x2029 || c == 0x85)
            aus += u'\n';
        else if ((c < 0x20 && c != u'\t') || (c >= 0x7F && c <= 0x9F))
            continue;  // control characters have no place in a text value
        else
            aus += QChar(c);
    }
    return aus;
}

QString textEscapen(const QString& text) {
    // Normalising first leaves \n as the only line break to escape. The single pass keeps added
    // backslashes from being escaped again: `a,b` becomes `a\,b`, which `textLesen` turns back.
    const QString normal = textNormal(text);
    QString aus;
    aus.reserve(normal.size() + 8);
    for (const QChar c : normal) {
        if (c == u'\\')
            aus += QStringLiteral("\\\\");
        else if (c == u';')
            aus += QStringLiteral("\\;");
        else if (c == u',')
            aus += QStringLiteral("\\,");
        else if (c == u'\n')
            aus += QStringLiteral("\\n");
        else
            aus += c;
    }
    return aus;
}

QString textLesen(const QString& wert) {
    QString aus;
    aus.reserve(wert.size());
    for (qsizetype i = 0; i < wert.size(); ++i) {
        const QChar c = wert[i];
        // A backslash at the very end has nothing to escape and stays as it is.
        if (c != QLatin1Char('\\') || i + 1 == wert.size()) {
            aus += c;
            continue;
        }
        const QChar n = wert[++i];
        if (n == QLatin1Char('n') || n == QLatin1Char('N'))
            aus += QLatin1Char('\n');
        else
            aus += n;
    }
    return aus;
}

// Folds by bytes, not characters. The first piece holds 75 and later ones 74, because their
// leading space counts too: 200 ASCII bytes become pieces of 75, 74 and 51. Cutting between
// characters matters, since `zeilen` decodes each physical line on its own.
QByteArray zeile(const QByteArray& inhalt) {
    QByteArray aus;
    qsizetype i = 0;
    int grenze = 75;
    while (inhalt.size() - i > grenze) {
        qsizetype schnitt = i + grenze;
        // Never inside a UTF-8 sequence.
        while (schnitt > i && (uchar(inhalt[schnitt]) & 0xC0) == 0x80) --schnitt;
        // Reached only when the bytes are not valid UTF-8; cutting at the full limit keeps the
        // loop moving forward.
        if (schnitt == i) schnitt = i + grenze;
        aus += inhalt.mid(i, schnitt - i);
        aus += "\r\n ";
        i = schnitt;
        grenze = 74;
    }
    aus += inhalt.mid(i);
    aus += "\r\n";
    return aus;
}

Datei neu(const QString& name, const QString& farbe) {
    Datei d;
    d.name = name;
    // Header lines are held unfolded and without line ends, and without BEGIN and END of the
    // calendar; `schreiben` adds all of these.
    d.kopf = {QByteArrayLiteral("VERSION:2.0"),        QByteArrayLiteral("PRODID:-//Rivur Zovadadove//Kalender//DE"),
              QByteArrayLiteral("CALSCALE:GREGORIAN"), "X-WR-CALNAME:" + textEscapen(name).toUtf8(),
              "NAME:" + textEscapen(name).toUtf8(),    QByteArrayLiteral("COLOR:gold"),
              "X-RIVUR-FARBE:" + farbe.toUtf8()};
    return d;
}

std::optional<Datei> lesen(const QByteArray& daten) {
    const QList<Zeile> liste = zeilen(daten);
    // `compare` gives 0 for equal texts, so any other first line ends here.
    if (liste.isEmpty() || liste.first().text.trimmed().compare(QStringLiteral("BEGIN:VCALENDAR"), Qt::CaseInsensitive))
        return std::nullopt;
    Datei d;
    bool zu = false;
    for (qsizetype i = 1; i < liste.size(); ++i) {
        const QString text = liste[i].text;
        if (!text.compare(QStringLiteral("END:VCALENDAR"), Qt::CaseInsensitive)) {
            zu = true;
            break;
        }
        const auto e = zerlegen(text);
        if (!e) return std::nullopt;
        if (e->name != QStringLiteral("BEGIN")) {
            d.kopf.append(text.toUtf8());
            // X-WR-CALNAME wins over NAME in either order: it overwrites, while NAME only fills an
            // empty name.
            if (e->name == QStringLiteral("X-WR-CALNAME") || (e->name == QStringLiteral("NAME") && d.name.isEmpty()))
                d.name = textLesen(e->wert);
            continue;
        }
        // A component, with nested ones, up to its END.
        const QString art = e->wert.trimmed().toUpper();
        Teil teil;
        // The inner loop starts at the BEGIN line itself, which raises the depth to 1. A nested
        // VALARM raises it to 2, where properties are skipped, so an alarm's DESCRIPTION cannot
        // replace the event's.
        int tiefe = 0;
        Kalenderereignis ereignis;
        bool hatBeginn = false, hatEnde = false;
        std::optional<QDateTime> dauerEnde;
        qsizetype j = i;
        for (; j < liste.size(); ++j) {
            teil.roh += liste[j].roh;
            const auto p = zerlegen(liste[j].text);
            if (!p) return std::nullopt;
            if (p->name == QStringLiteral("BEGIN")) {
                ++tiefe;
                if (tiefe == 2 && p->wert.trimmed().toUpper() == QStringLiteral("VALARM")) ereignis.alarme = true;
                continue;
            }
            if (p->name == QStringLiteral("END")) {
                if (--tiefe == 0) break;
                continue;
            }
            if (tiefe != 1 || art != QStringLiteral("VEVENT")) continue;
            if (p->name == QStringLiteral("UID"))
                ereignis.kennung = p->wert;
            else if (p->name == QStringLiteral("SUMMARY"))
                ereignis.titel = textLesen(p->wert);
            else if (p->name == QStringLiteral("LOCATION"))
                ereignis.ort = textLesen(p->wert);
            else if (p->name == QStringLiteral("DESCRIPTION"))
                ereignis.notiz = textLesen(p->wert);
            else if (p->name == QStringLiteral("URL"))
                ereignis.adresse = p->wert;
            else if (p->name == QStringLiteral("STATUS"))
                ereignis.abgesagt = p->wert.trimmed().toUpper() == QStringLiteral("CANCELLED");
            else if (p->name == QStringLiteral("TRANSP"))
                ereignis.frei = p->wert.trimmed().toUpper() == QStringLiteral("TRANSPARENT");
            else if (p->name == QStringLiteral("DTSTART")) {
                // Only the start decides whether the event is all-day; the end is read without
                // touching the flag.
                if (const auto z = zeitLesen(*p, &ereignis.ganztags)) {
                    ereignis.beginn = *z;
                    hatBeginn = true;
                }
            } else if (p->name == QStringLiteral("DTEND")) {
                if (const auto z = zeitLesen(*p)) {
                    ereignis.ende = *z;
                    hatEnde = true;
                }
            }
        }
        // The lines ran out before the component's END.
        if (j >= liste.size()) return std::nullopt;
        if (art == QStringLiteral("VEVENT") && hatBeginn) {
            // Without an end that could be read, an all-day event lasts one day and a timed one
            // has no length. A VEVENT without a readable start gets no event at all and lives on
            // as raw bytes.
            if (!hatEnde) ereignis.ende = ereignis.ganztags ? ereignis.beginn.addDays(1) : ereignis.beginn;
            teil.ereignis = ereignis;
        }
        d.teile.append(std::move(teil));
        // `j` stands on the component's END; the outer loop goes on after it.
        i = j;
    }
    // A file cut off before its last line is rejected rather than taken as a shorter calendar.
    if (!zu) return std::nullopt;
    return d;
}

QByteArray schreiben(const Datei& datei, const QDateTime& stempel) {
    QByteArray aus = zeile("BEGIN:VCALENDAR");
    for (const QByteArray& k : datei.kopf) aus += zeile(k);
    for (const Teil& t : datei.teile) {
        // `lesen` never sets `eigen`, so a component it read is copied unchanged, with its own
        // folding, until a caller marks it.
        if (!t.eigen || !t.ereignis) {
            aus += t.roh;
            // Raw bytes lacking a final line break would run into the next line.
            if (!aus.endsWith('\n')) aus += "\r\n";
            continue;
        }
        const Kalenderereignis& e = *t.ereignis;
        aus += zeile("BEGIN:VEVENT");
        aus += zeile("UID:" + textEscapen(e.kennung).toUtf8());
        aus += zeile("DTSTAMP:" + utc(stempel).toUtf8());
        // Times go out in UTC, so the file needs no time zone definitions for them.
        aus += zeile("DTSTART:" + utc(e.beginn).toUtf8());
        aus += zeile("DTEND:" + utc(e.ende).toUtf8());
        aus += zeile("SUMMARY:" + textEscapen(e.titel).toUtf8());
        // An absent optional writes no line, while a present but empty one writes the property
        // with an empty value.
        if (e.ort) aus += zeile("LOCATION:" + textEscapen(*e.ort).toUtf8());
        if (e.notiz) aus += zeile("DESCRIPTION:" + textEscapen(*e.notiz).toUtf8());
        if (e.adresse) aus += zeile("URL:" + textEscapen(*e.adresse).toUtf8());
        aus += zeile("END:VEVENT");
    }
    aus += zeile("END:VCALENDAR");
    return aus;
}

}  // namespace ICalendar
