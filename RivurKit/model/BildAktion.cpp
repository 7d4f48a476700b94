/*
 * Turns one image change into JSON text, into a hash and into an edit of the image set on hand.
 * Each of the three visits the same variant through Besucher with one lambda per alternative.
 * jsonText() is the only writer: json() parses its bytes again and koerper() wraps them.
 * BildUebersicht::angewandt works on a copy of the set and hands it to a small helper, which must
 * keep the path lists and the maps keyed by path (watermarks, identities, captions, studio starts)
 * in step. Changes without a helper leave the copy as it was.
 */
#include "model/BildAktion.h"

#include "model/BildUebersicht.h"
#include "kern/json/JSONKit.h"
#include "kern/json/Streuwert.h"

#include <QRegularExpression>

#include <algorithm>

// ---- results ----

StempelErgebnis StempelErgebnis::lesen(const JSONWert& wert, const QString& pfad) {
    const JSONLeser l(wert, pfad);
    // The braces fill the members in declaration order, so the three reads must stay in the order
    // of the struct. All are texts and would be swapped without a compile error.
    return {l.text(QStringLiteral("sourcePath")), l.text(QStringLiteral("outputPath")),
            l.text(QStringLiteral("usedSourcePath"))};
}

JSONWert StempelErgebnis::json() const {
    return JSONWert::Objekt{{QStringLiteral("sourcePath"), sourcePath},
                            {QStringLiteral("outputPath"), outputPath},
                            {QStringLiteral("usedSourcePath"), usedSourcePath}};
}

// Path and stored recipe both come from the normalised recipe, so the name of the copy and the
// recipe that json() sends describe the same edit.
StudioErgebnis StudioErgebnis::aus(const QString& originalPath, const QString& sourcePath, const FotoRezept& recipe) {
    const FotoRezept normal = recipe.normalisiert();
    return StudioErgebnis(originalPath, sourcePath, normal.bearbeiteterPfad(sourcePath), normal);
}

JSONWert StudioErgebnis::json() const {
    return JSONWert::Objekt{{QStringLiteral("originalPath"), originalPath},
                            {QStringLiteral("sourcePath"), sourcePath},
                            {QStringLiteral("newPath"), newPath},
                            {QStringLiteral("recipe"), recipe.json()}};
}

size_t qHash(const StempelErgebnis& e, size_t seed) noexcept {
    return (Streuwert(seed) << e.sourcePath << e.outputPath << e.usedSourcePath).wert();
}
size_t qHash(const StudioErgebnis& e, size_t seed) noexcept {
    return (Streuwert(seed) << e.originalPath << e.sourcePath << e.newPath << e.recipe).wert();
}

// ---- JSON form ----

namespace {

// Inherits the call operators of all its lambdas, so std::visit picks one by the type of the
// alternative. A visit without a generic lambda stops compiling when a new alternative has no
// case.
template <class... F>
struct Besucher : F... {
    using F::operator()...;
};
// Deduces the base list from the lambdas in the braces, whose types can't be written out.
template <class... F>
Besucher(F...) -> Besucher<F...>;

// Writes the map as a nested object under the key and returns the outer writer for chaining. QMap
// iterates in key order, so equal maps give the same text.
JSONSchreiber& textKarte(JSONSchreiber& s, QStringView schluessel, const QMap<QString, QString>& karte) {
    JSONSchreiber o;
    for (auto it = karte.cbegin(); it != karte.cend(); ++it) o.setzen(it.key(), it.value());
    return s.setzen(schluessel, o);
}

// Encodes each value first, then joins the finished pieces with the global function of the same
// name, which takes encoded texts.
QByteArray jsonListe(const QList<JSONWert>& werte) {
    QList<QByteArray> teile;
    teile.reserve(werte.size());
    for (const JSONWert& w : werte) teile.append(w.alsJSON());
    return ::jsonListe(teile);
}

}  // namespace

// The table is indexed by the position in Variante, so both must keep the same order: index 0 is
// "sortieren", index 16 "unterschrift". An alternative inserted in the middle of one alone would
// send wrong names for those after it.
QString BildAktion::art() const {
    static const char16_t* const namen[] = {
        u"sortieren",     u"ausblenden",  u"papierkorb",          u"zurueckholen",       u"endgueltig",
        u"alsGrundriss",  u"alsFoto",     u"hinzufuegen",         u"stempeln",           u"stempelEntfernen",
        u"fassung",       u"studio",      u"grundrisseSortieren", u"grundrissEntfernen", u"grundrissEinsetzen",
        u"grundrissDazu", u"unterschrift"};
    return QString::fromUtf16(namen[m_variante.index()]);
}

