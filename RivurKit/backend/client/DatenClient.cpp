#include "backend/client/DatenClient.h"

#include "backend/client/ClientFehler.h"
#include "kern/json/JSONKit.h"

#include <QSet>

JSONWert DatenAntwort::json() const {
    if (koerper.trimmed().isEmpty()) return {};
    return JSONWert::lesen(koerper);
}

std::optional<qint64> DatenAntwort::anzahl() const {
    const QByteArray bereich = HTTPAntwort{status, kopf, {}}.kopfWert("Content-Range");
    const qsizetype strich = bereich.lastIndexOf('/');
    if (strich < 0) return std::nullopt;
    bool ok = false;
    const qint64 n = bereich.mid(strich + 1).trimmed().toLongLong(&ok);
    if (!ok || n < 0) return std::nullopt;
    return n;
}

bool tokenAbgelaufen(const DatenFehler& f) {
    return f.status == 401 && (f.code == u"PGRST303" || f.nachricht.contains(u"JWT expired", Qt::CaseInsensitive));
}

DatenFehler datenFehlerAus(const HTTPAntwort& antwort) {
    try {
        const JSONWert wert = JSONWert::lesen(antwort.koerper);
        if (wert.objektWert()) {
            const JSONLeser l(wert);
            std::optional<QString> code = l.lockerText(QStringLiteral("code"));
            if (!code) {
                if (const auto zahl = l.lockerGanz(QStringLiteral("code"))) code = QString::number(*zahl);
            }
            const QString nachricht =
                l.lockerText(QStringLiteral("message"))
                    .value_or(QStringLiteral("Der Server hat abgelehnt (%1).").arg(antwort.status));
            return DatenFehler(code, nachricht, l.lockerText(QStringLiteral("details")).value_or(QString()),
                               l.lockerText(QStringLiteral("hint")).value_or(QString()), antwort.status);
        }
    } catch (const Dekodierfehler&) {}
    return DatenFehler(std::nullopt, QStringLiteral("Der Server hat abgelehnt (%1).").arg(antwort.status), {}, {},
                       antwort.status);
}

namespace {

// A value of an "in" list: quoted (with \ and " escaped) when it holds a character of the
// list syntax (or one of `weitere`), blanks, or nothing at all.
QString listenWert(const QString& wert, QStringView weitere = {}) {
    static const QString besondere = QStringLiteral(",()\"\\");
    bool quoten = wert.isEmpty();
    for (QChar c : wert)
        if (besondere.contains(c) || weitere.contains(c) || c.isSpace()) quoten = true;
    if (!quoten) return wert;
    QString t = wert;
    t.replace(u'\\', QStringLiteral("\\\\"));
    t.replace(u'"', QStringLiteral("\\\""));
    return u'"' + t + u'"';
}

// A value of an array literal ("{a,b}"): braces are syntax too.
QString feldWert(const QString& wert) { return listenWert(wert, u"{}"); }

// A single value inside a logic tree ("or=(a.eq.x)"): "." and ":" are syntax too.
QString bedingungsWert(const QString& wert) { return listenWert(wert, u".:"); }

// Removes white space outside double quotes, as the select syntax allows.
QString spaltenBereinigt(const QString& spalten) {
    QString ergebnis;
    bool inQuote = false;
    for (QChar c : spalten) {
        if (c.isSpace() && !inQuote) continue;
        if (c == u'"') inQuote = !inQuote;
        ergebnis += c;
    }
    return ergebnis;
}

}  // namespace

DatenAbfrage& DatenAbfrage::filter(const QString& spalte, const char* op, const QString& wert) {
    anhaengen(spalte, QString::fromLatin1(op) + u'.' + wert);
    return *this;
}

DatenAbfrage& DatenAbfrage::in(const QString& spalte, const QStringList& werte) {
    QStringList teile;
    for (const QString& w : werte) teile << listenWert(w);
    anhaengen(spalte, QStringLiteral("in.(") + teile.join(u',') + u')');
    return *this;
}

DatenAbfrage& DatenAbfrage::ist(const QString& spalte, IstWert wert) {
    const char* text = "null";
    switch (wert) {
    case IstWert::null: text = "null"; break;
    case IstWert::wahr: text = "true"; break;
    case IstWert::falsch: text = "false"; break;
    case IstWert::unbekannt: text = "unknown"; break;
    }
    return filter(spalte, "is", QString::fromLatin1(text));
}

DatenAbfrage& DatenAbfrage::nicht(const QString& spalte, const char* op, const QString& wert) {
    anhaengen(spalte, QStringLiteral("not.") + QString::fromLatin1(op) + u'.' + wert);
    return *this;
}

DatenAbfrage& DatenAbfrage::nichtIst(const QString& spalte, IstWert wert) {
    ist(spalte, wert);
    m_query.last().second.prepend(QStringLiteral("not."));
    return *this;
}

