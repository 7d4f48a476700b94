/*
 * Holds the draft of one mail and carries it through sending. The setters cut and store what is
 * typed, senden() hands a copy of the draft to a task on the given scope, and the outcome comes
 * back as a warning, a finished button or an error line. Changes to draft, button or messages are
 * announced through geaendert().
 */
#include "bereiche/anfragen/MailBlattModell.h"

#include "daten/AnfragenDaten.h"

#include <QPointer>

MailBlattModell::MailBlattModell(MailAuftrag auftrag, AnfragenDaten& daten, AufgabenBereich& aktionen,
                                 std::function<void()> gesendet, QObject* eltern)
    : QObject(eltern),
      m_auftrag(std::move(auftrag)),
      m_daten(daten),
      m_aktionen(aktionen),
      m_gesendet(std::move(gesendet)),
      m_entwurf(m_auftrag.vorschlag) {}

QString MailBlattModell::titel() const {
    return m_auftrag.ziel.art == MailZiel::Art::anfrage ? QStringLiteral("Antworten")
                                                        : QStringLiteral("Mail schreiben");
}

QString MailBlattModell::empfaengerZeile() const {
    if (!m_auftrag.empfaengerName) return m_auftrag.empfaenger;
    return *m_auftrag.empfaengerName + QStringLiteral(" · ") + m_auftrag.empfaenger;
}

// A warning blocks sending too, because that mail has already gone out and another send would
// repeat it.
bool MailBlattModell::sendenMoeglich() const { return !m_entwurf.fehler() && !m_knopf.laeuft() && !m_warnung; }

bool MailBlattModell::schliessenErlaubt() const {
    if (m_knopf.laeuft()) return false;
    // Compares contents, not a changed flag: typing a letter and deleting it again makes closing
    // possible once more.
    return m_warnung || m_entwurf == m_auftrag.vorschlag;
}

QString MailBlattModell::setzeBetreff(const QString& betreff) {
    QString neu = MailEntwurf::begrenzt(betreff, MailEntwurf::betreffGrenze);
    if (neu != m_entwurf.betreff) {
        m_entwurf.betreff = neu;
        emit geaendert();
    }
    // Returned even when nothing changed: with 200 characters stored, a 201st is cut off and no
    // signal follows, so only this value tells the caller what was kept.
    return neu;
}

QString MailBlattModell::setzeText(const QString& text) {
    QString neu = MailEntwurf::begrenzt(text, MailEntwurf::textGrenze);
    if (neu != m_entwurf.text) {
        m_entwurf.text = neu;
        emit geaendert();
    }
    return neu;
}

void MailBlattModell::senden() {
    if (!sendenMoeglich()) return;
    m_meldung.reset();
    m_knopf = Knopfzustand::arbeitet(QStringLiteral("Wird gesendet"));
    emit geaendert();
    QPointer<MailBlattModell> ich(this);
    AnfragenDaten& daten = m_daten;
    // The task works on copies, so edits made while it runs do not reach the mail, and it does not
    // need this object to stay alive.
    const MailZiel ziel = m_auftrag.ziel;
    const MailEntwurf entwurf = m_entwurf;
    std::function<void()> gesendet = m_gesendet;
    m_aktionen.starten(
        [ich, &daten, ziel, entwurf, gesendet](Abbruch ab) -> QCoro::Task<void> {
            const MailErgebnis ergebnis = co_await daten.mailSenden(ziel, entwurf, ab);
            // Comes before the check on ich, so the callback runs even when this model is gone,
            // and also when the mail went out with a warning.
            if (gesendet) gesendet();
            if (!ich) co_return;
            if (ergebnis.warnung) {
                ich->m_knopf = Knopfzustand::bereit();
                ich->m_warnung =
                    QStringLiteral("Mail verschickt, aber nicht im Verlauf gespeichert. ") + *ergebnis.warnung;
                emit ich->geaendert();
            } else {
                ich->m_knopf = Knopfzustand::fertig(QStringLiteral("Gesendet"));
                emit ich->geaendert();
                // A slot on geaendert() may have deleted the model, hence the second look.
                if (ich) emit ich->fertig();
            }
        },
        [ich](const QString& satz) {
            if (!ich) return;
            ich->m_knopf = Knopfzustand::bereit();
            ich->m_meldung = satz;
            ++ich->m_fehlerZaehler;
            emit ich->geaendert();
            emit ich->fehlgeschlagen();
        });
}
