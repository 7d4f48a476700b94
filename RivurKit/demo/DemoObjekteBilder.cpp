// The image set of a demo listing, kept in the listing's data under eleven fixed keys, and the
// image actions applied to it.
#include "demo/DemoObjekte.h"

#include <QSet>

namespace {

// bildAktionAnwenden writes this key as the visible part of the order. The helpers here do not
// read it back by this name: the order itself comes from kReihenfolge.
const QString kBilder = QStringLiteral("images");
const QString kReihenfolge = QStringLiteral("imagesOrder");
const QString kVersteckt = QStringLiteral("imagesHidden");
const QString kPapierkorb = QStringLiteral("imagesTrash");
const QString kGrundrisse = QStringLiteral("floorplans");
const QString kUnterschriften = QStringLiteral("imageCaptions");
const QString kStempel = QStringLiteral("watermarkSource");
const QString kKennungen = QStringLiteral("originalImages");
const QString kBearbeitungen = QStringLiteral("imageEdits");
const QString kQuellen = QStringLiteral("editSource");
const QString kWasserzeichen = QStringLiteral("watermarkEnabled");

// A missing key is read through an empty JSONWert, so callers need not test for it first.
QStringList texte(const JSONWert::Objekt& f, const QString& k) { return f.wert(k).value_or(JSONWert()).texte(); }

JSONWert::Objekt objektUnter(const JSONWert::Objekt& f, const QString& k) {
    return f.wert(k).value_or(JSONWert()).alsObjekt();
}

// The entries of a map whose value is a text.
QMap<QString, QString> textEintraege(const JSONWert::Objekt& f, const QString& k) {
    // Values that are not text are skipped, so a map read here and written back with karte() keeps
    // its text entries only.
    QMap<QString, QString> m;
    const JSONWert::Objekt o = objektUnter(f, k);
    for (auto it = o.begin(); it != o.end(); ++it)
        if (auto t = it.wert().textWert()) m.insert(it.schluessel(), *t);
    return m;
}

JSONWert liste(const QStringList& pfade) {
    JSONWert::Liste l;
    for (const QString& p : pfade) l.append(JSONWert(p));
    return JSONWert(l);
}

JSONWert karte(const QMap<QString, QString>& m) {
    JSONWert::Objekt o;
    for (auto it = m.cbegin(); it != m.cend(); ++it) o.setzen(it.key(), JSONWert(it.value()));
    return JSONWert(o);
}

// Replaces every occurrence in place, so positions hold; a path that is not in the list changes
// nothing.
void ersetzen(QStringList& liste, const QString& alt, const QString& neu) {
    for (QString& p : liste)
        if (p == alt) p = neu;
}

// An image without an entry counts as its own original, so edited and unedited images can be
// compared by the same key.
QString gekennzeichnet(const BildUebersicht& b, const QString& pfad) { return b.kennungen.value(pfad, pfad); }

}  // namespace

// Reads the stored lists and maps first, then derives the studio starts and the title image from
// them. bildAktionAnwenden calls it before and after a change, so a key read here has to be the
// one written there.
BildUebersicht DemoObjekte::bildUebersichtLesen(const Objekt& objekt) {
    const JSONWert::Objekt f = objekt.datenFelder();
    BildUebersicht b;
    // The presence of the key decides, not its content: a stored empty order means an emptied
    // gallery and does not fall back to the listing's own paths.
    b.reihenfolge = f.enthaelt(kReihenfolge) ? texte(f, kReihenfolge) : objekt.bildPfade();
    b.versteckt = texte(f, kVersteckt);
    b.papierkorb = texte(f, kPapierkorb);
    b.grundrisse = texte(f, kGrundrisse);
    // Stamps of photos outside the order, such as those in the trash, stay out of the set.
    // bildAktionAnwenden therefore fetches them from the data again before it writes.
    const QMap<QString, QString> stempel = textEintraege(f, kStempel);
    for (auto it = stempel.cbegin(); it != stempel.cend(); ++it)
        if (b.reihenfolge.contains(it.key())) b.stempel.insert(it.key(), it.value());
    b.kennungen = textEintraege(f, kKennungen);

    const JSONWert::Objekt bearbeitungen = objektUnter(f, kBearbeitungen);
    const QMap<QString, QString> quellen = textEintraege(f, kQuellen);
    // Works out where the studio starts for each path: q is the image without its stamp, o the
    // original it goes back to. With "s.jpg" stamped from "a.jpg" and no other entries, both are
    // "a.jpg", and the studio starts there with a neutral recipe. A path that is its own q and o,
    // with no matching source, gets no entry.
    for (const QString& p : b.reihenfolge + b.grundrisse) {
        const QString q = b.stempel.value(p, p);
        const QString o = b.kennungen.value(p, q);
        const FotoRezept r = FotoRezept::lesen(bearbeitungen.wert(o));
        auto s = quellen.constFind(q);
        // Recipes are stored once per original, so the one found may belong to a different edit.
        // It is used only if it leads from the recorded source to exactly this image.
        if (s != quellen.cend() && r.bearbeiteterPfad(*s) == q)
            b.studio.insert(p, StudioStart{*s, o, r});
        else if (q != p || o != p)
            b.studio.insert(p, StudioStart{q, o, FotoRezept::neutral()});
        else
            b.studio.remove(p);
    }

    // The title image is the first one in the order that is not hidden; if all are hidden it stays
    // unset.
    for (const QString& p : std::as_const(b.reihenfolge))
        if (!b.versteckt.contains(p)) {
            b.titelbild = p;
            break;
        }
    b.wasserzeichenAn = f.wert(kWasserzeichen).value_or(JSONWert()).wahrWert();
    b.unterschriften = textEintraege(f, kUnterschriften);
    return b;
}

