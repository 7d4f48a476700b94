#pragma once

#include "daten/AnmeldeDaten.h"
#include "daten/LinkDaten.h"
#include "kern/Aufgaben.h"
#include "kern/Einstellungen.h"
#include "model/Sitzungsstand.h"

#include <QObject>
#include <QUrl>

#include <optional>

// The session: who is signed in (`stand`), signing in and out, and a generation that advances
// at every reset and sign-out. Work that outlives a reset compares the generation it started
// in with the current one and drops its answer when they differ. What a reset clears elsewhere
// hangs on `zuruecksetzenBeginnt` and `abmeldenEndet` (emitted before `stand` changes).
class AppSitzung : public QObject {
    Q_OBJECT
public:
    // `demoNutzer`: demo mode, signed in at start when "RivurDemoAngemeldet" is set.
    AppSitzung(AnmeldeDaten& anmeldung, LinkDaten* links, Einstellungen& einstellungen,
               std::optional<Nutzer> demoNutzer, QObject* eltern = nullptr);

    const std::optional<Sitzungsstand>& stand() const { return m_stand; }
    void setzeStand(std::optional<Sitzungsstand> wert);
    // The signed-in user's id; nothing unless angemeldet.
    std::optional<QUuid> nutzerID() const;
    // The account button's letter: the e-mail's first character upper-cased, else "K".
    QString kontoInitiale() const;
    quint64 generation() const { return m_generation; }
    AnmeldeDaten& anmeldung() const { return m_anmeldung; }

    // Restores the stored session (the demo user in demo mode with "RivurDemoAngemeldet").
    QCoro::Task<void> starten(Abbruch abbruch = {});
    // Sign-in with e-mail and password, and the second factor's code; the answer becomes `stand`
    // unless a reset came in between. Failures are thrown for the form to show.
    QCoro::Task<void> anmelden(QString email, QString passwort, Abbruch abbruch = {});
    QCoro::Task<void> codePruefen(QString code, Abbruch abbruch = {});
    // The code page's way back: signs out.
    void anderesKonto();
    // Takes over the session a link carries; throws what the link service throws.
    QCoro::Task<Sitzungsstand> ausLink(QUrl adresse, Abbruch abbruch = {});
    bool kannLinks() const { return m_links != nullptr; }

    // Clears what depends on the user (through `zuruecksetzenBeginnt`); the session stays.
    void zuruecksetzen();
    // Signs out of the data source (its failures are dropped), resets, and ends abgemeldet.
    QCoro::Task<void> abmelden(Abbruch abbruch = {});

    AufgabenBereich& aufgaben() { return m_aufgaben; }

signals:
    void standGeaendert();
    void zuruecksetzenBeginnt();
    void abmeldenEndet();

private:
    // Sets `stand` to an answer asked for in generation `seit`; a later answer is dropped.
    bool annehmen(quint64 seit, Sitzungsstand stand);

    AnmeldeDaten& m_anmeldung;
    LinkDaten* m_links;
    Einstellungen& m_einstellungen;
    std::optional<Nutzer> m_demoNutzer;
    std::optional<Sitzungsstand> m_stand;
    quint64 m_generation = 0;
    AufgabenBereich m_aufgaben{this};
};
