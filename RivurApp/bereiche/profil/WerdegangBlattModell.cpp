/*
 * Holds an edited copy of a career entry between the sheet's fields and the save function. The
 * setters write into the copy, while the period lives apart from it as two days with a switch
 * each, and the two are joined when `sichern` takes the finished entry. The save is a coroutine in
 * the application's scope: it works on captured copies and reports back through the button state,
 * the failure sentence and the signals `geaendert` and `schliessen`.
 */
#include "bereiche/profil/WerdegangBlattModell.h"

#include "kern/Aufgaben.h"
#include "kern/RivurFehler.h"
#include "kern/Uhr.h"
#include "kern/Versuch.h"
#include "kern/WennAnders.h"

namespace {
const QString tagFormat = QStringLiteral("yyyy-MM-dd");
}

WerdegangBlattModell::WerdegangBlattModell(Werdegang eintrag, Speichern speichern, const Katalog& katalog, Uhr& uhr,
                                           AufgabenBereich& anwendung, QObject* eltern)
    : QObject(eltern),
      m_eintrag(std::move(eintrag)),
      m_speichern(std::move(speichern)),
      m_katalog(katalog),
      m_anwendung(anwendung) {
    // Both days start as today in local time, so switching on a date the entry lacks offers today
    // instead of an invalid day.
    const QDate heute = uhr.jetzt().toLocalTime().date();
    m_beginn = heute;
    m_ende = heute;
    if (const auto tag = tagLesen(m_eintrag.period_start)) {
        m_hatBeginn = true;
        m_beginn = *tag;
    }
    if (const auto tag = tagLesen(m_eintrag.period_end)) {
        m_hatEnde = true;
        m_ende = *tag;
    }
}

// Cuts off any time part before parsing: "2021-04-01T00:00:00Z" gives 1 April 2021. An absent
// text, or one like "2021-02-30" that names no real day, gives nothing, and the constructor then
// leaves that switch off.
std::optional<QDate> WerdegangBlattModell::tagLesen(const std::optional<QString>& text) {
    if (!text) return std::nullopt;
    const QDate tag = QDate::fromString(text->left(10), tagFormat);
    if (!tag.isValid()) return std::nullopt;
    return tag;
}

QString WerdegangBlattModell::titel() const {
    return m_eintrag.id ? QStringLiteral("Eintrag ändern") : QStringLiteral("Neuer Eintrag");
}

QList<KatalogWahl> WerdegangBlattModell::arten() const {
    return m_katalog.profil ? m_katalog.profil->werdegangArten : QList<KatalogWahl>();
}

// A title of nothing but spaces and tabs counts as empty, so " \t" blocks saving and " a" allows
// it.
bool WerdegangBlattModell::sichernAktiv() const {
    for (const QChar c : m_eintrag.title)
        if (c != u' ' && c != u'\t') return true;
    return false;
}

void WerdegangBlattModell::setzeArt(const QString& wert) {
    setzeWennAnders(m_eintrag.type, wert, this, &WerdegangBlattModell::geaendert);
}

void WerdegangBlattModell::setzeTitel(const QString& text) {
    setzeWennAnders(m_eintrag.title, text, this, &WerdegangBlattModell::geaendert);
}

void WerdegangBlattModell::setzeOrganisation(const QString& text) {
    setzeWennAnders(m_eintrag.organization, text, this, &WerdegangBlattModell::geaendert);
}

void WerdegangBlattModell::setzeBeschreibung(const QString& text) {
    setzeWennAnders(m_eintrag.description, text, this, &WerdegangBlattModell::geaendert);
}

void WerdegangBlattModell::setzeHatBeginn(bool an) {
    setzeWennAnders(m_hatBeginn, an, this, &WerdegangBlattModell::geaendert);
}

void WerdegangBlattModell::setzeHatEnde(bool an) {
    setzeWennAnders(m_hatEnde, an, this, &WerdegangBlattModell::geaendert);
}

// An invalid day is ignored, so `m_beginn` stays printable for `fertigerEintrag`. The day is
// stored even while its switch is off and is still there when the switch comes back on.
void WerdegangBlattModell::setzeBeginn(const QDate& tag) {
    if (!tag.isValid() || m_beginn == tag) return;
    m_beginn = tag;
    emit geaendert();
}

void WerdegangBlattModell::setzeEnde(const QDate& tag) {
    if (!tag.isValid() || m_ende == tag) return;
    m_ende = tag;
    emit geaendert();
}

// The period in `m_eintrag` keeps the values it was opened with; the current one is written here,
// into the copy. A switch that is off clears its date, whatever day is stored.
Werdegang WerdegangBlattModell::fertigerEintrag() const {
    Werdegang kopie = m_eintrag;
    kopie.period_start = m_hatBeginn ? std::optional(m_beginn.toString(tagFormat)) : std::nullopt;
    kopie.period_end = m_hatEnde ? std::optional(m_ende.toString(tagFormat)) : std::nullopt;
    return kopie;
}

void WerdegangBlattModell::sichern() {
    if (m_knopf.laeuft() || !sichernAktiv()) return;
    // Taken before the save starts, so edits made while it runs do not reach it. The busy state
    // set next makes a second call return at the guard above.
    const Werdegang kopie = fertigerEintrag();
    m_knopf = Knopfzustand::arbeitet(QStringLiteral("Wird gesichert"));
    emit geaendert();
    // Runs in the state's scope, which outlives this model's screen: each stage asks `selbst` whether the model is still there.
    m_anwendung.starten(
        this, [speichern = m_speichern, kopie](Empfaenger<WerdegangBlattModell> selbst, Abbruch) -> QCoro::Task<void> {
            std::optional<QString> fehler;
            if (const auto versuch = co_await versucht([&] { return speichern(kopie); }); !versuch)
                fehler = versuch.fehler().meldung();
            // The sheet may have closed during the wait. The save has run by then; its outcome is
            // dropped because nobody is left to show it.
            if (!selbst.lebt()) co_return;
            if (fehler) {
                selbst->m_knopf = Knopfzustand::fehler(QStringLiteral("Erneut versuchen"));
                selbst->m_meldung = fehler;
                emit selbst->geaendert();
                co_return;
            }
            selbst->m_knopf = Knopfzustand::fertig(QStringLiteral("Gesichert"));
            emit selbst->geaendert();
            emit selbst->schliessen();
        });
}

void WerdegangBlattModell::abbrechen() { emit schliessen(); }
