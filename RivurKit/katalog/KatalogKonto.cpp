/*
 * Reads the team, profile, account, withdrawal and legal-text sections from JSON and supplies
 * built-in profile values for use without a section. Nested objects such as "stamm",
 * "mitteilungen" and "loeschen" are read through their own sub-readers. The title lookups take an
 * optional section and return the stored value when nothing matches. The account texts for
 * security and deletion are looked up first and then passed through Platzhalter::ersetzen.
 */
#include "katalog/KatalogKonto.h"

using namespace KatalogLesen;

KatalogWahl KatalogWahl::lesen(const JSONLeser& l) {
    return {l.text(QStringLiteral("wert")), l.text(QStringLiteral("titel"))};
}

KatalogTeam KatalogTeam::lesen(const JSONLeser& l) {
    KatalogTeam t;
    t.rollen = liste<KatalogWahl>(l, QStringLiteral("rollen"), &KatalogWahl::lesen);
    t.texte = textKarte(l, QStringLiteral("texte"));
    KATALOG_TEXT(l, t, titel);
    KATALOG_TEXT(l, t, untertitel);
    return t;
}

// Static because the section may be absent, in which case there is no object to call it on. A
// missing team and an unknown role take the same exit, so callers need no check beforehand.
QString KatalogTeam::rollenTitel(const std::optional<KatalogTeam>& team, const QString& rolle) {
    if (team)
        for (const KatalogWahl& w : team->rollen)
            if (w.wert == rolle) return w.titel;
    return rolle;
}

KatalogProfil KatalogProfil::lesen(const JSONLeser& l) {
    KatalogProfil p;
    KATALOG_TEXT(l, p, spalten);
    p.sichtbarkeit = wahrKarte(l, QStringLiteral("sichtbarkeit"));
    // Wahl is an alias of KatalogWahl, so countries and career types go through the same reader as
    // the team's roles.
    p.laender = liste<Wahl>(l, QStringLiteral("laender"), &Wahl::lesen);
    p.werdegangArten = liste<Wahl>(l, QStringLiteral("werdegangArten"), &Wahl::lesen);
    p.texte = textKarte(l, QStringLiteral("texte"));
    const JSONLeser s = l.objektLeser(QStringLiteral("stamm"));
    KATALOG_TEXT(s, p.stamm, name);
    KATALOG_TEXT(s, p.stamm, land);
    KATALOG_TEXT(s, p.stamm, firma);
    KATALOG_TEXT(s, p.stamm, titel);
    KATALOG_TEXT(s, p.stamm, untertitel);
    KATALOG_TEXT(s, p.stamm, grunddaten);
    return p;
}

// The compiler joins the adjacent literals into one comma-separated list. Each literal but the
// last has to end in ", ", otherwise two names fuse, such as years_experience and languages into
// years_experiencelanguages.
QString KatalogProfil::standardSpalten() {
    return QStringLiteral(
        "bio, headline, specializations, regions, avatar_path, cover_image_path, is_public, years_experience, "
        "languages, website_url, phone_public, linkedin_url, xing_url, contact_email, mobile_public, fax_public, "
        "position_title, instagram_url, facebook_url, address_street, address_postal_code, address_city, "
        "address_country, contact_visibility");
}

// The keys are not simply the column names of standardSpalten: "website" stands against
// website_url there and "mobile" against mobile_public, while contact_email is spelled alike in
// both. Contact mail, mobile, fax, position and address are false, the other six true.
QHash<QString, bool> KatalogProfil::standardSichtbarkeit() {
    return {{QStringLiteral("website"), true},        {QStringLiteral("phone"), true},
            {QStringLiteral("linkedin"), true},       {QStringLiteral("xing"), true},
            {QStringLiteral("contact_email"), false}, {QStringLiteral("mobile"), false},
            {QStringLiteral("fax"), false},           {QStringLiteral("position"), false},
            {QStringLiteral("instagram"), true},      {QStringLiteral("facebook"), true},
            {QStringLiteral("address"), false}};
}

