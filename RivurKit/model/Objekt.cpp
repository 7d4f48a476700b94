/*
 * Turns listing JSON into objects, answers derived questions about them and reads whole result
 * pages. Objekt::lesen takes the core keys strictly, so a wrong type there fails the listing,
 * while side blocks such as the valuation or the documents are dropped when unreadable. The
 * derived readings compute their answer on each call from the stored members; several of them look
 * into the separate form object first and into the merged listing data after it. A page is read
 * either from a parsed value or straight from bytes, where long pages are split and parsed in
 * parallel, and both ways end in the same page builder. The enumerations convert to and from their
 * raw server texts here, and the hashes mix the members that equality compares.
 */
#include "model/Objekt.h"

#include "kern/RivurDatum.h"
#include "kern/json/JSONKit.h"
#include "kern/json/JSONTeilung.h"
#include "kern/json/Lesehilfe.h"
#include "model/ObjektKatalogTexte.h"
#include "kern/json/Streuwert.h"

// ---- enumerations ----

Sichtbarkeit::Sichtbarkeit(const std::optional<QString>& roh) : m_art(Art::privat) {
    // Absent leaves the privat of the initializer, so a listing without the key is not taken for a
    // public one.
    if (!roh) return;
    if (*roh == QStringLiteral("public"))
        m_art = Art::oeffentlich;
    else if (*roh == QStringLiteral("private"))
        m_art = Art::privat;
    else if (*roh == QStringLiteral("off_market"))
        m_art = Art::offMarket;
    else if (*roh == QStringLiteral("archived"))
        m_art = Art::archiviert;
    else {
        // The comparison is exact, so "Public" lands here too. The text is kept so that rohWert
        // gives back what came in.
        m_art = Art::andere;
        m_text = *roh;
    }
}

// An absent text gives oeffentlich here, whereas the constructor reads an absent text as privat;
// the two are not interchangeable. A stored "archived" also becomes oeffentlich, so restoring
// cannot put a listing back into the archive.
Sichtbarkeit Sichtbarkeit::ausArchiv(const std::optional<QString>& roh) {
    if (roh == QStringLiteral("private")) return privat();
    if (roh == QStringLiteral("off_market")) return offMarket();
    return oeffentlich();
}

// Reverses the constructor: the four known cases give their fixed text, and andere leaves the
// switch to return the carried one.
QString Sichtbarkeit::rohWert() const {
    switch (m_art) {
    case Art::oeffentlich: return QStringLiteral("public");
    case Art::privat: return QStringLiteral("private");
    case Art::offMarket: return QStringLiteral("off_market");
    case Art::archiviert: return QStringLiteral("archived");
    case Art::andere: break;
    }
    return m_text;
}

size_t qHash(const Sichtbarkeit& s, size_t seed) noexcept {
    return (Streuwert(seed) << s.art() << s.andererText()).wert();
}

// Unknown text gives none and leaves the choice to the caller; Objekt::lesen falls back to einzel.
std::optional<ObjektRolle> objektRolleAus(const QString& roh) {
    if (roh == QStringLiteral("einzel")) return ObjektRolle::einzel;
    if (roh == QStringLiteral("projekt")) return ObjektRolle::projekt;
    if (roh == QStringLiteral("einheit")) return ObjektRolle::einheit;
    return std::nullopt;
}

QString rohText(ObjektRolle rolle) {
    switch (rolle) {
    case ObjektRolle::einzel: return QStringLiteral("einzel");
    case ObjektRolle::projekt: return QStringLiteral("projekt");
    case ObjektRolle::einheit: return QStringLiteral("einheit");
    }
    // Reached only by a value outside the enumeration. With no default branch in the switch, a
    // compiler can warn about a newly added role that has no text.
    return {};
}

// vermarktungsstandAus searches this list, so a new state must be added here as well as in
// rohText, or its raw text is not recognized.
const QList<Vermarktungsstand>& alleVermarktungsstaende() {
    static const QList<Vermarktungsstand> alle{Vermarktungsstand::akquise, Vermarktungsstand::inVermarktung,
                                               Vermarktungsstand::reserviert, Vermarktungsstand::verkauft};
    return alle;
}