QByteArray BildAktion::jsonText() const {
    JSONSchreiber s;
    s.setzen(u"art", art());
    std::visit(Besucher{
                   [&](const Sortieren& a) { s.setzen(u"reihenfolge", a.reihenfolge); },
                   [&](const Ausblenden& a) {
                       JSONSchreiber w;
                       for (auto it = a.wunsch.cbegin(); it != a.wunsch.cend(); ++it) w.setzen(it.key(), it.value());
                       s.setzen(u"wunsch", w);
                   },
                   [&](const Papierkorb& a) { s.setzen(u"pfade", a.pfade); },
                   [&](const Zurueckholen& a) { s.setzen(u"pfade", a.pfade); },
                   [&](const Endgueltig& a) { s.setzen(u"pfade", a.pfade); },
                   [&](const AlsGrundriss& a) { s.setzen(u"pfade", a.pfade); },
                   [&](const AlsFoto& a) { s.setzen(u"pfad", a.pfad); },
                   [&](const Hinzufuegen& a) {
                       s.setzen(u"pfade", a.pfade);
                       // An empty map is left out altogether and not sent as an empty object.
                       if (!a.stempel.isEmpty()) textKarte(s, u"stempel", a.stempel);
                   },
                   [&](const Stempeln& a) {
                       QList<JSONWert> e;
                       for (const auto& x : a.ergebnisse) e.append(x.json());
                       // The array is already JSON text, so it goes in raw; the same holds for
                       // "liste" below.
                       s.roh(u"ergebnisse", jsonListe(e));
                       s.optional(u"an", a.an);
                   },
                   [&](const StempelEntfernen& a) {
                       s.setzen(u"pfade", a.pfade);
                       s.optional(u"an", a.an);
                   },
                   [&](const Fassung& a) {
                       s.setzen(u"kennung", a.kennung).setzen(u"pfad", a.pfad);
                       // Written only when true. A missing "grundriss" therefore stands for a
                       // photo, here and in Studio.
                       if (a.grundriss) s.setzen(u"grundriss", true);
                   },
                   [&](const Studio& a) {
                       QList<JSONWert> e;
                       for (const auto& x : a.liste) e.append(x.json());
                       s.roh(u"liste", jsonListe(e));
                       if (a.grundriss) s.setzen(u"grundriss", true);
                   },
                   [&](const GrundrisseSortieren& a) { s.setzen(u"reihenfolge", a.reihenfolge); },
                   [&](const GrundrissEntfernen& a) { s.setzen(u"pfad", a.pfad); },
                   [&](const GrundrissEinsetzen& a) { s.setzen(u"pfad", a.pfad).setzen(u"platz", a.platz); },
                   [&](const GrundrissDazu& a) {
                       s.setzen(u"ausgang", a.ausgang).setzen(u"pfad", a.pfad).setzen(u"text", a.text);
                   },
                   [&](const Unterschrift& a) { s.setzen(u"pfad", a.pfad).setzen(u"text", a.text); },
               },
               m_variante);
    return s.bytes();
}

// Parses the written text, so that the value can't drift from what is sent.
JSONWert BildAktion::json() const { return JSONWert::lesen(jsonText()); }

// The operation is inserted raw, as an object and not as a quoted string.
QByteArray BildAktion::koerper() const { return JSONSchreiber().roh(u"bild_aktion", jsonText()).bytes(); }

// The variant number goes in first, since several alternatives hold just a list of paths:
// Papierkorb and Endgueltig with the same paths would otherwise feed in the same data.
size_t qHash(const BildAktion& aktion, size_t seed) noexcept {
    Streuwert s(seed);
    s << aktion.nummer();
    std::visit(Besucher{
                   [&](const BildAktion::Sortieren& a) { s << a.reihenfolge; },
                   [&](const BildAktion::Ausblenden& a) { s << a.wunsch; },
                   [&](const BildAktion::Papierkorb& a) { s << a.pfade; },
                   [&](const BildAktion::Zurueckholen& a) { s << a.pfade; },
                   [&](const BildAktion::Endgueltig& a) { s << a.pfade; },
                   [&](const BildAktion::AlsGrundriss& a) { s << a.pfade; },
                   [&](const BildAktion::AlsFoto& a) { s << a.pfad; },
                   [&](const BildAktion::Hinzufuegen& a) { s << a.pfade << a.stempel; },
                   [&](const BildAktion::Stempeln& a) { s << a.ergebnisse << a.an; },
                   [&](const BildAktion::StempelEntfernen& a) { s << a.pfade << a.an; },
                   [&](const BildAktion::Fassung& a) { s << a.kennung << a.pfad << a.grundriss; },
                   [&](const BildAktion::Studio& a) { s << a.liste << a.grundriss; },
                   [&](const BildAktion::GrundrisseSortieren& a) { s << a.reihenfolge; },
                   [&](const BildAktion::GrundrissEntfernen& a) { s << a.pfad; },
                   [&](const BildAktion::GrundrissEinsetzen& a) { s << a.pfad << a.platz; },
                   [&](const BildAktion::GrundrissDazu& a) { s << a.ausgang << a.pfad << a.text; },
                   [&](const BildAktion::Unterschrift& a) { s << a.pfad << a.text; },
               },
               aktion.variante());
    return s.wert();
}

