/*
 * Decides what the sheet shows from two sources: the root follows the import model's result and
 * progress, while the pages pushed over it are the path kept here. Path changes go through
 * `setzePfad`, which signals only a real change. Picked files, dropped files and photos share one
 * reading step and then start an import; a pick also clears the path so that the progress on the
 * root is seen.
 */
#include "bereiche/neu/NeuesObjektBlattModell.h"

#include "kern/MitAbbruch.h"
#include "kern/WennAnders.h"
#include "kiimport/ImportDateien.h"

#include <QtConcurrent>

using NeuWeg = Navigation::NeuWeg;

NeuesObjektBlattModell::NeuesObjektBlattModell(Teile teile, QObject* eltern)
    : QObject(eltern), m_teile(std::move(teile)) {
    ImportModell& i = m_teile.importe;
    // Seeds the phase with that of an import already under way, so that its next progress report
    // is not taken for a phase change, which could clear the path.
    if (i.stand()) m_phase = i.stand()->phase;
    connect(&i, &ImportModell::ergebnisGeaendert, this, &NeuesObjektBlattModell::ergebnisAnders);
    connect(&i, &ImportModell::standGeaendert, this, &NeuesObjektBlattModell::standAnders);
}

NeuesObjektBlattModell::Inhalt NeuesObjektBlattModell::inhalt() const {
    const ImportModell& i = m_teile.importe;
    // The order matters: a result awaiting review wins over progress that may still be set.
    if (i.ergebnis() && i.ergebnis()->pruefen()) return Inhalt::pruefen;
    if (i.stand()) return Inhalt::fortschritt;
    return Inhalt::auswahl;
}

std::optional<Tipp> NeuesObjektBlattModell::teilenTipp() const {
    if (!m_teile.tipps || !m_teile.tipps->darfZeigen(TeilenTipp{})) return std::nullopt;
    // Asking counts as showing, so call this only when the tip is really put on screen.
    m_teile.tipps->gezeigt(TeilenTipp{});
    return TeilenTipp{};
}

void NeuesObjektBlattModell::teilenTippSchliessen() const {
    if (m_teile.tipps) m_teile.tipps->beenden(TeilenTipp{}, TippDienst::Grund::geschlossen);
}

QString NeuesObjektBlattModell::titel() const {
    switch (inhalt()) {
    case Inhalt::pruefen: return QStringLiteral("Bitte prüfen");
    case Inhalt::fortschritt: return QStringLiteral("Import");
    case Inhalt::auswahl: break;
    }
    return QStringLiteral("Neues Objekt");
}

QString NeuesObjektBlattModell::werkzeugText() const {
    return m_teile.importe.laeuftGerade() ? QStringLiteral("Im Hintergrund") : QStringLiteral("Schließen");
}

void NeuesObjektBlattModell::setzePfad(QList<NeuSeite> pfad) {
    setzeWennAnders(m_pfad, std::move(pfad), this, &NeuesObjektBlattModell::pfadGeaendert);
}

void NeuesObjektBlattModell::startWeg() {
    if (m_startWegErledigt) return;
    // An import on display wins over the way in. The flag is set only after this test, so a call
    // made once the import is cleared can still take the way.
    if (m_teile.importe.stand()) return;
    m_startWegErledigt = true;
    const auto seite = [this](NeuSeite s) {
        if (hatSeite(s)) setzePfad({s});
    };
    switch (m_teile.weg) {
    case NeuWeg::auswahl:
    case NeuWeg::scan: break;  // no document scanner on the desktop: the chooser shows
    case NeuWeg::dateien: emit dateiauswahlGewuenscht(); break;
    case NeuWeg::fotos: emit fotoauswahlGewuenscht(); break;
    case NeuWeg::sprache: seite(NeuSeite::sprache); break;
    case NeuWeg::link: seite(NeuSeite::link); break;
    case NeuWeg::website: seite(NeuSeite::website); break;
    case NeuWeg::hand: seite(NeuSeite::hand); break;
    case NeuWeg::bestand: seite(NeuSeite::bestand); break;
    case NeuWeg::is24:
        // Both pages are pushed so that going back from the second leads to the first; if either
        // is lacking, the chooser stays.
        if (hatSeite(NeuSeite::bestand) && hatSeite(NeuSeite::is24)) setzePfad({NeuSeite::bestand, NeuSeite::is24});
        break;
    }
}

