/*
 * Reads the server's answers about AI image edits from JSON, writes back the parts that travel to
 * the server again, and applies the catalog's rules to them. Each lesen() wraps its value in a
 * JSONLeser together with a path and passes both on to nested readers. The questions about objects
 * and modes take the catalog as an argument, and nothing is stored between calls. Without the AI
 * image section, the size and confidence tests fall back to built-in constants, while the lists
 * come back empty and the yes-or-no rules answer false.
 */
#include "bildki/BildKiSaetze.h"

#include "kern/json/JSONKit.h"

#include <algorithm>

namespace {

// Reads an optional nested value: an absent key gives nullopt, otherwise the callback gets the
// value along with the path the outer reader forms for that key, so nested reads continue from the
// right place.
template <class T, class F>
std::optional<T> optUnter(const JSONLeser& l, const QString& s, F lesen) {
    if (!l.optWert(s)) return std::nullopt;
    return lesen(l.wert(s), l.pfad(s));
}

BildKiErgebnis::Pruefung::Abweichung abweichungLesen(const JSONWert& w, const QString& p) {
    const JSONLeser l(w, p);
    return {l.text(QStringLiteral("art")), l.text(QStringLiteral("text"))};
}

}  // namespace

PlanLesung PlanLesung::lesen(const JSONWert& json, const QString& pfad) {
    const JSONLeser l(json, pfad);
    PlanLesung p;
    p.istGrundriss = l.wahr(QStringLiteral("istGrundriss"));
    p.raeume = l.listeAus<Raum>(QStringLiteral("raeume"), [](const JSONWert& w, const QString& pf) {
        const JSONLeser r(w, pf);
        return Raum{r.text(QStringLiteral("name")), r.optText(QStringLiteral("flaeche"))};
    });
    p.masse = l.texte(QStringLiteral("masse"));
    p.texte = l.texte(QStringLiteral("texte"));
    p.nordpfeil = l.wahr(QStringLiteral("nordpfeil"));
    p.vermerke = l.texte(QStringLiteral("vermerke"));
    return p;
}

// Uses the same keys as lesen(), so a reading survives the round trip; a key renamed in one must
// be renamed in the other. The area goes through optional() because a room may have none.
JSONWert PlanLesung::json() const {
    JSONWert::Liste r;
    for (const Raum& raum : raeume) {
        JSONSchreiber s;
        s.setzen(u"name", raum.name).optional(u"flaeche", raum.flaeche);
        r.append(s.wert());
    }
    JSONSchreiber s;
    s.setzen(u"istGrundriss", istGrundriss)
        .setzen(u"raeume", JSONWert(r))
        .setzen(u"masse", masse)
        .setzen(u"texte", texte)
        .setzen(u"nordpfeil", nordpfeil)
        .setzen(u"vermerke", vermerke);
    return s.wert();
}

bool BildKiErgebnis::Masse::zuKleinFuerDruck(const Katalog& katalog) const {
    const qint64 kante = katalog.bildKi ? katalog.bildKi->druckKante : Katalog::BildKiKatalog::standardDruckKante;
    // Comparing long sides makes the test independent of portrait or landscape format.
    const qint64 ausgabe = std::max(ausgabeBreite, ausgabeHoehe);
    // Reaching the print edge is enough, however much larger the original was. Below it, an
    // original of 6000 with an output of 4000 counts as too small, since 4800 exceeds 4000; an
    // original of 4500 does not, since 3600 stays below.
    if (ausgabe >= kante) return false;
    return 0.8 * static_cast<double>(std::max(originalBreite, originalHoehe)) > static_cast<double>(ausgabe);
}

