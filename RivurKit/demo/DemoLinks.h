#pragma once

#include "daten/LinkDaten.h"

class DemoBestand;

// Demo mode's web links: every link signs in the demo user; only the password's length and the
// expired token are refused.
class DemoLinks final : public LinkDaten {
public:
    // Typing this token shows the expired link.
    static constexpr const char16_t* abgelaufenerToken = u"abgelaufen";

    explicit DemoLinks(DemoBestand& bestand) : m_bestand(bestand) {}

    QCoro::Task<Sitzungsstand> sitzungAusLink(QUrl link, Abbruch abbruch) override;
    QCoro::Task<void> passwortSetzen(QString passwort, Abbruch abbruch) override;
    QCoro::Task<bool> emailBestaetigen(QString token, Abbruch abbruch) override;
    QCoro::Task<QUuid> einladungAnnehmen(QString token, Abbruch abbruch) override;
    QCoro::Task<void> aktivesBueroSetzen(QUuid buero, Abbruch abbruch) override;

private:
    DemoBestand& m_bestand;
};
