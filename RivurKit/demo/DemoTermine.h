#pragma once

#include "daten/TermineDaten.h"
#include "demo/DemoBestand.h"

// The appointments in demo mode, over the shared demo store. Readers sort a copy by start,
// earliest first and stable. A change looks the listing's title and the contact's name up
// while it holds the appointments' lock (appointments before listings, before contacts).
class DemoTermine final : public TermineDaten {
public:
    explicit DemoTermine(DemoBestand& bestand) : m_bestand(bestand) {}

    QCoro::Task<QList<Termin>> kommendeTermine(QDateTime ab, int anzahl, Abbruch abbruch) override;
    QCoro::Task<QList<Termin>> termine(QDateTime von, QDateTime bis, Abbruch abbruch) override;
    QCoro::Task<QList<Termin>> termineZumObjekt(QUuid objekt, Abbruch abbruch) override;
    QCoro::Task<Termin> termin(QUuid id, Abbruch abbruch) override;
    QCoro::Task<Termin> terminAnlegen(TerminEingabe eingabe, Abbruch abbruch) override;
    QCoro::Task<Termin> terminAendern(QUuid id, TerminEingabe eingabe, Abbruch abbruch) override;
    QCoro::Task<Termin> terminVerschieben(QUuid id, TerminVerschiebung verschiebung, Abbruch abbruch) override;
    QCoro::Task<void> terminLoeschen(QUuid id, Abbruch abbruch) override;
    // Never signals; ends only when its reader stops waiting.
    Strom<Aenderung> terminAenderungen() override;

    // An appointment built from the input: trimmed title, blank place and notes as none, the
    // listing's title and the contact's name read from their stores (each under its own lock),
    // a mail reminder only with reminder minutes.
    static Termin ausEingabe(DemoBestand& bestand, const TerminEingabe& eingabe, const QUuid& id,
                             std::optional<QUuid> ersteller);
    // The title an appointment shows for a listing: its trimmed title, else its address, else
    // "Objekt ohne Titel".
    static QString objektTitel(const Objekt& objekt);
    // The id of sample appointment n.
    static QUuid kennung(int n) { return DemoBestand::kennung(DemoBestand::Kennungsart::termin, n); }
    // hh:mm on the calendar day `tage` days after the local day of `jetzt`, in the system's time
    // zone. A time the clocks skip becomes the first existing moment after it; a time that
    // occurs twice, the first of the two.
    static QDateTime ortszeit(const QDateTime& jetzt, int tage, int stunde, int minute);

private:
    DemoBestand& m_bestand;
};
