/*
 * Backs the portal sheet with the logic behind its questions, its two transfer runs and the
 * ImmoScout24 placement. Ticks and placement live in the shared `PortalLage`, while button states
 * and result lines stay in this model. A run copies what it needs from the `ObjektPortalStand`,
 * works in a coroutine, then empties the ticks and reloads the `PortalLage`. Its button leaves the
 * working state only after that reload. Changes in either object reach the view through the one
 * signal `geaendert`.
 */
#include "bereiche/portale/ObjektPortaleBlattModell.h"

#include "daten/ObjektPortalDaten.h"
#include "katalog/Katalog.h"
#include "kern/Aufgaben.h"
#include "kern/RivurFehler.h"
#include "kern/Versuch.h"
#include "portale/PortalAntworten.h"
#include "design/Farbe.h"
#include "portale/Portale.h"

ObjektPortaleBlattModell::ObjektPortaleBlattModell(Objekt objekt, std::shared_ptr<PortalLage> lage, Quellen quellen,
                                                   QObject* eltern)
    : QObject(eltern), m_objekt(std::move(objekt)), m_lage(std::move(lage)), m_quellen(quellen) {
    // Uses the member because the parameter `lage` has been moved from and is null here. With this
    // model as receiver, the connection ends when the model dies, even if a running task still
    // holds the `PortalLage`.
    connect(m_lage.get(), &PortalLage::geaendert, this, &ObjektPortaleBlattModell::geaendert);
}

QString ObjektPortaleBlattModell::portalName(const QString& id) const {
    if (m_quellen.katalog.portale)
        for (const auto& p : m_quellen.katalog.portale->liste)
            if (p.id == id) return p.name;
    return id;
}

QString ObjektPortaleBlattModell::titel() const {
    const auto& p = m_quellen.katalog.portale;
    return p ? p->titel : KatalogPortale::standardTitel;
}

void ObjektPortaleBlattModell::anhaken(const QString& portal, bool an) {
    // The selection is replaced as a whole, so one tick means copy, change, set back. Unticking
    // stores false under the portal's id and does not remove the entry.
    QHash<QString, bool> auswahl = m_lage->auswahl();
    auswahl.insert(portal, an);
    m_lage->setzeAuswahl(std::move(auswahl));
}

std::optional<Dialoge::Frage> ObjektPortaleBlattModell::zurueckFrage(const ObjektPortalStand& stand) const {
    if (stand.plan.zurueckziehen.isEmpty()) return std::nullopt;
    const auto s = stand.zurueckSaetze([this](const QString& id) { return portalName(id); });
    QStringList teile{s.text, s.nebenbei};
    // Drops empty parts before joining, so a question without a side note has no trailing blank
    // paragraph.
    teile.removeAll(QString());
    return Dialoge::Frage{
        .name = QStringLiteral("portaleZurueckFrage"),
        .titel = s.titel,
        .text = teile.join(QStringLiteral("\n\n")),
        .knoepfe = {{QStringLiteral("zurueckziehen"), s.knopf, Dialoge::Knopf::Rolle::zerstoerend},
                    {QStringLiteral("abbrechen"), QStringLiteral("Abbrechen"), Dialoge::Knopf::Rolle::abbrechen}},
        .standard = QStringLiteral("abbrechen")};
}

std::optional<Dialoge::Frage> ObjektPortaleBlattModell::neuAnlegenFrage(const ObjektPortalStand& stand) const {
    if (stand.neuAnlegen.isEmpty()) return std::nullopt;
    auto namen = [this](const QStringList& ids) {
        QStringList n;
        for (const QString& id : ids) n << portalName(id);
        return n.join(QStringLiteral(", "));
    };
    // Portals that are sent again without a new ad. With `erneut` = A, B, C and `neuAnlegen` = B
    // this gives A and C; if nothing is left, the second paragraph is omitted.
    QStringList andere;
    for (const QString& id : stand.erneut)
        if (!stand.neuAnlegen.contains(id)) andere << id;
    QStringList teile{ObjektPortalStand::text(QStringLiteral("neuAnlegenText"))};
    if (!andere.isEmpty())
        teile << ObjektPortalStand::text(QStringLiteral("neuAnlegenAndere"),
                                         {{QStringLiteral("namen"), namen(andere)}});
    teile.removeAll(QString());
    return Dialoge::Frage{
        .name = QStringLiteral("portaleNeuAnlegenFrage"),
        .titel = ObjektPortalStand::text(QStringLiteral("neuAnlegenTitel"),
                                         {{QStringLiteral("namen"), namen(stand.neuAnlegen)}}),
        .text = teile.join(QStringLiteral("\n\n")),
        .knoepfe = {{QStringLiteral("neuAnlegen"), ObjektPortalStand::text(QStringLiteral("neuAnlegenKnopf")),
                     Dialoge::Knopf::Rolle::annehmen},
                    {QStringLiteral("abbrechen"), QStringLiteral("Abbrechen"), Dialoge::Knopf::Rolle::abbrechen}}};
}

