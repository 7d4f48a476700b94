/*
 * Works out how a listing stands with its portals, what publishing would change, and which German
 * texts describe it. From a list of transfer rows hauptSyndikation picks the one that counts;
 * istOnline judges such a row, and plan sets it against the user's selection to sort portals into
 * new, updated and withdrawn. The later functions turn reports in JSON into readable texts and
 * find energy certificate dates still missing for one portal. The functions share only constants,
 * so they depend on no order of calls.
 */
#include "portale/ObjektPortalRegeln.h"

#include "kern/RivurDatum.h"
#include "kern/Text.h"
#include "kern/json/JSONKit.h"
#include "kern/json/JSONText.h"
#include "kern/json/Streuwert.h"
#include "model/Objekt.h"

#include <QTimeZone>

#include <algorithm>
#include <cmath>

namespace ObjektPortalRegeln {

namespace {

// These are built during static initialisation, so a static initialiser in another source file
// must not call functions that compare against them.
const QString published = QStringLiteral("published");
const QString queued = QStringLiteral("queued");
const QString error = QStringLiteral("error");

// An absent and an empty text count alike throughout this file's checks.
bool gegeben(const std::optional<QString>& t) { return t && !t->isEmpty(); }

// The proof of an earlier transfer for the kind of portal.
bool hatBeweis(const std::optional<QString>& portal, const PortalSyndikation& s) {
    // A file portal is proven by the time of a transfer, the other kind by the listing id it was
    // given. A row without a portal name is judged by the id.
    return istDateiPortal(portal) ? gegeben(s.last_synced_at) : gegeben(s.external_listing_id);
}

// The result points into the hash and holds only until that is changed; null means the portal has
// no row.
const PortalSyndikation* zeileVon(const HauptZeilen& zeilen, const QString& portal) {
    auto it = zeilen.constFind(portal);
    return it == zeilen.constEnd() ? nullptr : &*it;
}

}  // namespace

// Reverses rohText, so a new tone has to be entered in both functions.
std::optional<Ton> tonAus(const QString& roh) {
    if (roh == u"gut") return Ton::gut;
    if (roh == u"arbeitet") return Ton::arbeitet;
    if (roh == u"fehler") return Ton::fehler;
    if (roh == u"ruhig") return Ton::ruhig;
    return std::nullopt;
}

QString rohText(Ton ton) {
    switch (ton) {
    case Ton::gut: return QStringLiteral("gut");
    case Ton::arbeitet: return QStringLiteral("arbeitet");
    case Ton::fehler: return QStringLiteral("fehler");
    case Ton::ruhig: return QStringLiteral("ruhig");
    }
    return {};
}

size_t qHash(const OnlineStand& s, size_t seed) noexcept {
    return (Streuwert(seed) << s.online << s.grund << s.satz).wert();
}

Is24Fotos Is24Fotos::lesen(const JSONWert& wert, const QString& pfad) {
    // All four keys are optional. An absent number stays absent and json() leaves it out, so it
    // remains distinct from a reported 0.
    const JSONLeser l(wert, pfad);
    Is24Fotos f;
    f.hochgeladen = l.optGanz(QStringLiteral("hochgeladen"));
    f.behalten = l.optGanz(QStringLiteral("behalten"));
    f.grundrisse = l.optGanz(QStringLiteral("grundrisse"));
    f.fehler = l.optTexte(QStringLiteral("fehler"));
    return f;
}

JSONWert Is24Fotos::json() const {
    JSONSchreiber s;
    s.optional(u"hochgeladen", hochgeladen).optional(u"behalten", behalten).optional(u"grundrisse", grundrisse);
    s.optional(u"fehler", fehler);
    return s.wert();
}

size_t qHash(const Is24Fotos& f, size_t seed) noexcept {
    return (Streuwert(seed) << f.hochgeladen << f.behalten << f.grundrisse << f.fehler).wert();
}

bool istImmowelt(const QString& portal) { return portal == immowelt; }

// Every named portal other than is24 counts as a file portal, so a new one gets that treatment
// without a change here.
bool istDateiPortal(const std::optional<QString>& portal) { return portal && !portal->isEmpty() && *portal != is24; }

std::optional<Ton> ton(const std::optional<QString>& status) {
    if (!gegeben(status)) return std::nullopt;
    if (*status == published) return Ton::gut;
    if (*status == queued) return Ton::arbeitet;
    if (*status == error) return Ton::fehler;
    // A draft, a removed listing or a status unknown here is quiet; only an absent or empty status
    // has no tone at all.
    return Ton::ruhig;
}

std::optional<QString> zustandText(const std::optional<QString>& status, const std::optional<QString>& portal) {
    if (!gegeben(status)) return std::nullopt;
    const QString& s = *status;
    // Has to stand before the general case for "published" below. For a file portal that status is
    // worded as a completed transfer and not as a visible listing.
    if (s == published && istDateiPortal(portal)) return QStringLiteral("Übertragen");
    if (s == u"draft") return QStringLiteral("Entwurf");
    if (s == queued) return QStringLiteral("In Arbeit");
    if (s == published) return QStringLiteral("Veröffentlicht");
    if (s == error) return QStringLiteral("Fehler");
    if (s == u"removed") return QStringLiteral("Entfernt");
    // An unknown status is shown as it came, so a new one is at least visible.
    return s;
}

// An absent status equals neither text and therefore counts as not running.
bool laeuft(const std::optional<QString>& status) { return status == published || status == queued; }

bool istOnline(const std::optional<QString>& portal, const PortalSyndikation* s) {
    if (!s || !s->status) return false;
    if (laeuft(s->status)) return true;
    if (*s->status != error) return false;
    // After an error the listing still counts as online if an earlier transfer is proven: an is24
    // row with a listing id does, one with only a sync time does not. The portal passed in takes
    // precedence over the one in the row.
    return hatBeweis(portal ? portal : std::optional<QString>(s->portal_id), *s);
}

// Ranks the rows by weight, then by time, and returns a copy of the best one. The candidates hold
// pointers into zeilen, which must not change meanwhile.
std::optional<PortalSyndikation> hauptSyndikation(const QList<PortalSyndikation>& zeilen) {
    struct Kandidat {
        int gewicht;
        QDateTime zeit;
        const PortalSyndikation* zeile;
    };
    const QDateTime anfang = QDateTime::fromSecsSinceEpoch(0, QTimeZone::utc());
    QList<Kandidat> kandidaten;
    for (const PortalSyndikation& s : zeilen) {
        // A row without a variant key belongs to the standard variant.
        const bool standard = s.variant_key.value_or(standardVariante) == standardVariante;
        const bool uebertragen = gegeben(s.external_listing_id) || gegeben(s.last_synced_at);
        // Another variant counts only once a transfer is proven, so one that is merely queued is
        // passed over.
        if (!standard && !uebertragen) continue;
        // Each weight exceeds the sum of all smaller ones, so a lower criterion never outvotes a
        // higher one: 8 is more than 4 + 2 + 1. A published variant with a listing id gets 8 + 4 +
        // 2 = 14 and beats a standard row that failed without proof, which has 1.
        int gewicht = 0;
        if (istOnline(s.portal_id, &s)) gewicht += 8;
        if (uebertragen) gewicht += 4;
        if (laeuft(s.status)) gewicht += 2;
        if (standard) gewicht += 1;
        // updated_at steps in only when last_synced_at is absent. If the chosen text cannot be
        // read, the row gets the start of 1970 and falls behind dated rows of equal weight.
        const std::optional<QString>& zeitText = s.last_synced_at ? s.last_synced_at : s.updated_at;
        const std::optional<QDateTime> zeit = zeitText ? RivurDatum::lesen(*zeitText) : std::nullopt;
        kandidaten.append({gewicht, zeit.value_or(anfang), &s});
    }
    if (kandidaten.isEmpty()) return std::nullopt;
    // The sort is stable, so rows with equal weight and time keep their order and the first one
    // given wins.
    std::stable_sort(kandidaten.begin(), kandidaten.end(), [](const Kandidat& a, const Kandidat& b) {
        if (a.gewicht != b.gewicht) return a.gewicht > b.gewicht;
        return a.zeit > b.zeit;
    });
    return *kandidaten.first().zeile;
}

// Only a published row can have pending changes, and both times must be readable. The edit has to
// be strictly later: edited at 10:05 after a sync at 10:00 gives true, equal times give false.
bool hatAenderungen(const std::optional<QString>& geaendertAm, const PortalSyndikation* s) {
    if (!gegeben(geaendertAm) || !s || !gegeben(s->last_synced_at) || s->status != published) return false;
    const auto geaendert = RivurDatum::lesen(*geaendertAm);
    const auto uebertragen = RivurDatum::lesen(*s->last_synced_at);
    return geaendert && uebertragen && *geaendert > *uebertragen;
}

// Each portal lands in at most one list, in the order of portale. One that is neither selected nor
// online appears in none, and rows of portals outside portale are ignored.
PortalPlan plan(const QStringList& portale, const PortalTest& gewaehlt, const HauptZeilen& syndikationen,
                const std::optional<QString>& geaendertAm, const PortalTest& sonstGeaendert) {
    PortalPlan p;
    for (const QString& portal : portale) {
        const PortalSyndikation* s = zeileVon(syndikationen, portal);
        const bool online = istOnline(portal, s);
        const bool gewaehltHier = gewaehlt(portal);
        if (gewaehltHier && !online) {
            p.neu.append(portal);
        } else if (gewaehltHier) {
            // A portal is online only if it has a row, so s is not null here. Both conditions
            // require "published", which keeps a queued transfer from being scheduled a second
            // time; sonstGeaendert adds changes that the edit time does not show.
            if (hatAenderungen(geaendertAm, s) || (s->status == published && sonstGeaendert(portal)))
                p.aktualisieren.append(portal);
        } else if (online) {
            p.zurueckziehen.append(portal);
        }
    }
    return p;
}

QString knopfTitel(const PortalPlan& plan, bool schonOnline) {
    // Before the first publication the plan is not consulted, so even an empty one gets the plain
    // title.
    if (!schonOnline) return QStringLiteral("Veröffentlichen");
    return plan.istLeer() ? QStringLiteral("Alles veröffentlicht") : QStringLiteral("Änderungen veröffentlichen");
}

QStringList onlinePortale(const QStringList& portale, const PortalTest& filter, const HauptZeilen& syndikationen) {
    QStringList ergebnis;
    for (const QString& portal : portale) {
        if (!filter(portal)) continue;
        const PortalSyndikation* s = zeileVon(syndikationen, portal);
        if (!s || !s->status) continue;
        // Narrower than istOnline: a queued portal is left out, while a failed one stays in if an
        // earlier transfer is proven.
        if (*s->status == published || (*s->status == error && istOnline(portal, s))) ergebnis.append(portal);
    }
    return ergebnis;
}

QString rueckzugSatz(const QString& portal, const QString& name) {
    if (!istDateiPortal(portal))
        return name + QStringLiteral(
                          ": Die Anzeige wird offline genommen. Das Objekt bleibt in deinem ScoutManager und lässt "
                          "sich später wieder veröffentlichen.");
    return name + QStringLiteral(
                      ": Rivur schickt dem Portal einen Löschauftrag, die Anzeige wird dort entfernt. Bis sie "
                      "verschwindet, kann es etwas dauern.");
}

QString dateiHinweis(const QString& name) {
    return QStringLiteral("Die Datei liegt bei ") + name +
           QStringLiteral(
               ". Das Portal übernimmt sie selbst — bis die Anzeige und ihre Bilder erscheinen, kann es dauern. ") +
           QStringLiteral("Bitte in dieser Zeit nicht löschen oder erneut senden. ") +
           QStringLiteral("Ob sie angenommen wurde, sieht Rivur nicht: ") + name +
           QStringLiteral(" schickt das Ergebnis per E-Mail.");
}

// The first obstacle found gives the reason, so the order matters: a listing that is approved,
// blocked and archived reports "gesperrt". Only a public and verified listing gets through to the
// online result, which carries neither reason nor sentence.
OnlineStand onlineStand(const std::optional<QString>& verifizierung, const std::optional<QString>& sichtbarkeit,
                        const std::optional<QString>& gesperrtSeit, bool freigegeben) {
    const auto nicht = [](const char16_t* grund, QString satz) {
        return OnlineStand{false, QString::fromUtf16(grund), std::move(satz)};
    };
    const OnlineStand anfang = nicht(u"nicht_freigegeben", QStringLiteral("Das Objekt ist noch nicht veröffentlicht."));
    if (!freigegeben) return anfang;
    if (gegeben(gesperrtSeit))
        return nicht(u"gesperrt",
                     QStringLiteral("Das Objekt ist gespeichert, aber gesperrt und deshalb nicht online."));
    // A missing visibility means public, but an empty text does not and ends in the private case
    // at the bottom.
    const QString s = sichtbarkeit.value_or(QStringLiteral("public")).toLower();
    if (s == u"archived")
        return nicht(u"archiviert",
                     QStringLiteral("Das Objekt ist freigegeben, liegt aber im Archiv und ist deshalb nicht online."));
    // A public listing that lacks verification gets the same answer as one not yet approved.
    if (s == u"public")
        return verifizierung.value_or(QString()).toUpper() == u"VERIFIED"
                   ? OnlineStand{true, std::nullopt, std::nullopt}
                   : anfang;
    if (s == u"off_market")
        return nicht(
            u"privat",
            QStringLiteral("Das Objekt ist freigegeben, aber als Off-Market-Objekt nicht öffentlich im Netz."));
    // Any other visibility lands here, so an unknown value never makes a listing count as online.
    return nicht(
        u"privat",
        QStringLiteral("Das Objekt ist freigegeben, aber auf »privat« gestellt. Nur du und dein Team sehen es."));
}

// ---- report texts ----

namespace {

// Appends to ziel and calls itself for nested values, so the recursion is as deep as the JSON.
// Keys are sorted, which gives equal objects equal text: {"b": 1, "a": [true, null]} becomes
// {"a":[true,null],"b":1}.
void kompakt(QString& ziel, const JSONWert& w) {
    switch (w.art()) {
    case JSONWert::Art::null: ziel += u"null"; return;
    case JSONWert::Art::wahr: ziel += *w.wahrWert() ? u"true" : u"false"; return;
    case JSONWert::Art::zahl: ziel += JSONWert::zahlText(*w.zahlWert()); return;
    case JSONWert::Art::text: {
        QByteArray b;
        JSONText::text(b, *w.textWert());
        ziel += QString::fromUtf8(b);
        return;
    }
    case JSONWert::Art::liste: {
        ziel += u'[';
        bool erstes = true;
        for (const JSONWert& e : w.alsListe()) {
            if (!erstes) ziel += u',';
            erstes = false;
            kompakt(ziel, e);
        }
        ziel += u']';
        return;
    }
    case JSONWert::Art::objekt: {
        const JSONWert::Objekt o = w.alsObjekt();
        QStringList schluessel = o.schluessel();
        std::sort(schluessel.begin(), schluessel.end());
        ziel += u'{';
        bool erstes = true;
        for (const QString& k : schluessel) {
            if (!erstes) ziel += u',';
            erstes = false;
            QByteArray b;
            JSONText::text(b, k);
            ziel += QString::fromUtf8(b);
            ziel += u':';
            kompakt(ziel, *o.wert(k));
        }
        ziel += u'}';
        return;
    }
    }
}

// True only for texts with more than white space; numbers, lists and objects count as empty.
bool nichtLeer(const JSONWert& w) {
    const auto t = w.textWert();
    return t && !Text::getrimmt(*t).isEmpty();
}

const QString punkt = QStringLiteral(" · ");

// The value text of the gap check.
std::optional<QString> wertText(const JSONWert& w) {
    switch (w.art()) {
    case JSONWert::Art::null: return std::nullopt;
    case JSONWert::Art::wahr: return *w.wahrWert() ? QStringLiteral("true") : QStringLiteral("false");
    case JSONWert::Art::zahl: return JSONWert::zahlText(*w.zahlWert());
    case JSONWert::Art::text: return w.textWert()->isEmpty() ? std::nullopt : w.textWert();
    case JSONWert::Art::liste: {
        QStringList teile;
        for (const JSONWert& e : w.alsListe()) {
            const JSONWert::Art a = e.art();
            // Null and nested lists or objects become empty pieces but keep their comma, so [1,
            // null, "a"] gives "1,,a".
            teile.append(a == JSONWert::Art::wahr || a == JSONWert::Art::zahl || a == JSONWert::Art::text
                             ? wertText(e).value_or(QString())
                             : QString());
        }
        return teile.join(u',');
    }
    // The fixed text JavaScript gives for a plain object: the value counts as present, yet can
    // never pass as a date.
    case JSONWert::Art::objekt: return QStringLiteral("[object Object]");
    }
    return std::nullopt;
}

// The first value under the keys that is neither null nor an empty text.
std::optional<JSONWert> ersterWert(const JSONWert::Objekt& daten, std::initializer_list<const char16_t*> schluessel) {
    for (const char16_t* s : schluessel) {
        const auto w = daten.wert(QString::fromUtf16(s));
        // A null QString equals an empty one, while the absent text of a number or boolean equals
        // neither, so 0 and false are accepted as values.
        if (!w || w->istNull() || w->textWert() == QString()) continue;
        return w;
    }
    return std::nullopt;
}

std::optional<QString> ersterText(const JSONWert::Objekt& daten, std::initializer_list<const char16_t*> schluessel) {
    const auto w = ersterWert(daten, schluessel);
    return w ? wertText(*w) : std::nullopt;
}

// Checks only the shape: ten characters, ASCII digits, dashes at index 4 and 7. "2025-13-99"
// passes, while "05.03.2025" and a date with a time do not.
bool istDatum(const std::optional<QString>& t) {
    if (!t || t->size() != 10) return false;
    for (qsizetype i = 0; i < 10; ++i) {
        const QChar c = t->at(i);
        const bool strich = i == 4 || i == 7;
        if (strich ? c != u'-' : (c < u'0' || c > u'9')) return false;
    }
    return true;
}

}  // namespace

QString jsonText(const JSONWert& wert) {
    QString ziel;
    kompakt(ziel, wert);
    return ziel;
}

// Null, false, zero, NaN and an empty text mean that there is no error; every other value yields a
// text.
std::optional<QString> fehlerText(const std::optional<JSONWert>& details) {
    if (!details) return std::nullopt;
    const JSONWert& w = *details;
    switch (w.art()) {
    case JSONWert::Art::null: return std::nullopt;
    case JSONWert::Art::wahr: return *w.wahrWert() ? std::optional<QString>(QStringLiteral("true")) : std::nullopt;
    case JSONWert::Art::zahl: {
        const double z = *w.zahlWert();
        if (z == 0 || std::isnan(z)) return std::nullopt;
        return JSONWert::zahlText(z);
    }
    case JSONWert::Art::text: return w.textWert()->isEmpty() ? std::nullopt : w.textWert();
    case JSONWert::Art::liste: {
        QStringList teile;
        for (const JSONWert& e : w.alsListe())
            if (nichtLeer(e)) teile.append(*e.textWert());
        // If no entry is a usable text, the whole value is shown as JSON: ["a", 5] gives "a", [5]
        // gives "[5]", and an empty list gives "[]".
        return teile.isEmpty() ? jsonText(w) : teile.join(punkt);
    }
    case JSONWert::Art::objekt: {
        const JSONWert::Objekt o = w.alsObjekt();
        QStringList schluessel = o.schluessel();
        // The messages follow the sorted keys, which are not shown themselves: {"b": "x", "a":
        // "y"} gives "y · x".
        std::sort(schluessel.begin(), schluessel.end());
        QStringList teile;
        for (const QString& k : schluessel) {
            const JSONWert e = *o.wert(k);
            if (nichtLeer(e)) teile.append(*e.textWert());
        }
        return teile.isEmpty() ? jsonText(w) : teile.join(punkt);
    }
    }
    return std::nullopt;
}

FotoTexte fotoTexte(const std::optional<Is24Fotos>& fotos) {
    if (!fotos) return {};
    const qint64 alle = fotos->hochgeladen.value_or(0) + fotos->behalten.value_or(0);
    // Floor plans are part of the total, so their number is held between 0 and that total and the
    // photo count cannot go negative through it. With 3 uploaded, 2 kept and 1 plan, the text says
    // 4 photos and 1 floor plan; a reported 9 plans would be cut to 5.
    const qint64 plaene = std::min(std::max<qint64>(fotos->grundrisse.value_or(0), 0), std::max<qint64>(alle, 0));
    const qint64 bilder = alle - plaene;
    QStringList teile;
    if (bilder >= 1)
        teile.append(QString::number(bilder) + (bilder == 1 ? QStringLiteral(" Foto") : QStringLiteral(" Fotos")));
    if (plaene >= 1)
        teile.append(QString::number(plaene) +
                     (plaene == 1 ? QStringLiteral(" Grundriss") : QStringLiteral(" Grundrisse")));
    FotoTexte t;
    // Without anything to count, anzahl stays unset and no "0 Fotos" appears.
    if (!teile.isEmpty()) t.anzahl = teile.join(QStringLiteral(" und ")) + QStringLiteral(" bei ImmoScout24");
    QStringList fehler;
    for (const QString& f : fotos->fehler.value_or(QStringList()))
        if (!Text::getrimmt(f).isEmpty()) fehler.append(f);
    if (!fehler.isEmpty()) {
        // Only the first message is quoted and the others are counted, so three errors end in "(+2
        // weitere)".
        t.fehler = QStringLiteral("Fotos: ") + fehler.first();
        if (fehler.size() >= 2) *t.fehler += QStringLiteral(" (+%1 weitere)").arg(fehler.size() - 1);
    }
    return t;
}

QString kontaktSatz(const QStringList& felder) {
    static const QHash<QString, QString> etiketten{
        {QStringLiteral("name"), QStringLiteral("Name")},
        {QStringLiteral("email"), QStringLiteral("E-Mail")},
        {QStringLiteral("phone"), QStringLiteral("Telefon")},
        {QStringLiteral("company"), QStringLiteral("Firmenname")},
        {QStringLiteral("website"), QStringLiteral("Webseite")},
    };
    QStringList namen;
    // Unknown field names are skipped, and if none is left the sentence is empty.
    for (const QString& f : felder)
        if (auto it = etiketten.constFind(f); it != etiketten.constEnd()) namen.append(*it);
    if (namen.isEmpty()) return {};
    // The last label is taken off to be joined with "und": name, email and phone become "Name,
    // E-Mail und Telefon", while a single label stands alone.
    const QString letzter = namen.takeLast();
    const QString liste =
        namen.isEmpty() ? letzter : namen.join(QStringLiteral(", ")) + QStringLiteral(" und ") + letzter;
    return QStringLiteral("Deine Kontaktdaten (") + liste +
           QStringLiteral(") haben sich seit der Übertragung geändert. Beim Portal stehen noch die alten.");
}

JSONWert::Objekt datenFelder(const JSONWert& daten) {
    const auto o = daten.objektWert();
    if (!o) return {};
    JSONWert::Objekt ergebnis = *o;
    // Both blocks are fetched before they are removed, because their contents are merged into the
    // same object afterwards.
    const auto ki = ergebnis.wert(QStringLiteral("aiExtracted"));
    const auto formular = ergebnis.wert(QStringLiteral("formFields"));
    ergebnis.entfernen(QStringLiteral("aiExtracted"));
    ergebnis.entfernen(QStringLiteral("formFields"));
    // The order sets the precedence: extracted values are written over top-level ones, and form
    // values over both. If "land" is "AT" at the top, "DE" in aiExtracted and "CH" in formFields,
    // "CH" remains.
    for (const auto& oben : {ki, formular}) {
        if (!oben) continue;
        const JSONWert::Objekt teil = oben->alsObjekt();
        for (auto it = teil.begin(); it != teil.end(); ++it) ergebnis.setzen(it.schluessel(), it.wert());
    }
    return ergebnis;
}

QList<PortalLuecke> lokaleLuecken(const QString& portal, const std::optional<QString>& kategorie,
                                  const std::optional<QString>& land, const JSONWert::Objekt& daten) {
    if (portal != immowelt) return {};
    // The category passed in comes first; the data is searched only when it is absent or empty,
    // and then the first of the three keys with a value decides.
    const QString art = gegeben(kategorie)
                            ? *kategorie
                            : ersterText(daten, {u"mainCategory", u"property_type", u"objektart"}).value_or(QString());
    // The exemption accepts the boolean true or exactly the text "true"; a number 1 does not
    // exempt.
    if (const auto befreit = ersterWert(daten, {u"energyCertNotRequired"});
        befreit && (befreit->wahrWert() == true || befreit->textWert() == u"true"))
        return {};
    const QString artKlein = art.toLower();
    if (artKlein == u"land" || artKlein == u"agriculture" || artKlein == u"parking") return {};
    QString staat = gegeben(land) ? *land : ersterText(daten, {u"country", u"land"}).value_or(QString());
    // Without any country the listing is treated as German, so the dates are still asked for.
    if (staat.isEmpty()) staat = QStringLiteral("DE");
    const QString s = Text::getrimmt(staat).toUpper();
    // Other countries have no gaps here. The value was trimmed and put in capitals, so " de " is
    // recognised too.
    if (s != u"DE" && s != u"DEU" && s != u"DEUTSCHLAND" && s != u"GERMANY") return {};
    QList<PortalLuecke> luecken;
    // A date in another form counts as missing as well, so "05.03.2025" is reported although a
    // value is there.
    if (!istDatum(ersterText(daten, {u"energyCreated"})))
        luecken.append({QStringLiteral("energyCreated"), QStringLiteral("Erstellungsdatum")});
    if (!istDatum(ersterText(daten, {u"energyValidUntil"})))
        luecken.append({QStringLiteral("energyValidUntil"), QStringLiteral("Gültig bis")});
    return luecken;
}

QList<PortalLuecke> portalLuecken(const Objekt& objekt, const QString& portal) {
    // The server's answer takes precedence even when it lists nothing for this portal; the local
    // rules apply only when there is no answer at all.
    if (objekt.portalLueckenServer) return objekt.portalLueckenServer->value(portal);
    return lokaleLuecken(portal, objekt.objektart, objekt.land, objekt.datenFelder());
}

}  // namespace ObjektPortalRegeln
