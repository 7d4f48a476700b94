/*
 * Decodes the building blocks of the listing form and its view, and answers price and option
 * questions from the base data. Each lesen pulls its keys through the strict readers and lets
 * their exception pass, so one bad nested entry aborts the whole decode. In the base data,
 * preisFeld maps a marketing type to a price key, preisFrage compares that key before and after a
 * switch, and wechselText picks the wording from the old key stored in the question. The same data
 * is also turned into an ordinary form section.
 */
#include "katalog/KatalogObjekt.h"
#include "kern/json/Streuwert.h"

using namespace KatalogLesen;

KatalogEintrag KatalogEintrag::lesen(const JSONLeser& l) {
    return {l.text(QStringLiteral("wert")), l.optText(QStringLiteral("text"))};
}

// Covers the same two members that the defaulted == compares. A member left out of the comparison
// must stay out of the hash too, or equal entries could hash differently.
size_t qHash(const KatalogEintrag& e, size_t seed) noexcept { return (Streuwert(seed) << e.wert << e.text).wert(); }

KatalogSchritt KatalogSchritt::lesen(const JSONLeser& l) {
    // The braces fill the struct by position. Both members are texts, so swapping them in the
    // struct would still compile and exchange id and title.
    return {l.text(QStringLiteral("id")), l.text(QStringLiteral("titel"))};
}

KatalogObjekttyp KatalogObjekttyp::lesen(const JSONLeser& l) {
    KatalogObjekttyp t;
    // The macro uses the member's name as the JSON key, so renaming a member also changes the key
    // that is read.
    KATALOG_TEXT(l, t, schluessel);
    KATALOG_TEXT(l, t, hauptkategorie);
    KATALOG_TEXT(l, t, objektart);
    KATALOG_TEXT(l, t, titel);
    KATALOG_TEXT(l, t, beschreibung);
    t.pflicht = textListe(l, QStringLiteral("pflicht"));
    t.optional = textListe(l, QStringLiteral("optional"));
    t.ausgeblendet = textListe(l, QStringLiteral("ausgeblendet"));
    return t;
}

KatalogObjektAbschnitt::Option KatalogObjektAbschnitt::Option::lesen(const JSONLeser& l) {
    return {l.text(QStringLiteral("wert")), l.text(QStringLiteral("text"))};
}

std::optional<KatalogObjektAbschnitt::Eingabe> KatalogObjektAbschnitt::eingabeAus(QStringView name) {
    static const QHash<QString, Eingabe> namen = {
        {QStringLiteral("schalter"), Eingabe::schalter}, {QStringLiteral("jaNein"), Eingabe::jaNein},
        {QStringLiteral("zahl"), Eingabe::zahl},         {QStringLiteral("datum"), Eingabe::datum},
        {QStringLiteral("auswahl"), Eingabe::auswahl},   {QStringLiteral("mehrfach"), Eingabe::mehrfach},
        {QStringLiteral("text"), Eingabe::text},         {QStringLiteral("langtext"), Eingabe::langtext},
    };
    // The match is exact and case-sensitive: "jaNein" is found, "janein" gives nullopt.
    auto it = namen.constFind(name.toString());
    if (it == namen.constEnd()) return std::nullopt;
    return *it;
}

KatalogObjektAbschnitt::Feld KatalogObjektAbschnitt::Feld::lesen(const JSONLeser& l) {
    Feld f;
    KATALOG_TEXT(l, f, schluessel);
    KATALOG_TEXT(l, f, titel);
    f.einheit = l.optText(QStringLiteral("einheit"));
    f.format = l.optText(QStringLiteral("format"));
    f.auswahl = optTextKarte(l, QStringLiteral("auswahl"));
    // The one lenient key: anything but a known kind name is a one-line text.
    const auto name = l.lockerText(QStringLiteral("eingabe"));
    // A missing name and an unknown one both end as nullopt and so share one default: "zahl" gives
    // zahl, while "Zahl" gives text.
    f.eingabe = (name ? eingabeAus(*name) : std::nullopt).value_or(Eingabe::text);
    // A missing key leaves optionen unset, which stays distinct from an empty list. A faulty entry
    // in a list that is there still throws.
    f.optionen = optListe<Option>(l, QStringLiteral("optionen"), &Option::lesen);
    return f;
}

KatalogObjektAbschnitt KatalogObjektAbschnitt::lesen(const JSONLeser& l) {
    KatalogObjektAbschnitt a;
    KATALOG_TEXT(l, a, id);
    KATALOG_TEXT(l, a, titel);
    a.felder = liste<Feld>(l, QStringLiteral("felder"), &Feld::lesen);
    return a;
}

KatalogObjektAnsicht::Beschreibung KatalogObjektAnsicht::Beschreibung::lesen(const JSONLeser& l) {
    return {l.text(QStringLiteral("schluessel")), l.text(QStringLiteral("titel"))};
}

KatalogObjektAnsicht KatalogObjektAnsicht::lesen(const JSONLeser& l) {
    KatalogObjektAnsicht a;
    KATALOG_TEXT(l, a, ja);
    a.schalter = wahrKarte(l, QStringLiteral("schalter"));
    a.angebotspreis = textListe(l, QStringLiteral("angebotspreis"));
    a.zuerstOffen = textListe(l, QStringLiteral("zuerstOffen"));
    a.beschreibungen = liste<Beschreibung>(l, QStringLiteral("beschreibungen"), &Beschreibung::lesen);
    KATALOG_TEXT(l, a, keineZahl);
    return a;
}

// ---- Basis ----

