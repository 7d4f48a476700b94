/*
 * Plays the portals' side of publishing a listing by changing rows in the shared demo store. Each
 * task first awaits warten under its own call name and touches the store only afterwards. Rows
 * refer to their listing by its id as lower-case text, so incoming ids pass through Kennung::klein
 * before they are compared. einreihen is the one call that adds a row; is24Senden and dateiSenden
 * then move an existing row on, and report success even when there is none. freigeben changes the
 * listing itself and leaves the rows alone.
 */
#include "demo/DemoObjektPortale.h"

#include "demo/DemoBeispiele.h"
#include "demo/DemoObjekte.h"
#include "kern/RivurDatum.h"
#include "kern/Text.h"

#include <QRandomGenerator>

using Pause = DemoBestand::Pause;

namespace {

const QString is24 = QStringLiteral("immoscout24");

// The comparison is case-sensitive, so objekt must already be in the lower-case form the rows
// hold.
bool vomObjekt(const PortalSyndikation& s, const QString& objekt) { return s.listing_id == objekt; }

// The first row of the listing on the portal, or nothing.
PortalSyndikation* ersteZeile(QList<PortalSyndikation>& liste, const QString& objekt, const QString& portal) {
    // The status plays no part, so a row marked "removed" is found again and can be published
    // anew. The result points into the list and is only good until the list changes its size, so
    // callers use it within the same mit call.
    for (PortalSyndikation& s : liste)
        if (vomObjekt(s, objekt) && s.portal_id == portal) return &s;
    return nullptr;
}

}  // namespace

// Listing 101 is out on two portals and listing 106 has failed on one, so both outcomes are there
// from the start. Times count back from jetzt: the first row was synced two days and 12 minutes
// earlier, the second one minute after it.
QList<PortalSyndikation> DemoBeispiel::syndikationen(const QDateTime& jetzt) {
    const auto objekt = [](int n) {
        return Kennung::klein(DemoBestand::kennung(DemoBestand::Kennungsart::nutzerUndObjekt, n));
    };
    const QString standard = QStringLiteral("standard");
    const QString published = QStringLiteral("published");
    // The values are matched to members by position, so a change to the member order of
    // PortalSyndikation has to be followed in all three rows.
    PortalSyndikation eins{QStringLiteral("demo-s1"),
                           objekt(101),
                           is24,
                           published,
                           standard,
                           QStringLiteral("158204771"),
                           RivurDatum::iso(jetzt.addDays(-2).addSecs(-12 * 60)),
                           std::nullopt,
                           std::nullopt};
    PortalSyndikation zwei{QStringLiteral("demo-s2"),
                           objekt(101),
                           QStringLiteral("ebay_kleinanzeigen"),
                           published,
                           standard,
                           std::nullopt,
                           RivurDatum::iso(jetzt.addDays(-2).addSecs(-11 * 60)),
                           std::nullopt,
                           std::nullopt};
    // The failed row has neither an external number nor a sync time. Its error details stay until
    // a later successful send resets them.
    PortalSyndikation drei{
        QStringLiteral("demo-s3"),
        objekt(106),
        is24,
        QStringLiteral("error"),
        standard,
        std::nullopt,
        std::nullopt,
        JSONWert(JSONWert::Objekt{{QStringLiteral("meldung"), DemoObjektPortale::kontingentMeldung}}),
        std::nullopt};
    return {eins, zwei, drei};
}

QCoro::Task<QList<PortalSyndikation>> DemoObjektPortale::syndikationenLaden(QUuid objektId, Abbruch abbruch) {
    co_await m_bestand.warten(Pause::halb, QStringLiteral("syndikationenLaden"), abbruch);
    const QString objekt = Kennung::klein(objektId);
    QList<PortalSyndikation> ergebnis;
    for (const PortalSyndikation& s : m_bestand.syndikationen.kopie())
        if (vomObjekt(s, objekt)) ergebnis.append(s);
    co_return ergebnis;
}