QList<PortalSyndikation> ObjektPortaleBlattModell::syndikationen(const QStringList& ids,
                                                                 const ObjektPortalStand& stand) {
    QList<PortalSyndikation> liste;
    for (const QString& id : ids)
        for (const auto& z : stand.zeilen)
            if (z.id == id) {
                // The first row with the id decides: if it has no syndication, the id is skipped
                // and the search still ends.
                if (z.syndikation) liste.append(*z.syndikation);
                break;
            }
    return liste;
}

void ObjektPortaleBlattModell::ausfuehren(const ObjektPortalStand& stand) { lauf(stand, false); }

void ObjektPortaleBlattModell::erneutAusfuehren(const ObjektPortalStand& stand) { lauf(stand, true); }

void ObjektPortaleBlattModell::lauf(const ObjektPortalStand& stand, bool erneut) {
    // One guard covers both runs, since `arbeitet` is true while either button works. The state
    // set next must come before the task starts, or a second press could start another run.
    if (arbeitet()) return;
    (erneut ? m_erneutKnopf : m_knopf) = Knopfzustand::arbeitet(erneut ? sendetText : laeuftText);
    m_meldungen.clear();
    emit geaendert();
    auto ablauf =
        std::make_shared<ObjektPortalAblauf>(m_quellen.daten, m_quellen.katalog, m_objekt.id(), stand.istVerifiziert,
                                             [](std::exception_ptr e) { return RivurFehler::aus(e).meldung(); });
    // Everything taken from `stand` is copied out here, because it is only a reference to the
    // caller's object and the coroutine can outlive this call.
    const QStringList neu = stand.plan.neu;
    const QList<PortalSyndikation> aktualisieren = syndikationen(stand.plan.aktualisieren, stand);
    const QList<PortalSyndikation> zurueck = syndikationen(stand.plan.zurueckziehen, stand);
    const QList<PortalSyndikation> nochmal = syndikationen(stand.erneut, stand);
    // Runs in the state's scope, which outlives this model's screen: each stage asks `selbst` whether the model is still there.
    m_quellen.aktionen.starten(
        this,
        [lage = m_lage, objekt = m_objekt, ablauf, erneut, neu, aktualisieren, zurueck, nochmal](
            Empfaenger<ObjektPortaleBlattModell> selbst, Abbruch ab) -> QCoro::Task<void> {
            QList<PortalMeldung> zeilen;
            if (erneut)
                zeilen = co_await ablauf->erneutSenden(nochmal, ab);
            else
                zeilen = co_await ablauf->uebertragen(neu, aktualisieren, zurueck, ab);
            // One error line makes the whole run count as failed. An empty result list counts as
            // success.
            const bool gut = std::none_of(zeilen.cbegin(), zeilen.cend(),
                                          [](const PortalMeldung& m) { return m.art == PortalMeldung::Art::fehler; });
            // Ticks go after a failed run too, and whether or not the model still lives.
            lage->setzeAuswahl({});
            if (selbst.lebt()) {
                selbst->m_meldungen = zeilen;
                // Counts up and is never reset, so a second clean run is distinguishable from the
                // first: 1, then 2.
                if (gut) ++selbst->m_erfolg;
                emit selbst->geaendert();
            }
            lage->laden(objekt);
            // The button works on until the reload has ended.
            const Knopfzustand ende = gut ? Knopfzustand::fertig(fertigText) : Knopfzustand::fehler(fehlerText);
            auto setzen = [selbst, erneut, ende] {
                if (!selbst.lebt()) return;
                (erneut ? selbst->m_erneutKnopf : selbst->m_knopf) = ende;
                emit selbst->geaendert();
            };
            // If no reload is in progress by now, waiting for its end could leave the button
            // working, so the end state is set at once. The check for a living model also protects
            // the `&*selbst` below.
            if (!lage->laedt() || !selbst.lebt()) {
                setzen();
                co_return;
            }
            // The slot has to disconnect itself, but its handle exists only once `connect` has
            // returned. Sharing the handle lets the slot read it later.
            auto verbindung = std::make_shared<QMetaObject::Connection>();
            *verbindung =
                QObject::connect(lage.get(), &PortalLage::geaendert, &*selbst, [lage = lage.get(), setzen, verbindung] {
                    // `geaendert` also reports other changes, so signals during loading are passed
                    // over.
                    if (lage->laedt()) return;
                    // Disconnecting ends this slot's captures.
                    const auto fertig = setzen;
                    QObject::disconnect(*verbindung);
                    fertig();
                });
        });
}

void ObjektPortaleBlattModell::schliessen() { m_lage->setzeAuswahl({}); }