void NeuesObjektBlattModell::seiteOeffnen(NeuSeite seite) {
    if (!hatSeite(seite)) return;
    QList<NeuSeite> neu = m_pfad;
    neu.append(seite);
    setzePfad(std::move(neu));
}

void NeuesObjektBlattModell::zurueck() {
    if (m_pfad.isEmpty()) return;
    QList<NeuSeite> neu = m_pfad;
    neu.removeLast();
    setzePfad(std::move(neu));
}

void NeuesObjektBlattModell::dateienGewaehlt(QList<ImportDatei> dateien, QList<ImportAnmeldung::Abgelehnt> abgelehnt) {
    setzePfad({});
    m_teile.importe.starten(std::move(dateien), std::move(abgelehnt));
}

void NeuesObjektBlattModell::abgelegt(QList<ImportDatei> dateien, QList<ImportAnmeldung::Abgelehnt> abgelehnt) {
    m_teile.importe.starten(std::move(dateien), std::move(abgelehnt));
}

void NeuesObjektBlattModell::lesenUndStarten(QStringList pfade, bool fotos, bool abgelegt) {
    m_aufgaben.starten([this, pfade = std::move(pfade), fotos, abgelegt](Abbruch ab) -> QCoro::Task<void> {
        const auto lesen = fotos ? &ImportDateien::fotosLesen : &ImportDateien::alleLesen;
        ImportDateien::Gelesen g = co_await mitAbbruch(QtConcurrent::run(lesen, pfade), ab);
        // Nothing read and nothing refused ends quietly; refused files alone still go on, so that
        // the import model gets to know of them.
        if (g.dateien.isEmpty() && g.abgelehnt.isEmpty()) co_return;
        if (abgelegt)
            this->abgelegt(std::move(g.dateien), std::move(g.abgelehnt));
        else
            dateienGewaehlt(std::move(g.dateien), std::move(g.abgelehnt));
    });
}

void NeuesObjektBlattModell::pfadeGewaehlt(QStringList pfade) { lesenUndStarten(std::move(pfade), false, false); }
void NeuesObjektBlattModell::pfadeAbgelegt(QStringList pfade) { lesenUndStarten(std::move(pfade), false, true); }
void NeuesObjektBlattModell::fotosGewaehlt(QStringList pfade) { lesenUndStarten(std::move(pfade), true, false); }

void NeuesObjektBlattModell::angelegtOeffnen(const QUuid& id) {
    if (m_teile.angelegt) m_teile.angelegt(id);
}

void NeuesObjektBlattModell::neuBeginnen() {
    // A running import is not discarded; `leeren` is reached only when none is running.
    if (m_teile.importe.laeuftGerade()) return;
    m_teile.importe.leeren();
}

void NeuesObjektBlattModell::schliessen() {
    if (m_teile.schliessen) m_teile.schliessen();
}

void NeuesObjektBlattModell::ergebnisAnders() {
    const auto& e = m_teile.importe.ergebnis();
    emit inhaltGeaendert();
    if (e && e->angelegt()) angelegtOeffnen(e->angelegt()->id);
}

void NeuesObjektBlattModell::standAnders() {
    const auto& s = m_teile.importe.stand();
    const std::optional<EtappenStand::Phase> phase = s ? std::optional(s->phase) : std::nullopt;
    if (phase != m_phase) {
        m_phase = phase;
        // Clears the path only when a running import enters a new phase: one started from a pushed
        // page goes from no phase to its first and uncovers the progress, while further reports in
        // that phase leave a page opened meanwhile alone.
        if (phase && !m_pfad.isEmpty() && m_teile.importe.laeuftGerade()) setzePfad({});
    }
    // Sent even when the phase is unchanged, as the sheet redraws its progress on this signal.
    emit inhaltGeaendert();
}
