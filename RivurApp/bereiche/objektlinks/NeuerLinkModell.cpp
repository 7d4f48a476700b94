/*
 * Collects the form for a new share link and turns it into a create request. Setters store their
 * value and emit geaendert, from which a view can read everything anew. erstellen runs only when
 * kannErstellen agrees, and its progress is kept in m_knopf. Once m_fertig is set, the copy and
 * share texts are no longer empty and another create is refused.
 */
#include "bereiche/objektlinks/NeuerLinkModell.h"

#include "bereiche/objektlinks/ObjektLinksModell.h"
#include "kern/Abgefangen.h"
#include "kern/Text.h"
#include "kern/Uhr.h"
#include "kern/Versuch.h"
#include "kern/WennAnders.h"

// Id and title are copied here, so a running create needs the sheet's model only to report back.
// m_heute must stay declared before m_ablauf, which is computed from it.
NeuerLinkModell::NeuerLinkModell(ObjektLinksModell& blatt, QObject* eltern)
    : QObject(eltern),
      m_blatt(&blatt),
      m_daten(blatt.daten()),
      m_aktionen(blatt.aktionen()),
      m_objekt(blatt.objekt().id()),
      m_titel(blatt.titel()),
      m_heute(blatt.uhr().jetzt().toLocalTime().date()),
      m_ablauf(m_heute.addDays(30)) {}

// A typed password stays in m_pin when the kind changes, so switching back to private finds it
// again.
void NeuerLinkModell::setzeArt(ObjektLink::Art art) { setzeWennAnders(m_art, art, this, &NeuerLinkModell::geaendert); }

QString NeuerLinkModell::setzeBezeichnung(const QString& text) {
    m_bezeichnung = Text::ersteZeichen(text, ObjektLinkRegeln::bezeichnungMax());
    emit geaendert();
    return m_bezeichnung;
}

void NeuerLinkModell::setzePin(const QString& pin) {
    m_pin = pin;
    emit geaendert();
}

void NeuerLinkModell::setzePinSichtbar(bool an) {
    m_pinSichtbar = an;
    emit geaendert();
}

void NeuerLinkModell::vorschlag() {
    m_pin = ObjektLinkRegeln::zufallsPin();
    m_pinSichtbar = true;
    emit geaendert();
}

void NeuerLinkModell::setzeMitAblauf(bool an) {
    m_mitAblauf = an;
    emit geaendert();
}

// An invalid day is ignored without a signal. A past day is raised to m_heute: with today the
// 10th, the 7th becomes the 10th.
void NeuerLinkModell::setzeAblauf(const QDate& tag) {
    if (!tag.isValid()) return;
    m_ablauf = std::max(tag, m_heute);
    emit geaendert();
}

QDate NeuerLinkModell::heute() const { return m_heute; }

std::optional<QString> NeuerLinkModell::pinFehler() const {
    if (m_art != ObjektLink::Art::privat || m_pin.isEmpty()) return std::nullopt;
    return ObjektLinkRegeln::passwortFehler(m_pin);
}

QString NeuerLinkModell::pinFussnote() const {
    if (auto f = pinFehler()) return *f;
    return QStringLiteral("Mindestens %1 Zeichen. Du kannst es später jederzeit nachsehen.")
        .arg(ObjektLinkRegeln::pinMin());
}

// Length is tested separately because pinFehler is silent on an empty password. Outer blanks do
// not count: with a minimum of 4, " ab " has only 2.
bool NeuerLinkModell::kannErstellen() const {
    if (m_art == ObjektLink::Art::oeffentlich) return true;
    return Text::getrimmt(m_pin).size() >= ObjektLinkRegeln::pinMin() && !pinFehler();
}

QString NeuerLinkModell::titel() const { return m_titel; }

QString NeuerLinkModell::kopierText() const {
    if (!m_fertig) return {};
    return ObjektLinkRegeln::weitergabeText(m_titel, m_fertig->link.url, m_fertig->pin);
}

QString NeuerLinkModell::teilenText() const {
    if (!m_fertig) return {};
    return ObjektLinkRegeln::weitergabeText(m_titel, m_fertig->link.url, std::nullopt);
}

void NeuerLinkModell::kopiertZaehlen() {
    ++m_kopiert;
    emit geaendert();
}

void NeuerLinkModell::erstellen() {
    if (!kannErstellen() || m_knopf.laeuft() || m_fertig) return;
    m_knopf = Knopfzustand::arbeitet(QStringLiteral("Wird erstellt"));
    emit geaendert();
    const bool privat = m_art == ObjektLink::Art::privat;
    // A password typed before switching to a public link is not sent.
    const std::optional<QString> pin = privat ? std::optional(m_pin) : std::nullopt;
    // Noon local time keeps the calendar day in UTC for common offsets: at UTC+2 it is 10:00 the
    // same day, while midnight would fall on the day before.
    const std::optional<QDateTime> ablauf =
        m_mitAblauf ? std::optional(QDateTime(m_ablauf, QTime(12, 0))) : std::nullopt;
    // Runs in the state's scope, which outlives this model's screen: each stage asks `selbst` whether the model is still there.
    m_aktionen.starten(
        this,
        [blatt = m_blatt, daten = &m_daten, objekt = m_objekt, art = m_art, bezeichnung = m_bezeichnung, pin, ablauf](
            Empfaenger<NeuerLinkModell> selbst, Abbruch ab) -> QCoro::Task<void> {
            std::optional<ObjektLink> link;
            std::optional<RivurFehler> fehler;
            if (auto versuch = co_await versucht(daten->linkErstellen(objekt, art, bezeichnung, pin, ablauf, ab)))
                link = std::move(versuch.wert());
            else
                fehler = versuch.fehler();
            // Must come before the check on `selbst`, or a link finished after this model is gone
            // would not reach the list.
            if (link && blatt) blatt->erstellt(*link);
            if (!selbst.lebt()) co_return;
            if (fehler) {
                selbst->m_knopf = Knopfzustand::fehler(fehler->meldung());
            } else {
                selbst->m_knopf = Knopfzustand::fertig(QStringLiteral("Erstellt"));
                // Uses the password captured at the start, since m_pin may have been edited during
                // the request.
                selbst->m_fertig = Fertig{*link, pin ? std::optional(Text::getrimmt(*pin)) : std::nullopt};
            }
            emit selbst->geaendert();
        });
}