// Compares two states: `a` is the set before the action and stays unchanged, `n` is the set the
// branches work on. Afterwards the whole set is written back, whichever branch ran, and read
// again.
Objekt DemoObjekte::bildAktionAnwenden(Objekt objekt, const BildAktion& aktion) {
    const JSONWert::Objekt f = objekt.datenFelder();
    const BildUebersicht a = bildUebersichtLesen(objekt);
    BildUebersicht n = a;
    // The set holds only the studio starts derived from these two maps, so the maps are carried
    // along as JSON, extended by the studio branch and written back whole.
    JSONWert::Objekt bearbeitungen = objektUnter(f, kBearbeitungen);
    JSONWert::Objekt quellen = objektUnter(f, kQuellen);

    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, BildAktion::Sortieren>) {
                // Sorting cannot lose or invent a photo: unknown and repeated paths are dropped,
                // and unnamed ones follow in their old order. A wish of c, x, c, a over a, b, c
                // gives c, a, b.
                QStringList neu;
                for (const QString& p : v.reihenfolge)
                    if (a.reihenfolge.contains(p) && !neu.contains(p)) neu << p;
                for (const QString& p : a.reihenfolge)
                    if (!neu.contains(p)) neu << p;
                n.reihenfolge = neu;
            } else if constexpr (std::is_same_v<T, BildAktion::Ausblenden>) {
                // Paths without a wish keep their state. The list is then rebuilt in gallery
                // order, which also drops wishes for paths that are not in the order.
                QSet<QString> versteckt(a.versteckt.cbegin(), a.versteckt.cend());
                for (auto it = v.wunsch.cbegin(); it != v.wunsch.cend(); ++it) {
                    if (it.value())
                        versteckt.insert(it.key());
                    else
                        versteckt.remove(it.key());
                }
                n.versteckt.clear();
                for (const QString& p : a.reihenfolge)
                    if (versteckt.contains(p) && !n.versteckt.contains(p)) n.versteckt << p;
            } else if constexpr (std::is_same_v<T, BildAktion::Papierkorb>) {
                // A hidden photo loses its hidden mark on the way to the trash, because the filter
                // after the visit keeps only paths in the order. Brought back later, it is
                // visible.
                for (const QString& p : v.pfade) {
                    n.reihenfolge.removeAll(p);
                    if (!a.papierkorb.contains(p) && !n.papierkorb.contains(p)) n.papierkorb << p;
                }
            } else if constexpr (std::is_same_v<T, BildAktion::Zurueckholen>) {
                // Restored photos go to the end of the order; their former position is not stored.
                for (const QString& p : v.pfade) {
                    n.papierkorb.removeAll(p);
                    if (!n.reihenfolge.contains(p)) n.reihenfolge << p;
                }
            } else if constexpr (std::is_same_v<T, BildAktion::Endgueltig>) {
                // Only the trash list is touched, so a path still in the order stays there. The
                // stamp entry of a photo deleted from the trash is not carried over when the
                // stamps are written below.
                for (const QString& p : v.pfade) n.papierkorb.removeAll(p);
            } else if constexpr (std::is_same_v<T, BildAktion::Hinzufuegen>) {
                for (const QString& p : v.pfade)
                    if (!n.reihenfolge.contains(p)) n.reihenfolge << p;
                for (auto it = v.stempel.cbegin(); it != v.stempel.cend(); ++it) n.stempel.insert(it.key(), it.value());
            } else if constexpr (std::is_same_v<T, BildAktion::Stempeln>) {
                for (const StempelErgebnis& e : v.ergebnisse) {
                    // A result whose photo has meanwhile left the order is skipped. Otherwise the
                    // stamped image takes over the slot, the hidden mark and the caption.
                    const qsizetype i = n.reihenfolge.indexOf(e.sourcePath);
                    if (i < 0) continue;
                    n.reihenfolge[i] = e.outputPath;
                    ersetzen(n.versteckt, e.sourcePath, e.outputPath);
                    // Removing comes before inserting, so an output with the same path as its
                    // source still ends up with an entry.
                    n.stempel.remove(e.sourcePath);
                    n.stempel.insert(e.outputPath, e.usedSourcePath);
                    n.unterschriftVerschieben(e.sourcePath, e.outputPath);
                }
                if (v.an) n.wasserzeichenAn = v.an;
            } else if constexpr (std::is_same_v<T, BildAktion::StempelEntfernen>) {
                for (const QString& p : v.pfade) {
                    auto s = n.stempel.constFind(p);
                    const qsizetype i = n.reihenfolge.indexOf(p);
                    if (s == n.stempel.cend() || i < 0) continue;
                    // The source is copied out because removing the entry below invalidates the
                    // iterator `s`.
                    const QString quelle = *s;
                    n.reihenfolge[i] = quelle;
                    ersetzen(n.versteckt, p, quelle);
                    n.stempel.remove(p);
                    n.unterschriftVerschieben(p, quelle);
                }
                if (v.an) n.wasserzeichenAn = v.an;
            } else if constexpr (std::is_same_v<T, BildAktion::Fassung>) {
                if (v.grundriss) {
                    n = a.angewandt(aktion);
                    // Leaves only the visitor; the write-back below still runs for the floor plan.
                    return;
                }
                // Only the first photo with this original is switched to the new version.
                for (qsizetype m = 0; m < n.reihenfolge.size(); ++m) {
                    if (gekennzeichnet(n, n.reihenfolge.at(m)) != v.kennung) continue;
                    const QString alt = n.reihenfolge.at(m);
                    n.reihenfolge[m] = v.pfad;
                    ersetzen(n.versteckt, alt, v.pfad);
                    n.unterschriftVerschieben(alt, v.pfad);
                    break;
                }
                // Entries of paths no longer in use are dropped, and an original needs none for
                // itself. Switching from "a.jpg" to "a2.jpg" stores a2.jpg with a.jpg; switching
                // back removes a2.jpg from the order and leaves the map without either.
                QMap<QString, QString> kennungen;
                for (auto it = n.kennungen.cbegin(); it != n.kennungen.cend(); ++it)
                    if (n.reihenfolge.contains(it.key()) || n.grundrisse.contains(it.key()))
                        kennungen.insert(it.key(), it.value());
                if (v.pfad != v.kennung) kennungen.insert(v.pfad, v.kennung);
                n.kennungen = kennungen;
            } else if constexpr (std::is_same_v<T, BildAktion::Studio>) {
                if (v.grundriss) {
                    n = a.angewandt(aktion);
                    // The recipe and the source are recorded here as well, since both maps are
                    // kept outside the set.
                    for (const StudioErgebnis& e : v.liste) {
                        bearbeitungen.setzen(e.originalPath, e.recipe.json());
                        quellen.setzen(e.newPath, JSONWert(e.sourcePath));
                    }
                } else {
                    for (const StudioErgebnis& e : v.liste) {
                        qsizetype l = -1;
                        for (qsizetype i = 0; i < n.reihenfolge.size(); ++i) {
                            const QString& p = n.reihenfolge.at(i);
                            // A stamped photo is found by the image it was stamped from.
                            const QString ohne = n.stempel.value(p, p);
                            // A photo matches by its own path, its original, the image under its
                            // stamp, or the original of that image. If "s.jpg" was stamped from
                            // "e.jpg" and e.jpg was edited from "o.jpg", a result for o.jpg finds
                            // it through the last test.
                            if (p == e.sourcePath || gekennzeichnet(n, p) == e.originalPath || ohne == e.sourcePath ||
                                gekennzeichnet(n, ohne) == e.originalPath) {
                                l = i;
                                break;
                            }
                        }
                        // Without a matching photo nothing is recorded for this result, not even
                        // its recipe.
                        if (l < 0) continue;
                        // The old path is copied before its slot is overwritten, as the steps
                        // below still need it.
                        const QString alt = n.reihenfolge.at(l);
                        n.reihenfolge[l] = e.newPath;
                        ersetzen(n.versteckt, alt, e.newPath);
                        // The new image starts without the old stamp and original entries. It gets
                        // an original entry again only if it is not the original itself.
                        n.stempel.remove(alt);
                        n.kennungen.remove(alt);
                        n.unterschriftVerschieben(alt, e.newPath);
                        if (e.newPath != e.originalPath) n.kennungen.insert(e.newPath, e.originalPath);
                        // The recipe is stored under the original and the source under the new
                        // path, the same two keys bildUebersichtLesen looks up to find the studio
                        // start again.
                        bearbeitungen.setzen(e.originalPath, e.recipe.json());
                        quellen.setzen(e.newPath, JSONWert(e.sourcePath));
                    }
                }
            } else {
                n = a.angewandt(aktion);
            }
        },
        aktion.variante());

    // Hidden paths are only those still in the order.
    QStringList versteckt;
    for (const QString& p : std::as_const(n.versteckt))
        if (n.reihenfolge.contains(p)) versteckt << p;
    n.versteckt = versteckt;

    // Starts from the existing data, so fields outside the image set are kept.
    JSONWert::Objekt m = objekt.daten.alsObjekt();
    // With the order a, b, c and b hidden, `images` gets a, c while `imagesOrder` keeps all three.
    QStringList sichtbar;
    for (const QString& p : std::as_const(n.reihenfolge))
        if (!n.versteckt.contains(p)) sichtbar << p;
    m.setzen(kBilder, liste(sichtbar));
    m.setzen(kReihenfolge, liste(n.reihenfolge));
    m.setzen(kVersteckt, liste(n.versteckt));
    m.setzen(kPapierkorb, liste(n.papierkorb));
    m.setzen(kGrundrisse, liste(n.grundrisse));

    // Captions of paths that left the set survive; those of present paths are the set's.
    JSONWert::Objekt unterschriften;
    // Old captions of present paths are deliberately not copied: a caption the action removed or
    // moved would otherwise come back.
    const JSONWert::Objekt alte = objektUnter(f, kUnterschriften);
    for (auto it = alte.begin(); it != alte.end(); ++it)
        if (!n.reihenfolge.contains(it.schluessel()) && !n.grundrisse.contains(it.schluessel()))
            unterschriften.setzen(it.schluessel(), it.wert());
    const QMap<QString, QString> neue = n.unterschriften.value_or(QMap<QString, QString>{});
    for (auto it = neue.cbegin(); it != neue.cend(); ++it) unterschriften.setzen(it.key(), JSONWert(it.value()));
    m.setzen(kUnterschriften, JSONWert(unterschriften));

    // A stamped photo in the trash keeps its stamp entry, and takes it back along with it.
    QMap<QString, QString> stempel = n.stempel;
    const QMap<QString, QString> alteStempel = textEintraege(f, kStempel);
    for (auto it = alteStempel.cbegin(); it != alteStempel.cend(); ++it) {
        // Only a photo that was in the trash and is now in the order gets its old stamp back. For
        // one that was in the order all along, a stamp the action removed stays removed.
        const bool zurueck = a.papierkorb.contains(it.key()) && n.reihenfolge.contains(it.key());
        if ((n.papierkorb.contains(it.key()) || zurueck) && !stempel.contains(it.key()))
            stempel.insert(it.key(), it.value());
    }
    m.setzen(kStempel, karte(stempel));
    m.setzen(kKennungen, karte(n.kennungen));
    m.setzen(kBearbeitungen, JSONWert(bearbeitungen));
    m.setzen(kQuellen, JSONWert(quellen));
    // An unset switch leaves the stored value as it is.
    if (n.wasserzeichenAn) m.setzen(kWasserzeichen, JSONWert(*n.wasserzeichenAn));

    objekt.daten = JSONWert(m);
    // Has to follow the assignment of `daten`, since the title image and studio starts are derived
    // from the new data.
    objekt.bildUebersicht = bildUebersichtLesen(objekt);
    return objekt;
}
