/*
 * Turns the loaded listings and contacts into search entries and passes them to the search
 * service, one group after the other. pflegen waits out a pause and then calls aktualisieren,
 * which asks both sources only at that moment, so the entries show the lists as they are after the
 * wait.
 */
#include "zustand/DesktopSuchePflege.h"

#include "katalog/Katalog.h"
#include "kern/Abbruch.h"
#include "kern/MitAbbruch.h"
#include "sprung/Sprung.h"

#include <chrono>

namespace {

// Blank text counts as missing, so a field of spaces adds no separator, word or contact detail to
// an entry.
std::optional<QString> getrimmt(const std::optional<QString>& wert) {
    if (!wert) return std::nullopt;
    QString t = wert->trimmed();
    if (t.isEmpty()) return std::nullopt;
    return t;
}

}  // namespace

SuchEintrag suchEintrag(const Objekt& objekt) {
    SuchEintrag e;
    e.adresse = Sprung::ziel(MitteilungsZiel::objekt(objekt.id(), false)).url().toString();
    e.titel = objekt.titel;
    QStringList ortTeile;
    if (auto plz = getrimmt(objekt.plz)) ortTeile << *plz;
    if (auto ort = getrimmt(objekt.ort)) ortTeile << *ort;
    QStringList zeile;
    if (auto strasse = getrimmt(objekt.strasse)) zeile << *strasse;
    // Street "Am Ring 3", postcode "50667" and town "Köln" give "Am Ring 3, 50667 Köln". Without
    // the street the comma goes too, and with all three missing the line is not set.
    if (!ortTeile.isEmpty()) zeile << ortTeile.join(QLatin1Char(' '));
    if (!zeile.isEmpty()) e.zeile = zeile.join(QStringLiteral(", "));
    e.worte = {QStringLiteral("Objekt"), QStringLiteral("Immobilie")};
    if (auto ort = getrimmt(objekt.ort)) e.worte << *ort;
    if (auto strasse = getrimmt(objekt.strasse)) e.worte << *strasse;
    return e;
}

SuchEintrag suchEintrag(const Kontakt& kontakt, const QString& art) {
    SuchEintrag e;
    e.adresse = Sprung::ziel(MitteilungsZiel::kontakt(kontakt.id)).url().toString();
    e.titel = kontakt.name;
    e.zeile = art;
    e.worte = {QStringLiteral("Kontakt"), art};
    e.telefon = getrimmt(kontakt.telefon);
    e.email = getrimmt(kontakt.email);
    return e;
}

DesktopSuchePflege::DesktopSuchePflege(DesktopSuche& dienst, Einstellungen& einstellungen, bool demo, Quelle objekte,
                                       KontaktQuelle kontakte, Uhr& uhr)
    : m_dienst(dienst),
      m_einstellungen(einstellungen),
      m_demo(demo),
      m_objekte(std::move(objekte)),
      m_kontakte(std::move(kontakte)),
      m_uhr(uhr) {}

QCoro::Task<void> DesktopSuchePflege::aktualisieren(Abbruch abbruch) {
    if (m_demo && !m_einstellungen.wahr(QStringLiteral("RivurDemoAngemeldet")).value_or(false)) co_return;
    // An empty source function counts as a list not loaded. A loaded list without entries is still
    // passed on, which keeps "nothing there" apart from "not known yet".
    if (auto liste = m_objekte ? m_objekte() : std::nullopt) {
        QList<SuchEintrag> eintraege;
        eintraege.reserve(liste->size());
        for (const auto& o : *liste) eintraege << suchEintrag(o);
        co_await mitAbbruch(m_dienst.eintragen(std::move(eintraege), DesktopSuche::Gruppe::objekte), abbruch);
    }
    if (auto liste = m_kontakte ? m_kontakte() : std::nullopt) {
        const auto& arten = Katalog::standard().kontaktarten;
        QList<SuchEintrag> eintraege;
        eintraege.reserve(liste->size());
        for (const auto& k : *liste) eintraege << suchEintrag(k, Kontakt::artText(k.art, arten));
        co_await mitAbbruch(m_dienst.eintragen(std::move(eintraege), DesktopSuche::Gruppe::kontakte), abbruch);
    }
}

QCoro::Task<void> DesktopSuchePflege::pflegen(Abbruch abbruch) {
    try {
        // A cancel during the wait ends the task quietly, before either source is asked.
        co_await m_uhr.warten(std::chrono::seconds(2), abbruch);
    } catch (const Abgebrochen&) {
        co_return;
    }
    // Catches a cancel that arrives just as the wait ends and so raised no exception.
    if (abbruch.abgebrochen()) co_return;
    co_await aktualisieren(abbruch);
}