// ---- local application ----

namespace {

void unterschriftVerschieben(BildUebersicht& b, const QString& von, const QString& nach) {
    b.unterschriftVerschieben(von, nach);
}

// Puts q in the place of p, so the plan keeps its position, and carries its caption along. k is
// the identity of the image and has to be looked up before the call, because the entry of p is
// removed here.
void grundrissErsetzen(BildUebersicht& b, const QString& p, const QString& q, const QString& k) {
    for (QString& g : b.grundrisse)
        if (g == p) g = q;
    unterschriftVerschieben(b, p, q);
    b.kennungen.remove(p);
    // A first version is its own identity and needs no entry, as kennung() falls back to the path.
    // With b -> a stored, replacing b by c leaves c -> a; replacing b by a leaves no entry.
    if (q != k) b.kennungen.insert(q, k);
}

// Matches a closing AI label with or without the middle dot before it. The Unicode option lets \s
// match no-break spaces too. The static expression is built once, on first use.
const QRegularExpression& kiEndung() {
    static const QRegularExpression a(QStringLiteral("\\s*(?:·\\s*)?(?:Virtuell eingerichtet|KI-bearbeitet)\\s*$"),
                                      QRegularExpression::UseUnicodePropertiesOption);
    return a;
}
// Here the dot is required: "Plan · 3D" loses its ending, "Plan 3D" stays whole.
const QRegularExpression& dreiDEndung() {
    static const QRegularExpression a(QStringLiteral("\\s*·\\s*3D\\s*$"),
                                      QRegularExpression::UseUnicodePropertiesOption);
    return a;
}

// Moves photos to the floor plans, without their watermark. For a photo s with stempel s -> u, s
// leaves the order, the hidden list and the watermark map, u joins the plans and the caption of s
// moves to u. Paths that aren't photos in the set are skipped.
void alsGrundriss(BildUebersicht& b, const QStringList& pfade) {
    for (const QString& p : pfade) {
        if (!b.reihenfolge.contains(p)) continue;
        // Must be read before the entry of p is removed below; an unmarked photo yields its own
        // path.
        const QString t = b.stempel.value(p, p);
        b.reihenfolge.removeAll(p);
        b.versteckt.removeAll(p);
        b.stempel.remove(p);
        if (!b.grundrisse.contains(t)) b.grundrisse.append(t);
        unterschriftVerschieben(b, p, t);
    }
}

// The plan goes to the end of the photo order. Identity and caption are keyed by the path, which
// doesn't change, so they need no update.
void alsFoto(BildUebersicht& b, const QString& p) {
    if (!b.grundrisse.contains(p)) return;
    b.grundrisse.removeAll(p);
    if (!b.reihenfolge.contains(p)) b.reihenfolge.append(p);
}

// Finds the plan by its identity k, whatever version is shown, and switches it to version q.
void fassungGrundriss(BildUebersicht& b, const QString& k, const QString& q) {
    auto it =
        std::find_if(b.grundrisse.cbegin(), b.grundrisse.cend(), [&](const QString& g) { return b.kennung(g) == k; });
    if (it == b.grundrisse.cend()) return;
    // A copy is needed: grundrissErsetzen overwrites the list element while it still uses the old
    // path, so a reference into the list would change under it.
    const QString g = *it;
    if (g == q) return;
    grundrissErsetzen(b, g, q, k);
}

// Applies the results in order, each seeing the plans the earlier ones left. The plan is looked up
// by the edited path first, then by the identity, which still finds it when another version has
// taken its place. Results matching neither are skipped.
void studioGrundrisse(BildUebersicht& b, const QList<StudioErgebnis>& liste) {
    for (const StudioErgebnis& r : liste) {
        auto it = std::find(b.grundrisse.cbegin(), b.grundrisse.cend(), r.sourcePath);
        if (it == b.grundrisse.cend())
            it = std::find_if(b.grundrisse.cbegin(), b.grundrisse.cend(),
                              [&](const QString& g) { return b.kennung(g) == r.originalPath; });
        if (it == b.grundrisse.cend()) continue;
        const QString g = *it;
        const QString k = b.kennung(g);
        grundrissErsetzen(b, g, r.newPath, k);
        // Recorded under the new path, so that studioStart() reopens the copy with its source and
        // recipe.
        b.studio.insert(r.newPath, StudioStart{r.sourcePath, r.originalPath, r.recipe});
    }
}

// Named plans come first in the order of l, the others follow in their present order, and unknown
// paths are dropped. Plans a, b, c with l = c, x, a become c, a, b.
void grundrisseSortieren(BildUebersicht& b, const QStringList& l) {
    QStringList neu;
    for (const QString& p : l)
        if (b.grundrisse.contains(p)) neu.append(p);
    for (const QString& p : b.grundrisse)
        if (!l.contains(p)) neu.append(p);
    b.grundrisse = neu;
}

// Does nothing when the path is already a plan or a photo, so it can't end up in both lists. The
// place is clamped: with two plans, -1 inserts at the front and 9 at the end.
void grundrissEinsetzen(BildUebersicht& b, const QString& p, qint64 n) {
    if (b.grundrisse.contains(p) || b.reihenfolge.contains(p)) return;
    const qint64 platz = std::clamp<qint64>(n, 0, b.grundrisse.size());
    b.grundrisse.insert(static_cast<qsizetype>(platz), p);
}

// Adds p right behind the plan a, or at the end when a is not among the plans.
void grundrissDazu(BildUebersicht& b, const QString& a, const QString& p, const QString& x) {
    if (b.grundrisse.contains(p) || b.reihenfolge.contains(p)) return;
    const qsizetype stelle = b.grundrisse.indexOf(a);
    if (stelle < 0)
        b.grundrisse.append(p);
    else
        b.grundrisse.insert(stelle + 1, p);

    QString text = b.unterschriften ? b.unterschriften->value(a) : QString();
    // The AI label goes first because the 3D pattern only matches at the end: "Küche · 3D ·
    // KI-bearbeitet" becomes "Küche · 3D", then "Küche", and the new caption is "Küche · 3D" with
    // no doubled ending.
    text.remove(kiEndung());
    text.remove(dreiDEndung());
    text = Text::getrimmt(text);
    // The passed text x counts only if nothing is left of the caption of a.
    const QString unterschrift = text.isEmpty() ? Text::getrimmt(x) : text + QStringLiteral(" · 3D");
    if (unterschrift.isEmpty()) return;
    if (!b.unterschriften) b.unterschriften.emplace();
    b.unterschriften->insert(p, unterschrift);
}

// A blank text deletes the caption. The map is created even then, so kenntUnterschriften() is true
// afterwards.
void unterschriftSetzen(BildUebersicht& b, const QString& p, const QString& x) {
    if (!b.unterschriften) b.unterschriften.emplace();
    const QString text = Text::getrimmt(x);
    if (text.isEmpty())
        b.unterschriften->remove(p);
    else
        b.unterschriften->insert(p, text);
}

}  // namespace