// Compares against rohText of each state, which keeps the two directions in step without a second
// table of texts.
std::optional<Vermarktungsstand> vermarktungsstandAus(const QString& roh) {
    for (Vermarktungsstand s : alleVermarktungsstaende())
        if (rohText(s) == roh) return s;
    return std::nullopt;
}

QString rohText(Vermarktungsstand stand) {
    switch (stand) {
    case Vermarktungsstand::akquise: return QStringLiteral("akquise");
    case Vermarktungsstand::inVermarktung: return QStringLiteral("in_vermarktung");
    case Vermarktungsstand::reserviert: return QStringLiteral("reserviert");
    case Vermarktungsstand::verkauft: return QStringLiteral("verkauft");
    }
    return {};
}

// The catalog is asked by raw text, not by enumerator, so changing a raw text also changes which
// label is found.
QString titel(Vermarktungsstand stand) { return ObjektKatalogTexte::vermarktungsstandTitel(rohText(stand)); }

const QList<Verkaufsstand>& alleVerkaufsstaende() {
    static const QList<Verkaufsstand> alle{Verkaufsstand::frei, Verkaufsstand::reserviert, Verkaufsstand::verkauft};
    return alle;
}

// Gives none for unknown text, unlike Objekt::verkaufsstand, which treats unknown text as frei.
std::optional<Verkaufsstand> verkaufsstandAus(const QString& roh) {
    for (Verkaufsstand s : alleVerkaufsstaende())
        if (rohText(s) == roh) return s;
    return std::nullopt;
}

// The raw texts are English and differ from the enumerator names: frei is "open", not "free".
QString rohText(Verkaufsstand stand) {
    switch (stand) {
    case Verkaufsstand::frei: return QStringLiteral("open");
    case Verkaufsstand::reserviert: return QStringLiteral("reserved");
    case Verkaufsstand::verkauft: return QStringLiteral("sold");
    }
    return {};
}

QString titel(Verkaufsstand stand) { return ObjektKatalogTexte::verkaufsstandTitel(rohText(stand)); }

// These labels are fixed here, while those of the other two states come from the catalog. A
// blocked listing is shown as "Offline".
QString titel(Objekt::Stand stand) {
    switch (stand) {
    case Objekt::Stand::online: return QStringLiteral("Online");
    case Objekt::Stand::entwurf: return QStringLiteral("Entwurf");
    case Objekt::Stand::offMarket: return QStringLiteral("Off-Market");
    case Objekt::Stand::archiviert: return QStringLiteral("Archiviert");
    case Objekt::Stand::gesperrt: return QStringLiteral("Offline");
    }
    return {};
}

// ---- review points and hidden information ----

Objekt::ImportPruefEintrag Objekt::ImportPruefEintrag::neu(QString feld, std::optional<QString> factId, QString stand,
                                                           QString frage, std::optional<QList<Lesart>> lesarten) {
    ImportPruefEintrag e;
    // Must be built before feld and factId are moved from below. The feld "preis" with factId "f7"
    // gives "preis#f7", and without a factId it gives "preis#".
    e.schluessel = feld + u'#' + factId.value_or(QString());
    e.feld = std::move(feld);
    e.factId = std::move(factId);
    e.stand = std::move(stand);
    e.frage = std::move(frage);
    e.lesarten = std::move(lesarten);
    return e;
}

