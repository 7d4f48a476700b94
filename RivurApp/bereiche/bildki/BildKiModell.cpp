/*
 * Drives the editing as a sequence of phases: a mode is chosen, the image is analysed if that mode
 * needs findings, the checklist is confirmed, the run computes and its result is accepted, retried
 * or dropped. `starten`, `verarbeiten` and `nachbessern` all lead into `anfragen`, whose answer
 * comes back through `beantwortet` or `gescheitert`. The actions first test the phase, so a call
 * that comes too late or twice does nothing. Views read the state when `geaendert` arrives, so
 * message, counters and flags must be set before `setzePhase` emits it.
 */
#include "bereiche/bildki/BildKiModell.h"

#include "daten/BildKiDaten.h"
#include "kern/Aufgaben.h"
#include "kern/Einstellungen.h"
#include "kern/RivurFehler.h"
#include "kern/Text.h"
#include "kern/Versuch.h"
#include "kern/WennAnders.h"

#include <algorithm>

BildKiModell::BildKiModell(Teile teile, Eingang eingang, QObject* eltern)
    : QObject(eltern),
      m_daten(teile.daten),
      m_katalog(teile.katalog),
      m_einstellungen(teile.einstellungen),
      m_aktionen(teile.aktionen),
      m_eingang(std::move(eingang)) {}

// `ersatz` serves only while the catalogue has no `bildKi` part; with one, its answer is returned
// as it is.
QString BildKiModell::text(const QString& schluessel, const QString& ersatz) const {
    return m_katalog.bildKi ? m_katalog.bildKi->text(schluessel) : ersatz;
}

// A setting never stored counts as on.
bool BildKiModell::vermerk() const { return m_einstellungen.wahr(vermerkSchluessel).value_or(true); }

QString BildKiModell::titel() const {
    return m_eingang.grundriss ? text(QStringLiteral("planTitle"), QStringLiteral("Grundriss aufarbeiten"))
                               : text(QStringLiteral("title"), QStringLiteral("KI-Bildbearbeitung"));
}

QString BildKiModell::untertitel() const {
    return text(m_eingang.grundriss ? QStringLiteral("planSubtitle") : QStringLiteral("subtitle"));
}

// A value exists only while something is running, and the sheet shows its overlay exactly then.
// The two replacements bring both spellings to one form: "Lädt ..." first becomes "Lädt..." and
// then "Lädt …", just as "Lädt..." does.
std::optional<QString> BildKiModell::arbeitsText() const {
    switch (m_phase.art) {
    case Phase::Art::schaut: return QStringLiteral("Ich schaue mir das Bild an …");
    case Phase::Art::rechnet:
        // Asks the mode of the running phase, not the kind of image the sheet was opened with.
        if (BildKiRegeln::istGrundriss(m_phase.modus, m_katalog))
            return text(QStringLiteral("planWorking"), QStringLiteral("Plan lesen, neu zeichnen, gegenlesen …"));
        // Three full stops become a blank and the ellipsis; a blank before them is not doubled.
        if (m_katalog.bildKi)
            return m_katalog.bildKi->text(QStringLiteral("processing"))
                .replace(QStringLiteral(" ..."), QStringLiteral("..."))
                .replace(QStringLiteral("..."), QStringLiteral(" …"));
        return QStringLiteral("KI verarbeitet …");
    default: return std::nullopt;
    }
}

// A wish of blanks alone counts as empty; `senden` applies the same two tests.
bool BildKiModell::sendenFrei() const { return wahlFrei() && !Text::getrimmt(m_wunsch).isEmpty(); }

std::optional<QString> BildKiModell::aus(const QString& modus) const {
    // The flag is set in `gescheitert` after the server has refused for `keineMasse`; from then on
    // this one mode carries a reason, the others stay free.
    if (m_ohneMasse && modus == BildKiRegeln::bemasst) return text(QStringLiteral("planNoDims"));
    return std::nullopt;
}

QList<Katalog::BildKiKatalog::Modus> BildKiModell::planModi() const {
    QList<Katalog::BildKiKatalog::Modus> l = BildKiRegeln::modi(true, m_katalog);
    // Without the `dazu` callback a 3D result could not be added alongside the plan, so that mode
    // is not offered.
    if (!m_eingang.dazu)
        l.removeIf([](const Katalog::BildKiKatalog::Modus& m) { return m.modus == BildKiRegeln::dreiD; });
    return l;
}

