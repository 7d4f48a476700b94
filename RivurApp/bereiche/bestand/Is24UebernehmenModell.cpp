/*
 * Leads the takeover through its phases: laden ends in liste or fehler, and uebernehmen goes from
 * liste to fertig. Filling empty fields runs beside these phases, with its own flag and signal.
 * Both runs work through a copied list of ids, one at a time, in a task scope that outlives the
 * model, and write back only while the model is alive. State is changed before its signal is
 * emitted, because listeners read it through the getters and text methods.
 */
#include "bereiche/bestand/Is24UebernehmenModell.h"

#include "daten/Is24Daten.h"
#include "kern/Format.h"
#include "kern/RivurFehler.h"
#include "kern/Versuch.h"
#include "kern/WennAnders.h"
#include "zustand/ObjekteModell.h"

#include <algorithm>

namespace {

// eins is the complete singular text, while mehr is only the ending with its leading space: 3
// gives "3 Objekte übernehmen", and 0 takes the plural too.
QString gezaehlt(qsizetype n, const QString& eins, const QString& mehr) {
    return n == 1 ? eins : QString::number(n) + mehr;
}

}  // namespace

Is24UebernehmenModell::Is24UebernehmenModell(Teile teile, QObject* eltern) : QObject(eltern), m_teile(teile) {}

// Worked out from m_objekte at each call and in its order, so it needs no update after a load. An
// object is new as long as it has no rivurObjekt.
QList<Is24Objekt> Is24UebernehmenModell::neue() const {
    QList<Is24Objekt> l;
    for (const Is24Objekt& o : m_objekte)
        if (!o.rivurObjekt) l.append(o);
    return l;
}

QList<Is24Objekt> Is24UebernehmenModell::schonDa() const {
    QList<Is24Objekt> l;
    for (const Is24Objekt& o : m_objekte)
        if (o.rivurObjekt) l.append(o);
    return l;
}

void Is24UebernehmenModell::setzePhase(Phase phase) {
    setzeWennAnders(m_phase, std::move(phase), this, &Is24UebernehmenModell::geaendert);
}

void Is24UebernehmenModell::start() {
    // Lets the page call this at every show: a load that has begun, failed or finished is not
    // repeated.
    if (m_gestartet || m_phase.fall != Phase::Fall::laden) return;
    laden();
}

void Is24UebernehmenModell::laden() {
    // Set here and not in start(), so that a direct call of laden() also keeps a later start()
    // from loading again.
    m_gestartet = true;
    m_laden.abbrechen();  // a newer load replaces an older one
    setzePhase({Phase::Fall::laden, {}, false});
    Is24Daten* daten = &m_teile.daten;
    m_laden.starten([this, daten](Abbruch ab) -> QCoro::Task<void> {
        Versuch<QList<Is24Objekt>> liste = co_await versucht(daten->liste(ab));
        if (!liste) {
            // The list and the choice keep their earlier values.
            const RivurFehler& f = liste.fehler();
            // Both the kind and the code must match. Only then does the page show its "Noch nicht
            // verbunden" title; any other failure shows its own message.
            if (f.art() == RivurFehler::Art::server && f.code() == Is24Daten::nichtVerbunden)
                setzePhase({Phase::Fall::fehler, nichtVerbundenText, true});
            else
                setzePhase({Phase::Fall::fehler, f.meldung(), false});
            co_return;
        }
        // Objects, choice and phase are all replaced before the one signal, so the page cannot
        // build rows from a new list with an old choice.
        m_objekte = std::move(liste.wert());
        // A successful load drops the earlier choice and preselects every new object: of five
        // objects with two already in Rivur, three are chosen.
        m_gewaehlt.clear();
        for (const Is24Objekt& o : m_objekte)
            if (!o.rivurObjekt) m_gewaehlt.insert(o.id);
        m_phase = {Phase::Fall::liste, {}, false};
        emit geaendert();
    });
}

