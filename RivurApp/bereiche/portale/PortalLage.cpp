/*
 * Holds the portal state of one listing and keeps it current. `laden` fetches configurations and
 * syndication rows, followed by a contact check where one is needed; `eingabe` gathers these with
 * the listing, the catalog and the selection, and `neuBauen` turns them into `m_stand` and emits
 * `geaendert`. A generation counter ties each load to its results, so a superseded or cancelled
 * one cannot overwrite newer data. `nebenzeile` and `etikett` turn a finished row into display
 * text and a colour role.
 */
#include "bereiche/portale/PortalLage.h"

#include "daten/ObjektPortalDaten.h"
#include "daten/PortalDaten.h"
#include "katalog/Katalog.h"
#include "kern/Format.h"
#include "kern/RivurDatum.h"
#include "kern/RivurFehler.h"
#include "kern/Uhr.h"
#include "kern/WennAnders.h"
#include "portale/ObjektPortalRegeln.h"

PortalLage::PortalLage(Teile t, QObject* eltern)
    : QObject(eltern), m_objektPortale(t.objektPortale), m_portale(t.portale), m_katalog(t.katalog), m_uhr(t.uhr) {}

ObjektPortalStand::Eingabe PortalLage::eingabe(const Katalog& katalog, const Objekt& objekt,
                                               const QList<PortalKonfiguration>& konfig,
                                               const QList<PortalSyndikation>& synds,
                                               const QHash<QString, PortalKontaktPruefung>& kontakt,
                                               const QHash<QString, bool>& auswahl) {
    ObjektPortalStand::Eingabe e;
    // Set to an empty hash on purpose, so the field has a value even when no portal gets a
    // sentence.
    e.kontaktSatz = QHash<QString, QString>();
    if (katalog.portale) {
        for (const auto& p : katalog.portale->liste) {
            e.portale.append({p.id, p.name, p.kuerzel});
            e.luecken.insert(p.id, ObjektPortalRegeln::portalLuecken(objekt, p.id));
            const auto k = kontakt.constFind(p.id);
            // Fields count only if the check reports a change; a portal without a result is
            // treated like one without changes. `kontaktFelder` gets an entry for each catalog
            // portal, `kontaktSatz` only for those with fields.
            const QStringList felder = k != kontakt.constEnd() && k->geaendert ? k->felder : QStringList();
            e.kontaktFelder.insert(p.id, felder);
            if (!felder.isEmpty())
                e.kontaktSatz->insert(p.id, ObjektPortalRegeln::kontaktSatz(felder) + u' ' +
                                                ObjektPortalStand::text(QStringLiteral("kontaktZusatz")));
        }
    }
    for (const PortalKonfiguration& k : konfig) {
        // Missing credentials stay empty, which keeps them distinct from credentials that are
        // present but hold no entries.
        std::optional<JSONWert> zugang;
        if (k.credentials) {
            JSONWert::Objekt o;
            for (auto it = k.credentials->cbegin(); it != k.credentials->cend(); ++it) o.setzen(it.key(), it.value());
            zugang = JSONWert(o);
        }
        e.konfigurationen.append({k.portal_id, k.is_active, zugang});
    }
    e.syndikationen = synds;
    const Objekt::Stand s = objekt.stand();
    // Without a stored verification the listing's state stands in, by the same rule as in
    // `ObjektPortaleKarte::veroeffentlichenFuer`: `online` and `gesperrt` count as verified.
    e.listing.verification_status =
        objekt.verifizierung ? *objekt.verifizierung
                             : (s == Objekt::Stand::online || s == Objekt::Stand::gesperrt ? QStringLiteral("VERIFIED")
                                                                                           : QStringLiteral("DRAFT"));
    e.listing.updated_at = RivurDatum::iso(objekt.geaendertAm);
    if (objekt.gesperrtSeit) e.listing.gesperrt_seit = RivurDatum::iso(*objekt.gesperrtSeit);
    e.darfBearbeiten = true;
    e.auswahl = auswahl;
    return e;
}

// A state needs a listing and one successful load; until then `m_stand` is empty. `m_geladen`
// stays set afterwards, so a reload keeps showing a state built from the last answers. The signal
// is sent in either case, as listeners also depend on the loading flag and the error.
void PortalLage::neuBauen() {
    std::optional<ObjektPortalStand> neu;
    if (m_objekt && m_geladen)
        neu = ObjektPortalStand::bauen(eingabe(m_katalog, *m_objekt, m_konfig, m_synds, m_kontakt, m_auswahl));
    m_stand = std::move(neu);
    emit geaendert();
}