std::optional<QString> BildKiModell::nachkontrolleText(const BildKiErgebnis& e) {
    // A failed check that names nothing gives no warning, because the sentence needs at least one
    // name. With "Baum" and "Zaun" lost it reads "… bleiben sollte: Baum, Zaun. Bitte …".
    if (!e.nachkontrolle || e.nachkontrolle->ok || e.nachkontrolle->verlorenGeschuetzt.isEmpty()) return std::nullopt;
    return QStringLiteral("Die KI hat etwas angefasst, das bleiben sollte: ") +
           e.nachkontrolle->verlorenGeschuetzt.join(QStringLiteral(", ")) +
           QStringLiteral(". Bitte vor dem Übernehmen genau vergleichen.");
}

std::optional<QString> BildKiModell::aufloesungText(const BildKiErgebnis& e) const {
    // Plans are exempt, and without known measurements nothing is claimed about print.
    if (istPlan(e) || !e.masse || !e.masse->zuKleinFuerDruck(m_katalog)) return std::nullopt;
    const BildKiErgebnis::Masse& m = *e.masse;
    const auto zahl = [](qint64 n) { return QString::number(n); };
    return QStringLiteral("Das Ergebnis hat ") + zahl(m.ausgabeBreite) + QStringLiteral(" × ") + zahl(m.ausgabeHoehe) +
           QStringLiteral(" Pixel, dein Original ") + zahl(m.originalBreite) + QStringLiteral(" × ") +
           zahl(m.originalHoehe) +
           QStringLiteral(
               ". Für Portale und Bildschirm reicht das, für ein großes Druckbild im Exposé nicht. "
               "Brauchst du das Foto für den Druck, behalte das Original.");
}

QString BildKiModell::hinweisText(const BildKiErgebnis& e) const {
    if (istPlan(e)) return text(istDreiD(e) ? QStringLiteral("planAddHint") : QStringLiteral("planReplaceHint"));
    return QStringLiteral("Zieh den Regler über das Bild, um Vorher und Nachher zu vergleichen.");
}

QString BildKiModell::uebernehmenText(const BildKiErgebnis& e) const {
    return text(istDreiD(e) ? QStringLiteral("planAdd") : QStringLiteral("accept"), QStringLiteral("Übernehmen"));
}

// Goes through the findings and not the set, since a `QSet` has no dependable order: with objects
// a, b, c and the selection {c, a} the result is a, c. Ticked ids that the findings do not contain
// drop out.
QStringList BildKiModell::zuEntfernen(const Bildbefund& befund, const QSet<QString>& auswahl) {
    QStringList ids;
    for (const Bildbefund::Objekt& o : befund.objekte)
        if (auswahl.contains(o.id)) ids.append(o.id);
    return ids;
}

// No value for a photo mode; for a plan the current annotation setting with no corrections and no
// earlier reading.
std::optional<PlanWahl> BildKiModell::standardPlan(const QString& modus) const {
    if (!BildKiRegeln::istGrundriss(modus, m_katalog)) return std::nullopt;
    return PlanWahl{vermerk(), {}, std::nullopt};
}

// The one place where the phase changes. The signal follows the assignment, so listeners already
// see the new phase.
void BildKiModell::setzePhase(Phase phase) {
    m_phase = std::move(phase);
    emit geaendert();
}

void BildKiModell::starten(const QString& modus, const std::optional<QString>& wunsch) {
    if (!wahlFrei()) return;
    m_meldung.reset();
    // Modes that need no findings skip the analysis and the checklist and go straight to the run.
    if (!BildKiRegeln::brauchtBefund(modus, m_katalog)) {
        anfragen(modus, wunsch, std::nullopt, {}, standardPlan(modus), std::nullopt);
        return;
    }
    setzePhase(Phase::schaut(modus, wunsch));
    // Runs in the state's scope, which outlives this model's screen: each stage asks `selbst` whether the model is still there.
    m_aktionen.starten(this,
                       [daten = &m_daten, quelle = m_eingang.quelle, modus, wunsch](Empfaenger<BildKiModell> selbst,
                                                                                    Abbruch ab) -> QCoro::Task<void> {
                           // On a failure no findings: the phase below says so.
                           const std::optional<Bildbefund> befund =
                               (co_await versucht(daten->analysieren(quelle, ab))).wertWennOk();
                           // The model may have been destroyed during the wait. Until this test
                           // the task uses only what it captured, never a member.
                           if (!selbst.lebt()) co_return;
                           BildKiModell& m = *selbst;
                           if (befund) {
                               const QStringList vor = befund->vorgehakt(modus, m.m_katalog);
                               // Replaces the whole selection, so ticks from an earlier checklist
                               // do not carry over to new findings.
                               m.m_auswahl = QSet<QString>(vor.cbegin(), vor.cend());
                               m.setzePhase(Phase::checkliste(*befund, modus, wunsch));
                               co_return;
                           }
                           // A failed analysis does not end the attempt: the run goes on without
                           // findings or removals. `anfragen` leaves the message alone and its
                           // phase change makes it visible.
                           m.m_meldung = analyseText;
                           m.anfragen(modus, wunsch, std::nullopt, {}, m.standardPlan(modus), std::nullopt);
                       });
}

