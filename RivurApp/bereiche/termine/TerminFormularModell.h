#pragma once

#include "bereiche/termine/WahlListe.h"
#include "kern/Aufgaben.h"
#include "kern/Uhr.h"
#include "model/Kontakt.h"
#include "model/Objekt.h"
#include "model/TerminZweck.h"
#include "services/KalenderDienst.h"

#include <QObject>

#include <functional>
#include <optional>

class ObjekteModell;
class TermineModell;

// The appointment form: the input being edited, whether it has an end, the pickers of listings
// and contacts, the reminder, the busy times of the agent's other calendars that overlap it, and
// saving. Moving the start moves a set end with it. The form ends only through `fertig`: with
// the stored appointment after a save, with nothing on cancel.
class TerminFormularModell : public QObject {
    Q_OBJECT
public:
    struct Quellen {
        TermineModell& termine;
        ObjekteModell& objekte;
        KalenderDienst& kalender;
        // Whether the calendar is set up for the signed-in user.
        std::function<bool()> kalenderFuerMich;
        // The contacts for the picker, loaded when they never were (when the form is shown).
        std::function<QCoro::Task<QList<Kontakt>>(Abbruch)> kontakteLaden;
        Uhr& uhr;
    };

    TerminFormularModell(TerminZweck zweck, Quellen quellen, QObject* eltern = nullptr);

    const TerminZweck& zweck() const { return m_zweck; }
    Uhr& uhr() const { return m_q.uhr; }
    bool bearbeitet() const { return m_zweck.als<TerminZweck::Bearbeiten>() != nullptr; }
    // "Neuer Termin" or "Termin bearbeiten".
    QString titel() const;
    // The title field takes the keyboard for a new appointment at a moment.
    bool titelFokus() const { return m_zweck.als<TerminZweck::Neu>() != nullptr; }

    const TerminEingabe& eingabe() const { return m_eingabe; }
    bool mitEnde() const { return m_mitEnde; }
    bool arbeitet() const { return m_arbeitet; }
    const std::optional<QString>& meldung() const { return m_meldung; }
    int fehlerZaehler() const { return m_fehlerZaehler; }
    const QList<KalenderDienst::Belegt>& belegt() const { return m_belegt; }
    // The end picker: the end, or the start plus an hour without one; nothing before a minute
    // after the start.
    QDateTime endeAnzeige() const;
    QDateTime endeMinimum() const { return m_eingabe.beginn.addSecs(60); }
    bool kannSichern() const;
    bool erinnerungGewaehlt() const { return m_eingabe.erinnerungMinuten.has_value(); }
    // The clash warning under the time fields; empty without busy times.
    QString belegtText() const;
    // "Da steht schon „Notar“ in deinem Kalender, 14:00 bis 15:00." and the further ones.
    static QString belegtSatz(const KalenderDienst::Belegt& slot, int weitere);

    // The listings offered: a linked unit of a development first, then every listing.
    QList<Objekt> objektListe() const;
    static QString objektText(const Objekt& objekt);
    WahlListe& objektWahl() { return m_objektWahl; }
    WahlListe& kontaktWahl() { return m_kontaktWahl; }
    void setzeKontakte(const QList<Kontakt>& kontakte);

    void setzeTitel(const QString& wert);
    void setzeOrt(const QString& wert);
    void setzeBeginn(const QDateTime& wert);
    void setzeEnde(const QDateTime& wert);
    void setzeMitEnde(bool wert);
    void setzeObjekt(std::optional<QUuid> wert);
    void setzeKontakt(std::optional<QUuid> wert);
    void setzeErinnerung(std::optional<qint64> minuten);
    void setzeErinnerungMail(bool wert);
    void setzeStand(Termin::Stand wert);
    void setzeFuerTeam(bool wert);
    void setzeNotizen(const QString& wert);

    // When the form comes on screen: the lists load, the busy-time lookup starts.
    void starten();
    void speichern();
    void abbrechen();

signals:
    void geaendert();
    void belegtGeaendert();
    void fehlgeschlagen();
    void fertig(const std::optional<Termin>& termin);

private:
    void eingabeSetzen(TerminEingabe neu);
    void objekteZeigen();
    void belegtSuchen();
    QCoro::Task<void> sichern(Abbruch abbruch);

    TerminZweck m_zweck;
    Quellen m_q;
    TerminEingabe m_eingabe;
    bool m_mitEnde = true;
    bool m_arbeitet = false;
    std::optional<QString> m_meldung;
    int m_fehlerZaehler = 0;
    QList<KalenderDienst::Belegt> m_belegt;
    std::optional<std::pair<QDateTime, std::optional<QDateTime>>> m_belegtSchluessel;
    std::optional<AbbruchQuelle> m_belegtLauf;
    WahlListe m_objektWahl;
    WahlListe m_kontaktWahl;
    bool m_gestartet = false;
    AufgabenBereich m_aufgaben{this};
};