void PortalLage::laden(const Objekt& objekt) {
    m_objekt = objekt;
    // Each load takes a new number and compares it after waiting; a mismatch means a later load or
    // a cancel came in between.
    const quint64 generation = ++m_generation;
    m_laedt = true;
    neuBauen();
    // The id is captured by value, because `m_objekt` can be replaced while the task is suspended.
    m_aufgaben.starten([this, generation, id = objekt.id()](Abbruch ab) -> QCoro::Task<void> {
        // Both requests run at once; the configurations' failure counts first.
        QCoro::Task<QList<PortalKonfiguration>> konfigAufgabe = m_portale.konfigurationen(ab);
        QCoro::Task<QList<PortalSyndikation>> zeilenAufgabe = m_objektPortale.syndikationenLaden(id, ab);
        std::optional<QList<PortalKonfiguration>> konfig;
        std::optional<QList<PortalSyndikation>> zeilen;
        std::optional<RivurFehler> fehler;
        try {
            konfig = co_await std::move(konfigAufgabe);
        } catch (const Abgebrochen&) {
            // A cancel is not a failure to report, so it is passed on instead of becoming an error
            // message.
            throw;
        } catch (...) {
            fehler = RivurFehler::aus(std::current_exception());
        }
        try {
            zeilen = co_await std::move(zeilenAufgabe);
        } catch (const Abgebrochen&) {
            throw;
        } catch (...) {
            if (!fehler) fehler = RivurFehler::aus(std::current_exception());
        }
        if (generation != m_generation) co_return;
        if (fehler) {
            // Only the error and the flag change; earlier data and the state built from them
            // remain.
            m_fehler = fehler->meldung();
            m_laedt = false;
            emit geaendert();
            co_return;
        }
        // Without an error both requests have delivered, so both optionals hold a value here.
        m_konfig = *konfig;
        m_synds = *zeilen;
        m_fehler.reset();
        m_geladen = true;

        // The contact check is worth a request only if a file portal has a published row that was
        // transferred at least once.
        const bool pruefen = std::any_of(m_synds.cbegin(), m_synds.cend(), [](const PortalSyndikation& s) {
            return ObjektPortalRegeln::istDateiPortal(s.portal_id) && s.status == QLatin1String("published") &&
                   s.last_synced_at.has_value();
        });
        QHash<QString, PortalKontaktPruefung> kontakt;
        if (pruefen) {
            // Shows the rows already while the contact check runs; `m_laedt` stays true until it
            // is done.
            neuBauen();
            try {
                kontakt = co_await m_objektPortale.kontaktPruefen(id, ab);
            } catch (const Abgebrochen&) {
                throw;
            } catch (...) {
                // The check is an extra: if it fails, the load still succeeds, just without
                // contact changes.
                kontakt.clear();
            }
            if (generation != m_generation) co_return;
        }
        m_kontakt = kontakt;
        m_laedt = false;
        neuBauen();
    });
}

void PortalLage::abbrechen() {
    m_aufgaben.abbrechen();
    // Raising the number as well makes a load that still resumes drop its result.
    ++m_generation;
    if (!m_laedt) return;
    m_laedt = false;
    emit geaendert();
}

void PortalLage::setzeAuswahl(QHash<QString, bool> auswahl) {
    // An equal selection returns early and so spares a rebuild and a signal.
    if (auswahl == m_auswahl) return;
    m_auswahl = std::move(auswahl);
    neuBauen();
}

void PortalLage::setzePlatzierung(const QString& platzierung) {
    // The placement is not an input of `eingabe`, so the state needs no rebuild.
    setzeWennAnders(m_platzierung, platzierung, this, &PortalLage::geaendert);
}

void PortalLage::setzePlatzierungLaeuft(bool laeuft) {
    setzeWennAnders(m_platzierungLaeuft, laeuft, this, &PortalLage::geaendert);
}

void PortalLage::setzePlatzierungMeldung(std::optional<Meldung> meldung) {
    m_platzierungMeldung = std::move(meldung);
    emit geaendert();
}

// Gives the one line shown below a portal, the first that applies in order of urgency: an error
// hides the warnings, and the time of the last transfer appears only if nothing needs attention.
std::optional<PortalLage::Nebenzeile> PortalLage::nebenzeile(const ObjektPortalStand::Zeile& z,
                                                             const QDateTime& jetzt) {
    using F = Nebenzeile::Farbe;
    if (z.fehler) return Nebenzeile{*z.fehler, F::fehler};
    if (z.laeuftAusgeschaltet)
        return Nebenzeile{
            ObjektPortalStand::text(QStringLiteral("laeuftAusgeschaltet"), {{QStringLiteral("name"), z.name}}),
            F::warnung};
    if (z.anbieterIdFehlt) return Nebenzeile{ObjektPortalStand::text(QStringLiteral("anbieterIdFehlt")), F::warnung};
    if (!z.luecken.isEmpty()) {
        QStringList felder;
        for (const PortalLuecke& l : z.luecken) felder.append(l.label);
        return Nebenzeile{ObjektPortalStand::text(QStringLiteral("pflichtFehlt"),
                                                  {{QStringLiteral("name"), z.name},
                                                   {QStringLiteral("felder"), felder.join(QStringLiteral(", "))}}),
                          F::warnung};
    }
    if (z.geaendert) return Nebenzeile{ObjektPortalStand::text(QStringLiteral("geaendert")), F::warnung};
    if (z.zuletztUebertragen) {
        // A stamp that cannot be read is replaced by `jetzt`, so the line still appears.
        const QDateTime zeit = RivurDatum::lesen(*z.zuletztUebertragen).value_or(jetzt);
        return Nebenzeile{ObjektPortalStand::text(QStringLiteral("zuletztUebertragen"),
                                                  {{QStringLiteral("zeit"), Format::relativ(zeit, jetzt)}}),
                          F::leise};
    }
    return std::nullopt;
}

PortalLage::Etikett PortalLage::etikett(const ObjektPortalStand::Zeile& z) {
    using F = Etikett::Farbe;
    if (z.zustand) {
        // Tones other than the three tested below keep the quiet colour.
        F f = F::leise;
        if (z.ton == ObjektPortalRegeln::Ton::gut) f = F::erfolg;
        if (z.ton == ObjektPortalRegeln::Ton::arbeitet) f = F::warnung;
        if (z.ton == ObjektPortalRegeln::Ton::fehler) f = F::fehler;
        return {*z.zustand, f};
    }
    // Without a reported condition the badge tells a portal that is not connected from one that is
    // connected but off.
    if (!z.verbunden) return {ObjektPortalStand::text(QStringLiteral("nichtVerbunden")), F::blass};
    return {QStringLiteral("Aus"), F::blass};
}