BildKiErgebnis BildKiErgebnis::lesen(const JSONWert& json, const QString& pfad) {
    const JSONLeser l(json, pfad);
    BildKiErgebnis e;
    e.mode = l.text(QStringLiteral("mode"));
    e.enhancedPath = l.text(QStringLiteral("enhancedPath"));
    e.signedUrl = l.optText(QStringLiteral("signedUrl"));
    e.masse = optUnter<Masse>(l, QStringLiteral("masse"), [](const JSONWert& w, const QString& p) {
        const JSONLeser m(w, p);
        // The values are assigned by position, so their order must match the member order of
        // Masse; swapped sizes would still compile.
        return Masse{m.ganz(QStringLiteral("originalBreite")), m.ganz(QStringLiteral("originalHoehe")),
                     m.ganz(QStringLiteral("ausgabeBreite")), m.ganz(QStringLiteral("ausgabeHoehe"))};
    });
    e.nachkontrolle =
        optUnter<Nachkontrolle>(l, QStringLiteral("nachkontrolle"), [](const JSONWert& w, const QString& p) {
            const JSONLeser n(w, p);
            return Nachkontrolle{n.wahr(QStringLiteral("ok")), n.texte(QStringLiteral("verlorenGeschuetzt")),
                                 n.texte(QStringLiteral("nichtEntfernt"))};
        });
    e.pruefung = optUnter<Pruefung>(l, QStringLiteral("pruefung"), [](const JSONWert& w, const QString& p) {
        const JSONLeser r(w, p);
        Pruefung pr;
        pr.ok = r.wahr(QStringLiteral("ok"));
        pr.geprueft = r.ganz(QStringLiteral("geprueft"));
        pr.uebernommen = r.ganz(QStringLiteral("uebernommen"));
        pr.abweichungen = r.listeAus<Pruefung::Abweichung>(QStringLiteral("abweichungen"), abweichungLesen);
        // Keeps an absent list apart from an empty one: without the key, hinweise stays nullopt.
        if (r.optWert(QStringLiteral("hinweise")))
            pr.hinweise = r.listeAus<Pruefung::Abweichung>(QStringLiteral("hinweise"), abweichungLesen);
        pr.versuche = r.ganz(QStringLiteral("versuche"));
        pr.vermerk =
            optUnter<Pruefung::Vermerk>(r, QStringLiteral("vermerk"), [](const JSONWert& v, const QString& vp) {
                const JSONLeser m(v, vp);
                return Pruefung::Vermerk{m.texte(QStringLiteral("texte")), m.wahr(QStringLiteral("behalten"))};
            });
        // The reading nested in the check has the same form as a standalone one, so
        // PlanLesung::lesen() handles both.
        pr.lesung = optUnter<PlanLesung>(r, QStringLiteral("lesung"),
                                         [](const JSONWert& v, const QString& vp) { return PlanLesung::lesen(v, vp); });
        return pr;
    });
    return e;
}

bool Bildbefund::Objekt::fest() const {
    // The flag alone is enough: an object marked as built in is fixed whatever its kind says. The
    // lists, groups and ticks below all rest on this answer.
    return verbaut || art == QLatin1String("feste_architektur") || art == QLatin1String("einbau");
}

namespace {
double schwelle(const Katalog& k) {
    return k.bildKi ? k.bildKi->unsicherSchwelle : Katalog::BildKiKatalog::standardUnsicherSchwelle;
}
}  // namespace

// The comparison is strict, so a confidence exactly at the threshold counts as certain.
bool Bildbefund::Objekt::unsicher(const Katalog& katalog) const { return confidence < schwelle(katalog); }

Bildbefund Bildbefund::lesen(const JSONWert& json, const QString& pfad) {
    const JSONLeser l(json, pfad);
    Bildbefund b;
    b.version = l.ganz(QStringLiteral("version"));
    b.raumtyp = l.text(QStringLiteral("raumtyp"));
    b.zustand = l.text(QStringLiteral("zustand"));
    b.objekte = l.listeAus<Objekt>(QStringLiteral("objekte"), [](const JSONWert& w, const QString& p) {
        const JSONLeser o(w, p);
        // Filled by position in the member order of Objekt. Most members are texts, so two swapped
        // lines would compile and silently mix up the fields.
        return Objekt{o.text(QStringLiteral("id")),          o.text(QStringLiteral("bezeichnung")),
                      o.text(QStringLiteral("ort")),         o.text(QStringLiteral("promptEn")),
                      o.text(QStringLiteral("art")),         o.wahr(QStringLiteral("verbaut")),
                      o.text(QStringLiteral("begruendung")), o.zahl(QStringLiteral("confidence"))};
    });
    return b;
}

