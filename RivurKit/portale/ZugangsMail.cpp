/*
 * Turns the text of a pasted access mail into checked values and lays them over a copy of the SFTP
 * form. lesen cuts the mail into trimmed lines, feld maps a label to a key, pruefen accepts or
 * drops the value beside or below it, and ausMail copies the accepted values over. fehlerArt
 * stands apart and sorts a failed test's message into a kind by the same pattern search. The only
 * state that changes between calls is the table of compiled patterns, guarded by a mutex.
 */
#include "portale/ZugangsMail.h"

#include "kern/Muster.h"
#include "kern/Text.h"
#include "portale/Portale.h"

#include <QHash>
#include <QMutex>
#include <QRegularExpression>

namespace {

// Patterns without Unicode properties: \w, \b and \s are ASCII only.
// Compiled once per text; handed out as a copy (implicitly shared), never as a reference into
// the table, which may grow on another thread.
QRegularExpression muster(const QString& text, bool gross) {
    static QMutex sperre;
    static QHash<QString, QRegularExpression> fertig[2];
    QMutexLocker l(&sperre);
    // One table per case mode: the same text can be asked for both ways, and a single table would
    // hand out whichever was compiled first.
    auto& tabelle = fertig[gross ? 1 : 0];
    auto it = tabelle.find(text);
    if (it == tabelle.end()) {
        QRegularExpression r(text,
                             gross ? QRegularExpression::CaseInsensitiveOption : QRegularExpression::NoPatternOption);
        r.optimize();
        it = tabelle.insert(text, r);
    }
    return *it;
}

// Captured texts come from the converted text that is searched, not from the argument itself.
QRegularExpressionMatch treffer(const QString& text, const QString& m, bool gross = false) {
    return muster(m, gross).match(Muster::suchbar(text));
}

bool hatSteuerzeichen(const QString& text) {
    for (const QChar c : text)
        if (c.category() == QChar::Other_Control) return true;
    return false;
}

// A number too large for an int clears ok, so it fails like "0" or "70000".
bool gueltigerPort(const QString& ziffern) {
    bool ok = false;
    const int p = ziffern.toInt(&ok);
    return ok && p >= 1 && p <= 65535;
}

QStringList woerter(const QString& text) {
    QStringList w;
    QString aktuell;
    for (const QChar c : text) {
        if (c.isSpace()) {
            if (!aktuell.isEmpty()) w.append(aktuell);
            aktuell.clear();
        } else {
            aktuell += c;
        }
    }
    if (!aktuell.isEmpty()) w.append(aktuell);
    return w;
}

// A QHash has no dependable order, so the found keys are collected by walking this list.
const QStringList reihenfolge{QStringLiteral("host"), QStringLiteral("port"), QStringLiteral("username"),
                              QStringLiteral("password"), QStringLiteral("anbieterId")};

}  // namespace

