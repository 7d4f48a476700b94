/*
 * Takes an appointment from its stored form through editable input to the JSON body of a request.
 * TerminEingabe::aus fills the input, fehler checks it, and json writes it. For a change,
 * alsAenderung has to run before json, because it decides whether the body clears
 * "reminder_sent_at". TerminVerschiebung writes a smaller body with the times alone and makes that
 * decision in its constructors.
 */
#include "model/TerminEingabe.h"

#include "kern/RivurDatum.h"

TerminEingabe TerminEingabe::aus(const Termin& t) {
    // The id and the creator are not carried over, so the caller keeps the stored Termin for
    // alsAenderung.
    TerminEingabe e;
    e.titel = t.titel;
    e.beginn = t.beginn;
    e.ende = t.ende;
    e.ort = t.ort.value_or(QString());
    e.notizen = t.notizen.value_or(QString());
    e.fuerTeam = t.fuerTeam;
    e.objektID = t.objektID;
    e.kontaktID = t.kontaktID;
    e.stand = t.stand;
    e.erinnerungMinuten = t.erinnerungMinuten;
    e.erinnerungMail = t.erinnerungMail;
    return e;
}

std::optional<QString> TerminEingabe::fehler() const {
    if (Text::getrimmt(titel).isEmpty()) return QStringLiteral("Bitte einen Titel eintragen.");
    // Equal times are refused as well, in line with wirksamesEnde, which accepts a later end only.
    if (ende && !(*ende > beginn)) return QStringLiteral("Das Ende liegt vor dem Beginn.");
    return std::nullopt;
}

bool TerminEingabe::erinnerungNeuNoetig(const Termin& t, const QDateTime& beginn, std::optional<qint64> minuten) {
    // Stored 10:00 with 30 minutes: 11:00 with 30 gives true, 10:00 with 60 gives true, 10:00 with
    // 30 gives false. Without minutes there is nothing to send.
    if (!minuten) return false;
    if (beginn != t.beginn) return true;
    if (!t.erinnerungMinuten) return true;
    return *minuten != *t.erinnerungMinuten;
}

TerminEingabe TerminEingabe::alsAenderung(const Termin& gespeichert) const {
    TerminEingabe kopie = *this;
    kopie.erinnerungNeuScharf = erinnerungNeuNoetig(gespeichert, beginn, erinnerungMinuten);
    return kopie;
}

JSONSchreiber TerminEingabe::json() const {
    JSONSchreiber j;
    j.setzen(u"title", Text::getrimmt(titel));
    j.setzen(u"start_at", RivurDatum::iso(beginn));
    if (ende)
        j.setzen(u"end_at", RivurDatum::iso(*ende));
    else
        j.null(u"end_at");
    j.oderNull(u"location", nilWennLeer(ort));
    j.oderNull(u"notes", nilWennLeer(notizen));
    j.setzen(u"shared_with_team", fuerTeam);
    j.oderNull(u"listing_id", objektID);
    j.oderNull(u"contact_id", kontaktID);
    j.setzen(u"status", Termin::rohwert(stand));
    j.oderNull(u"remind_minutes_before", erinnerungMinuten);
    // Without a reminder time the mail flag goes out as false, whatever the input still holds.
    j.setzen(u"reminder_email", erinnerungMinuten ? erinnerungMail : false);
    if (erinnerungNeuScharf) j.null(u"reminder_sent_at");
    return j;
}

// The length is carried over in milliseconds: 10:00 to 11:30 moved to 14:00 ends at 15:30. An
// appointment without an end stays without one.
TerminVerschiebung::TerminVerschiebung(const Termin& t, const QDateTime& beginn)
    : m_beginn(beginn),
      m_ende(t.ende ? std::optional(beginn.addMSecs(t.beginn.msecsTo(*t.ende))) : std::nullopt),
      m_erinnerungNeuScharf(t.erinnerungMinuten && beginn != t.beginn) {}

// The reminder depends on the start alone, so changing just the end does not clear the sent mark.
TerminVerschiebung::TerminVerschiebung(const Termin& t, const QDateTime& beginn, const QDateTime& ende)
    : m_beginn(beginn), m_ende(ende), m_erinnerungNeuScharf(t.erinnerungMinuten && beginn != t.beginn) {}

JSONSchreiber TerminVerschiebung::json() const {
    JSONSchreiber j;
    j.setzen(u"start_at", RivurDatum::iso(m_beginn));
    if (m_ende)
        j.setzen(u"end_at", RivurDatum::iso(*m_ende));
    else
        j.null(u"end_at");
    if (m_erinnerungNeuScharf) j.null(u"reminder_sent_at");
    return j;
}