DatenAbfrage& DatenAbfrage::enthaelt(const QString& spalte, const QStringList& werte) {
    QStringList teile;
    for (const QString& w : werte) teile << feldWert(w);
    anhaengen(spalte, QStringLiteral("cs.{") + teile.join(u',') + u'}');
    return *this;
}

DatenAbfrage& DatenAbfrage::gleichListe(const QString& spalte, const QStringList& werte) {
    QStringList teile;
    for (const QString& w : werte) teile << feldWert(w);
    anhaengen(spalte, QStringLiteral("eq.{") + teile.join(u',') + u'}');
    return *this;
}

DatenAbfrage& DatenAbfrage::enthaelt(const QString& spalte, const JSONWert& wert) {
    anhaengen(spalte, QStringLiteral("cs.") + QString::fromUtf8(wert.alsJSON()));
    return *this;
}

DatenAbfrage& DatenAbfrage::oder(const QList<Bedingung>& bedingungen) {
    QStringList teile;
    for (const Bedingung& b : bedingungen) teile << b.spalte + u'.' + b.op + u'.' + bedingungsWert(b.wert);
    anhaengen(QStringLiteral("or"), u'(' + teile.join(u',') + u')');
    return *this;
}

void DatenAbfrage::setzen(const QString& name, const QString& wert) {
    for (auto& [k, w] : m_query)
        if (k == name) {
            w = wert;
            return;
        }
    anhaengen(name, wert);
}

void DatenAbfrage::kopfSetzen(const QByteArray& name, const QByteArray& wert) {
    for (auto& [k, w] : m_kopf)
        if (k.compare(name, Qt::CaseInsensitive) == 0) {
            w = wert;
            return;
        }
    m_kopf.append({name, wert});
}

DatenAbfrage& DatenAbfrage::ordnen(const QString& spalte, bool aufsteigend, std::optional<bool> nullsZuerst) {
    QString teil = spalte + (aufsteigend ? QStringLiteral(".asc") : QStringLiteral(".desc"));
    if (nullsZuerst) teil += *nullsZuerst ? QStringLiteral(".nullsfirst") : QStringLiteral(".nullslast");
    for (auto& [k, w] : m_query)
        if (k == u"order") {
            w += u',' + teil;
            return *this;
        }
    anhaengen(QStringLiteral("order"), teil);
    return *this;
}

DatenAbfrage& DatenAbfrage::grenze(qint64 anzahl) {
    setzen(QStringLiteral("limit"), QString::number(anzahl));
    return *this;
}

DatenAbfrage& DatenAbfrage::bereich(qint64 von, qint64 bis) {
    setzen(QStringLiteral("offset"), QString::number(von));
    setzen(QStringLiteral("limit"), QString::number(bis - von + 1));
    return *this;
}

DatenAbfrage& DatenAbfrage::einzeln() {
    kopfSetzen("Accept", "application/vnd.pgrst.object+json");
    return *this;
}

DatenAbfrage& DatenAbfrage::hoechstensEinzeln() {
    // Reading, the rows come as a list and are judged here; writing, the server judges.
    if (m_methode != "GET") kopfSetzen("Accept", "application/vnd.pgrst.object+json");
    m_hoechstensEinzeln = true;
    return *this;
}

DatenAbfrage& DatenAbfrage::zaehlen() {
    QByteArray prefer;
    for (const auto& [k, w] : m_kopf)
        if (k.compare("Prefer", Qt::CaseInsensitive) == 0) prefer = w;
    kopfSetzen("Prefer", prefer.isEmpty() ? QByteArray("count=exact") : prefer + ",count=exact");
    return *this;
}

DatenAbfrage& DatenAbfrage::auswahl(const QString& spalten) {
    setzen(QStringLiteral("select"), spaltenBereinigt(spalten));
    return *this;
}

QByteArray DatenAbfrage::query() const {
    QByteArray q;
    for (const auto& [k, w] : m_query) {
        if (!q.isEmpty()) q += '&';
        q += prozentKodiert(k) + '=' + prozentKodiert(w);
    }
    return q;
}

QCoro::Task<DatenAntwort> DatenAbfrage::ausfuehren(Abbruch abbruch) const {
    HTTPAnfrage a;
    a.methode = m_methode;
    a.pfad = QStringLiteral("/rest/v1/") + QString::fromLatin1(prozentKodiert(m_tabelle));
    a.query = query();
    a.kopf = m_kopf;
    a.koerper = m_koerper;
    a.zeitLimit = m_zeitLimit;
    if (!m_hoechstensEinzeln) co_return co_await m_client->senden(std::move(a), abbruch);
    DatenAntwort antwort;
    try {
        antwort = co_await m_client->senden(std::move(a), abbruch);
    } catch (const DatenFehler& f) {
        // Writing: no row is no error.
        if (f.code == u"PGRST116" && f.details.contains(u"0 rows")) co_return DatenAntwort{200, {}, "null"};
        throw;
    }
    if (m_methode != "GET") co_return antwort;
    JSONWert zeilen;
    try {
        zeilen = antwort.json();
    } catch (const Dekodierfehler&) {
        co_return antwort;
    }
    const auto liste = zeilen.listenWert();
    if (!liste) co_return antwort;
    if (liste->size() > 1)
        throw DatenFehler(QStringLiteral("PGRST116"),
                          QStringLiteral("JSON object requested, multiple (or no) rows returned"),
                          QStringLiteral("Results contain %1 rows, application/vnd.pgrst.object+json requires 1 row")
                              .arg(liste->size()),
                          {}, 406);
    antwort.koerper = liste->size() == 0 ? QByteArray("null") : liste->at(0).alsJSON();
    co_return antwort;
}