namespace ZugangsMail {

bool passt(const QString& text, const QString& m, bool gross) { return treffer(text, m, gross).hasMatch(); }

// Keeps a label from swallowing the next labelled line: after "Host" the line "Port: 22" is not a
// value. The range check lets callers pass i + 1 on the last line.
bool nurWert(qsizetype index, const QStringList& zeilen) {
    if (index < 0 || index >= zeilen.size()) return false;
    const QString& z = zeilen.at(index);
    return !z.contains(u':') && !z.contains(u'=') && !z.contains(u'\t');
}

// The two marks need not be of the same kind. Below three characters nothing is removed, so a bare
// pair of quotes stays as it is.
QString ohneAnfuehrung(const QString& text) {
    static const QString vorn = QStringLiteral("\"'„“‚»<");
    static const QString hinten = QStringLiteral("\"'“”‘’«>");
    if (text.size() >= 3 && vorn.contains(text.front()) && hinten.contains(text.back()))
        return text.mid(1, text.size() - 2);
    return text;
}

std::optional<QString> feld(const QString& label) {
    QString l = label.toLower();
    // Runs of other characters become one space, so "Kunden-Nr." is judged as "kunden nr". Seven
    // or more words count as prose, not as a label.
    l = Muster::suchbar(l).replace(muster(QStringLiteral("[^a-zäöüß0-9]+"), false), QStringLiteral(" "));
    l = Text::getrimmt(l);
    if (l.isEmpty() || l.split(u' ', Qt::SkipEmptyParts).size() >= 7) return std::nullopt;
    // The first match wins, so the order decides: "benutzer passwort" is a password, and "sftp
    // port" is a port although the host rule would match it too.
    static const std::pair<const char16_t*, const char16_t*> regeln[] = {
        {u"passwort|password|kennwort|\\bpw\\b", u"password"},
        {u"anbieter|kundennummer|kundennr|\\bkunden (nr|nummer|id)\\b|partner ?(id|nummer)|openimmo", u"anbieterId"},
        {u"\\b(benutzer|nutzer|user|login|kennung)", u"username"},
        {u"\\bport\\b", u"port"},
        {u"\\b(server|serveradresse|host|hostname|hostadresse|s?ftp adresse|s?ftp)\\b", u"host"},
    };
    for (const auto& [m, schluessel] : regeln)
        if (passt(l, QString::fromUtf16(m), false)) return QString::fromUtf16(schluessel);
    return std::nullopt;
}

std::optional<Wert> pruefen(const QString& roh, const QString& feld) {
    // Only the first word counts, so "22 (SFTP)" gives "22".
    const QStringList teile = woerter(Text::getrimmt(roh));
    if (teile.isEmpty()) return std::nullopt;
    const QString wert = ohneAnfuehrung(teile.first());
    if (wert.isEmpty() || hatSteuerzeichen(wert)) return std::nullopt;
    if (feld == u"host") {
        // "Files.Example.:2222/" gives the host "files.example" and the port "2222"; a path after
        // the host makes the whole value fail.
        const auto t = treffer(wert, QStringLiteral("^(?:s?ftps?://)?([^/:]+)(?::([0-9]{2,5}))?/?$"), true);
        if (!t.hasMatch()) return std::nullopt;
        QString host = t.captured(1).toLower();
        if (host.endsWith(u'.')) host.chop(1);
        if (!passt(host, QStringLiteral("^[a-z0-9-]+(\\.[a-z0-9-]+)*\\.[a-z]{2,}$|^[0-9]{1,3}(\\.[0-9]{1,3}){3}$"),
                   false))
            return std::nullopt;
        std::optional<QString> port;
        if (t.hasCaptured(2)) {
            // A port out of range drops the host with it.
            if (!gueltigerPort(t.captured(2))) return std::nullopt;
            port = t.captured(2);
        }
        return Wert{host, port};
    }
    if (feld == u"port") {
        if (!passt(wert, QStringLiteral("^[0-9]{2,5}$"), false) || !gueltigerPort(wert)) return std::nullopt;
        return Wert{wert, std::nullopt};
    }
    if (feld == u"username") {
        // A label with "login" may stand before a web address; refusing it leaves the key free for
        // a later line.
        if (passt(wert, QStringLiteral("^[a-z]+://"), true)) return std::nullopt;
        return Wert{wert, std::nullopt};
    }
    if (feld == u"anbieterId") {
        QString id = wert;
        id.remove(muster(QStringLiteral("[.,;]+$"), false));
        if (!passt(id, QStringLiteral("^[A-Za-z0-9_-]{2,40}$"), false)) return std::nullopt;
        return Wert{id, std::nullopt};
    }
    // A password ends here, with no check of its form beyond those above.
    return Wert{wert, std::nullopt};
}

Lesung lesen(const QString& mail) {
    QString text = Muster::suchbar(mail);
    // The label pattern's \s is ASCII only and would not skip a no-break space.
    text.replace(QChar(0x00A0), u' ');
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList zeilen;
    for (const QString& z : text.split(u'\n')) {
        const QString g = Text::getrimmt(z);
        if (!g.isEmpty()) zeilen.append(g);
    }
    Lesung lesung;
    // The label cannot hold a separator, so the first one splits: "Passwort: a:b=c" gives "a:b=c".
    const QString etikett = QStringLiteral("^([^:=\\t]{2,80}?)\\s*(?::|=|\\t)\\s*(.*)$");
    for (qsizetype i = 0; i < zeilen.size(); ++i) {
        const QString& zeile = zeilen.at(i);
        std::optional<QString> schluessel;
        QString wert;
        bool verbraucht = false;
        const auto t = treffer(zeile, etikett);
        if (t.hasMatch()) {
            schluessel = feld(t.captured(1));
            if (!schluessel) continue;
            wert = t.captured(2);
            if (wert.isEmpty() && nurWert(i + 1, zeilen)) {
                wert = zeilen.at(i + 1);
                verbraucht = true;
            }
        } else {
            // Without a separator, a line is a label only if it has at most four words and a bare
            // value follows.
            if (woerter(zeile).size() > 4 || !nurWert(i + 1, zeilen)) continue;
            schluessel = feld(zeile);
            if (!schluessel) continue;
            wert = zeilen.at(i + 1);
            verbraucht = true;
        }
        if (!lesung.werte.contains(*schluessel)) {
            if (const auto g = pruefen(wert, *schluessel)) {
                lesung.werte.insert(*schluessel, g->wert);
                // A port written with the host also counts as first: after "host.example:2222" a
                // later "Port: 22" changes nothing.
                if (g->port && !lesung.werte.contains(QStringLiteral("port")))
                    lesung.werte.insert(QStringLiteral("port"), *g->port);
            }
        }
        // The value line is skipped even when its value was dropped, so that it is not read as a
        // label.
        if (verbraucht) ++i;
    }
    for (const QString& k : reihenfolge)
        if (lesung.werte.contains(k)) lesung.gefunden.append(k);
    return lesung;
}

std::optional<QString> fehlerArt(const std::optional<QString>& meldung) {
    const QString m = meldung.value_or(QString());
    // Order matters: "permission denied (" is a login failure, while the bare phrase further down
    // means the folder.
    static const std::pair<const char16_t*, const char16_t*> regeln[] = {
        {u"authentication|auth fail|permission denied \\(", u"login"},
        {u"ENOTFOUND|EAI_AGAIN|getaddrinfo|lookup|dns error|not known|nodename nor servname", u"server"},
        {u"timed? ?out|ETIMEDOUT|ECONNREFUSED|ECONNRESET|refused|EHOSTUNREACH|ENETUNREACH", u"zeit"},
        {u"no such file|ENOENT|does not exist|permission denied|not a directory", u"ordner"},
    };
    for (const auto& [muster, art] : regeln)
        if (passt(m, QString::fromUtf16(muster), true)) return QString::fromUtf16(art);
    return std::nullopt;
}

}  // namespace ZugangsMail

SftpMailErgebnis SftpFormular::ausMail(const QString& mail) const {
    const ZugangsMail::Lesung l = ZugangsMail::lesen(mail);
    // Starts from this form, so fields the mail does not name, and remoteDir, keep their content.
    SftpMailErgebnis e{*this, l.gefunden,
                       l.werte.value(QStringLiteral("port")) == u"21" && l.werte.contains(QStringLiteral("port"))};
    const auto nimm = [&](const char16_t* k, QString& ziel) {
        if (auto it = l.werte.constFind(QString::fromUtf16(k)); it != l.werte.constEnd()) ziel = *it;
    };
    nimm(u"host", e.formular.host);
    nimm(u"username", e.formular.username);
    nimm(u"password", e.formular.password);
    nimm(u"anbieterId", e.formular.anbieterId);
    if (e.port21) {
        e.formular.port = QStringLiteral("22");
        // The mail's port was not taken over, so it must not be reported as found.
        e.gefunden.removeAll(QStringLiteral("port"));
    } else {
        nimm(u"port", e.formular.port);
    }
    return e;
}
