/*
 * Carries a contact from its JSON row to the edit form and back into a request body.
 * Kontakt::lesen fills gaps with defaults, KontaktEingabe::aus turns absent texts into empty ones,
 * and json() turns empty ones back into null. Before writing, fehler() checks the input and
 * abgeglichen() compares the follow-up day with the stored contact, which decides whether json()
 * resets the notification mark. Follow-ups count as whole days in the device's time zone, both in
 * that comparison and in the body.
 */
#include "model/Kontakt.h"

#include "katalog/Katalog.h"
#include "kern/RivurDatum.h"
#include "kern/json/Streuwert.h"

#include <QTextBoundaryFinder>

namespace {

// The first character a person sees.
QString erstesZeichen(const QString& text) { return Text::ersteZeichen(text, 1); }

// A letter outside the basic plane takes two QChars, so a surrogate pair is joined before the
// test; half a pair would not count as a letter.
bool beginntMitBuchstabe(const QString& stueck) {
    if (stueck.isEmpty()) return false;
    const char32_t c = stueck.at(0).isHighSurrogate() && stueck.size() > 1
                           ? QChar::surrogateToUcs4(stueck.at(0), stueck.at(1))
                           : stueck.at(0).unicode();
    return QChar::isLetter(c);
}

// The day of a moment in the device's time zone.
std::optional<QDate> ortsTag(const std::optional<QDateTime>& d) {
    if (!d) return std::nullopt;
    return d->toLocalTime().date();
}

}  // namespace

Kontakt Kontakt::lesen(const JSONWert& json, const QDateTime& jetzt) {
    const JSONLeser l(json);
    Kontakt k;
    k.id = l.kennung(QStringLiteral("id"));
    k.name = nilWennLeer(l.optText(QStringLiteral("name"))).value_or(QStringLiteral("Ohne Namen"));
    k.art = l.optText(QStringLiteral("contact_type")).value_or(QStringLiteral("other"));
    k.email = nilWennLeer(l.optText(QStringLiteral("email")));
    k.telefon = nilWennLeer(l.optText(QStringLiteral("phone")));
    k.notizen = nilWennLeer(l.optText(QStringLiteral("notes")));
    k.schlagworte = l.optTexte(QStringLiteral("tags")).value_or(QStringList());
    k.quelle = l.optText(QStringLiteral("source"));
    k.wiedervorlage = l.optDatum(QStringLiteral("follow_up_at"));
    k.wiedervorlageNotiz = nilWennLeer(l.optText(QStringLiteral("follow_up_note")));
    k.erstellt = l.optDatum(QStringLiteral("created_at")).value_or(jetzt);
    // Falls back to `erstellt`, which must therefore be read first; with both keys absent the two
    // moments are equal.
    k.geaendert = l.optDatum(QStringLiteral("updated_at")).value_or(k.erstellt);
    return k;
}

// Splits at white space and hyphens, then takes the first character of up to two pieces. "Dr.
// Anna-Lena Weber" gives "AL", because the hyphen separates and "Dr." is skipped.
QString Kontakt::initialen(const QString& name) {
    QStringList stuecke;
    QString stueck;
    for (QChar c : name) {
        if (c.isSpace() || c == u'-') {
            if (!stueck.isEmpty()) stuecke.append(stueck);
            stueck.clear();
        } else {
            stueck += c;
        }
    }
    if (!stueck.isEmpty()) stuecke.append(stueck);

    QString ergebnis;
    int genommen = 0;
    for (const QString& s : std::as_const(stuecke)) {
        if (genommen == 2) break;
        // Pieces ending in a full stop, such as titles or abbreviated names, and pieces starting
        // with a digit or sign are passed over without using up one of the two places.
        if (!beginntMitBuchstabe(s) || s.endsWith(u'.')) continue;
        ergebnis += erstesZeichen(s).toUpper();
        ++genommen;
    }
    return genommen == 0 ? QStringLiteral("?") : ergebnis;
}