Objekt::ImportPruefEintrag Objekt::ImportPruefEintrag::lesen(const JSONWert& wert, const QString& pfad) {
    // With a path, the function calls itself once without one inside unter, which puts the path in
    // front of a failure. The inner call has an empty path, so the recursion ends there.
    if (!pfad.isEmpty()) return Lesehilfe::unter(pfad, [&] { return lesen(wert); });
    const JSONLeser l(wert);
    ImportPruefEintrag e;
    e.feld = l.text(QStringLiteral("feld"));
    e.factId = l.optText(QStringLiteral("factId"));
    e.stand = l.text(QStringLiteral("stand"));
    e.frage = l.text(QStringLiteral("frage"));
    const QString lesarten = QStringLiteral("lesarten");
    if (l.hat(lesarten))
        e.lesarten = Lesehilfe::unter(lesarten, [&] {
            return Lesehilfe::elemente<Lesart>(l.liste(lesarten), [](const JSONWert& w) {
                const JSONLeser x(w);
                return Lesart{x.wert(QStringLiteral("wert")), x.text(QStringLiteral("text"))};
            });
        });
    // Taken from the JSON instead of being rebuilt by the rule in neu, so a point keeps the key it
    // was stored with even if that differs.
    e.schluessel = l.text(QStringLiteral("schluessel"));
    return e;
}

JSONWert Objekt::ImportPruefEintrag::json() const {
    JSONWert::Objekt o{{QStringLiteral("feld"), feld},
                       {QStringLiteral("stand"), stand},
                       {QStringLiteral("frage"), frage},
                       {QStringLiteral("schluessel"), schluessel}};
    // Left out instead of written as null when there is none.
    if (factId) o.setzen(QStringLiteral("factId"), *factId);
    // An empty list is still written, as an empty array, so "no readings" and "none given" stay
    // distinct.
    if (lesarten) {
        JSONWert::Liste l;
        for (const Lesart& x : *lesarten)
            l.append(JSONWert::Objekt{{QStringLiteral("wert"), x.wert}, {QStringLiteral("text"), x.text}});
        o.setzen(QStringLiteral("lesarten"), l);
    }
    return o;
}

// Both nested steps extend the key path: a bad entry in the list is reported below "texte", and
// that below pfad.
Objekt::VerborgenImText Objekt::VerborgenImText::lesen(const JSONWert& wert, const QString& pfad) {
    return Lesehilfe::unter(pfad, [&] {
        const JSONLeser l(wert);
        VerborgenImText v;
        v.art = l.text(QStringLiteral("art"));
        const QString texte = QStringLiteral("texte");
        v.texte = Lesehilfe::unter(texte, [&] { return Lesehilfe::texte(l.liste(texte)); });
        v.satz = l.text(QStringLiteral("satz"));
        return v;
    });
}

JSONWert Objekt::VerborgenImText::json() const {
    JSONWert::Liste l;
    for (const QString& t : texte) l.append(t);
    return JSONWert::Objekt{{QStringLiteral("art"), art}, {QStringLiteral("texte"), l}, {QStringLiteral("satz"), satz}};
}

size_t qHash(const Objekt::ImportPruefEintrag::Lesart& l, size_t seed) noexcept {
    return (Streuwert(seed) << l.wert << l.text).wert();
}
// Covers the six members that the defaulted equality compares, schluessel included, so two points
// with the same content but different keys are unequal.
size_t qHash(const Objekt::ImportPruefEintrag& e, size_t seed) noexcept {
    return (Streuwert(seed) << e.feld << e.factId << e.stand << e.frage << e.lesarten << e.schluessel).wert();
}
size_t qHash(const Objekt::VerborgenImText& v, size_t seed) noexcept {
    return (Streuwert(seed) << v.art << v.texte << v.satz).wert();
}

// ---- the listing ----

Objekt Objekt::leer(QUuid id) { return Objekt(id); }

// Stands in for an absent creation date, so erstelltAm needs no optional and such listings sort as
// the oldest.
QDateTime Objekt::ferneVergangenheit() {
    static const QDateTime zeit(QDate(1, 1, 1), QTime(0, 0), Qt::UTC);
    return zeit;
}

