/*
 * Turns the portals, their configurations, the syndication rows and the ticks for one listing into
 * the state of a portal screen: a row per portal, the plan of a run, its sentences and the button.
 * Eingabe::lesen decodes the JSON, bauen derives the state from it step by step, and zurueckSaetze
 * and erneutSatz then word a withdrawal or a repeated sending from the lists bauen filled.
 * Judgements on a syndication row come from ObjektPortalRegeln, wording largely from the catalog.
 * The portal id ties the inputs together, so lists and keyed maps must spell it alike.
 */
#include "portale/ObjektPortalStand.h"

#include "katalog/Katalog.h"
#include "kern/Text.h"
#include "kern/json/JSONKit.h"
#include "kern/json/Lesehilfe.h"
#include "portale/Portale.h"

#include <QSet>

namespace R = ObjektPortalRegeln;

namespace {

// An empty text counts as absent, so "" in gesperrt_seit does not lock the listing.
bool gegeben(const std::optional<QString>& t) { return t && !t->isEmpty(); }

QString namenListe(const QStringList& ids, const ObjektPortalStand::NamenVon& name) {
    QStringList namen;
    for (const QString& id : ids) namen.append(name(id));
    return namen.join(QStringLiteral(", "));
}

// Reads an object whose keys are free, here portal ids, into a hash. T appears only in the result,
// so each caller has to name it. The element readers throw with an empty path; Lesehilfe::unter
// gets the path of the key they were working on.
template <class T, class F>
QHash<QString, T> karteLesen(const JSONLeser& l, const QString& schluessel, F element) {
    const JSONLeser k = l.objektLeser(schluessel);
    QHash<QString, T> ergebnis;
    for (auto it = k.objekt().begin(); it != k.objekt().end(); ++it) {
        const QString pfad = k.pfad(it.schluessel());
        ergebnis.insert(it.schluessel(), Lesehilfe::unter(pfad, [&] { return element(it.wert()); }));
    }
    return ergebnis;
}

}  // namespace

// Portals, configurations and syndications arrive as lists, whereas luecken, kontaktFelder,
// kontaktSatz and auswahl are objects keyed by portal id. A map value of the wrong type throws
// instead of being skipped.
ObjektPortalStand::Eingabe ObjektPortalStand::Eingabe::lesen(const JSONWert& wert) {
    const JSONLeser l(wert);
    Eingabe e;
    e.portale = l.listeAus<Portal>(QStringLiteral("portale"), [](const JSONWert& w, const QString& p) {
        const JSONLeser pl(w, p);
        return Portal{pl.text(QStringLiteral("id")), pl.text(QStringLiteral("name")),
                      pl.text(QStringLiteral("kuerzel"))};
    });
    e.konfigurationen =
        l.listeAus<Konfiguration>(QStringLiteral("konfigurationen"), [](const JSONWert& w, const QString& p) {
            const JSONLeser kl(w, p);
            return Konfiguration{kl.text(QStringLiteral("portal_id")), kl.optWahr(QStringLiteral("is_active")),
                                 kl.optWert(QStringLiteral("credentials"))};
        });
    e.syndikationen = l.listeAus<PortalSyndikation>(
        QStringLiteral("syndikationen"),
        [](const JSONWert& w, const QString& p) { return PortalSyndikation::lesen(w, p); });
    const JSONLeser o = l.objektLeser(QStringLiteral("listing"));
    // Filled by position: all three are optional texts, so a swapped order would still compile
    // and, for instance, take the change time for the lock.
    e.listing = {o.optText(QStringLiteral("verification_status")), o.optText(QStringLiteral("updated_at")),
                 o.optText(QStringLiteral("gesperrt_seit"))};
    e.luecken = karteLesen<QList<PortalLuecke>>(l, QStringLiteral("luecken"), [](const JSONWert& w) {
        const auto liste = w.listenWert();
        if (!liste) throw Dekodierfehler({}, QStringLiteral("Liste erwartet"));
        return Lesehilfe::elemente<PortalLuecke>(*liste, [](const JSONWert& x) { return PortalLuecke::lesen(x); });
    });
    e.kontaktFelder = karteLesen<QStringList>(l, QStringLiteral("kontaktFelder"), [](const JSONWert& w) {
        const auto liste = w.listenWert();
        if (!liste) throw Dekodierfehler({}, QStringLiteral("Liste erwartet"));
        return Lesehilfe::texte(*liste);
    });
    // Without this key the map stays unset, which bauen tells apart from a map that lacks a
    // portal; either way the row gets no contact sentence.
    if (l.hat(QStringLiteral("kontaktSatz")))
        e.kontaktSatz = karteLesen<QString>(l, QStringLiteral("kontaktSatz"), [](const JSONWert& w) {
            const auto t = w.textWert();
            if (!t) throw Dekodierfehler({}, QStringLiteral("Text erwartet"));
            return *t;
        });
    e.darfBearbeiten = l.wahr(QStringLiteral("darfBearbeiten"));
    e.auswahl = karteLesen<bool>(l, QStringLiteral("auswahl"), [](const JSONWert& w) {
        const auto b = w.wahrWert();
        if (!b) throw Dekodierfehler({}, QStringLiteral("Wahrheitswert erwartet"));
        return *b;
    });
    return e;
}

