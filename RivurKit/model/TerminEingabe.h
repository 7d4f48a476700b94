#pragma once

#include "model/Termin.h"

// The input of creating or changing an appointment.
struct TerminEingabe {
    QString titel;
    QDateTime beginn;
    std::optional<QDateTime> ende;
    QString ort;      // blank for none
    QString notizen;  // blank for none
    bool fuerTeam = false;
    std::optional<QUuid> objektID;
    std::optional<QUuid> kontaktID;
    Termin::Stand stand = Termin::Stand::offen;
    std::optional<qint64> erinnerungMinuten;
    bool erinnerungMail = false;
    // The body clears the server's mark that the reminder was sent.
    bool erinnerungNeuScharf = false;

    // Prefilled from a stored appointment.
    static TerminEingabe aus(const Termin& termin);

    // The check before saving; none when the input may be saved.
    std::optional<QString> fehler() const;

    // Whether a reminder must be sent again for `termin` with the start and minutes given.
    static bool erinnerungNeuNoetig(const Termin& termin, const QDateTime& beginn, std::optional<qint64> minuten);
    // A copy with erinnerungNeuScharf decided against the stored appointment.
    TerminEingabe alsAenderung(const Termin& gespeichert) const;

    // The body; a create extends the writer with keys of its own.
    JSONSchreiber json() const;

    friend bool operator==(const TerminEingabe&, const TerminEingabe&) = default;
};

// The body of moving an appointment or changing its end.
class TerminVerschiebung {
public:
    // To a new start, the length kept.
    TerminVerschiebung(const Termin& termin, const QDateTime& beginn);
    // To a new start and a new end.
    TerminVerschiebung(const Termin& termin, const QDateTime& beginn, const QDateTime& ende);

    const QDateTime& beginn() const { return m_beginn; }
    const std::optional<QDateTime>& ende() const { return m_ende; }
    bool erinnerungNeuScharf() const { return m_erinnerungNeuScharf; }

    JSONSchreiber json() const;

    friend bool operator==(const TerminVerschiebung&, const TerminVerschiebung&) = default;

private:
    QDateTime m_beginn;
    std::optional<QDateTime> m_ende;
    bool m_erinnerungNeuScharf = false;
};