bool ObjektPortaleBlattModell::platzierungZeigen(const ObjektPortalStand::Zeile& zeile) const {
    return zeile.id == PortalRegeln::is24ID && m_quellen.katalog.objektPortale &&
           m_quellen.katalog.objektPortale->platzierung;
}

// `platzierungWaehlen` needs the `kennung` to book, so a row without one stays disabled.
bool ObjektPortaleBlattModell::platzierungAktiv(const ObjektPortalStand::Zeile& zeile) const {
    return zeile.platzierungMoeglich && zeile.kennung && !arbeitet() && !m_lage->platzierungLaeuft();
}

QString ObjektPortaleBlattModell::platzierungText(const QString& schluessel) const {
    const auto& k = m_quellen.katalog.objektPortale;
    return k && k->platzierung ? k->platzierung->text(schluessel) : QString();
}

QList<ObjektPortaleBlattModell::Wahl> ObjektPortaleBlattModell::platzierungWahl() const {
    QList<Wahl> wahl;
    // The empty value marks this entry as a mere prompt: `platzierungWaehlen` ignores it, and it
    // disappears once a placement is set.
    if (m_lage->platzierung().isEmpty()) wahl.append({platzierungText(QStringLiteral("auswaehlen")), QString()});
    wahl.append({platzierungText(QStringLiteral("keine")), QStringLiteral("keine")});
    const auto& k = m_quellen.katalog.objektPortale;
    if (k && k->platzierung)
        for (const auto& a : k->platzierung->arten) wahl.append({a.name, a.wert});
    return wahl;
}

void ObjektPortaleBlattModell::platzierungWaehlen(const QString& wert, const ObjektPortalStand::Zeile& zeile) {
    // Choosing the current placement again books nothing. The check on `kennung` must stay ahead
    // of the dereference in the capture list below.
    if (wert.isEmpty() || wert == m_lage->platzierung() || !zeile.kennung) return;
    const QString vorher = m_lage->platzierung();
    m_lage->setzePlatzierungLaeuft(true);
    m_lage->setzePlatzierungMeldung(std::nullopt);
    // The value itself stands in for the name if the catalog doesn't list it.
    QString name = wert;
    const auto& k = m_quellen.katalog.objektPortale;
    if (k && k->platzierung)
        for (const auto& a : k->platzierung->arten)
            if (a.wert == wert) {
                name = a.name;
                break;
            }
    const QString erfolgText =
        wert == QStringLiteral("keine")
            ? platzierungText(QStringLiteral("entferntText"))
            : platzierungText(QStringLiteral("gebuchtText")).replace(QStringLiteral("{name}"), name);
    const QString fehlerTitel = platzierungText(QStringLiteral("fehlerTitel")) + QStringLiteral(": ");
    // "keine" exists for the picker only; a removal is sent as an empty optional.
    const std::optional<QString> senden = wert == QStringLiteral("keine") ? std::nullopt : std::optional(wert);
    const QString keine = QStringLiteral("keine");
    // Captures no `this`, since the sheet's model may be gone before the booking ends. The texts
    // are therefore resolved beforehand, and the data object must outlive the task.
    m_quellen.aktionen.starten([lage = m_lage, daten = &m_quellen.daten, id = m_objekt.id(), kennung = *zeile.kennung,
                                wert, vorher, senden, erfolgText, fehlerTitel, keine](Abbruch ab) -> QCoro::Task<void> {
        std::optional<PortalLage::Meldung> meldung;
        // The placement shown afterwards. Starting from "a", an ordinary failure keeps "a", as
        // does a refusal that confirms nothing; a refusal confirming that no placement exists
        // gives "keine".
        QString danach = vorher;
        try {
            // Ordinary failures come back as a value, while `PlatzierungAbgelehnt` passes through
            // as an exception to the handler below.
            if (const Versuch<void> v =
                    co_await versuchtAusser<PlatzierungAbgelehnt>(daten->platzieren(id, kennung, senden, ab))) {
                danach = wert;
                meldung = PortalLage::Meldung{erfolgText, RivurFarbe::erfolg.jetzt()};
            } else {
                meldung = PortalLage::Meldung{fehlerTitel + v.fehler().meldung(), RivurFarbe::fehler.jetzt()};
            }
        } catch (const PlatzierungAbgelehnt& a) {
            // Not a task's failure: the portal's refusal, with what it confirmed.
            if (a.bestaetigt) danach = a.bestaetigt->value_or(keine);
            meldung = PortalLage::Meldung{fehlerTitel + a.meldung, RivurFarbe::fehler.jetzt()};
        }
        // The running flag falls last, so `platzierungAktiv` stays false until choice and message
        // are both in place.
        lage->setzePlatzierung(danach);
        lage->setzePlatzierungMeldung(meldung);
        lage->setzePlatzierungLaeuft(false);
    });
}