// Works on a copy, so the current set stays available to the caller. The typed lambdas win over
// the generic one at the end, which also swallows any new alternative: unlike in jsonText() and
// qHash, a forgotten case compiles here and changes nothing.
BildUebersicht BildUebersicht::angewandt(const BildAktion& aktion) const {
    BildUebersicht b = *this;
    std::visit(Besucher{
                   [&](const BildAktion::AlsGrundriss& a) { alsGrundriss(b, a.pfade); },
                   [&](const BildAktion::AlsFoto& a) { alsFoto(b, a.pfad); },
                   [&](const BildAktion::Fassung& a) {
                       // Only floor plans are switched locally; the same change to a photo leaves
                       // the copy untouched.
                       if (a.grundriss) fassungGrundriss(b, a.kennung, a.pfad);
                   },
                   [&](const BildAktion::Studio& a) {
                       if (a.grundriss) studioGrundrisse(b, a.liste);
                   },
                   [&](const BildAktion::GrundrisseSortieren& a) { grundrisseSortieren(b, a.reihenfolge); },
                   [&](const BildAktion::GrundrissEntfernen& a) { b.grundrisse.removeAll(a.pfad); },
                   [&](const BildAktion::GrundrissEinsetzen& a) { grundrissEinsetzen(b, a.pfad, a.platz); },
                   [&](const BildAktion::GrundrissDazu& a) { grundrissDazu(b, a.ausgang, a.pfad, a.text); },
                   [&](const BildAktion::Unterschrift& a) { unterschriftSetzen(b, a.pfad, a.text); },
                   // The server's answer brings every other change.
                   [](const auto&) {},
               },
               aktion.variante());
    return b;
}
