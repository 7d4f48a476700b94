#include "zustand/AppZustand.h"

#include "kern/Text.h"

using namespace std::chrono_literals;

namespace {

constexpr qint64 zurueck = 2592000;  // 30 days
constexpr qint64 voraus = 31536000;  // 365 days

KalenderEintrag eintrag(const Termin& t) {
    return KalenderEintrag{t.id.toString(QUuid::WithoutBraces), t.titel, t.beginn, t.wirksamesEnde(), t.ort, t.notizen};
}

}  // namespace

bool AppZustand::kalenderFuerMich() const {
    if (istDemo() && !m_umgebung.einstellungen.wahr(QStringLiteral("RivurDemoAngemeldet")).value_or(false))
        return false;
    const auto id = nutzerID();
    if (!id) return false;
    return m_umgebung.einstellungen.text(kalenderSchluessel) == Kennung::gross(*id);
}

QCoro::Task<bool> AppZustand::kalenderSetzen(bool an, Abbruch abbruch) {
    const auto id = nutzerID();
    if (an && id) {
        if (!co_await m_kalender->zugriffAnfragen()) co_return false;
        abbruch.pruefen();
        m_umgebung.einstellungen.setzen(kalenderSchluessel, Kennung::gross(*id));
        m_umgebung.einstellungen.sichern();
        try {
            co_await kalenderAbgleichen(abbruch);
        } catch (...) {
            m_umgebung.einstellungen.entfernen(kalenderSchluessel);
            m_umgebung.einstellungen.sichern();
            throw;
        }
        co_return true;
    }
    m_umgebung.einstellungen.entfernen(kalenderSchluessel);
    m_umgebung.einstellungen.sichern();
    co_await m_kalender->eintraegeEntfernen(uhr().jetzt());
    co_return true;
}

QCoro::Task<void> AppZustand::kalenderAbgleichen(Abbruch abbruch) {
    if (!kalenderFuerMich()) co_return;
    const QDateTime jetzt = uhr().jetzt();
    const QDateTime von = jetzt.addSecs(-zurueck), bis = jetzt.addSecs(voraus);
    const QList<Termin> termine = co_await dienste().termine.termine(von, bis, abbruch);
    // Switched off or signed out while the appointments were read.
    if (!kalenderFuerMich()) co_return;
    QList<KalenderEintrag> eintraege;
    eintraege.reserve(termine.size());
    for (const Termin& t : termine) eintraege.append(eintrag(t));
    co_await m_kalender->abgleichen(std::move(eintraege), von, bis);
}

QCoro::Task<void> AppZustand::kalenderPflegen(Abbruch abbruch) {
    co_await uhr().warten(2s, abbruch);
    try {
        co_await kalenderAbgleichen(abbruch);
    } catch (const Abgebrochen&) {
        throw;
    } catch (...) {
        // The next change of the appointments tries again.
    }
}