KatalogBasis KatalogBasis::lesen(const JSONLeser& l) {
    KatalogBasis b;
    KATALOG_TEXT(l, b, titel);
    const JSONLeser t = l.objektLeser(QStringLiteral("texte"));
    KATALOG_TEXT(t, b.texte, vermarktung);
    KATALOG_TEXT(t, b.texte, objektart);
    KATALOG_TEXT(t, b.texte, objekttyp);
    KATALOG_TEXT(t, b.texte, nutzungsart);
    KATALOG_TEXT(t, b.texte, interneId);
    b.vermarktung = liste<Option>(l, QStringLiteral("vermarktung"), &Option::lesen);
    // Objektart has no lesen of its own, so the lambda decodes it. Paths nest along the way: a bad
    // first type of the second entry is reported below "objektarten[1].typen[0]".
    b.objektarten = liste<Objektart>(l, QStringLiteral("objektarten"), [](const JSONLeser& a) {
        return Objektart{a.text(QStringLiteral("wert")), a.text(QStringLiteral("text")),
                         liste<Option>(a, QStringLiteral("typen"), &Option::lesen)};
    });
    b.nutzungsarten = liste<Option>(l, QStringLiteral("nutzungsarten"), &Option::lesen);
    const JSONLeser w = l.objektLeser(QStringLiteral("preisWechsel"));
    KATALOG_TEXT(w, b.preisWechsel, titel);
    KATALOG_TEXT(w, b.preisWechsel, zuMiete);
    KATALOG_TEXT(w, b.preisWechsel, wegVonMiete);
    KATALOG_TEXT(w, b.preisWechsel, loeschen);
    KATALOG_TEXT(w, b.preisWechsel, behalten);
    const JSONLeser p = l.objektLeser(QStringLiteral("preisFelder"));
    KATALOG_TEXT(p, b.preisFelder, miete);
    KATALOG_TEXT(p, b.preisFelder, kauf);
    b.mietArten = textListe(l, QStringLiteral("mietArten"));
    return b;
}

// Only the argument is lowercased, so entries of mietArten have to be lowercase to match: "RENT"
// finds "rent". A type that is not listed counts as a purchase, and a missing one is looked up as
// the empty text.
QString KatalogBasis::preisFeld(const std::optional<QString>& vermarktungsart) const {
    const QString klein = vermarktungsart.value_or(QString()).toLower();
    return mietArten.contains(klein) ? preisFelder.miete : preisFelder.kauf;
}

// Unlike preisFeld, this compares case-sensitively. With duplicate values the first entry wins.
QList<KatalogBasis::Option> KatalogBasis::objekttypen(const std::optional<QString>& kategorie) const {
    if (!kategorie) return {};
    for (const Objektart& a : objektarten)
        if (a.wert == *kategorie) return a.typen;
    return {};
}

// Asks only if the switch changes the price field and the old field holds something. With "rent"
// in mietArten, going from "rent" to "RENT" asks nothing, since both lead to the same field. A
// value already in the new field plays no part.
std::optional<KatalogBasis::PreisFrage> KatalogBasis::preisFrage(const std::optional<QString>& alt, const QString& neu,
                                                                 const JSONWert::Objekt& werte) const {
    const QString altesFeld = preisFeld(alt);
    if (altesFeld == preisFeld(neu)) return std::nullopt;
    const auto preis = werte.wert(altesFeld);
    if (!preis) return std::nullopt;
    bool eingetragen = false;
    // Decides what counts as entered. The number 0, false and an empty object do, while null, an
    // empty text and an empty list do not; a text of blanks does. The dereferences rely on art()
    // having named the kind. Without a default label, compilers can warn when a new kind is not
    // handled.
    switch (preis->art()) {
    case JSONWert::Art::null: eingetragen = false; break;
    case JSONWert::Art::text: eingetragen = !preis->textWert()->isEmpty(); break;
    case JSONWert::Art::liste: eingetragen = !preis->listenWert()->empty(); break;
    case JSONWert::Art::zahl:
    case JSONWert::Art::wahr:
    case JSONWert::Art::objekt: eingetragen = true; break;
    }
    if (!eingetragen) return std::nullopt;
    return PreisFrage{neu, altesFeld};
}

QString KatalogBasis::wechselText(const QString& altesPreisFeld) const {
    // Leaving the purchase field means moving to rent. Any other key, even an unknown one, gets
    // the wording for leaving rent.
    return altesPreisFeld == preisFelder.kauf ? preisWechsel.zuMiete : preisWechsel.wegVonMiete;
}

KatalogObjektAbschnitt KatalogBasis::abschnitt() const {
    using Feld = KatalogObjektAbschnitt::Feld;
    using Eingabe = KatalogObjektAbschnitt::Eingabe;
    KatalogObjektAbschnitt a;
    a.id = QStringLiteral("basis");
    a.titel = titel;
    Feld vermarktungsFeld(Schluessel::marketingType, texte.vermarktung, Eingabe::auswahl);
    vermarktungsFeld.optionen = vermarktung;
    Feld kategorie(Schluessel::mainCategory, texte.objektart, Eingabe::auswahl);
    QList<Option> kategorien;
    // Only value and text are carried over; the types of each category stay behind in objektarten.
    for (const Objektart& o : objektarten) kategorien.append({o.wert, o.text});
    kategorie.optionen = kategorien;
    Feld nutzung(Schluessel::usageType, texte.nutzungsart, Eingabe::auswahl);
    nutzung.optionen = nutzungsarten;
    // The list copies the fields, so their options must be set before this point. The objectType
    // field gets no options because they depend on the chosen category; objekttypen returns them.
    a.felder = {vermarktungsFeld, kategorie, Feld(Schluessel::objectType, texte.objekttyp, Eingabe::auswahl), nutzung,
                Feld(Schluessel::scoutId, texte.interneId, Eingabe::text)};
    return a;
}