QString ObjektPortalStand::text(const QString& schluessel, const PlatzhalterWerte& werte) {
    return KatalogObjektPortale::planText(Katalog::standard().objektPortale, schluessel, werte);
}

// Fills placeholders in a text the caller already holds, while text() first looks the text up by
// its key.
QString ObjektPortalStand::einsetzen(const QString& text, const PlatzhalterWerte& werte) {
    return Platzhalter::ersetzen(text, werte);
}

// Later steps build on earlier ones: the main rows decide what is online, that decides what is
// selectable and ticked, and both feed the plan, from which hint and button follow.
ObjektPortalStand ObjektPortalStand::bauen(const Eingabe& e) {
    // 1. The main row per portal.
    QHash<QString, QList<PortalSyndikation>> gruppen;
    for (const PortalSyndikation& s : e.syndikationen) gruppen[s.portal_id].append(s);
    R::HauptZeilen haupt;
    for (auto it = gruppen.cbegin(); it != gruppen.cend(); ++it)
        if (auto h = R::hauptSyndikation(*it)) haupt.insert(it.key(), *h);
    // Null when the portal has no main row. The pointers lead into haupt, which must therefore not
    // change once this is in use.
    const auto hauptVon = [&](const QString& p) -> const PortalSyndikation* {
        auto it = haupt.constFind(p);
        return it == haupt.constEnd() ? nullptr : &*it;
    };
    const auto online = [&](const QString& p) { return R::istOnline(p, hauptVon(p)); };

    // 2./3. Connected portals and file portals without provider id.
    QSet<QString> aktiv, ohneAnbieterId;
    for (const Eingabe::Konfiguration& k : e.konfigurationen) {
        // is_active is optional, and an absent value does not equal true, so such a portal counts
        // as not connected.
        if (k.is_active == true) aktiv.insert(k.portal_id);
        // ImmoScout24 needs no anbieterId; for any other portal an id that is blank after trimming
        // blocks the selection in waehlbar.
        if (k.portal_id == R::is24) continue;
        std::optional<JSONWert> anbieter;
        if (k.credentials) anbieter = k.credentials->wert(QStringLiteral("anbieterId"));
        if (Text::getrimmt(PortalRegeln::wertText(anbieter)).isEmpty()) ohneAnbieterId.insert(k.portal_id);
    }

    // 4. The listing.
    ObjektPortalStand st;
    // A missing status is treated as a draft and therefore as not verified; the comparison ignores
    // case.
    const QString verifizierung =
        gegeben(e.listing.verification_status) ? *e.listing.verification_status : QStringLiteral("DRAFT");
    st.istVerifiziert = verifizierung.toUpper() == u"VERIFIED";
    st.istGesperrt = gegeben(e.listing.gesperrt_seit);

    // 5./6. Selectable and ticked.
    const auto waehlbar = [&](const QString& p, bool gesperrt) {
        // These conditions bind online portals too: one that was disconnected or lost its provider
        // id cannot be selected, not even to withdraw it.
        if (!e.darfBearbeiten || !st.istVerifiziert || !aktiv.contains(p) || ohneAnbieterId.contains(p)) return false;
        // Being online outweighs lock and gaps, so that a listing can still be taken down. A
        // portal with one gap is selectable if online and not if offline.
        return (!gesperrt && e.luecken.value(p).isEmpty()) || online(p);
    };
    // An explicit choice wins over the current state. An online portal without an entry is ticked;
    // with the entry false it is unticked, although it is still online.
    const auto angehakt = [&](const QString& p) {
        auto it = e.auswahl.constFind(p);
        return it != e.auswahl.constEnd() ? *it : online(p);
    };
    QStringList waehlbarIds, waehlbarOhneSperre;
    for (const Eingabe::Portal& p : e.portale) {
        if (waehlbar(p.id, st.istGesperrt)) waehlbarIds.append(p.id);
        if (waehlbar(p.id, false)) waehlbarOhneSperre.append(p.id);
    }

    // 7. The plan.
    const auto kontaktGeaendert = [&](const QString& p) {
        auto it = e.kontaktFelder.constFind(p);
        return it != e.kontaktFelder.constEnd() && !it->isEmpty();
    };
    st.plan = R::plan(waehlbarIds, angehakt, haupt, e.listing.updated_at, kontaktGeaendert);
    // A locked listing may only be withdrawn, so new and update entries are dropped before
    // sentences, hint and button are derived from the plan.
    if (st.istGesperrt) {
        st.plan.neu.clear();
        st.plan.aktualisieren.clear();
    }

    // 8. Sending again.
    if (!st.istGesperrt) {
        // Stays empty for a locked listing. Queued portals are left out by onlinePortale, and
        // unticked ones by the filter.
        st.erneut = R::onlinePortale(waehlbarOhneSperre, angehakt, haupt);
        for (const QString& p : st.erneut)
            if (p == R::immowelt) st.neuAnlegen.append(p);
    }

    // 9. Already online somewhere.
    for (const Eingabe::Portal& p : e.portale)
        if (online(p.id)) st.schonOnline = true;

    // 10./11. Plan sentences and hint.
    const NamenVon name = [&](const QString& id) {
        for (const Eingabe::Portal& p : e.portale)
            if (p.id == id) return p.name;
        // An id missing from the portal list is shown as it is.
        return id;
    };
    // The order here is the order of the sentences in the hint: new, update, withdraw. Empty lists
    // add none.
    const std::pair<const QStringList*, const char16_t*> listen[] = {{&st.plan.neu, u"planNeu"},
                                                                     {&st.plan.aktualisieren, u"planAktualisieren"},
                                                                     {&st.plan.zurueckziehen, u"planZurueckziehen"}};
    for (const auto& [liste, schluessel] : listen)
        if (!liste->isEmpty())
            st.planSaetze.append(
                text(QString::fromUtf16(schluessel), {{QStringLiteral("namen"), namenListe(*liste, name)}}));
    // Nothing to send is not "up to date" while a ticked portal's row reports changes it cannot
    // be sent (its provider id missing, say): the hint names those portals as their rows do.
    QStringList liegenGeblieben;
    for (const Eingabe::Portal& p : e.portale)
        if (aktiv.contains(p.id) && angehakt(p.id) && R::hatAenderungen(e.listing.updated_at, hauptVon(p.id)))
            liegenGeblieben.append(p.id);
    // Planned work comes first, then changes left behind, and only then the plain texts for up to
    // date or nothing chosen.
    if (!st.planSaetze.isEmpty())
        st.planHinweis = st.planSaetze.join(QStringLiteral(" · "));
    else if (st.schonOnline && !liegenGeblieben.isEmpty())
        st.planHinweis = text(QStringLiteral("geaendert")) + QStringLiteral(": ") + namenListe(liegenGeblieben, name);
    else
        st.planHinweis = text(st.schonOnline ? QStringLiteral("planAktuell") : QStringLiteral("planLeer"));

    // 12. The button.
    st.knopf = R::knopfTitel(st.plan, st.schonOnline);
    st.knopfAktiv = !st.plan.istLeer();

    // 13. The rows.
    for (const Eingabe::Portal& p : e.portale) {
        const PortalSyndikation* s = hauptVon(p.id);
        const bool v = aktiv.contains(p.id);
        // No main row and a row without status look the same from here on.
        const std::optional<QString> status = s ? s->status : std::nullopt;
        const bool veroeffentlicht = status == u"published";
        Zeile z;
        z.id = p.id;
        z.name = p.name;
        z.kuerzel = p.kuerzel;
        z.verbunden = v;
        z.zustand = R::zustandText(status, p.id);
        z.ton = R::ton(status);
        // The listing is still online although the portal is no longer connected. The row shows it
        // here, because waehlbar refuses such a portal.
        z.laeuftAusgeschaltet = !v && online(p.id);
        z.anbieterIdFehlt = v && ohneAnbieterId.contains(p.id);
        // Gaps, transfer data and messages are filled for connected portals only; otherwise these
        // fields keep their defaults.
        if (v) {
            z.luecken = e.luecken.value(p.id);
            if (s) {
                z.zuletztUebertragen = s->last_synced_at;
                z.kennung = s->external_listing_id;
            }
            z.geaendert = R::hatAenderungen(e.listing.updated_at, s);
            // Needs a published row, at least one changed contact field and a sentence for this
            // portal; if one is missing, the field stays unset.
            if (veroeffentlicht && kontaktGeaendert(p.id) && e.kontaktSatz) {
                auto it = e.kontaktSatz->constFind(p.id);
                if (it != e.kontaktSatz->constEnd()) z.kontaktSatz = *it;
            }
            // The same message is an error on an "error" row and a mere hint on a published one;
            // with any other status it is not shown.
            const std::optional<QString> meldung = s ? R::fehlerText(s->error_details) : std::nullopt;
            if (status == u"error") z.fehler = meldung;
            if (veroeffentlicht) {
                z.hinweis = meldung;
                // The file portal note only fills the place of a missing message, so the two never
                // appear together.
                if (!meldung && R::istDateiPortal(p.id)) z.uebergabe = R::dateiHinweis(p.name);
            }
        }
        z.waehlbar = waehlbar(p.id, st.istGesperrt);
        z.angehakt = angehakt(p.id);
        // Published or queued is enough here, but the portal must still be connected.
        z.platzierungMoeglich = p.id == R::is24 && v && R::laeuft(status);
        if (s) z.syndikation = *s;
        st.zeilen.append(z);
    }
    return st;
}

