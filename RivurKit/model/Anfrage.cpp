/*
 * Reads inquiries, agents and mail answers from JSON, and derives the mail side from an inquiry:
 * its message as the first entry of a thread and a prefilled reply. A reply starts in antwort, is
 * checked by fehler and gets its final form from versandfertig. These last two steps are separate:
 * fehler does not look at lengths, and versandfertig cuts without reporting it, so sending needs
 * both.
 */
#include "model/Anfrage.h"

#include "kern/json/Streuwert.h"

const QString Anfrage::spalten =
    QStringLiteral("id,listing_id,name,email,phone,message,status,read_at,assigned_to,converted_contact_id,created_at");

Anfrage Anfrage::lesen(const JSONWert& json, const QDateTime& jetzt) {
    const JSONLeser l(json);
    Anfrage a;
    a.id = l.kennung(QStringLiteral("id"));
    a.objektID = l.kennung(QStringLiteral("listing_id"));
    a.name = l.optText(QStringLiteral("name"));
    a.email = l.optText(QStringLiteral("email"));
    a.telefon = l.optText(QStringLiteral("phone"));
    a.nachricht = l.optText(QStringLiteral("message"));
    const auto stand = l.optText(QStringLiteral("status"));
    // A missing status and an unknown one both end as neu, so a status text added on the server
    // does not make the whole inquiry unreadable.
    a.stand = stand ? standAus(*stand).value_or(Stand::neu) : Stand::neu;
    a.gelesen = l.optDatum(QStringLiteral("read_at"));
    a.zustaendig = l.optKennung(QStringLiteral("assigned_to"));
    a.kontaktID = l.optKennung(QStringLiteral("converted_contact_id"));
    a.erstellt = l.optDatum(QStringLiteral("created_at")).value_or(jetzt);
    return a;
}

const QList<Anfrage::Stand>& Anfrage::alleStaende() {
    static const QList<Stand> liste = {Stand::neu, Stand::kontaktiert, Stand::erledigt};
    return liste;
}

QString Anfrage::rohwert(Stand s) {
    switch (s) {
    case Stand::neu: return QStringLiteral("new");
    case Stand::kontaktiert: return QStringLiteral("contacted");
    case Stand::erledigt: return QStringLiteral("closed");
    }
    return {};
}

QString Anfrage::standTitel(Stand s) {
    switch (s) {
    case Stand::neu: return QStringLiteral("Neu");
    case Stand::kontaktiert: return QStringLiteral("Kontaktiert");
    case Stand::erledigt: return QStringLiteral("Geschlossen");
    }
    return {};
}

std::optional<Anfrage::Stand> Anfrage::standAus(QStringView roh) {
    // The lookup goes through rohwert, so each raw text is spelled once; a new Stand belongs in
    // alleStaende too, or its text reads as unknown.
    for (Stand s : alleStaende())
        if (rohwert(s) == roh) return s;
    return std::nullopt;
}

size_t qHash(const Anfrage& a, size_t seed) noexcept {
    // The hash takes in the fields that the defaulted comparison compares; a field left out here
    // would still be correct but give more collisions.
    return (Streuwert(seed) << a.id << a.objektID << a.name << a.email << a.telefon << a.nachricht << a.stand
                            << a.gelesen << a.zustaendig << a.kontaktID << a.erstellt)
        .wert();
}

std::optional<Nachricht> Nachricht::aus(const Anfrage& anfrage) {
    if (!anfrage.nachricht) return std::nullopt;
    Nachricht n;
    // The id is derived from the inquiry's id, so building the message again for the same inquiry
    // gives the same id. The prefix marks its origin.
    n.id = QStringLiteral("eingehend:") + Kennung::gross(anfrage.id);
    n.richtung = Richtung::eingehend;
    n.gegenueber = anfrage.email;
    n.text = *anfrage.nachricht;
    n.zeitstempel = anfrage.erstellt;
    return n;
}

size_t qHash(const Nachricht& n, size_t seed) noexcept {
    return (Streuwert(seed) << n.id << n.richtung << n.gegenueber << n.betreff << n.text << n.zeitstempel).wert();
}

Makler Makler::lesen(const JSONWert& json, const QString& pfad) {
    const JSONLeser l(json, pfad);
    return Makler{l.kennung(QStringLiteral("id")), l.text(QStringLiteral("legal_name"))};
}

size_t qHash(const Makler& m, size_t seed) noexcept { return (Streuwert(seed) << m.id << m.name).wert(); }

std::optional<QString> MailEntwurf::fehler() const {
    // Trimming is for the test only and leaves the draft as typed. The subject comes first, so a
    // wholly empty draft reports the missing subject.
    if (Text::getrimmt(betreff).isEmpty()) return QStringLiteral("Ohne Betreff wird die Mail nicht zugestellt.");
    if (Text::getrimmt(text).isEmpty()) return QStringLiteral("Die Nachricht ist leer.");
    return std::nullopt;
}

MailEntwurf MailEntwurf::antwort(const Anfrage& anfrage, const QString& objektTitel) {
    // A blank name greets like a missing one rather than writing "Guten Tag ,".
    const auto name = nilWennLeer(anfrage.name);
    const QString gruss = name ? QStringLiteral("Guten Tag ") + *name + u',' : QStringLiteral("Guten Tag,");
    MailEntwurf e;
    e.betreff = QStringLiteral("Ihre Anfrage: ") + objektTitel;
    e.text = gruss + QStringLiteral("\n\nvielen Dank für Ihre Anfrage zu \u201E") + objektTitel +
             QStringLiteral("\u201C.\n\n\n");
    return e;
}

QString MailEntwurf::begrenzt(const QString& text, qsizetype grenze) { return Text::ersteZeichen(text, grenze); }

MailEntwurf MailEntwurf::versandfertig() const {
    // Trimming goes before cutting, so blanks around the text do not use up the limit: a subject
    // of three blanks and 200 visible characters keeps all 200.
    return MailEntwurf{begrenzt(Text::getrimmt(betreff), betreffGrenze), begrenzt(Text::getrimmt(text), textGrenze)};
}

MailErgebnis MailErgebnis::lesen(const JSONWert& json) {
    const JSONLeser l(json);
    return MailErgebnis{l.optText(QStringLiteral("warnung"))};
}