QCoro::Task<DatenAntwort> DatenClient::senden(HTTPAnfrage anfrage, Abbruch abbruch) {
    const QString traeger = co_await m_traeger(abbruch);
    HTTPAntwort antwort = co_await m_transport.senden(anfrage, traeger, abbruch);
    if (antwort.status == 401 && m_erneuerung && tokenAbgelaufen(datenFehlerAus(antwort))) {
        // Expired on the way (or on a clock that is off): once more with a refreshed token.
        const std::optional<QString> neu = co_await m_erneuerung(traeger, abbruch);
        if (neu) antwort = co_await m_transport.senden(std::move(anfrage), *neu, abbruch);
    }
    if (!antwort.erfolg()) throw datenFehlerAus(antwort);
    co_return DatenAntwort{antwort.status, antwort.kopf, antwort.koerper};
}

namespace {
QByteArray rueckgabeText(Rueckgabe r) {
    return r == Rueckgabe::darstellung ? "return=representation" : "return=minimal";
}
}  // namespace

DatenAbfrage DatenClient::auswaehlen(const QString& tabelle, const QString& spalten) {
    DatenAbfrage q(this, "GET", tabelle);
    q.auswahl(spalten);
    return q;
}

DatenAbfrage DatenClient::einfuegen(const QString& tabelle, const JSONWert& werte, Rueckgabe rueckgabe) {
    DatenAbfrage q(this, "POST", tabelle);
    if (const auto liste = werte.listenWert()) {
        // A batch names the union of its keys ("columns").
        QStringList spalten;
        QSet<QString> gesehen;
        for (const JSONWert& zeile : *liste)
            if (const auto o = zeile.objektWert())
                for (const QString& k : o->schluessel())
                    if (!gesehen.contains(k)) {
                        gesehen.insert(k);
                        spalten << u'"' + k + u'"';
                    }
        if (!spalten.isEmpty()) q.setzen(QStringLiteral("columns"), spalten.join(u','));
    }
    q.kopfSetzen("Content-Type", "application/json");
    q.kopfSetzen("Prefer", rueckgabeText(rueckgabe));
    if (rueckgabe == Rueckgabe::darstellung) q.auswahl(QStringLiteral("*"));
    q.m_koerper = werte.alsJSON();
    return q;
}

DatenAbfrage DatenClient::aktualisieren(const QString& tabelle, const JSONWert& werte, Rueckgabe rueckgabe) {
    DatenAbfrage q(this, "PATCH", tabelle);
    q.kopfSetzen("Content-Type", "application/json");
    q.kopfSetzen("Prefer", rueckgabeText(rueckgabe));
    if (rueckgabe == Rueckgabe::darstellung) q.auswahl(QStringLiteral("*"));
    q.m_koerper = werte.alsJSON();
    return q;
}

DatenAbfrage DatenClient::loeschen(const QString& tabelle, Rueckgabe rueckgabe) {
    DatenAbfrage q(this, "DELETE", tabelle);
    q.kopfSetzen("Prefer", rueckgabeText(rueckgabe));
    if (rueckgabe == Rueckgabe::darstellung) q.auswahl(QStringLiteral("*"));
    return q;
}

DatenAbfrage DatenClient::upsert(const QString& tabelle, const JSONWert& werte, const QString& konflikt,
                                 Rueckgabe rueckgabe, bool doppelteIgnorieren) {
    DatenAbfrage q = einfuegen(tabelle, werte, rueckgabe);
    const QByteArray aufloesung = doppelteIgnorieren ? "resolution=ignore-duplicates," : "resolution=merge-duplicates,";
    q.kopfSetzen("Prefer", aufloesung + rueckgabeText(rueckgabe));
    if (!konflikt.isEmpty()) q.setzen(QStringLiteral("on_conflict"), konflikt);
    return q;
}

QCoro::Task<DatenAntwort> DatenClient::rpc(QString name, JSONWert argumente, std::chrono::milliseconds zeitLimit,
                                           Abbruch abbruch) {
    HTTPAnfrage a;
    a.methode = "POST";
    a.pfad = QStringLiteral("/rest/v1/rpc/") + QString::fromLatin1(prozentKodiert(name));
    a.kopf = {{"Content-Type", "application/json"}};
    a.koerper = argumente.istNull() ? QByteArray("{}") : argumente.alsJSON();
    a.zeitLimit = zeitLimit;
    co_return co_await senden(std::move(a), abbruch);
}