void Is24UebernehmenModell::umschalten(const QString& id) {
    // Ids that are unknown or already in Rivur are refused, which keeps m_gewaehlt a subset of
    // neue().
    const bool neu = std::any_of(m_objekte.cbegin(), m_objekte.cend(),
                                 [&](const Is24Objekt& o) { return o.id == id && !o.rivurObjekt; });
    if (!neu) return;
    // remove tells whether the id was in the choice, so an id that was not there is inserted.
    if (!m_gewaehlt.remove(id)) m_gewaehlt.insert(id);
    emit geaendert();
}

void Is24UebernehmenModell::uebernehmen() {
    // The phase changes below before the run starts, so a second click finds it changed and starts
    // no second run.
    if (m_phase.fall != Phase::Fall::liste) return;
    QStringList ids;
    // Goes through m_objekte and not m_gewaehlt so that the objects are taken over in the order
    // the page lists them.
    for (const Is24Objekt& o : m_objekte)
        if (m_gewaehlt.contains(o.id)) ids.append(o.id);
    if (ids.isEmpty()) return;
    // Fixed for the whole run, as the total in fortschrittText. The old results must be cleared as
    // well, since their number gives the current position.
    m_laufAnzahl = ids.size();
    m_ergebnisse.clear();
    m_phase = {Phase::Fall::uebernehmen, {}, false};
    emit geaendert();

    // Runs in the state's scope, which outlives this model's screen: each stage asks `selbst` whether the model is still there.
    Is24Daten* daten = &m_teile.daten;
    ObjekteModell* liste = m_teile.liste;
    m_teile.aufgaben.starten(
        this, [daten, liste, ids](Empfaenger<Is24UebernehmenModell> selbst, Abbruch ab) -> QCoro::Task<void> {
            for (const QString& id : ids) {
                // Starts as a failure without a listing; an answer replaces it whole. A failed
                // object only gets its message, and the loop goes on with the next id.
                Ergebnis e{id, false, std::nullopt, {}};
                if (const Versuch<Is24Uebernahme> antwort = co_await versucht(daten->uebernehmen(id, ab)))
                    e = {id, true, antwort.wert().listingId, ergebnisText(antwort.wert())};
                else
                    e.text = antwort.fehler().meldung();
                // The page may be gone: the run goes on, its results are dropped.
                if (selbst.lebt()) {
                    selbst->m_ergebnisse.append(std::move(e));
                    emit selbst->geaendert();
                }
            }
            // Waits for the listings to reload before fertig is reported, so the page offers "Zur
            // Objektliste" only after that. It runs even if the model is gone.
            if (liste) co_await liste->ladenAusfuehren(ab);
            if (selbst.lebt()) selbst->setzePhase({Phase::Fall::fertig, {}, false});
        });
}

void Is24UebernehmenModell::ergaenzen() {
    // One fill at a time: the flag stays set until the last id is done. The phase is not asked.
    if (m_ergaenztLaeuft) return;
    const QList<Is24Objekt> ziele = schonDa();
    m_ergaenztLaeuft = true;
    emit ergaenzungGeaendert();

    // Runs in the state's scope, which outlives this model's screen: each stage asks `selbst` whether the model is still there.
    Is24Daten* daten = &m_teile.daten;
    // Only the ids go into the run, so the loop needs nothing from the model between its steps.
    QStringList ids;
    for (const Is24Objekt& o : ziele) ids.append(o.id);
    m_teile.aufgaben.starten(
        this, [daten, ids](Empfaenger<Is24UebernehmenModell> selbst, Abbruch ab) -> QCoro::Task<void> {
            for (const QString& id : ids) {
                const auto ergaenzt = co_await versucht(daten->ergaenzen(id, ab));
                // A failure's message takes the place of the result, so each object ends with a
                // text and the others are still tried.
                const QString text = ergaenzt ? ergaenzungText(ergaenzt.wert()) : ergaenzt.fehler().meldung();
                if (selbst.lebt()) {
                    // A further fill replaces the earlier text for the same id.
                    selbst->m_ergaenzung.insert(id, text);
                    emit selbst->ergaenzungGeaendert();
                }
            }
            if (selbst.lebt()) {
                selbst->m_ergaenztLaeuft = false;
                emit selbst->ergaenzungGeaendert();
            }
        });
}