QString Kontakt::artText(const QString& art, const QList<KatalogEintrag>& arten) {
    // The first entry with this value wins; the comparison is exact, including case.
    for (const KatalogEintrag& e : arten)
        if (e.wert == art) return e.text.value_or(e.wert);
    return art;
}

QString Kontakt::artText() const { return artText(art, Katalog::standard().kontaktarten); }

bool Kontakt::wiedervorlageFaellig(const QDateTime& bis) const { return wiedervorlage && *wiedervorlage <= bis; }

// Covers the same fields that the equality compares, so equal contacts get equal hashes. A new
// field belongs here too if it should help tell contacts apart.
size_t qHash(const Kontakt& k, size_t seed) noexcept {
    return (Streuwert(seed) << k.id << k.name << k.art << k.email << k.telefon << k.notizen << k.schlagworte << k.quelle
                            << k.wiedervorlage << k.wiedervorlageNotiz << k.erstellt << k.geaendert)
        .wert();
}

// wiedervorlageNeuMelden stays false here; abgeglichen() sets it once the form has been edited.
KontaktEingabe KontaktEingabe::aus(const Kontakt& k) {
    KontaktEingabe e;
    e.name = k.name;
    e.art = k.art;
    e.email = k.email.value_or(QString());
    e.telefon = k.telefon.value_or(QString());
    e.notizen = k.notizen.value_or(QString());
    e.schlagworte = k.schlagworte;
    e.wiedervorlage = k.wiedervorlage;
    e.wiedervorlageNotiz = k.wiedervorlageNotiz.value_or(QString());
    return e;
}

KontaktEingabe KontaktEingabe::abgeglichen(const Kontakt& gespeichert) const {
    KontaktEingabe kopie = *this;
    // Compares local days, so a changed time of day alone does not count. Two absent dates are
    // equal; an absent and a set one differ.
    kopie.wiedervorlageNeuMelden = ortsTag(wiedervorlage) != ortsTag(gespeichert.wiedervorlage);
    return kopie;
}

std::optional<QString> KontaktEingabe::fehler() const {
    if (Text::getrimmt(name).isEmpty()) return QStringLiteral("Bitte einen Namen eintragen.");
    const QString adresse = Text::ohneLeerzeichen(email);
    if (adresse.isEmpty()) return std::nullopt;
    if (adresse.contains(u'@')) {
        const QStringList teile = adresse.split(u'@', Qt::SkipEmptyParts);
        if (!teile.isEmpty() && teile.last().contains(u'.')) return std::nullopt;
    }
    return QStringLiteral("Die E-Mail-Adresse sieht unvollständig aus.");
}

JSONSchreiber KontaktEingabe::json() const {
    QStringList tags;
    for (const QString& t : schlagworte) {
        const QString g = Text::ohneLeerzeichen(t);
        if (!g.isEmpty()) tags.append(g);
    }
    JSONSchreiber j;
    j.setzen(u"name", Text::getrimmt(name));
    j.setzen(u"contact_type", art);
    j.oderNull(u"email", nilWennLeer(email));
    j.oderNull(u"phone", nilWennLeer(telefon));
    j.oderNull(u"notes", nilWennLeer(notizen));
    j.setzen(u"tags", tags);
    // The time of day is dropped: the body holds the start of the local day, the same day that
    // abgeglichen() compares.
    if (wiedervorlage)
        j.setzen(u"follow_up_at", RivurDatum::iso(wiedervorlage->toLocalTime().date().startOfDay()));
    else
        j.null(u"follow_up_at");
    j.oderNull(u"follow_up_note", nilWennLeer(wiedervorlageNotiz));
    // With an unchanged day the key is left out altogether, so the body says nothing about the
    // mark.
    if (wiedervorlageNeuMelden) j.null(u"follow_up_notified_at");
    return j;
}
