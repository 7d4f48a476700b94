/*
 * Confirms the address once and turns the answer into gut or fehler, which the page reads after
 * geaendert. The closing sentence is not stored but worked out from the session at each call.
 */
#include "bereiche/weblinks/EmailBestaetigenModell.h"

#include "daten/LinkDaten.h"
#include "zustand/AppSitzung.h"

EmailBestaetigenModell::EmailBestaetigenModell(QString v, LinkDaten& links, const AppSitzung& sitzung, QObject* eltern)
    : QObject(eltern), m_v(std::move(v)), m_links(links), m_sitzung(sitzung) {
    // A change of the session alters schlusssatz() but neither state nor failure text, so setzen()
    // would stay silent; the signal is emitted directly, and only in gut, where the sentence is
    // shown.
    connect(&sitzung, &AppSitzung::standGeaendert, this, [this] {
        if (m_stand == Stand::gut) emit geaendert();
    });
}

QString EmailBestaetigenModell::schlusssatz() const {
    if (m_sitzung.nutzerID()) return QStringLiteral("Danke. Du kannst jetzt alles in Rivur nutzen.");
    return QStringLiteral("Danke. Melde dich jetzt an.");
}

void EmailBestaetigenModell::setzen(Stand stand, QString fehler) {
    if (m_stand == stand && m_fehler == fehler) return;
    m_stand = stand;
    m_fehler = std::move(fehler);
    emit geaendert();
}

void EmailBestaetigenModell::starten() {
    if (m_gestartet) return;
    m_gestartet = true;
    m_aufgaben.starten(
        [this](Abbruch ab) -> QCoro::Task<void> {
            const bool bestaetigt = co_await m_links.emailBestaetigen(m_v, ab);
            // An answer of false is a completed call, so it gets the fixed sentence; the handler
            // below passes on the sentence it is given.
            if (bestaetigt)
                setzen(Stand::gut);
            else
                setzen(Stand::fehler, ungueltig);
        },
        [this](const QString& satz) { setzen(Stand::fehler, satz); });
}