namespace {

// The members of a listing object, by place in `objektSchluessel`.
enum Feld {
    // The values count up from 0 and serve as positions in the key table below, so none may be
    // given a number of its own. fPreis is 5, and the sixth entry there is "price_amount".
    fId,
    fTitel,
    fStrasse,
    fPlz,
    fOrt,
    fPreis,
    fWaehrung,
    fWohnflaeche,
    fZimmer,
    fObjektart,
    fVermarktungsart,
    fSichtbarkeit,
    fIstAktiv,
    fGesperrtSeit,
    fGesperrtGrund,
    fErstellt,
    fGeaendert,
    fVeroeffentlicht,
    fOrganisation,
    fRolle,
    fProjekt,
    fDaten,
    fFormular,
    fEinreichen,
    fPortalLuecken,
    fVerborgen,
    fImportOffen,
    fBewertung,
    fUnterlagen,
    fPapierkorb,
    fBilder,
    fSichtbarkeitVorArchiv,
    fVerifizierung,
    fLand
};

// A key added, removed or moved here needs the same change in Feld at the same place; otherwise
// each later member is silently read from its neighbour's key. The static table is built once, on
// first use, and that initialization is thread-safe, which matters because listings are also read
// on pool threads.
const JSONSchluessel& objektSchluessel() {
    using L = QLatin1StringView;
    static const JSONSchluessel tafel{L("id"),
                                      L("title"),
                                      L("address_street"),
                                      L("address_postal_code"),
                                      L("address_city"),
                                      L("price_amount"),
                                      L("price_currency"),
                                      L("living_area"),
                                      L("rooms"),
                                      L("property_type"),
                                      L("transaction_type"),
                                      L("visibility"),
                                      L("ist_aktiv"),
                                      L("gesperrt_seit"),
                                      L("gesperrt_grund"),
                                      L("created_at"),
                                      L("updated_at"),
                                      L("published_at"),
                                      L("organization_id"),
                                      L("objekt_rolle"),
                                      L("projekt_id"),
                                      L("listing_data"),
                                      L("formular"),
                                      L("einreichen"),
                                      L("portalLuecken"),
                                      L("verborgenImText"),
                                      L("importOffen"),
                                      L("bewertung"),
                                      L("unterlagen"),
                                      L("im_papierkorb_seit"),
                                      L("bilder"),
                                      L("visibility_before_archive"),
                                      L("verification_status"),
                                      L("address_country")};
    return tafel;
}

std::optional<QString> getrimmt(const JSONFelder& f, Feld p) { return nilWennLeer(f.optText(p)); }

// Any JSON value; a number as it is, a text read with "," as decimal mark, all else absent.
std::optional<double> zahlRegel(const JSONFelder& f, Feld p) {
    const JSONWert* w = f.fund(p);
    if (!w) return std::nullopt;
    return w->alsZahl();
}

// A block that is dropped, not fatal, when it cannot be read (so no key paths are built).
template <class T, class F>
std::optional<T> block(const JSONFelder& f, Feld p, F lesen) {
    // Absent and unreadable both end as none, so the caller cannot tell them apart. Only
    // Dekodierfehler is caught; any other exception passes through.
    const JSONWert* w = f.optWert(p);
    if (!w) return std::nullopt;
    try {
        return lesen(*w);
    } catch (const Dekodierfehler&) {
        return std::nullopt;
    }
}

template <class T, class F>
QList<T> liste(const JSONWert& w, F element) {
    // The failure carries an empty key path because block discards it anyway. Throwing, instead of
    // returning an empty list, makes a value of the wrong kind count as absent and not as "nothing
    // there".
    auto l = w.listenWert();
    if (!l) throw Dekodierfehler({}, QStringLiteral("Liste erwartet"));
    return Lesehilfe::elemente<T>(*l, element);
}

// Shared by "einreichen", which is one list, and "portalLuecken", which holds one list per key.
QList<PortalLuecke> luecken(const JSONWert& w) {
    return liste<PortalLuecke>(w, [](const JSONWert& e) { return PortalLuecke::lesen(e); });
}

}  // namespace

