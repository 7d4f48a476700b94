#pragma once

#include "bereiche/anfragen/AnfrageDetailModell.h"
#include "design/Zustandsknopf.h"
#include "kern/Aufgaben.h"
#include "model/Anfrage.h"
#include "model/MailZiel.h"

#include <QObject>

#include <functional>
#include <optional>

class AnfragenDaten;

// One mail being written to an inquirer or a contact: the draft (subject and text cut to their
// limits in characters a person sees as they arrive), the send button's state, the error line
// with its counter and the warning of a mail that went out but was not recorded. The send runs
// in the scope it is given (the application's), so it is never cancelled by the sheet.
class MailBlattModell : public QObject {
    Q_OBJECT
public:
    MailBlattModell(MailAuftrag auftrag, AnfragenDaten& daten, AufgabenBereich& aktionen,
                    std::function<void()> gesendet, QObject* eltern = nullptr);

    // "Antworten" for an inquiry, "Mail schreiben" for a contact.
    QString titel() const;
    // The name (when there is one) and the address, joined by " · ".
    QString empfaengerZeile() const;
    const MailEntwurf& entwurf() const { return m_entwurf; }
    const MailEntwurf& vorschlag() const { return m_auftrag.vorschlag; }
    const Knopfzustand& knopf() const { return m_knopf; }
    const std::optional<QString>& meldung() const { return m_meldung; }
    const std::optional<QString>& warnung() const { return m_warnung; }
    int fehlerZaehler() const { return m_fehlerZaehler; }

    bool sendenMoeglich() const;
    // Closing other than through the sheet's buttons: not during a send, and not after an edit
    // unless a warning shows.
    bool schliessenErlaubt() const;

    // Keep the first 200 (subject) or 20,000 (text) characters; answer what was kept.
    QString setzeBetreff(const QString& betreff);
    QString setzeText(const QString& text);
    void senden();

signals:
    void geaendert();
    void fehlgeschlagen();
    // A clean send: the sheet closes.
    void fertig();

private:
    MailAuftrag m_auftrag;
    AnfragenDaten& m_daten;
    AufgabenBereich& m_aktionen;
    std::function<void()> m_gesendet;
    MailEntwurf m_entwurf;
    Knopfzustand m_knopf = Knopfzustand::bereit();
    std::optional<QString> m_meldung;
    std::optional<QString> m_warnung;
    int m_fehlerZaehler = 0;
};