void BildKiModell::senden() {
    const QString getrimmt = Text::getrimmt(m_wunsch);
    // Tested here as well as in `sendenFrei`, so a call that bypasses the button sends no empty
    // wish.
    if (getrimmt.isEmpty() || !wahlFrei()) return;
    starten(BildKiRegeln::wunschModus, getrimmt);
}

void BildKiModell::verarbeiten() {
    if (m_phase.art != Phase::Art::checkliste || !m_phase.befund) return;
    // These must be copies: `anfragen` takes references and replaces `m_phase` as its first step,
    // so references into the phase would change under it before the task captures them.
    const Bildbefund befund = *m_phase.befund;
    const QString modus = m_phase.modus;
    const std::optional<QString> wunsch = m_phase.wunsch;
    anfragen(modus, wunsch, befund, zuEntfernen(befund, m_auswahl), standardPlan(modus), std::nullopt);
}

void BildKiModell::zurueck() {
    if (m_phase.art == Phase::Art::checkliste) setzePhase(Phase::wahl());
}

void BildKiModell::nachbessern() {
    if (m_phase.art != Phase::Art::ergebnis || !m_phase.ergebnis) return;
    // Copied before the phase is replaced; the copy also travels with the request as the state to
    // fall back to.
    const BildKiErgebnis vorher = *m_phase.ergebnis;
    m_meldung.reset();
    std::optional<PlanWahl> plan;
    if (BildKiRegeln::istGrundriss(vorher.mode, m_katalog)) {
        PlanWahl p{vermerk(), {}, std::nullopt};
        if (vorher.pruefung) {
            // Each deviation found becomes one correction line for the next attempt: two
            // deviations, two lines.
            for (const auto& a : vorher.pruefung->abweichungen) p.korrektur.append(a.text);
            // The choice recorded with the previous result wins over the current setting, so a
            // retry keeps the annotation as it was.
            if (vorher.pruefung->vermerk) p.vermerk = vorher.pruefung->vermerk->behalten;
            p.lesung = vorher.pruefung->lesung;
        }
        plan = std::move(p);
    }
    // Wish, findings and removals are not sent again; a retry rests on the mode, the plan details
    // and the previous result.
    anfragen(vorher.mode, std::nullopt, std::nullopt, {}, plan, vorher);
}

// `vorher` is set only for a retry. It is not sent to the data layer but handed on to the answer,
// which needs it for comparison and as a fallback.
void BildKiModell::anfragen(const QString& modus, const std::optional<QString>& wunsch,
                            const std::optional<Bildbefund>& befund, const QStringList& entfernen,
                            const std::optional<PlanWahl>& plan, const std::optional<BildKiErgebnis>& vorher) {
    setzePhase(Phase::rechnet(modus));
    // Runs in the state's scope, which outlives this model's screen: each stage asks `selbst` whether the model is still there.
    m_aktionen.starten(this,
                       [daten = &m_daten, quelle = m_eingang.quelle, modus, wunsch, befund, entfernen, plan, vorher](
                           Empfaenger<BildKiModell> selbst, Abbruch ab) -> QCoro::Task<void> {
                           auto neu =
                               co_await versucht(daten->bearbeiten(quelle, modus, wunsch, befund, entfernen, plan, ab));
                           // As after the analysis, nothing of the model may be touched before
                           // this test.
                           if (!selbst.lebt()) co_return;
                           if (neu)
                               selbst->beantwortet(std::move(neu.wert()), vorher);
                           else
                               selbst->gescheitert(neu.fehler(), vorher);
                       });
}