// titel and untertitel are not set and stay null strings, so a caller that shows them needs its
// own wording.
KatalogProfil::Stamm KatalogProfil::standardStamm() {
    Stamm s;
    s.grunddaten = QStringLiteral("Grunddaten");
    s.name = QStringLiteral("Name");
    s.land = QStringLiteral("Länderprofil");
    s.firma = QStringLiteral("Firmenname");
    return s;
}

// Works like rollenTitel, but over werdegangArten: with two entries of the same wert the earlier
// title is returned, even if it is empty.
QString KatalogProfil::werdegangTitel(const std::optional<KatalogProfil>& profil, const QString& typ) {
    if (profil)
        for (const Wahl& w : profil->werdegangArten)
            if (w.wert == typ) return w.titel;
    return typ;
}

QString KatalogKonto::Loeschen::text(const QString& schluessel, const PlatzhalterWerte& werte) const {
    // The copy lets the section add its "service" without touching the caller's map. contains()
    // tests for the key alone, so a caller's value wins even when it is empty.
    PlatzhalterWerte alle = werte;
    if (!alle.contains(QStringLiteral("service"))) alle.insert(QStringLiteral("service"), service);
    return Platzhalter::ersetzen(texte.value(schluessel, schluessel), alle);
}

// Unlike Loeschen::text this adds no value of its own, so a "service" placeholder in a security
// text has to be supplied by the caller.
QString KatalogKonto::sicherheitText(const QString& schluessel, const PlatzhalterWerte& werte) const {
    return Platzhalter::ersetzen(sicherheit.value(schluessel, schluessel), werte);
}

KatalogKonto KatalogKonto::lesen(const JSONLeser& l) {
    KatalogKonto k;
    k.bereiche = textKarte(l, QStringLiteral("bereiche"));
    const JSONLeser m = l.objektLeser(QStringLiteral("mitteilungen"));
    KATALOG_TEXT(m, k.mitteilungen, titel);
    k.mitteilungen.zeilen = liste<Mitteilungen::Zeile>(m, QStringLiteral("zeilen"), [](const JSONLeser& z) {
        Mitteilungen::Zeile x;
        KATALOG_TEXT(z, x, schluessel);
        KATALOG_TEXT(z, x, titel);
        KATALOG_TEXT(z, x, hinweis);
        x.standard = z.wahr(QStringLiteral("standard"));
        return x;
    });
    k.sicherheit = textKarte(l, QStringLiteral("sicherheit"));
    k.passwortMindestens = l.ganz(QStringLiteral("passwortMindestens"));
    // texte, service and grundMax are keys of "loeschen" and not of the account section, so they
    // have to be read from d.
    const JSONLeser d = l.objektLeser(QStringLiteral("loeschen"));
    k.loeschen.texte = textKarte(d, QStringLiteral("texte"));
    KATALOG_TEXT(d, k.loeschen, service);
    k.loeschen.grundMax = d.ganz(QStringLiteral("grundMax"));
    return k;
}

KatalogWiderruf KatalogWiderruf::lesen(const JSONLeser& l) {
    KatalogWiderruf w;
    KATALOG_TEXT(l, w, knopfWiderrufen);
    KATALOG_TEXT(l, w, knopfBestaetigen);
    // The three limits are overwritten here, so the standard constants remain only in an object
    // that lesen has not filled.
    w.nameMax = l.ganz(QStringLiteral("nameMax"));
    w.emailMax = l.ganz(QStringLiteral("emailMax"));
    w.vertragMax = l.ganz(QStringLiteral("vertragMax"));
    return w;
}

KatalogRechtstext KatalogRechtstext::lesen(const JSONLeser& l) {
    KatalogRechtstext r;
    KATALOG_TEXT(l, r, slug);
    KATALOG_TEXT(l, r, titel);
    // Optional, so that a legal text without an archive note stays distinct from one whose note is
    // empty.
    r.archivHinweis = l.optText(QStringLiteral("archivHinweis"));
    // art is stored as plain text; istUeberschrift() later compares it exactly with
    // "ueberschrift", so any other spelling counts as a normal paragraph.
    r.absaetze = liste<Absatz>(l, QStringLiteral("absaetze"), [](const JSONLeser& a) {
        return Absatz{a.text(QStringLiteral("art")), a.text(QStringLiteral("text"))};
    });
    return r;
}
