/*
 * Builds a Termin from one JSON row, maps the states to their raw texts and German titles, and
 * hashes the finished value. Termin::lesen takes the row's own columns directly and hands the
 * embedded listing and contact to Titel::lesen and Name::lesen. The keys it looks up are the ones
 * spalten requests, so the two have to change together. The raw texts are written down once, in
 * rohwert; standAus searches through them for the way back.
 */
#include "model/Termin.h"

#include "kern/RivurDatum.h"
#include "kern/json/Streuwert.h"

// The last two entries embed related rows under the aliases "listing" and "contact". Termin::lesen
// looks for exactly these keys.
const QString Termin::spalten = QStringLiteral(
    "id,title,start_at,end_at,location,notes,listing_id,contact_id,status,shared_with_team,"
    "remind_minutes_before,reminder_email,user_id,listing:listings(title),contact:contacts(name)");

const QList<Termin::Erinnerung>& Termin::erinnerungsOptionen() {
    // "Keine" carries nullopt, not 0, which makes no reminder distinct from one at the start
    // itself. 1440 is 24 times 60 minutes.
    static const QList<Erinnerung> liste = {
        {std::nullopt, QStringLiteral("Keine")},   {15, QStringLiteral("15 Minuten vorher")},
        {30, QStringLiteral("30 Minuten vorher")}, {60, QStringLiteral("1 Stunde vorher")},
        {120, QStringLiteral("2 Stunden vorher")}, {1440, QStringLiteral("1 Tag vorher")},
    };
    return liste;
}

Termin::Titel Termin::Titel::lesen(const JSONWert& json, const QString& pfad) {
    return Titel{JSONLeser(json, pfad).optText(QStringLiteral("title"))};
}

Termin::Name Termin::Name::lesen(const JSONWert& json, const QString& pfad) {
    return Name{JSONLeser(json, pfad).optText(QStringLiteral("name"))};
}

Termin Termin::lesen(const JSONWert& json, const QString& pfad) {
    const JSONLeser l(json, pfad);
    Termin t;
    t.id = l.kennung(QStringLiteral("id"));
    // A missing or empty title becomes "Termin", so the row still has something to show.
    t.titel = nilWennLeer(l.optText(QStringLiteral("title"))).value_or(QStringLiteral("Termin"));
    const auto beginn = l.optDatum(QStringLiteral("start_at"));
    // The call has to throw here: the next statement dereferences the optional without another
    // test.
    if (!beginn) l.fehler(QStringLiteral("start_at"), QStringLiteral("start_at fehlt"));
    t.beginn = *beginn;
    t.ende = l.optDatum(QStringLiteral("end_at"));
    t.ort = nilWennLeer(l.optText(QStringLiteral("location")));
    t.notizen = nilWennLeer(l.optText(QStringLiteral("notes")));
    t.objektID = l.optKennung(QStringLiteral("listing_id"));
    if (const auto listing = l.optWert(QStringLiteral("listing")))
        t.objektTitel = nilWennLeer(Titel::lesen(*listing, l.pfad(QStringLiteral("listing"))).title);
    t.kontaktID = l.optKennung(QStringLiteral("contact_id"));
    if (const auto contact = l.optWert(QStringLiteral("contact")))
        t.kontaktName = nilWennLeer(Name::lesen(*contact, l.pfad(QStringLiteral("contact"))).name);
    const auto stand = l.optText(QStringLiteral("status"));
    // A missing or unknown state becomes `offen`, so one unfamiliar text does not cost the whole
    // row. standLesen is strict and throws for the same text.
    t.stand = stand ? standAus(*stand).value_or(Stand::offen) : Stand::offen;
    t.fuerTeam = l.optWahr(QStringLiteral("shared_with_team")).value_or(false);
    t.erinnerungMinuten = l.optGanz(QStringLiteral("remind_minutes_before"));
    t.erinnerungMail = l.optWahr(QStringLiteral("reminder_email")).value_or(false);
    t.erstellerID = l.optKennung(QStringLiteral("user_id"));
    return t;
}

QDateTime Termin::wirksamesEnde() const {
    // An end equal to the start counts as none: 10:00 to 10:00 gives 10:30, while 10:00 to 10:05
    // keeps 10:05.
    if (ende && *ende > beginn) return *ende;
    return beginn.addSecs(1800);
}

const QList<Termin::Stand>& Termin::alleStaende() {
    // standAus tries just the states listed here. A new state that is missing from the list could
    // be written but not read back.
    static const QList<Stand> liste = {Stand::offen, Stand::bestaetigt, Stand::abgesagt, Stand::wahrgenommen};
    return liste;
}

QString Termin::rohwert(Stand s) {
    switch (s) {
    case Stand::offen: return QStringLiteral("open");
    case Stand::bestaetigt: return QStringLiteral("confirmed");
    case Stand::abgesagt: return QStringLiteral("cancelled");
    case Stand::wahrgenommen: return QStringLiteral("completed");
    }
    return {};
}

QString Termin::standTitel(Stand s) {
    switch (s) {
    case Stand::offen: return QStringLiteral("Offen");
    case Stand::bestaetigt: return QStringLiteral("Bestätigt");
    case Stand::abgesagt: return QStringLiteral("Abgesagt");
    case Stand::wahrgenommen: return QStringLiteral("Wahrgenommen");
    }
    return {};
}

std::optional<Termin::Stand> Termin::standAus(QStringView roh) {
    for (Stand s : alleStaende())
        if (rohwert(s) == roh) return s;
    return std::nullopt;
}

Termin::Stand Termin::standLesen(const JSONWert& json) {
    const auto t = json.textWert();
    if (!t) throw Dekodierfehler({}, QStringLiteral("Text erwartet"));
    const auto s = standAus(*t);
    if (!s) throw Dekodierfehler({}, QStringLiteral("unbekannter Stand \u201E%1\u201C").arg(*t));
    return *s;
}

size_t qHash(const Termin& t, size_t seed) noexcept {
    // Takes in the same fields the defaulted comparison looks at. A field hashed here but left out
    // of the comparison could give equal values different hashes.
    return (Streuwert(seed) << t.id << t.titel << t.beginn << t.ende << t.ort << t.notizen << t.objektID
                            << t.objektTitel << t.kontaktID << t.kontaktName << t.stand << t.fuerTeam
                            << t.erinnerungMinuten << t.erinnerungMail << t.erstellerID)
        .wert();
}
