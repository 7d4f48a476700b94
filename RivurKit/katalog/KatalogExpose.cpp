/*
 * Turns the JSON sections for exposé design and listing text fields into plain value structs and
 * answers small lookups on them. Each lesen starts from a default-constructed object, opens
 * sub-readers for nested sections such as "texte" or "menue", fills the members and returns the
 * object by value. The lookups work only on what lesen stored. feld and topfText scan their lists
 * from the front, so the list order decides between duplicates.
 */
#include "katalog/KatalogExpose.h"
#include "kern/json/Streuwert.h"

using namespace KatalogLesen;

KatalogExposeEinstellungen KatalogExposeEinstellungen::lesen(const JSONLeser& l) {
    KatalogExposeEinstellungen k;
    k.farben = liste<Farbe>(l, QStringLiteral("farben"), [](const JSONLeser& f) {
        return Farbe{f.text(QStringLiteral("name")), f.text(QStringLiteral("primaer")),
                     f.text(QStringLiteral("akzent"))};
    });
    // One lambda serves the next four lists, because their entries share the same shape. hinweis
    // goes through optText since an entry may come without it.
    const auto wahl = [](const JSONLeser& w) {
        return Wahl{w.text(QStringLiteral("wert")), w.text(QStringLiteral("text")),
                    w.optText(QStringLiteral("hinweis"))};
    };
    k.schriften = liste<Wahl>(l, QStringLiteral("schriften"), wahl);
    k.titelseiten = liste<Wahl>(l, QStringLiteral("titelseiten"), wahl);
    k.galerie = liste<Wahl>(l, QStringLiteral("galerie"), wahl);
    k.dichte = liste<Wahl>(l, QStringLiteral("dichte"), wahl);
    k.abschnitte = liste<Abschnitt>(l, QStringLiteral("abschnitte"), [](const JSONLeser& a) {
        return Abschnitt{a.text(QStringLiteral("spalte")), a.text(QStringLiteral("text")),
                         a.wahr(QStringLiteral("pflicht"))};
    });
    // The presets are kept as JSONWert under their key. This step gives them no type, so the code
    // that uses a preset has to do that.
    k.vorgaben = wertKarte(l, QStringLiteral("vorgaben"));
    const JSONLeser t = l.objektLeser(QStringLiteral("texte"));
    // KATALOG_TEXT gets a reader, a target and a member name but no separate key. Renaming a
    // member of Texte therefore also concerns the key it is read from.
    KATALOG_TEXT(t, k.texte, farbschema);
    KATALOG_TEXT(t, k.texte, primaer);
    KATALOG_TEXT(t, k.texte, akzent);
    KATALOG_TEXT(t, k.texte, farbeUngueltig);
    KATALOG_TEXT(t, k.texte, logo);
    KATALOG_TEXT(t, k.texte, logoHinweis);
    KATALOG_TEXT(t, k.texte, logoZuGross);
    KATALOG_TEXT(t, k.texte, schrift);
    KATALOG_TEXT(t, k.texte, profilHinweis);
    KATALOG_TEXT(t, k.texte, disclaimer);
    KATALOG_TEXT(t, k.texte, disclaimerPlatzhalter);
    KATALOG_TEXT(t, k.texte, speichern);
    KATALOG_TEXT(t, k.texte, gespeichert);
    KATALOG_TEXT(t, k.texte, offen);
    KATALOG_TEXT(t, k.texte, allesGespeichert);
    return k;
}