// Singular and plural are separate catalog texts. With one portal the button names it; with two it
// uses zurueckKnopfViele, which gets no names, while the title lists both.
ObjektPortalStand::ZurueckSaetze ObjektPortalStand::zurueckSaetze(const NamenVon& name) const {
    const QString namen = QStringLiteral("namen");
    const bool eins = plan.zurueckziehen.size() == 1;
    ZurueckSaetze z;
    z.titel = text(QStringLiteral("zurueckTitel"), {{namen, namenListe(plan.zurueckziehen, name)}});
    z.text = text(eins ? QStringLiteral("zurueckEins") : QStringLiteral("zurueckViele"));
    z.knopf = eins ? text(QStringLiteral("zurueckKnopfEins"), {{namen, namenListe(plan.zurueckziehen, name)}})
                   : text(QStringLiteral("zurueckKnopfViele"));
    // What the same plan also sends besides the withdrawal; empty when it only withdraws.
    QStringList nebenbei;
    if (!plan.neu.isEmpty())
        nebenbei.append(text(QStringLiteral("nebenbeiNeu"), {{namen, namenListe(plan.neu, name)}}));
    if (!plan.aktualisieren.isEmpty())
        nebenbei.append(text(QStringLiteral("nebenbeiAktualisieren"), {{namen, namenListe(plan.aktualisieren, name)}}));
    z.nebenbei = nebenbei.join(u' ');
    return z;
}

QString ObjektPortalStand::erneutSatz(const NamenVon& name) const {
    QString satz = text(QStringLiteral("erneutText"), {{QStringLiteral("namen"), namenListe(erneut, name)}});
    // Appended without a separator, so any space between the two sentences has to come from the
    // catalog text.
    if (!neuAnlegen.isEmpty())
        satz += text(QStringLiteral("erneutNeuAnlegen"), {{QStringLiteral("namen"), namenListe(neuAnlegen, name)}});
    return satz;
}
