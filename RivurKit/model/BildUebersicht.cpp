/*
 * Reads and writes the image set as JSON, builds the grid tiles from it and answers questions
 * about single paths. Lists hold the paths in order, while the maps beside them are keyed by path,
 * and a path without a watermark or identity entry generally stands for itself. Reordering goes
 * through the tiles: the ids handed out by fotoKacheln() or grundrissKacheln() come back in a new
 * order, and umsortiert() turns them into paths again. The ids must therefore be derived the same
 * way both times.
 */
#include "model/BildUebersicht.h"

#include "kern/json/JSONKit.h"
#include "kern/json/Streuwert.h"

#include <QSet>

#include <algorithm>

namespace {

// The members of an image set, by place in `bildSchluessel`.
enum Feld {
    // Counts from 0 up to 10 for fUnterschriften. A new member needs the same place here and in
    // the key table, or the members after it are read under the wrong keys.
    fReihenfolge,
    fVersteckt,
    fPapierkorb,
    fGrundrisse,
    fTitelbild,
    fStempel,
    fVerwaist,
    fWasserzeichen,
    fKennungen,
    fStudio,
    fUnterschriften
};

// Built once and shared by each read; the error paths take their key names from it too.
const JSONSchluessel& bildSchluessel() {
    using L = QLatin1StringView;
    static const JSONSchluessel tafel{L("reihenfolge"), L("versteckt"), L("papierkorb"),    L("grundrisse"),
                                      L("titelbild"),   L("stempel"),   L("verwaist"),      L("wasserzeichenAn"),
                                      L("kennungen"),   L("studio"),    L("unterschriften")};
    return tafel;
}

// A missing list is an error with pflicht set and an empty list otherwise. One entry that is no
// text rejects the whole set.
QStringList textListe(const JSONFelder& f, Feld p, bool pflicht) {
    std::optional<JSONWert::Liste> liste = pflicht ? std::optional(f.liste(p)) : f.optListe(p);
    QStringList ergebnis;
    if (!liste) return ergebnis;
    ergebnis.reserve(liste->size());
    qsizetype i = 0;
    for (const JSONWert& e : *liste) {
        auto t = e.textWert();
        // The position counts from 0, so a number as third entry of "versteckt" is reported at a
        // path ending in versteckt[2].
        if (!t)
            throw Dekodierfehler(QStringLiteral("%1[%2]").arg(f.leser().pfad(bildSchluessel().name(p))).arg(i),
                                 QStringLiteral("Text erwartet"));
        ergebnis.append(std::move(*t));
        ++i;
    }
    return ergebnis;
}

// Returns nothing for a missing member and an empty map for an empty object. Only the captions
// keep this difference; the other callers turn both into an empty map.
std::optional<QMap<QString, QString>> textKarte(const JSONFelder& f, Feld p) {
    const JSONWert* w = f.optWert(p);
    if (!w) return std::nullopt;
    const auto o = w->objektWert();
    if (!o) {
        f.optObjekt(p);  // throws the reader's failure for a value that is no object
        return std::nullopt;
    }
    QMap<QString, QString> karte;
    for (auto it = o->begin(); it != o->end(); ++it) {
        auto t = it.wert().textWert();
        if (!t)
            throw Dekodierfehler(f.leser().pfad(bildSchluessel().name(p)) + u'.' + it.schluessel(),
                                 QStringLiteral("Text erwartet"));
        karte.insert(it.schluessel(), std::move(*t));
    }
    return karte;
}

JSONWert textListeJSON(const QStringList& liste) {
    JSONWert::Liste l;
    for (const QString& t : liste) l.append(t);
    return l;
}

JSONWert textKarteJSON(const QMap<QString, QString>& karte) {
    JSONWert::Objekt o;
    for (auto it = karte.cbegin(); it != karte.cend(); ++it) o.setzen(it.key(), it.value());
    return o;
}

using Kacheln = QList<BildUebersicht::Kachel>;

// Sorts the tiles by the position of their id in ids and returns their paths. Tiles a, b, c with
// ids c, a get the ranks 1, 2, 0 and come out as c, a, b. Ids without a tile have no effect, so no
// path is lost or added.
QStringList umsortiert(const Kacheln& kacheln, const QStringList& ids) {
    QHash<QString, qsizetype> rang;
    for (qsizetype i = ids.size() - 1; i >= 0; --i) rang[ids[i]] = i;  // an id named twice keeps its first position
    QList<std::pair<qsizetype, BildUebersicht::Kachel>> sortiert;
    sortiert.reserve(kacheln.size());
    // A tile that is not named gets ids.size(), one more than the last real position, and so sorts
    // behind the named ones.
    for (const auto& k : kacheln) sortiert.append({rang.value(k.id, ids.size()), k});
    // Has to be stable, as all unnamed tiles share one rank and should keep their order.
    std::stable_sort(sortiert.begin(), sortiert.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList pfade;
    pfade.reserve(sortiert.size());
    for (const auto& [r, k] : sortiert) pfade.append(k.pfad);
    return pfade;
}

}  // namespace

// ---- StudioStart ----

StudioStart StudioStart::lesen(const JSONWert& wert, const QString& pfad) {
    const JSONLeser l(wert, pfad);
    StudioStart s;
    s.quelle = l.text(QStringLiteral("quelle"));
    s.original = l.text(QStringLiteral("original"));
    s.rezept = FotoRezept::lesen(l.optWert(QStringLiteral("rezept")));
    return s;
}

JSONWert StudioStart::json() const {
    return JSONWert::Objekt{{QStringLiteral("quelle"), quelle},
                            {QStringLiteral("original"), original},
                            {QStringLiteral("rezept"), rezept.json()}};
}

size_t qHash(const StudioStart& s, size_t seed) noexcept {
    return (Streuwert(seed) << s.quelle << s.original << s.rezept).wert();
}

// ---- BildUebersicht ----

BildUebersicht BildUebersicht::lesen(const JSONWert& wert, const QString& pfad) {
    const JSONFelder f(wert, bildSchluessel(), pfad);
    BildUebersicht b;
    b.reihenfolge = textListe(f, fReihenfolge, true);
    b.versteckt = textListe(f, fVersteckt, false);
    b.papierkorb = textListe(f, fPapierkorb, false);
    b.grundrisse = textListe(f, fGrundrisse, false);
    b.titelbild = f.optText(fTitelbild);
    b.stempel = textKarte(f, fStempel).value_or(QMap<QString, QString>{});
    b.verwaist = textListe(f, fVerwaist, false);
    b.wasserzeichenAn = f.optWahr(fWasserzeichen);
    b.kennungen = textKarte(f, fKennungen).value_or(QMap<QString, QString>{});
    // The path of each entry is passed on, so a failure inside a recipe start names the studio
    // copy it belongs to.
    if (auto studio = f.optObjekt(fStudio)) {
        for (auto it = studio->objekt().begin(); it != studio->objekt().end(); ++it)
            b.studio.insert(it.schluessel(), StudioStart::lesen(it.wert(), studio->pfad(it.schluessel())));
    }
    // Stays optional, so that a set without the member can be told from one that has no captions
    // yet; kenntUnterschriften() relies on it.
    b.unterschriften = textKarte(f, fUnterschriften);
    return b;
}

// The three optional members are written only when set, so lesen() finds them missing again. Lists
// and maps are written even when empty.
JSONWert BildUebersicht::json() const {
    JSONWert::Objekt o;
    o.setzen(QStringLiteral("reihenfolge"), textListeJSON(reihenfolge));
    o.setzen(QStringLiteral("versteckt"), textListeJSON(versteckt));
    o.setzen(QStringLiteral("papierkorb"), textListeJSON(papierkorb));
    o.setzen(QStringLiteral("grundrisse"), textListeJSON(grundrisse));
    if (titelbild) o.setzen(QStringLiteral("titelbild"), *titelbild);
    o.setzen(QStringLiteral("stempel"), textKarteJSON(stempel));
    o.setzen(QStringLiteral("verwaist"), textListeJSON(verwaist));
    if (wasserzeichenAn) o.setzen(QStringLiteral("wasserzeichenAn"), *wasserzeichenAn);
    o.setzen(QStringLiteral("kennungen"), textKarteJSON(kennungen));
    JSONWert::Objekt studioObjekt;
    for (auto it = studio.cbegin(); it != studio.cend(); ++it) studioObjekt.setzen(it.key(), it.value().json());
    o.setzen(QStringLiteral("studio"), studioObjekt);
    if (unterschriften) o.setzen(QStringLiteral("unterschriften"), textKarteJSON(*unterschriften));
    return o;
}

// Gives each photo an id that outlasts new versions and watermarks: the identity of the path
// itself, else that of its unmarked image, else the unmarked path. For photo s with stempel s ->
// v2 and kennungen v2 -> v1 the id is v1, the same as before the watermark.
QList<BildUebersicht::Kachel> BildUebersicht::fotoKacheln() const {
    QList<Kachel> kacheln;
    kacheln.reserve(reihenfolge.size());
    QSet<QString> vergeben;
    for (const QString& p : reihenfolge) {
        const QString s = stempel.value(p, p);
        QString id;
        if (auto it = kennungen.constFind(p); it != kennungen.cend())
            id = *it;
        else
            id = kennungen.value(s, s);
        // When two photos share an identity, the first keeps it and the later one falls back to
        // its own path.
        if (vergeben.contains(id))
            id = p;
        else
            vergeben.insert(id);
        kacheln.append({id, p});
    }
    return kacheln;
}

// Like fotoKacheln(), but without the step through the watermark map.
QList<BildUebersicht::Kachel> BildUebersicht::grundrissKacheln() const {
    QList<Kachel> kacheln;
    kacheln.reserve(grundrisse.size());
    QSet<QString> vergeben;
    for (const QString& p : grundrisse) {
        QString id = kennungen.value(p, p);
        if (vergeben.contains(id))
            id = p;
        else
            vergeben.insert(id);
        kacheln.append({id, p});
    }
    return kacheln;
}

// Expects ids from fotoKacheln() of this same set. Only the order changes, since the maps are
// keyed by path and not by position.
BildUebersicht BildUebersicht::fotosUmsortiert(const QStringList& kachelIDs) const {
    BildUebersicht b = *this;
    b.reihenfolge = umsortiert(fotoKacheln(), kachelIDs);
    return b;
}

BildUebersicht BildUebersicht::grundrisseUmsortiert(const QStringList& kachelIDs) const {
    BildUebersicht b = *this;
    b.grundrisse = umsortiert(grundrissKacheln(), kachelIDs);
    return b;
}

// Photos with an entry in the watermark map are left out, and so are those listed in verwaist.
QStringList BildUebersicht::ungestempelteFotos() const {
    QStringList fotos;
    for (const QString& p : reihenfolge)
        if (!stempel.contains(p) && !verwaist.contains(p)) fotos.append(p);
    return fotos;
}

// A recorded studio copy reopens with its own source and recipe, so an edit continues from there
// and isn't laid over the finished copy. Any other image starts from its unmarked version with the
// neutral recipe.
StudioStart BildUebersicht::studioStart(const QString& pfad) const {
    if (auto it = studio.constFind(pfad); it != studio.cend()) return *it;
    return {stempel.value(pfad, pfad), kennungen.value(pfad, pfad), FotoRezept::neutral()};
}

// A path without an entry is its own identity; istFassung() tells later versions by a result that
// differs from the path.
QString BildUebersicht::kennung(const QString& pfad) const { return kennungen.value(pfad, pfad); }

// An empty stored caption counts as none, just like a missing entry or a missing map.
std::optional<QString> BildUebersicht::unterschrift(const QString& pfad) const {
    if (!unterschriften) return std::nullopt;
    auto it = unterschriften->constFind(pfad);
    if (it == unterschriften->cend() || it->isEmpty()) return std::nullopt;
    return *it;
}

// Without a caption at von nothing happens and nach keeps its own; otherwise the moved text
// replaces the one at nach.
void BildUebersicht::unterschriftVerschieben(const QString& von, const QString& nach) {
    if (von == nach || !unterschriften || unterschriften->isEmpty()) return;
    auto it = unterschriften->find(von);
    if (it == unterschriften->end()) return;
    // Copied before the erase, which invalidates the iterator.
    const QString text = *it;
    unterschriften->erase(it);
    unterschriften->insert(nach, text);
}

size_t qHash(const BildUebersicht::Kachel& k, size_t seed) noexcept {
    return (Streuwert(seed) << k.id << k.pfad).wert();
}

// Takes in the same members that the defaulted == compares. A member added to the struct should be
// added here too, or sets that differ only in it collide.
size_t qHash(const BildUebersicht& b, size_t seed) noexcept {
    return (Streuwert(seed) << b.reihenfolge << b.versteckt << b.papierkorb << b.grundrisse << b.titelbild << b.stempel
                            << b.verwaist << b.wasserzeichenAn << b.kennungen << b.studio << b.unterschriften)
        .wert();
}
