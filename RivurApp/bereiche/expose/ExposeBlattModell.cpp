/*
 * Takes a chosen variant through the render request, writes the PDF bytes to a private file and,
 * after a short pause, publishes file and result together. The button state carries the progress
 * and doubles as the lock that refuses a second request or another choice while one runs. Work
 * that waits runs in coroutines, which must check that the model still lives after each wait
 * before touching it. State is set first and `geaendert` emitted after it, so listeners read
 * finished values.
 */
#include "bereiche/expose/ExposeBlattModell.h"

#include "expose/ExposeSaetze.h"
#include "kern/Abgefangen.h"
#include "kern/Text.h"
#include "kern/Uhr.h"
#include "kern/Versuch.h"

// The initialisers build on one another: the variants read the moved-in `m_objekt`, and the
// default is picked from `m_varianten`. Members initialise in declaration order, so the header
// must keep object, variants and default in that sequence.
ExposeBlattModell::ExposeBlattModell(Teile teile, Objekt objekt, QObject* eltern)
    : QObject(eltern),
      m_daten(teile.daten),
      m_uhr(teile.uhr),
      m_aktionen(teile.aktionen),
      m_objekt(std::move(objekt)),
      m_varianten(ExposeVarianten::alle(m_objekt.daten, teile.katalog)),
      m_vorgabe(ExposeVarianten::vorgewaehlt(m_varianten, teile.katalog)) {}

QString ExposeBlattModell::titel() const {
    if (auto t = nilWennLeer(Text::getrimmt(m_objekt.titel))) return *t;
    if (auto a = m_objekt.adresse()) return *a;
    return QStringLiteral("Objekt ohne Titel");
}

void ExposeBlattModell::vorwaehlen() {
    if (m_auswahl || !m_vorgabe) return;
    m_auswahl = m_vorgabe;
    emit geaendert();
}

void ExposeBlattModell::waehlen(const ExposeVariante& variante) {
    // The choice holds still during a request, as `pillenText` takes the layout name from
    // `m_auswahl` and not from the result.
    if (m_knopf.laeuft() || gewaehlt(variante)) return;
    m_auswahl = variante;
    emit geaendert();
}

Knopfzustand ExposeBlattModell::knopfAnzeige(const QDateTime& jetzt) const {
    if (!m_knopf.laeuft() || !m_gestartet) return m_knopf;
    // Divided as a double to keep fractions: 2500 ms since the start give 2.5 seconds.
    const double sekunden = static_cast<double>(m_gestartet->msecsTo(jetzt)) / 1000.0;
    return Knopfzustand::arbeitet(ExposePhase::text(sekunden));
}

QString ExposeBlattModell::pillenText() const {
    const QString layout = m_auswahl ? m_auswahl->titel : QStringLiteral("Exposé");
    // Without a result the map counts as left out, so the label can be built at any time.
    const ExposeKarte karte = m_ergebnis ? m_ergebnis->karte : ExposeKarte::ausgelassen;
    return layout + QStringLiteral(" · ") + ExposeKarten::text(karte);
}

QString ExposeBlattModell::pillenSymbol() const {
    return m_ergebnis && m_ergebnis->karte == ExposeKarte::eingebettet ? QStringLiteral("map")
                                                                       : QStringLiteral("map.slash");
}

QString ExposeBlattModell::symbol(const QString& variante) {
    if (variante == u"magazin") return QStringLiteral("book.pages");
    if (variante == u"teaser") return QStringLiteral("doc.plaintext");
    if (variante == u"datasheet") return QStringLiteral("tablecells");
    return QStringLiteral("doc.richtext");
}

// The choice is kept, so a retry needs no new selection; the sentence stays until the next
// `erstellen` clears it.
void ExposeBlattModell::fehlschlagen(const QString& satz) {
    m_knopf = Knopfzustand::fehler(QStringLiteral("Erneut versuchen"));
    m_meldung = satz;
    emit geaendert();
}

void ExposeBlattModell::erstellen() {
    if (!kannErstellen()) return;
    const ExposeVariante variante = *m_auswahl;
    m_meldung.reset();
    m_gestartet = m_uhr.jetzt();
    m_knopf = Knopfzustand::arbeitet(ExposePhase::text(0));
    emit geaendert();
    // Runs in the state's scope, which outlives this model's screen: each stage asks `selbst` whether the model is still there.
    m_aktionen.starten(
        this,
        [daten = &m_daten, id = m_objekt.id(), variante](Empfaenger<ExposeBlattModell> selbst,
                                                         Abbruch ab) -> QCoro::Task<void> {
            // The task holds its own copies of id and variant and a pointer to the data source,
            // never `this`, since the model may be gone when the answer arrives.
            auto erstellt = co_await versucht(daten->exposeErstellen(id, variante, ab));
            if (!selbst.lebt()) co_return;
            if (!erstellt) {
                selbst->fehlschlagen(erstellt.fehler().meldung());
                co_return;
            }
            // A reference into `erstellt`: the bytes must be written before the result is moved
            // out further down.
            ExposeErgebnis& ergebnis = erstellt.wert();
            // A name from the server is only a suggestion: its last component, in a folder of ours.
            QString schreibFehler;
            auto datei =
                PrivateDatei::schreiben(PrivateDatei::dateiName(ergebnis.dateiname, QStringLiteral("Expose.pdf")),
                                        ergebnis.pdf, &schreibFehler);
            if (!datei) {
                selbst->fehlschlagen(QStringLiteral("Das PDF konnte nicht gespeichert werden: %1").arg(schreibFehler));
                co_return;
            }
            selbst->m_knopf = Knopfzustand::fertig(QStringLiteral("Fertig"));
            emit selbst->geaendert();
            // The short pause lets "Fertig" show; the sheet's own scope cuts it short when it goes.
            ExposeBlattModell* m = &*selbst;
            m->m_aufgaben.starten([selbst, datei = std::move(*datei),
                                   ergebnis = std::move(ergebnis)](Abbruch warte) mutable -> QCoro::Task<void> {
                co_await abkuerzbar(selbst->m_uhr.warten(fertigPause, warte));
                if (!selbst.lebt()) co_return;
                // File and result are both in place before the signals go out, because
                // `ergebnisZeigen` needs the two.
                selbst->m_datei = std::move(datei);
                selbst->m_ergebnis = std::move(ergebnis);
                emit selbst->geaendert();
                emit selbst->ergebnisGeaendert(true);
            });
        });
}

void ExposeBlattModell::zurueck() {
    // Without a result there is nothing to leave, and no signal is sent.
    if (!m_ergebnis) return;
    m_ergebnis.reset();
    m_knopf = Knopfzustand::bereit();
    emit geaendert();
    emit ergebnisGeaendert(false);
}