// The reads with opt are strict and fail the listing on a wrong type, the locker ones tolerate it,
// and block drops the unreadable part. Choosing among them for a new key decides whether bad data
// there costs the whole listing.
Objekt Objekt::lesen(const JSONWert& wert, const QString& pfad) {
    if (!pfad.isEmpty()) return Lesehilfe::unter(pfad, [&] { return lesen(wert); });
    const JSONFelder f(wert, objektSchluessel());
    // Read first because the object cannot be constructed without an id; a missing one ends the
    // reading here.
    Objekt o(f.kennung(fId));
    o.titel = getrimmt(f, fTitel).value_or(QString());
    o.strasse = getrimmt(f, fStrasse);
    o.plz = getrimmt(f, fPlz);
    o.ort = getrimmt(f, fOrt);
    o.preis = zahlRegel(f, fPreis);
    o.waehrung = getrimmt(f, fWaehrung).value_or(QStringLiteral("EUR"));
    o.wohnflaeche = zahlRegel(f, fWohnflaeche);
    o.zimmer = zahlRegel(f, fZimmer);
    o.objektart = getrimmt(f, fObjektart);
    o.vermarktungsart = getrimmt(f, fVermarktungsart);
    // Read once for both: a wrong type fails here, so the lenient raw text is the same text.
    const std::optional<QString> sichtbarkeit = f.optText(fSichtbarkeit);
    o.sichtbarkeit = Sichtbarkeit(sichtbarkeit);
    // Absent counts as active, so a public listing without the key is online and not a draft.
    o.istAktiv = f.optWahr(fIstAktiv).value_or(true);
    o.gesperrtSeit = f.optDatum(fGesperrtSeit);
    o.gesperrtGrund = f.lockerText(fGesperrtGrund);
    o.erstelltAm = f.optDatum(fErstellt).value_or(ferneVergangenheit());
    // The raw text is kept beside the parsed date. If "updated_at" holds text that is no date,
    // standRoh still has that text and geaendertAm takes the creation date, so erstelltAm must
    // already be set.
    o.standRoh = f.optText(fGeaendert);
    o.geaendertAm = (o.standRoh ? RivurDatum::lesen(*o.standRoh) : std::nullopt).value_or(o.erstelltAm);
    o.veroeffentlichtAm = f.optDatum(fVeroeffentlicht);
    o.organisationID = f.optKennung(fOrganisation);
    // An unknown role becomes einzel; an absent one leaves the member's default, which is also
    // einzel.
    if (auto rolle = f.lockerText(fRolle)) o.rolle = objektRolleAus(*rolle).value_or(ObjektRolle::einzel);
    o.projektID = f.lockerKennung(fProjekt);
    // Taken without a check of its kind; datenFelder treats anything but an object as empty.
    if (const JSONWert* d = f.optWert(fDaten)) o.daten = *d;
    if (const JSONWert* formular = f.optWert(fFormular)) {
        o.formular = formular->objektWert();
        // Unlike the blocks below, a form of the wrong kind is an error for the whole listing,
        // because the derived readings prefer the form and would otherwise quietly answer from
        // older places.
        if (!o.formular) f.fehler(fFormular, QStringLiteral("Objekt erwartet"));
    }

    o.einreichen = block<QList<PortalLuecke>>(f, fEinreichen, luecken);
    // One value that is not a list throws out of the loop and drops the whole map, so no partly
    // filled map is kept.
    o.portalLueckenServer = block<QMap<QString, QList<PortalLuecke>>>(f, fPortalLuecken, [](const JSONWert& w) {
        auto k = w.objektWert();
        if (!k) throw Dekodierfehler({}, QStringLiteral("Objekt erwartet"));
        QMap<QString, QList<PortalLuecke>> karte;
        for (auto it = k->begin(); it != k->end(); ++it) karte.insert(it.schluessel(), luecken(it.wert()));
        return karte;
    });
    o.verborgenImText = block<QList<VerborgenImText>>(f, fVerborgen, [](const JSONWert& w) {
        return liste<VerborgenImText>(w, [](const JSONWert& e) { return VerborgenImText::lesen(e); });
    });
    o.importOffen = block<QList<ImportPruefEintrag>>(f, fImportOffen, [](const JSONWert& w) {
        return liste<ImportPruefEintrag>(w, [](const JSONWert& e) { return ImportPruefEintrag::lesen(e); });
    });
    o.bewertung =
        block<BewertungAmObjekt>(f, fBewertung, [](const JSONWert& w) { return BewertungAmObjekt::lesen(w); });
    o.unterlagen =
        block<ObjektUnterlagen>(f, fUnterlagen, [](const JSONWert& w) { return ObjektUnterlagen::lesen(w); });
    // Remembers whether the key came at all. The date alone would be none both for a listing that
    // is not in the trash and for an answer that says nothing about the trash.
    o.kenntPapierkorb = f.enthaelt(fPapierkorb);
    o.imPapierkorbSeit = f.optDatum(fPapierkorb);
    o.bildUebersicht = block<BildUebersicht>(f, fBilder, [](const JSONWert& w) { return BildUebersicht::lesen(w); });
    o.sichtbarkeitVorArchiv = f.lockerText(fSichtbarkeitVorArchiv);
    o.verifizierung = f.lockerText(fVerifizierung);
    o.land = nilWennLeer(f.lockerText(fLand));
    // Keeps what the parsed visibility loses: an absent key and "private" both read as privat, but
    // here the first is none and the second is the text.
    o.sichtbarkeitRoh = sichtbarkeit;
    return o;
}