QCoro::Task<void> DemoObjektPortale::einreihen(QUuid objektId, QString portal, QString variante, Abbruch abbruch) {
    co_await m_bestand.warten(Pause::keine, QStringLiteral("einreihen"), abbruch);
    const QString objekt = Kennung::klein(objektId);
    m_bestand.syndikationen.mit([&](QList<PortalSyndikation>& liste) {
        for (PortalSyndikation& s : liste) {
            // A row without a variant key counts as "standard": queueing "standard" reuses such a
            // row, while another variant gets a row of its own.
            if (vomObjekt(s, objekt) && s.portal_id == portal &&
                s.variant_key.value_or(QStringLiteral("standard")) == variante) {
                // Only the status changes here. An earlier external number, sync time or error
                // message stays on the row until the send that follows.
                s.status = QStringLiteral("queued");
                return;
            }
        }
        PortalSyndikation neu;
        neu.id = QStringLiteral("demo-") + Kennung::gross(QUuid::createUuid()).left(8);
        neu.listing_id = objekt;
        neu.portal_id = portal;
        neu.variant_key = variante;
        neu.status = QStringLiteral("queued");
        liste.append(neu);
    });
}

QCoro::Task<void> DemoObjektPortale::syndikationLoeschen(QString id, Abbruch abbruch) {
    co_await m_bestand.warten(Pause::halb, QStringLiteral("syndikationLoeschen"), abbruch);
    // The count is handed out of the mit call so that the failure can be raised once the list is
    // no longer in use.
    const qsizetype entfernt = m_bestand.syndikationen.mit([&](QList<PortalSyndikation>& liste) {
        return liste.removeIf([&](const PortalSyndikation& s) { return s.id == id; });
    });
    // Like the live source: a delete that removed nothing is no success.
    if (entfernt == 0) throw RivurFehler::server(std::nullopt, nichtEntfernt);
}

QCoro::Task<Is24Antwort> DemoObjektPortale::is24Senden(QString aktion, QUuid objektId, std::optional<QString> externeId,
                                                       Abbruch abbruch) {
    co_await m_bestand.warten(Pause::doppelt, QStringLiteral("is24Senden"), abbruch);
    const QString objekt = Kennung::klein(objektId);
    Is24Antwort antwort;
    antwort.success = true;
    // Taking down marks the row and keeps it. The answer then carries no number and no photo
    // counts.
    if (aktion == u"unpublish") {
        m_bestand.syndikationen.mit([&](QList<PortalSyndikation>& liste) {
            if (PortalSyndikation* s = ersteZeile(liste, objekt, is24)) s->status = QStringLiteral("removed");
        });
        co_return antwort;
    }
    // A number passed in is kept; otherwise one is made up from "15820" and four digits, since
    // bounded leaves out 10000: 4771 gives "158204771". The number already on the row is not
    // consulted, so a caller who wants to keep it must pass it.
    const QString nummer =
        externeId.value_or(QStringLiteral("15820") + QString::number(QRandomGenerator::global()->bounded(1000, 10000)));
    const QString jetzt = RivurDatum::iso(m_bestand.jetzt());
    m_bestand.syndikationen.mit([&](QList<PortalSyndikation>& liste) {
        // Without a row nothing is stored, yet the answer still carries the number.
        if (PortalSyndikation* s = ersteZeile(liste, objekt, is24)) {
            s->status = QStringLiteral("published");
            s->external_listing_id = nummer;
            s->last_synced_at = jetzt;
            s->error_details.reset();
        }
    });
    antwort.externalListingId = nummer;
    // Every photo and floor plan of the listing goes over: uploaded on the first transfer, kept
    // on an update. The plans are counted among them.
    qint64 bilder = 0, plaene = 0;
    for (const Objekt& o : m_bestand.objekteListe()) {
        if (o.id() != objektId) continue;
        const BildUebersicht b = DemoObjekte::bildUebersichtLesen(o);
        plaene = b.grundrisse.size();
        // Hidden pictures are left out, floor plans all count. With two plans and five ordered
        // pictures, one of them hidden, the total is 2 + 4 = 6. An unknown listing leaves both
        // counts at zero.
        bilder = plaene + std::count_if(b.reihenfolge.cbegin(), b.reihenfolge.cend(),
                                        [&b](const QString& p) { return !b.versteckt.contains(p); });
        break;
    }
    ObjektPortalRegeln::Is24Fotos fotos;
    // Anything other than "publish" is treated as an update at this point, so those 6 pictures are
    // reported either all as uploaded or all as kept.
    fotos.hochgeladen = aktion == u"publish" ? bilder : 0;
    fotos.behalten = aktion == u"publish" ? 0 : bilder;
    fotos.grundrisse = plaene;
    antwort.fotos = fotos;
    co_return antwort;
}