// Writes each key that lesen() reads, including those of every object, so that a finding can be
// read back as an equal value.
JSONWert Bildbefund::json() const {
    JSONWert::Liste liste;
    for (const Objekt& o : objekte) {
        JSONSchreiber s;
        s.setzen(u"id", o.id)
            .setzen(u"bezeichnung", o.bezeichnung)
            .setzen(u"ort", o.ort)
            .setzen(u"promptEn", o.promptEn)
            .setzen(u"art", o.art)
            .setzen(u"verbaut", o.verbaut)
            .setzen(u"begruendung", o.begruendung)
            .setzen(u"confidence", o.confidence);
        liste.append(s.wert());
    }
    JSONSchreiber s;
    s.setzen(u"version", version)
        .setzen(u"raumtyp", raumtyp)
        .setzen(u"zustand", zustand)
        .setzen(u"objekte", JSONWert(liste));
    return s.wert();
}

QList<Bildbefund::Objekt> Bildbefund::festeObjekte() const {
    QList<Objekt> l;
    for (const Objekt& o : objekte)
        if (o.fest()) l.append(o);
    return l;
}

// The exact complement of festeObjekte(): each object lands in one of the two lists, and both keep
// the order of objekte.
QList<Bildbefund::Objekt> Bildbefund::entfernbareObjekte() const {
    QList<Objekt> l;
    for (const Objekt& o : objekte)
        if (!o.fest()) l.append(o);
    return l;
}

QList<std::pair<QString, QList<Bildbefund::Objekt>>> Bildbefund::gruppen(const Katalog& katalog) const {
    QList<std::pair<QString, QList<Objekt>>> ergebnis;
    if (!katalog.bildKi) return ergebnis;
    // Fixed objects are left out before grouping, so a kind whose objects are all built in gets no
    // group. The outer loop over the catalog sets the order of the groups; a removable object
    // whose kind the catalog does not list appears in none of them.
    const QList<Objekt> frei = entfernbareObjekte();
    for (const auto& art : katalog.bildKi->arten) {
        QList<Objekt> dabei;
        for (const Objekt& o : frei)
            if (o.art == art.art) dabei.append(o);
        if (!dabei.isEmpty()) ergebnis.append({art.titel, dabei});
    }
    return ergebnis;
}

QStringList Bildbefund::vorgehakt(const QString& modus, const Katalog& katalog) const {
    if (!katalog.bildKi) return {};
    const QStringList arten = katalog.bildKi->vorgehakt.value(modus);
    QStringList ids;
    // All three conditions must hold: a listed kind does not help an object that is built in or
    // whose confidence is below the threshold. Such an uncertain object still shows up in
    // gruppen(), only without the tick.
    for (const Objekt& o : objekte)
        if (!o.fest() && !o.unsicher(katalog) && arten.contains(o.art)) ids.append(o.id);
    return ids;
}

QList<Katalog::BildKiKatalog::Modus> BildKiRegeln::modi(bool grundriss, const Katalog& katalog) {
    QList<Katalog::BildKiKatalog::Modus> l;
    if (!katalog.bildKi) return l;
    // Comparing the two truth values selects either side with one test: true keeps the modes of
    // the floor-plan group, false keeps all the others, so no mode falls into both results.
    for (const auto& m : katalog.bildKi->modi)
        if ((m.gruppe == grundrissGruppe) == grundriss) l.append(m);
    return l;
}

QList<Katalog::BildKiKatalog::Gruppe> BildKiRegeln::gruppen(bool grundriss, const Katalog& katalog) {
    QList<Katalog::BildKiKatalog::Gruppe> l;
    if (!katalog.bildKi) return l;
    // The same split as in modi(), here on the group's own value, so that groups and modes chosen
    // with the same flag belong together.
    for (const auto& g : katalog.bildKi->gruppen)
        if ((g.wert == grundrissGruppe) == grundriss) l.append(g);
    return l;
}

bool BildKiRegeln::istGrundriss(const QString& modus, const Katalog& katalog) {
    if (!katalog.bildKi) return false;
    // Both parts must match within one catalog entry; a mode the catalog does not know is
    // therefore not a floor-plan mode.
    return std::any_of(katalog.bildKi->modi.cbegin(), katalog.bildKi->modi.cend(),
                       [&](const auto& m) { return m.modus == modus && m.gruppe == grundrissGruppe; });
}

bool BildKiRegeln::brauchtBefund(const QString& modus, const Katalog& katalog) {
    // The section is tested first because the short circuit keeps the lookup from reaching into an
    // absent section.
    return katalog.bildKi && katalog.bildKi->mitBefund.contains(modus);
}