// Reads on two levels: felder, toene, portale and fehler hang directly on l, while the menu's
// labels, actions and submenus come from the sub-reader m. Using the wrong one of the two would
// look for a key in the wrong object.
KatalogSchreibhilfe KatalogSchreibhilfe::lesen(const JSONLeser& l) {
    KatalogSchreibhilfe s;
    s.felder = liste<Feld>(l, QStringLiteral("felder"), [](const JSONLeser& f) {
        return Feld{f.text(QStringLiteral("feld")), f.text(QStringLiteral("schluessel")),
                    f.text(QStringLiteral("titel"))};
    });
    const JSONLeser m = l.objektLeser(QStringLiteral("menue"));
    KATALOG_TEXT(m, s.menue, kopf);
    KATALOG_TEXT(m, s.menue, knopf);
    KATALOG_TEXT(m, s.menue, zuletzt);
    s.menue.aktionen = liste<Aktion>(m, QStringLiteral("aktionen"), [](const JSONLeser& a) {
        return Aktion{a.text(QStringLiteral("aktion")), a.text(QStringLiteral("eintrag")),
                      a.text(QStringLiteral("fenster")), a.wahr(QStringLiteral("mitText"))};
    });
    // Reads one submenu below "menue". The parameter s is the key and hides the outer s, the
    // object being built. Only m is captured, so the lambda returns its result and the three calls
    // below assign it.
    const auto unter = [&m](const QString& s) {
        const JSONLeser u = m.objektLeser(s);
        return Untermenue{u.text(QStringLiteral("eintrag")), u.text(QStringLiteral("fenster"))};
    };
    s.menue.ton = unter(QStringLiteral("ton"));
    s.menue.portal = unter(QStringLiteral("portal"));
    s.menue.erklaeren = unter(QStringLiteral("erklaeren"));
    s.toene = liste<KatalogEintrag>(l, QStringLiteral("toene"), &KatalogEintrag::lesen);
    // grenze is read with optGanz so that a portal without a limit stays distinct from one whose
    // limit is 0.
    s.portale = liste<Portal>(l, QStringLiteral("portale"), [](const JSONLeser& p) {
        return Portal{p.text(QStringLiteral("wert")), p.text(QStringLiteral("text")),
                      p.optGanz(QStringLiteral("grenze"))};
    });
    const JSONLeser f = l.objektLeser(QStringLiteral("fehler"));
    KATALOG_TEXT(f, s.fehler, zuViele);
    KATALOG_TEXT(f, s.fehler, zuVieleText);
    KATALOG_TEXT(f, s.fehler, anmelden);
    return s;
}

// Compares with the entry's schluessel, not with its member feld, and returns a copy. With two
// entries of the same schluessel the earlier one wins; an empty list ends at nullopt.
std::optional<KatalogSchreibhilfe::Feld> KatalogSchreibhilfe::feld(const QString& schluessel) const {
    for (const Feld& f : felder)
        if (f.schluessel == schluessel) return f;
    return std::nullopt;
}

// Feeds in the same four members that the defaulted operator== compares, so equal actions get
// equal hashes. Leaving one out would only add collisions, but hashing something that operator==
// ignores would break lookups in hash containers.
size_t qHash(const KatalogSchreibhilfe::Aktion& a, size_t seed) noexcept {
    return (Streuwert(seed) << a.aktion << a.eintrag << a.fenster << a.mitText).wert();
}
// Same rule as for Aktion: wert, text and grenze are the members operator== compares.
size_t qHash(const KatalogSchreibhilfe::Portal& p, size_t seed) noexcept {
    return (Streuwert(seed) << p.wert << p.text << p.grenze).wert();
}

KatalogTextbausteine KatalogTextbausteine::lesen(const JSONLeser& l) {
    KatalogTextbausteine t;
    t.felder = textKarte(l, QStringLiteral("felder"));
    t.toepfe = liste<KatalogEintrag>(l, QStringLiteral("toepfe"), &KatalogEintrag::lesen);
    const JSONLeser m = l.objektLeser(QStringLiteral("menue"));
    // x is a reference into t, as is y further down, so the assignments land in the object that is
    // returned. With a copy, t.menue would stay empty.
    Menue& x = t.menue;
    KATALOG_TEXT(m, x, trigger);
    KATALOG_TEXT(m, x, menuLabel);
    KATALOG_TEXT(m, x, empty);
    KATALOG_TEXT(m, x, saveCurrent);
    KATALOG_TEXT(m, x, manage);
    KATALOG_TEXT(m, x, insertTitle);
    KATALOG_TEXT(m, x, insertQuestion);
    KATALOG_TEXT(m, x, replace);
    KATALOG_TEXT(m, x, append);
    KATALOG_TEXT(m, x, cancel);
    KATALOG_TEXT(m, x, save);
    KATALOG_TEXT(m, x, saveDialogTitle);
    KATALOG_TEXT(m, x, saveDialogHint);
    KATALOG_TEXT(m, x, nameLabel);
    KATALOG_TEXT(m, x, namePlaceholder);
    KATALOG_TEXT(m, x, preview);
    KATALOG_TEXT(m, x, manageDialogTitle);
    KATALOG_TEXT(m, x, inserted);
    KATALOG_TEXT(m, x, saved);
    const JSONLeser v = l.objektLeser(QStringLiteral("verwaltung"));
    Verwaltung& y = t.verwaltung;
    KATALOG_TEXT(v, y, gesperrt);
    KATALOG_TEXT(v, y, neu);
    KATALOG_TEXT(v, y, leer);
    KATALOG_TEXT(v, y, bearbeiten);
    KATALOG_TEXT(v, y, hinweis);
    KATALOG_TEXT(v, y, feld);
    KATALOG_TEXT(v, y, name);
    KATALOG_TEXT(v, y, namePlatzhalter);
    KATALOG_TEXT(v, y, text);
    KATALOG_TEXT(v, y, abbrechen);
    KATALOG_TEXT(v, y, speichern);
    KATALOG_TEXT(v, y, loeschenTitel);
    KATALOG_TEXT(v, y, loeschenText);
    KATALOG_TEXT(v, y, loeschen);
    KATALOG_TEXT(v, y, doppelt);
    // These two messages sit on the section itself, beside "menue" and "verwaltung", so they are
    // read from l and not from m or v.
    KATALOG_TEXT(l, t, gespeichert);
    KATALOG_TEXT(l, t, geloescht);
    return t;
}

