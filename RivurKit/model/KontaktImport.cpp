/*
 * Reads and writes the data of a contact import: which source column feeds which contact field,
 * the contacts found, and the list holding both. The column mapping runs through one table of
 * member pointers and keys, so reading, writing and hashing share the same fields and order.
 * GeleseneKontaktListe::lesen hands nested objects to their own readers together with their path.
 * The Schlagworte functions turn typed text into tags and add them to or take them from an
 * existing list.
 */
#include "model/KontaktImport.h"

#include "kern/json/Streuwert.h"

#include <QSet>

namespace {

// Ties a member of KontaktSpalten to its JSON key. A field missing from the table below would be
// neither read, written nor hashed.
struct SpaltenSchluessel {
    KontaktSpalten::Feld feld;
    const char16_t* schluessel;
};

// All nine fields in their JSON order.
constexpr SpaltenSchluessel alleSpalten[] = {
    {&KontaktSpalten::name, u"name"},       {&KontaktSpalten::first, u"first"}, {&KontaktSpalten::middle, u"middle"},
    {&KontaktSpalten::last, u"last"},       {&KontaktSpalten::email, u"email"}, {&KontaktSpalten::phone, u"phone"},
    {&KontaktSpalten::company, u"company"}, {&KontaktSpalten::notes, u"notes"}, {&KontaktSpalten::tags, u"tags"},
};

}  // namespace

// The choices with their German labels. `middle` is not offered, though it is still read and
// written through the table. The list is built on first use and lives on, so the returned
// reference stays valid.
const QList<KontaktSpalten::Angebot>& KontaktSpalten::felder() {
    static const QList<Angebot> liste = {
        {&KontaktSpalten::name, QStringLiteral("Name")},     {&KontaktSpalten::first, QStringLiteral("Vorname")},
        {&KontaktSpalten::last, QStringLiteral("Nachname")}, {&KontaktSpalten::email, QStringLiteral("E-Mail")},
        {&KontaktSpalten::phone, QStringLiteral("Telefon")}, {&KontaktSpalten::company, QStringLiteral("Firma")},
        {&KontaktSpalten::notes, QStringLiteral("Notiz")},   {&KontaktSpalten::tags, QStringLiteral("Schlagworte")},
    };
    return liste;
}

// Tests only whether a column is assigned, not what it contains. A middle name alone is not
// enough.
bool KontaktSpalten::hatNamen() const { return name || first || last; }

KontaktSpalten KontaktSpalten::lesen(const JSONWert& json, const QString& pfad) {
    const JSONLeser l(json, pfad);
    KontaktSpalten s;
    for (const auto& [feld, schluessel] : alleSpalten) s.*feld = l.optText(QString::fromUtf16(schluessel));
    return s;
}

JSONSchreiber KontaktSpalten::json() const {
    JSONSchreiber j;
    // Goes through oderNull for all nine keys, unlike GelesenerKontakt::json, which hands its
    // absent texts to optional().
    for (const auto& [feld, schluessel] : alleSpalten) j.oderNull(schluessel, this->*feld);
    return j;
}

size_t qHash(const KontaktSpalten& s, size_t seed) noexcept {
    // Each result seeds the next step, so the same text under another field normally leads to
    // another hash.
    for (const auto& [feld, schluessel] : alleSpalten) seed = (Streuwert(seed) << s.*feld).wert();
    return seed;
}

// Name, tags and the duplicate flag use the readers for required values; email, phone and notes
// may be absent.
GelesenerKontakt GelesenerKontakt::lesen(const JSONWert& json, const QString& pfad) {
    const JSONLeser l(json, pfad);
    GelesenerKontakt k;
    k.name = l.text(QStringLiteral("name"));
    k.email = l.optText(QStringLiteral("email"));
    k.phone = l.optText(QStringLiteral("phone"));
    k.notes = l.optText(QStringLiteral("notes"));
    k.tags = l.texte(QStringLiteral("tags"));
    k.dublette = l.wahr(QStringLiteral("dublette"));
    return k;
}

JSONSchreiber GelesenerKontakt::json() const {
    JSONSchreiber j;
    j.setzen(u"name", name);
    j.optional(u"email", email);
    j.optional(u"phone", phone);
    j.optional(u"notes", notes);
    j.setzen(u"tags", tags);
    j.setzen(u"dublette", dublette);
    return j;
}

size_t qHash(const GelesenerKontakt& k, size_t seed) noexcept {
    return (Streuwert(seed) << k.name << k.email << k.phone << k.notes << k.tags << k.dublette).wert();
}

GeleseneKontaktListe GeleseneKontaktListe::lesen(const JSONWert& json) {
    const JSONLeser l(json);
    GeleseneKontaktListe a;
    a.format = l.text(QStringLiteral("format"));
    a.headers = l.texte(QStringLiteral("headers"));
    // Without a mapping the member keeps its initial value.
    if (auto m = l.optWert(QStringLiteral("mapping")))
        a.mapping = KontaktSpalten::lesen(*m, l.pfad(QStringLiteral("mapping")));
    a.zeilen = l.ganz(QStringLiteral("zeilen"));
    a.kontakte = l.listeAus<GelesenerKontakt>(QStringLiteral("kontakte"), [](const JSONWert& e, const QString& pfad) {
        return GelesenerKontakt::lesen(e, pfad);
    });
    return a;
}

namespace Schlagworte {

// Empty pieces vanish: "Haus, ,Garten" gives two tags and an empty text none. Repeated tags stay
// in; hinzufuegen() is what drops them.
QStringList lesen(const QString& text) {
    QStringList ergebnis;
    for (const QString& stueck : text.split(u',', Qt::SkipEmptyParts)) {
        const QString t = Text::ohneLeerzeichen(stueck);
        if (!t.isEmpty()) ergebnis.append(t);
    }
    return ergebnis;
}

// Existing tags come first and keep their order, new ones follow. Only the new ones are cleaned,
// but repeats are dropped across the whole list.
QStringList hinzufuegen(const QStringList& neue, const QStringList& zu) {
    QStringList alle = zu;
    for (const QString& t : neue) {
        const QString g = Text::ohneLeerzeichen(t);
        if (!g.isEmpty()) alle.append(g);
    }
    QStringList ergebnis;
    QSet<QString> gesehen;
    for (const QString& t : std::as_const(alle)) {
        // The comparison is exact: "haus" is added beside "Haus", whereas entfernen() ignores case
        // and would remove both.
        if (gesehen.contains(t)) continue;
        gesehen.insert(t);
        ergebnis.append(t);
    }
    return ergebnis;
}

QStringList entfernen(const QStringList& weg, const QStringList& aus) {
    QSet<QString> schluessel;
    for (const QString& t : weg) {
        const QString k = Text::ohneLeerzeichen(t).toLower();
        // Blank entries are skipped, otherwise they would match blank tags in `aus`.
        if (!k.isEmpty()) schluessel.insert(k);
    }
    if (schluessel.isEmpty()) return aus;
    QStringList ergebnis;
    // Cleaning and lower case serve the comparison only; the remaining tags keep their spelling
    // and order.
    for (const QString& t : aus)
        if (!schluessel.contains(Text::ohneLeerzeichen(t).toLower())) ergebnis.append(t);
    return ergebnis;
}

}  // namespace Schlagworte
