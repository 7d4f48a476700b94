/*
 * Runs a streamed writing request and turns its course into a text, a state and counters for a
 * view to read. laden resets these and starts a task, which replaces the text with each streamed
 * value and ends in fertig or fehler, with geaendert after each step. Once finished, uebernehmen
 * gives the text to the callback and then asks for the view to close.
 */
#include "formular/SchreibhilfeBlattModell.h"

#include "daten/SchreibDaten.h"
#include "kern/RivurFehler.h"
#include "kern/Text.h"
#include "kern/Versuch.h"

SchreibhilfeBlattModell::SchreibhilfeBlattModell(SchreibDaten& daten, QString titel, QString feldTitel,
                                                 SchreibAuftrag auftrag, bool formatiert,
                                                 std::function<void(const QString&)> uebernehmen,
                                                 const Katalog& katalog, QObject* eltern)
    : QObject(eltern),
      m_daten(daten),
      m_titel(std::move(titel)),
      m_feldTitel(std::move(feldTitel)),
      m_auftrag(std::move(auftrag)),
      m_formatiert(formatiert),
      m_uebernehmen(std::move(uebernehmen)),
      m_katalog(katalog) {}

std::optional<qint64> SchreibhilfeBlattModell::grenze() const {
    // A limit applies to the description written for a portal; a portal the catalog does not list
    // has none, and the counter then shows the bare number.
    if (m_auftrag.aktion != u"portal" || m_auftrag.feld != u"description" || !m_auftrag.portal) return std::nullopt;
    for (const KatalogSchreibhilfe::Portal& p : m_katalog.schreibhilfe.portale)
        if (p.wert == *m_auftrag.portal) return p.grenze;
    return std::nullopt;
}

std::optional<QString> SchreibhilfeBlattModell::zaehler() const {
    if (m_text.isEmpty() || erklaert()) return std::nullopt;
    const qsizetype n = Text::zeichenAnzahl(m_text);
    if (const std::optional<qint64> g = grenze()) return QStringLiteral("%1 / %2 Zeichen").arg(n).arg(*g);
    return QStringLiteral("%1 Zeichen").arg(n);
}

bool SchreibhilfeBlattModell::ueberGrenze() const {
    const std::optional<qint64> g = grenze();
    // A text exactly at the limit still fits: with a limit of 2000, 2000 characters give false and
    // 2001 give true.
    return g && *g < Text::zeichenAnzahl(m_text);
}

void SchreibhilfeBlattModell::laden() {
    // The run before ends at once: its stream stops when its task is cancelled.
    m_aufgaben.abbrechen();
    const int lauf = ++m_lauf;
    m_text.clear();
    m_stand = Stand::schreibt;
    m_fehlerText.clear();
    emit geaendert();
    m_aufgaben.starten([this, lauf](Abbruch ab) -> QCoro::Task<void> {
        Strom<QString> strom = m_daten.schreiben(m_auftrag);
        const Versuch<void> v = co_await versucht([&]() -> QCoro::Task<void> {
            while (std::optional<QString> wert = co_await strom.naechster(ab)) {
                // Only the current run writes.
                if (lauf != m_lauf || ab.abgebrochen()) co_return;
                // Assigned, not appended: the stream is taken to deliver the whole text so far
                // with each value.
                m_text = *wert;
                emit geaendert();
            }
        });
        // Asked again after the loop, because a cancelled run also leaves it; without this its end
        // would be counted as an answer or an error of the current run.
        if (lauf != m_lauf || ab.abgebrochen()) co_return;
        const std::optional<RivurFehler> fehler = v.fehlerWennGescheitert();
        if (fehler) {
            m_stand = Stand::fehler;
            m_fehlerText = fehler->meldung();
            ++m_fehlerZaehler;
        } else if (m_text.isEmpty()) {
            // A stream that ends normally but brought no text counts as a failure. The sheet
            // compares the message with keinText to choose its symbol.
            m_stand = Stand::fehler;
            m_fehlerText = keinText;
            ++m_fehlerZaehler;
        } else {
            m_stand = Stand::fertig;
            ++m_fertigZaehler;
        }
        emit geaendert();
    });
}

void SchreibhilfeBlattModell::uebernehmen() {
    if (!kannUebernehmen() || m_uebergeben) return;
    // Set before the callback runs, so a second call, even one from inside the callback, does
    // nothing. It is not reset, so one model hands over one text at most.
    m_uebergeben = true;
    if (m_uebernehmen) m_uebernehmen(m_text);
    emit schliessen();
}