QString KatalogTextbausteine::Verwaltung::loeschenFrage(const QString& name) const {
    // QString::replace changes the string in place, so the template is copied first and
    // loeschenText can serve the next question. With the template "{titel} löschen?" and the name
    // "Balkon" the result is "Balkon löschen?"; a template without the marker comes back
    // unchanged.
    QString t = loeschenText;
    return t.replace(QStringLiteral("{titel}"), name);
}

// The first entry whose wert equals topf decides. If that entry has no text, the raw topf is
// returned at once and a later duplicate with a text is not looked at.
QString KatalogTextbausteine::topfText(const QString& topf) const {
    for (const KatalogEintrag& e : toepfe)
        if (e.wert == topf) return e.text.value_or(topf);
    return topf;
}

KatalogTextFormatLeiste KatalogTextFormatLeiste::lesen(const JSONLeser& l) {
    KatalogTextFormatLeiste f;
    f.felder = textListe(l, QStringLiteral("felder"));
    const JSONLeser t = l.objektLeser(QStringLiteral("texte"));
    KATALOG_TEXT(t, f.texte, leiste);
    KATALOG_TEXT(t, f.texte, fett);
    KATALOG_TEXT(t, f.texte, kursiv);
    KATALOG_TEXT(t, f.texte, gross);
    KATALOG_TEXT(t, f.texte, rivur);
    KATALOG_TEXT(t, f.texte, nummer);
    KATALOG_TEXT(t, f.texte, vorschau);
    KATALOG_TEXT(t, f.texte, vorschauHinweis);
    KATALOG_TEXT(t, f.texte, bearbeiten);
    KATALOG_TEXT(t, f.texte, bearbeitenHinweis);
    KATALOG_TEXT(t, f.texte, leer);
    return f;
}

// Other labels in Texte, such as leiste or vorschau, cannot be reached here. The comparison is
// case-sensitive, so "Fett" gives nullopt. An empty label still yields a set optional, so
// has_value() tells an unknown button from one without text.
std::optional<QString> KatalogTextFormatLeiste::knopfText(QStringView knopf) const {
    if (knopf == u"fett") return texte.fett;
    if (knopf == u"kursiv") return texte.kursiv;
    if (knopf == u"gross") return texte.gross;
    if (knopf == u"rivur") return texte.rivur;
    if (knopf == u"nummer") return texte.nummer;
    return std::nullopt;
}

KatalogExposeVarianten KatalogExposeVarianten::lesen(const JSONLeser& l) {
    KatalogExposeVarianten v;
    KATALOG_TEXT(l, v, standard);
    KATALOG_TEXT(l, v, eigeneMit);
    // The namespace is needed here: inside this member function the plain name liste finds the
    // data member first, which hides the function template brought in by the using directive.
    v.liste = KatalogLesen::liste<ExposeVariante>(l, QStringLiteral("liste"), &ExposeVariante::lesen);
    return v;
}