QString Is24UebernehmenModell::kopf() const {
    return gezaehlt(neue().size(), QStringLiteral("1 Objekt zum Übernehmen"),
                    QStringLiteral(" Objekte zum Übernehmen"));
}

QString Is24UebernehmenModell::knopfText() const {
    return gezaehlt(m_gewaehlt.size(), QStringLiteral("1 Objekt übernehmen"), QStringLiteral(" Objekte übernehmen"));
}

QString Is24UebernehmenModell::schonDaKopf() const {
    return gezaehlt(schonDa().size(), QStringLiteral("1 Objekt ist schon in Rivur"),
                    QStringLiteral(" Objekte sind schon in Rivur"));
}

QString Is24UebernehmenModell::fortschrittText() const {
    const qsizetype n = m_laufAnzahl;
    // The object in progress is the one after those finished: with two of three done it reads
    // "Objekt 3 von 3". The cap keeps it there while the listings reload, when three results would
    // otherwise give 4.
    const qsizetype i = std::min(m_ergebnisse.size() + 1, n);
    return QStringLiteral("Objekt %1 von %2 wird übernommen …").arg(i).arg(n);
}

QString Is24UebernehmenModell::fertigKopf() const {
    // Failed objects are left out: three results with one failure give "2 Objekte übernommen".
    const auto ok = std::count_if(m_ergebnisse.cbegin(), m_ergebnisse.cend(), [](const Ergebnis& e) { return e.ok; });
    return gezaehlt(ok, QStringLiteral("1 Objekt übernommen"), QStringLiteral(" Objekte übernommen"));
}

QString Is24UebernehmenModell::ergebnisTitel(const Ergebnis& ergebnis) const {
    for (const Is24Objekt& o : m_objekte)
        if (o.id == ergebnis.id) return o.titel;
    // Used when the current list holds no object with this id.
    return QStringLiteral("Objekt ") + ergebnis.id;
}

QString Is24UebernehmenModell::unterzeile(const Is24Objekt& o) {
    QStringList teile{o.artText()};
    QStringList ort;
    if (o.plz) ort.append(*o.plz);
    if (o.ort) ort.append(*o.ort);
    // Empty when both plz and ort are missing; with only one of them, join adds no stray space.
    teile.append(ort.join(u' '));
    if (o.preis) {
        // A price without a currency is shown in EUR.
        QString preis = Format::betrag(*o.preis, o.waehrung.value_or(QStringLiteral("EUR")));
        if (o.vermarktung == QStringLiteral("rent")) preis += QStringLiteral(" / Monat");
        teile.append(preis);
    }
    teile.append(o.standText());
    // An empty QString equals a null one, so this drops each empty part and no separator stands
    // twice in the line.
    teile.removeAll(QString());
    return teile.join(QStringLiteral(" · "));
}

QString Is24UebernehmenModell::ergebnisText(const Is24Uebernahme& a) {
    if (a.status == QLatin1String("schon_da")) return QStringLiteral("War schon in Rivur.");
    // Pictures and floor plans count together, and a missing number counts as 0: 4 bilder and 1
    // grundrisse give "5 Bilder", neither gives "0 Bilder".
    const qint64 n = a.bilder.value_or(0) + a.grundrisse.value_or(0);
    QStringList teile{n == 1 ? QStringLiteral("1 Bild") : QString::number(n) + QStringLiteral(" Bilder")};
    teile.append(a.hinweise.value_or(QStringList()));
    return teile.join(QStringLiteral(" · "));
}

QString Is24UebernehmenModell::ergaenzungText(const Is24Uebernahme& a) {
    // A missing felder is passed on as an empty list, so ergaenztText also provides the wording
    // for nothing filled.
    QStringList teile{Is24Uebernahme::ergaenztText(a.felder.value_or(QStringList()))};
    teile.append(a.hinweise.value_or(QStringList()));
    return teile.join(u' ');
}