// ---- derived readings ----

Objekt::Stand Objekt::stand() const {
    // A block outranks visibility, so a blocked public or archived listing is still gesperrt.
    if (gesperrtSeit) return Stand::gesperrt;
    switch (sichtbarkeit.art()) {
    // istAktiv counts only for public listings; an inactive off-market listing stays offMarket.
    case Sichtbarkeit::Art::oeffentlich: return istAktiv ? Stand::online : Stand::entwurf;
    case Sichtbarkeit::Art::offMarket: return Stand::offMarket;
    case Sichtbarkeit::Art::archiviert: return Stand::archiviert;
    case Sichtbarkeit::Art::privat:
    case Sichtbarkeit::Art::andere: break;
    }
    return Stand::entwurf;
}

bool Objekt::istVerifiziert() const {
    // A given status decides alone, in any letter case: "verified" is true, while "pending" is
    // false even for a listing that is online. The state is consulted only when there is no
    // status.
    if (verifizierung) return verifizierung->toUpper() == QStringLiteral("VERIFIED");
    const Stand s = stand();
    return s == Stand::online || s == Stand::gesperrt;
}

std::optional<Vermarktungsstand> Objekt::vermarktungsstand() const {
    const QString schluessel = QStringLiteral("lifecycleStatus");
    std::optional<JSONWert> wert;
    // Holding the key is enough for the form to win: if its value is no text or an unknown state,
    // the result is none and the listing data is not tried. The fallback looks at the top level of
    // daten only, not into the two nested blocks that datenFelder merges.
    if (formular && formular->enthaelt(schluessel))
        wert = formular->wert(schluessel);
    else
        wert = daten.wert(schluessel);
    if (!wert) return std::nullopt;
    auto text = wert->textWert();
    if (!text) return std::nullopt;
    return vermarktungsstandAus(*text);
}

JSONWert::Objekt Objekt::datenFelder() const {
    auto o = daten.objektWert();
    if (!o) return {};
    JSONWert::Objekt kopie = *o;
    const QString ki = QStringLiteral("aiExtracted"), formular = QStringLiteral("formFields");
    // Both blocks must be taken out before the keys are removed below. A missing block, or one
    // that is no object, counts as empty.
    const JSONWert::Objekt erste = kopie.wert(ki).value_or(JSONWert()).objektWert().value_or(JSONWert::Objekt{});
    const JSONWert::Objekt zweite = kopie.wert(formular).value_or(JSONWert()).objektWert().value_or(JSONWert::Objekt{});
    kopie.entfernen(ki);
    kopie.entfernen(formular);
    // Later writes win, so the order of the two loops is the precedence: with "rooms" 3 at the top
    // level, 4 in "aiExtracted" and 5 in "formFields" the result is 5, and without the last it is
    // 4.
    for (auto it = erste.begin(); it != erste.end(); ++it) kopie.setzen(it.schluessel(), it.wert());
    for (auto it = zweite.begin(); it != zweite.end(); ++it) kopie.setzen(it.schluessel(), it.wert());
    return kopie;
}

