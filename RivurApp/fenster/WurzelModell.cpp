/*
 * Links the root view to the application state: getters read session, navigation and waiting link
 * question afresh at each call, and their change signals are passed on. The session's signal is
 * the exception, as it runs sitzungGeaendert(), which announces the new state and then sets off
 * the work that depends on it. Answers from the view go back to the object that holds the alert or
 * question.
 */
#include "fenster/WurzelModell.h"

#include "kern/Zeigbar.h"
#include "zustand/AppZustand.h"

#include <QPointer>

WurzelModell::WurzelModell(AppZustand& zustand, QObject* eltern) : QObject(eltern), m_zustand(zustand) {
    connect(&m_zustand.sitzung(), &AppSitzung::standGeaendert, this, &WurzelModell::sitzungGeaendert);
    connect(&m_zustand.navigation(), &Navigation::linkFehlerGeaendert, this, &WurzelModell::linkFehlerGeaendert);
    connect(&m_zustand.spruenge(), &Spruenge::objektFensterGewuenscht, this, &WurzelModell::objektFensterGewuenscht);
    connect(&m_zustand.spruenge(), &Spruenge::frageGeaendert, this, &WurzelModell::linkFrageGeaendert);
}

const std::optional<Sitzungsstand>& WurzelModell::stand() const { return m_zustand.sitzung().stand(); }

// False as well while there is no state yet, that is, before the session is restored.
bool WurzelModell::angemeldet() const {
    const auto& s = stand();
    return s && s->art() == Sitzungsstand::Art::angemeldet;
}

const std::optional<QString>& WurzelModell::linkFehler() const { return m_zustand.navigation().linkFehler(); }

void WurzelModell::starten() {
    // The view calls this at every show event, so showing the window again must not start the
    // tasks a second time.
    if (m_gestartet) return;
    m_gestartet = true;
    m_aufgaben.starten([this](Abbruch ab) -> QCoro::Task<void> { co_await m_zustand.sitzungStarten(ab); });
    // A task of its own, so the network watch does not wait for the session to be restored.
    m_aufgaben.starten([this](Abbruch ab) -> QCoro::Task<void> { co_await m_zustand.netzBeobachten(ab); });
}

void WurzelModell::aktivieren() { m_zustand.aktivieren(); }

void WurzelModell::linkFehlerGelesen() { m_zustand.navigation().setzeLinkFehler(std::nullopt); }

std::optional<Dialoge::Frage> WurzelModell::linkFrage() const {
    const auto& frage = m_zustand.spruenge().frage();
    if (!frage) return std::nullopt;
    using Art = Spruenge::LinkFrage::Art;
    // Both e-mails come from outside (the link's is only what the link claims): shown clean.
    const auto angemeldet = frage->angemeldet ? std::optional(Text::zeigbar(*frage->angemeldet)) : std::nullopt;
    const auto konto = frage->konto ? std::optional(Text::zeigbar(*frage->konto)) : std::nullopt;
    // Without a known address the sentence leaves the name out instead of showing a gap.
    QString text = angemeldet ? QStringLiteral("Du bist als %1 angemeldet.").arg(*angemeldet)
                              : QStringLiteral("Du bist angemeldet.");
    QString titel;
    if (frage->art == Art::passwort) {
        titel = QStringLiteral("Link zum Zurücksetzen öffnen?");
        // Case is ignored, so "Anna" and "anna" count as one account. If the address of the
        // signed-in user is unknown, the next branch names the link's account instead, since the
        // two cannot be compared.
        if (konto && angemeldet && konto->compare(*angemeldet, Qt::CaseInsensitive) == 0)
            text += QStringLiteral(" Der Link ist für dein Konto: Öffnest du ihn, wählst du ein neues Passwort.");
        else if (konto)
            text += QStringLiteral(
                        " Der Link ist für das Konto %1: Öffnest du ihn, wirst du mit diesem Konto "
                        "angemeldet und wählst dort ein neues Passwort.")
                        .arg(*konto);
        else
            text += QStringLiteral(
                " Für welches Konto der Link ist, steht nicht in ihm: Öffnest du ihn, wirst du "
                "mit dem Konto des Links angemeldet und wählst dort ein neues Passwort.");
        text += QStringLiteral(" Öffne ihn nur, wenn du das Zurücksetzen selbst angefordert hast.");
    } else {
        // Every kind other than passwort gets the invitation text, so a new kind needs a branch of
        // its own.
        titel = QStringLiteral("Team-Einladung öffnen?");
        text += QStringLiteral(
            " Der Link lädt dieses Konto in das Team eines Büros ein: Öffnest du ihn, nimmst "
            "du die Einladung gleich an und arbeitest danach in dessen Büro. Öffne ihn nur, wenn "
            "du die Einladung erwartest.");
    }
    // The key linkOeffnen is compared literally in linkFrageBeantwortet() and has to stay the same
    // in both places. The last entry names the default answer by its key.
    Dialoge::Frage f{QStringLiteral("linkFrage"),
                     titel,
                     text,
                     {{QStringLiteral("abbrechen"), QStringLiteral("Abbrechen"), Dialoge::Knopf::Rolle::abbrechen},
                      {QStringLiteral("linkOeffnen"), QStringLiteral("Link öffnen"), Dialoge::Knopf::Rolle::annehmen}},
                     QStringLiteral("abbrechen")};
    return f;
}

// The view keeps this number with the dialog it opens and returns it with the answer, so a late
// answer from a replaced dialog still carries the number of its own question.
std::optional<quint64> WurzelModell::linkFrageNummer() const {
    const auto& frage = m_zustand.spruenge().frage();
    return frage ? std::optional(frage->nummer) : std::nullopt;
}

void WurzelModell::linkFrageBeantwortet(quint64 nummer, const QString& antwort) {
    // Any answer but linkOeffnen counts as a refusal, whatever its text.
    m_zustand.spruenge().frageBeantwortet(nummer, antwort == u"linkOeffnen");
}

void WurzelModell::sitzungGeaendert() {
    // The screen of the new state first, then what follows the change.
    emit standGeaendert();
    // The view has switched screens by now, as its slot runs inside the emit: after a sign-in the
    // frame exists before a waiting link is delivered.
    m_zustand.spruenge().linkZustellen();
    m_zustand.uploadsStarten();
    m_zustand.importe().fortsetzen();
    m_zustand.uebergabe().eingangAbholen();
    if (auto* push = m_zustand.push()) {
        // The task takes a copy of the state, so it reports the change it was started for even if
        // the session moves on. The guarded pointer covers a push object that is gone when the
        // task begins.
        m_aufgaben.starten([push = QPointer<PushAnschluss>(push),
                            stand = m_zustand.sitzung().stand()](Abbruch ab) -> QCoro::Task<void> {
            if (push) co_await push->sitzungGeaendert(stand, ab);
        });
    }
}
