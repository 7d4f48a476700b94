#pragma once

#include "kern/Aufgaben.h"
#include "modell/Dialoge.h"
#include "model/Sitzungsstand.h"

#include <QObject>
#include <QString>
#include <QUuid>

#include <optional>

class AppZustand;

// The root view's work: the session state it shows, the session start and the network watch
// when the window first shows, what follows each change of the session (the waiting link, the
// upload queue, the desktop notifications), the activation of the window and the "Link" alert.
class WurzelModell : public QObject {
    Q_OBJECT
public:
    explicit WurzelModell(AppZustand& zustand, QObject* eltern = nullptr);

    const std::optional<Sitzungsstand>& stand() const;
    bool angemeldet() const;
    // The text of the "Link" alert, none while it is not shown.
    const std::optional<QString>& linkFehler() const;

    // Restores the session and starts the network watch; once, further calls do nothing.
    void starten();
    // The main window became active again.
    void aktivieren();
    // The alert was answered or dismissed.
    void linkFehlerGelesen();
    // The question before a link from outside acts (`Spruenge::frage`): who is signed in, which
    // account the link is for where known, "Abbrechen" the default; none while none waits.
    // Its answer `linkOeffnen` opens the link.
    std::optional<Dialoge::Frage> linkFrage() const;
    std::optional<quint64> linkFrageNummer() const;
    void linkFrageBeantwortet(quint64 nummer, const QString& antwort);

signals:
    // Emitted first on a change of the session, before what follows it runs.
    void standGeaendert();
    void linkFehlerGeaendert();
    void linkFrageGeaendert();
    // A listing asked for a window of its own.
    void objektFensterGewuenscht(const QUuid& id);

private:
    void sitzungGeaendert();

    AppZustand& m_zustand;
    bool m_gestartet = false;
    AufgabenBereich m_aufgaben{this};
};
