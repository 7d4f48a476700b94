/*
 * Builds the JSON body of a writing-help request, turns a line of the streamed answer into an
 * Ereignis, and cuts a finished title to a given length. The three parts share no state. A line
 * goes from lesen to inhalt, which takes the text of the first choice. kuerzen tries a whole
 * sentence first, then a separator, then a word boundary, and cleans the end of what it keeps.
 */
#include "schreibhilfe/Schreibhilfe.h"

#include "kern/Muster.h"
#include "kern/Text.h"
#include "kern/json/JSONKit.h"

#include <QRegularExpression>

JSONWert SchreibAuftrag::json() const {
    JSONWert::Objekt o{{QStringLiteral("action"), JSONWert(aktion)}, {QStringLiteral("field"), JSONWert(feld)}};
    if (text && !text->isEmpty()) o.setzen(QStringLiteral("currentText"), JSONWert(*text));
    if (ton) o.setzen(QStringLiteral("tone"), JSONWert(*ton));
    if (portal) o.setzen(QStringLiteral("portal"), JSONWert(*portal));
    if (formular) o.setzen(QStringLiteral("formular"), JSONWert(*formular));
    return JSONWert(o);
}

namespace SchreibStrom {

namespace {

QString ohneBlanks(QString s) {
    qsizetype a = 0, e = s.size();
    while (a < e && (s[a] == u' ' || s[a] == u'\t')) ++a;
    while (e > a && (s[e - 1] == u' ' || s[e - 1] == u'\t')) --e;
    return s.mid(a, e - a);
}

// choices[0].delta.content, or nothing; a wrong type anywhere makes the payload unreadable.
std::optional<QString> inhalt(const JSONWert& teil) {
    const JSONLeser l(teil);
    const auto wahl = l.optListe(QStringLiteral("choices"));
    if (!wahl || wahl->empty()) return std::nullopt;
    for (const JSONWert& w : *wahl) {
        const JSONLeser c(w);
        c.optObjekt(QStringLiteral("delta"));  // every choice must be readable
    }
    const auto delta = JSONLeser(wahl->at(0)).optObjekt(QStringLiteral("delta"));
    if (!delta) return std::nullopt;
    return delta->optText(QStringLiteral("content"));
}

}  // namespace

Ereignis lesen(QString zeile) {
    // With CRLF endings, a line split at the line feed still carries its carriage return.
    if (zeile.endsWith(u'\r')) zeile.chop(1);
    // The blank belongs to the prefix; empty lines and other event-stream fields give nichts.
    if (!zeile.startsWith(QStringLiteral("data: "))) return Ereignis::nichts();
    const QString rest = ohneBlanks(zeile.mid(6));
    if (rest == u"[DONE]") return Ereignis::ende();
    try {
        const auto text = inhalt(JSONWert::lesen(rest.toUtf8()));
        if (!text || text->isEmpty()) return Ereignis::nichts();
        return Ereignis::stueck(*text);
    } catch (const Dekodierfehler&) {
        return Ereignis::nichts();
    }
}

}  // namespace SchreibStrom

namespace TitelKuerzen {

namespace {

const QRegularExpression& abkuerzung() {
    static const QRegularExpression m = Muster::bauen(
        QStringLiteral(
            "(?:^|[\\s(])(?:St|Str|Nr|ca|bzw|Dr|Hr|Fr|inkl|zzgl|ggf|Mio|Tsd|bspw|evtl|usw|Whg|EG|OG|DG|UG)\\.$"),
        QRegularExpression::CaseInsensitiveOption);
    return m;
}
const QRegularExpression& satzende() {
    // A mark ends a sentence only before white space and a capital, or at the end of the text, so
    // the dot in "2.5 Zimmer" does not count.
    static const QRegularExpression m = Muster::bauen(QStringLiteral("[.!?](?=\\s+[„\"]?[A-ZÄÖÜ]|$)"));
    return m;
}
const QRegularExpression& leerraum() {
    static const QRegularExpression m = Muster::bauen(QStringLiteral("\\s+"));
    return m;
}
const QRegularExpression& schluss() {
    static const QRegularExpression m = Muster::bauen(QStringLiteral("[\\s.;:,–—-]+$"));
    return m;
}

QString bereinigt(const QString& t) {
    QString s = Muster::suchbar(t);
    const auto m = schluss().match(s);
    QString r = t;
    if (m.hasMatch()) r = t.left(m.capturedStart());
    return Text::getrimmt(r);
}

}  // namespace

// Passes over a dot that closes a known abbreviation: "Haus bei St. Peter. Ruhig" gives "Haus bei
// St. Peter.". Offsets found in the searchable form are applied to text, so both must have the
// same length.
std::optional<QString> ersterSatz(const QString& text) {
    const QString suchbar = Muster::suchbar(text);
    auto it = satzende().globalMatch(suchbar);
    while (it.hasNext()) {
        const auto m = it.next();
        const QString vorn = text.left(m.capturedEnd());
        if (!abkuerzung().match(Muster::suchbar(vorn)).hasMatch()) return vorn;
    }
    return std::nullopt;
}

QString kuerzen(const QString& text, qsizetype hoechstens) {
    const QString arbeit = Text::getrimmt(Muster::suchbar(text).replace(leerraum(), QStringLiteral(" ")));
    if (arbeit.size() <= hoechstens) {
        const QString b = bereinigt(arbeit);
        // A text of nothing but marks, such as "...", would be cleaned down to nothing and is kept
        // as it is.
        return b.isEmpty() ? arbeit : b;
    }
    // A first sentence under 20 units, such as "Top!", is passed over and the cut is sought in the
    // whole text.
    if (const auto satz = ersterSatz(arbeit); satz && satz->size() >= 20 && satz->size() <= hoechstens)
        return bereinigt(*satz);

    // One unit more than allowed, so that a blank just behind the limit is found: with 80, a blank
    // at index 80 keeps all 80 units before it.
    const QString fenster = arbeit.left(hoechstens + 1);
    qsizetype schnitt = -1;
    for (const QString& trenner : {QStringLiteral(", "), QStringLiteral(" – "), QStringLiteral(" — "),
                                   QStringLiteral(" - "), QStringLiteral(": "), QStringLiteral("; ")}) {
        const qsizetype p = fenster.lastIndexOf(trenner);
        if (p >= 20) schnitt = std::max(schnitt, p);
    }
    if (schnitt >= 0) return bereinigt(arbeit.left(schnitt));
    const qsizetype blank = fenster.lastIndexOf(u' ');
    return bereinigt(blank >= 20 ? arbeit.left(blank) : arbeit.left(hoechstens));
}

}  // namespace TitelKuerzen