void BildKiModell::beantwortet(BildKiErgebnis neu, const std::optional<BildKiErgebnis>& vorher) {
    m_vergleich = 0.5;
    // Also applies if the previous result stays, so its deviations have to be confirmed again.
    m_gesehen = false;
    // Only a strictly worse retry is discarded: after 3 deviations a plan with 5 is dropped and
    // the message names 5, while one with 3 replaces the old. If either side lacks a check, the
    // new result is taken.
    if (vorher && vorher->pruefung && neu.pruefung &&
        neu.pruefung->abweichungen.size() > vorher->pruefung->abweichungen.size()) {
        m_meldung = text(QStringLiteral("planFixWorse"),
                         QStringLiteral("Der neue Versuch hatte mehr Abweichungen ({n}). Der vorige bleibt stehen."))
                        .replace(QStringLiteral("{n}"), QString::number(neu.pruefung->abweichungen.size()));
        setzePhase(Phase::mitErgebnis(*vorher));
        return;
    }
    setzePhase(Phase::mitErgebnis(std::move(neu)));
}

void BildKiModell::gescheitert(const RivurFehler& fehler, const std::optional<BildKiErgebnis>& vorher) {
    if (fehler.art() == RivurFehler::Art::server && fehler.code() == BildKiRegeln::keineMasse) {
        // Nothing here resets the flag, so the mode stays blocked for the life of this model.
        m_ohneMasse = true;
        m_meldung = m_katalog.bildKi ? m_katalog.bildKi->text(QStringLiteral("planNoDims")) : fehler.meldung();
    } else {
        m_meldung = text(QStringLiteral("enhanceFailed"), QStringLiteral("Bearbeitung fehlgeschlagen")) +
                    QStringLiteral(": ") + fehler.meldung();
    }
    // Counted before the phase change, so the view sees message, count and phase in the same pass.
    ++m_fehler;
    // A failed retry brings back the result it started from; a failed first run returns to the
    // mode choice.
    setzePhase(vorher ? Phase::mitErgebnis(*vorher) : Phase::wahl());
}

void BildKiModell::andersVersuchen() {
    if (m_phase.art != Phase::Art::ergebnis) return;
    m_vergleich = 0.5;
    m_gesehen = false;
    setzePhase(Phase::wahl());
}

void BildKiModell::uebernehmen() {
    if (m_phase.art != Phase::Art::ergebnis || !m_phase.ergebnis) return;
    // The copy stays valid whatever the callbacks do to this model.
    const BildKiErgebnis e = *m_phase.ergebnis;
    // A result whose check still blocks it goes no further, even if the call did not come from the
    // button.
    if (gesperrt(e)) return;
    if (istDreiD(e) && m_eingang.dazu)
        m_eingang.dazu(e.enhancedPath);
    else if (m_eingang.uebernehmen)
        m_eingang.uebernehmen(e.enhancedPath);
    ++m_fertig;
    emit geaendert();
    // Emitted last, when the result has been handed over and the count raised, because the sheet
    // closes on it.
    emit schliessen();
}

void BildKiModell::zumOriginal() {
    if (!wahlFrei() || !zumOriginalSichtbar()) return;
    // Going back uses the same callback as accepting, with the original's own identifier in place
    // of a result path.
    if (m_eingang.uebernehmen) m_eingang.uebernehmen(m_eingang.kennung);
    emit schliessen();
}

void BildKiModell::umschalten(const QString& id) {
    if (m_phase.art != Phase::Art::checkliste) return;
    // `remove` reports whether the id was present, which makes this a toggle: the first call ticks
    // an object, the second unticks it.
    if (!m_auswahl.remove(id)) m_auswahl.insert(id);
    emit geaendert();
}

void BildKiModell::setzeWunsch(const QString& wunsch) {
    setzeWennAnders(m_wunsch, wunsch, this, &BildKiModell::geaendert);
}

void BildKiModell::setzeVergleich(double anteil) {
    // Limited before the comparison, so dragging past the edge, say to 1.2 and then 1.5, yields
    // 1.0 both times.
    const double a = std::clamp(anteil, 0.0, 1.0);
    setzeWennAnders(m_vergleich, a, this, &BildKiModell::geaendert);
}

void BildKiModell::setzeGesehen(bool gesehen) { setzeWennAnders(m_gesehen, gesehen, this, &BildKiModell::geaendert); }

void BildKiModell::setzeVermerk(bool vermerk) {
    // Compares with the stored value, not the default: while nothing is stored neither true nor
    // false matches, so the first explicit choice is written even if it is the default.
    if (m_einstellungen.wahr(vermerkSchluessel) == vermerk) return;
    m_einstellungen.setzen(vermerkSchluessel, vermerk);
    emit geaendert();
}