// An empty form yields no fields here, while feldWert goes on to the listing data in that case.
JSONWert::Objekt Objekt::felder() const { return formular ? *formular : datenFelder(); }

std::optional<JSONWert> Objekt::feldWert(const QString& schluessel) const {
    if (formular && !formular->empty() && formular->enthaelt(schluessel)) return formular->wert(schluessel);
    // Each call builds the merged copy anew; code that needs several keys should call datenFelder
    // once and look them up there, as bildPfade does.
    return datenFelder().wert(schluessel);
}

QStringList Objekt::bildPfade() const {
    const JSONWert::Objekt felder = datenFelder();
    if (auto bilder = felder.wert(QStringLiteral("images"))) {
        const QStringList pfade = bilder->texte();
        // "images" wins only if it yields at least one path; an empty list falls through to
        // "imagePaths".
        if (!pfade.isEmpty()) return pfade;
    }
    if (auto pfade = felder.wert(QStringLiteral("imagePaths"))) return pfade->texte();
    return {};
}

bool Objekt::gesamtverkauf() const {
    if (rolle != ObjektRolle::projekt) return false;
    const auto wert = feldWert(QStringLiteral("einzelverkauf"));
    // A missing value means units are sold singly, so the result is true only for an explicit
    // false.
    if (!wert) return false;
    if (auto b = wert->wahrWert()) return !*b;
    return wert->textWert() == QStringLiteral("false");
}

Verkaufsstand Objekt::verkaufsstand() const {
    // Chaining through an empty JSON value lets a missing key and a value that is no text take the
    // same way to frei.
    const auto text = feldWert(QStringLiteral("saleStatus")).value_or(JSONWert()).textWert();
    if (text == QStringLiteral("reserved")) return Verkaufsstand::reserviert;
    if (text == QStringLiteral("sold")) return Verkaufsstand::verkauft;
    return Verkaufsstand::frei;
}

QSet<QString> Objekt::geerbteFelder() const {
    // Only a unit has a project to take values from, so the catalog is not asked for other
    // listings.
    if (rolle != ObjektRolle::einheit) return {};
    const QStringList felder = ObjektKatalogTexte::geerbteFelder();
    return QSet<QString>(felder.cbegin(), felder.cend());
}

// Tries the form's "descriptionText", then three keys of the merged data in order. An empty text
// does not end the search: an empty one in the form still lets "description" from the listing data
// through.
std::optional<QString> Objekt::beschreibung() const {
    auto kandidat = [](const std::optional<JSONWert>& w) -> std::optional<QString> {
        if (!w) return std::nullopt;
        return nilWennLeer(w->textWert());
    };
    const QString beschreibungsText = QStringLiteral("descriptionText");
    if (formular)
        if (auto t = kandidat(formular->wert(beschreibungsText))) return t;
    const JSONWert::Objekt felder = datenFelder();
    for (const QString& s : {beschreibungsText, QStringLiteral("description"), QStringLiteral("objectDescription")})
        if (auto t = kandidat(felder.wert(s))) return t;
    return std::nullopt;
}

std::optional<QString> Objekt::adresse() const {
    QStringList ortTeile;
    if (plz) ortTeile << *plz;
    if (ort) ortTeile << *ort;
    // Postal code and town are joined first, so the comma appears only between the street and that
    // part. Street "S 1", code "12345" and town "Ort" give "S 1, 12345 Ort"; a town alone gives
    // just "Ort", and no part at all gives none.
    const auto ortZeile = nilWennLeer(ortTeile.join(u' '));
    QStringList teile;
    if (strasse) teile << *strasse;
    if (ortZeile) teile << *ortZeile;
    return nilWennLeer(teile.join(QStringLiteral(", ")));
}