QCoro::Task<DateiAntwort> DemoObjektPortale::dateiSenden(QUuid objektId, QString portal, QString,
                                                         std::optional<QString> aktion, Abbruch abbruch) {
    co_await m_bestand.warten(Pause::doppelt, QStringLiteral("dateiSenden"), abbruch);
    const QString objekt = Kennung::klein(objektId);
    const QString jetzt = RivurDatum::iso(m_bestand.jetzt());
    m_bestand.syndikationen.mit([&](QList<PortalSyndikation>& liste) {
        // Deleting drops the rows of all variants on that portal, while a send updates just the
        // first one. An unset aktion does not equal "loeschen" and so counts as a send.
        if (aktion == u"loeschen") {
            liste.removeIf([&](const PortalSyndikation& s) { return vomObjekt(s, objekt) && s.portal_id == portal; });
        } else if (PortalSyndikation* s = ersteZeile(liste, objekt, portal)) {
            s->status = QStringLiteral("published");
            s->last_synced_at = jetzt;
            s->error_details.reset();
        }
    });
    DateiAntwort antwort;
    antwort.success = true;
    co_return antwort;
}

// The empty table means there is no finding for any portal, whichever listing is asked about.
QCoro::Task<QHash<QString, PortalKontaktPruefung>> DemoObjektPortale::kontaktPruefen(QUuid, Abbruch abbruch) {
    co_await m_bestand.warten(Pause::keine, QStringLiteral("kontaktPruefen"), abbruch);
    co_return QHash<QString, PortalKontaktPruefung>();
}

QCoro::Task<Objekt> DemoObjektPortale::freigeben(QUuid objektId, Abbruch abbruch) {
    co_await m_bestand.warten(Pause::doppelt, QStringLiteral("freigeben"), abbruch);
    const QDateTime jetzt = m_bestand.jetzt();
    // The listing's change stamp is not renewed, so a form opened before the release can still be
    // saved through formularAendern.
    const std::optional<Objekt> geaendert = m_bestand.objekte.mit([&](QList<Objekt>& liste) -> std::optional<Objekt> {
        for (Objekt& o : liste) {
            if (o.id() != objektId) continue;
            o.verifizierung = QStringLiteral("VERIFIED");
            o.sichtbarkeit = Sichtbarkeit::oeffentlich();
            o.sichtbarkeitRoh = QStringLiteral("public");
            o.istAktiv = true;
            o.veroeffentlichtAm = jetzt;
            return o;
        }
        return std::nullopt;
    });
    if (!geaendert) throw RivurFehler::server(QStringLiteral("404"), QStringLiteral("Objekt nicht gefunden."));
    co_return *geaendert;
}

// Only "topplace" is refused. Other values, and none at all, end normally without leaving a trace
// in the store.
QCoro::Task<void> DemoObjektPortale::platzieren(QUuid, QString, std::optional<QString> platzierung, Abbruch abbruch) {
    co_await m_bestand.warten(Pause::doppelt, QStringLiteral("platzieren"), abbruch);
    if (platzierung == u"topplace") throw PlatzierungAbgelehnt(topAbgelehnt, std::nullopt);
}
