/*
 * Holds the entries of one text-block form and saves them. The constructor fills name and text and
 * records them as the start that geaendert() compares against; the setters emit zustandGeaendert
 * on a change. sichern() hands copies of the entries to a coroutine, which changes or creates the
 * block, updates the shared model, calls the callback and asks the form to close. A failure ends
 * in the second lambda, which unlocks saving and stores the sentence.
 */
#include "formular/BausteinFormularModell.h"

#include "daten/BausteinDaten.h"
#include "kern/Text.h"
#include "kern/TextFormat.h"
#include "kern/WennAnders.h"
#include "zustand/BausteineModell.h"

BausteinFormularModell::BausteinFormularModell(Art art, BausteinZugang zugang, QString topf,
                                               std::optional<Textbaustein> baustein, QString feldText,
                                               std::function<void(const Textbaustein&)> fertig, const Katalog& katalog,
                                               QObject* eltern)
    : QObject(eltern),
      m_art(art),
      m_zugang(zugang),
      m_topf(std::move(topf)),
      m_baustein(std::move(baustein)),
      m_fertig(std::move(fertig)),
      m_texte(katalog.textbausteine) {
    // The block's own topf replaces the one passed in. Without a block the fields start empty, and
    // sichern() creates one.
    if (m_art == Art::bearbeiten && m_baustein) {
        m_topf = m_baustein->topf;
        m_titel = m_baustein->titel;
        m_text = m_baustein->text;
    } else if (m_art == Art::speichern) {
        m_titel = Text::ersteZeichen(Textbaustein::vorschau(feldText), nameHoechstens);
        m_text = feldText;
    }
    // Recorded after the prefill, so an untouched form counts as unchanged even when it opens with
    // a field's text.
    m_anfangTitel = m_titel;
    m_anfangText = m_text;
}

QString BausteinFormularModell::fensterTitel() const {
    switch (m_art) {
    case Art::bearbeiten: return m_texte.verwaltung.bearbeiten;
    case Art::speichern: return m_texte.menue.saveDialogTitle;
    case Art::neu: return m_texte.verwaltung.neu;
    }
    return {};
}

void BausteinFormularModell::setzeTitel(const QString& titel) {
    const QString neu = Text::ersteZeichen(titel, nameHoechstens);
    if (neu == m_titel) {
        // The field still shows the longer text: it takes the cut name again.
        if (neu != titel) emit zustandGeaendert();
        return;
    }
    m_titel = neu;
    emit zustandGeaendert();
}

void BausteinFormularModell::setzeText(const QString& text) {
    setzeWennAnders(m_text, text, this, &BausteinFormularModell::zustandGeaendert);
}

bool BausteinFormularModell::kannSichern() const {
    // A name or text of white space alone does not count; m_arbeitet keeps a second save from
    // starting beside the first.
    return !TextFormat::beschneiden(m_titel).isEmpty() && !TextFormat::beschneiden(m_text).isEmpty() && !m_arbeitet;
}

bool BausteinFormularModell::geaendert() const { return m_titel != m_anfangTitel || m_text != m_anfangText; }

void BausteinFormularModell::sichern() {
    if (!kannSichern()) return;
    m_meldung.reset();
    m_arbeitet = true;
    emit zustandGeaendert();
    // Runs in the state's scope, which outlives this model's screen: each stage asks `selbst` whether the model is still there.
    const BausteinZugang z = m_zugang;
    const std::optional<QUuid> id =
        m_art == Art::bearbeiten && m_baustein ? std::optional(m_baustein->id) : std::nullopt;
    auto fertig = m_fertig;
    m_zugang.dauer.starten(
        this,
        [z, id, topf = m_topf, titel = m_titel, text = m_text, fertig](Empfaenger<BausteinFormularModell> selbst,
                                                                       Abbruch ab) -> QCoro::Task<void> {
            Textbaustein r;
            if (id) {
                r = co_await z.daten.bausteinAendern(*id, topf, titel, text, ab);
                z.modell.ersetzen(r);
            } else {
                r = co_await z.daten.bausteinAnlegen(topf, titel, text, ab);
                z.modell.hinzufuegen(r);
            }
            // m_arbeitet stays true after a success, so no further save can start while the form
            // closes.
            if (selbst.lebt()) ++selbst->m_erfolg;
            if (fertig) fertig(r);
            // Asked again because the callback just before may have ended the form.
            if (selbst.lebt()) emit selbst->schliessen();
        },
        [this](const QString& satz) {
            m_arbeitet = false;
            m_meldung = satz;
            ++m_fehlerZaehler;
            emit zustandGeaendert();
        });
}