// Mixes the members that the defaulted equality compares. A member added to the class should be
// added here too; leaving it out keeps the hash valid but makes listings that differ only there
// collide.
size_t qHash(const Objekt& o, size_t seed) noexcept {
    Streuwert s(seed);
    s << o.id() << o.titel << o.strasse << o.plz << o.ort << o.preis << o.waehrung << o.wohnflaeche << o.zimmer
      << o.objektart << o.vermarktungsart << o.sichtbarkeit << o.istAktiv << o.gesperrtSeit << o.gesperrtGrund
      << o.erstelltAm << o.geaendertAm << o.veroeffentlichtAm << o.organisationID << o.rolle << o.projektID << o.daten
      << o.standRoh;
    // The flag in front separates a listing without a form from one with an empty form, which
    // equality also tells apart.
    if (o.formular)
        s << true << JSONWert(*o.formular);
    else
        s << false;
    s << o.einreichen << o.portalLueckenServer << o.verborgenImText << o.bewertung << o.unterlagen << o.importOffen
      << o.imPapierkorbSeit << o.kenntPapierkorb << o.bildUebersicht << o.sichtbarkeitVorArchiv << o.verifizierung
      << o.land << o.sichtbarkeitRoh;
    return s.wert();
}

// ---- page ----

namespace {
ObjektSeite seiteMit(const JSONLeser& l, QList<Objekt> objekte) {
    ObjektSeite seite;
    seite.objekte = std::move(objekte);
    // Without "total" the page counts its own listings. The size is taken from seite.objekte
    // because the parameter has already been moved from.
    seite.gesamt = l.optGanz(QStringLiteral("total")).value_or(seite.objekte.size());
    return seite;
}
}  // namespace

ObjektSeite ObjektSeite::lesen(const JSONWert& wert) {
    const JSONLeser l(wert);
    QList<Objekt> objekte;
    // A page without "listings" is an empty page, not an error.
    if (auto liste = l.optListe(QStringLiteral("listings"))) {
        const QString listings = QStringLiteral("listings");
        objekte = Lesehilfe::unter(listings, [&] {
            return Lesehilfe::elementeVerteilt<Objekt>(*liste, [](const JSONWert& w) { return Objekt::lesen(w); });
        });
    }
    return seiteMit(l, std::move(objekte));
}

ObjektSeite ObjektSeite::ausBytes(const QByteArray& bytes) {
    // The parse of a long page is most of its reading: the listings are parsed apart, each on the
    // thread that then reads it. A page that does not split plainly, or whose pieces do not all
    // parse, is read whole, with the whole's failure.
    if (Lesehilfe::verfuegbareFaeden() >= 2)
        if (const auto teilung = jsonListeTeilen(bytes, QLatin1StringView("listings"));
            teilung && Lesehilfe::lohntVerteilt(teilung->elemente.size())) {
            // The page without its listings, parsed on its own because seiteMit still needs
            // "total" from it.
            std::optional<JSONWert> rest;
            try {
                rest = JSONWert::lesen(teilung->rest);
            } catch (const Dekodierfehler&) {
                // read whole below, which reports the failure
            }
            if (rest) {
                const QString listings = QStringLiteral("listings");
                auto objekte = Lesehilfe::unter(listings, [&] {
                    return Lesehilfe::elementeAusBytesVerteilt<Objekt>(
                        teilung->elemente, [](const JSONWert& w) { return Objekt::lesen(w); });
                });
                // An empty result means some piece did not parse; control then leaves the block
                // for the whole reading below.
                if (objekte) return seiteMit(JSONLeser(*rest), std::move(*objekte));
            }
        }
    // The common way out for a single thread, a page that does not split, one too short to be
    // worth it, or a failed piece. Parsing the full bytes again gives failures that refer to the
    // whole page.
    return lesen(JSONWert::lesen(bytes));
}
