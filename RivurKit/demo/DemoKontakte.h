#pragma once

#include "daten/KontakteDaten.h"
#include "daten/KontakteImportDaten.h"
#include "daten/KontakteMehrfachDaten.h"
#include "demo/DemoBestand.h"

// The contacts in demo mode, over the shared demo store: the list, creating, changing and
// deleting a contact, its listing links and its appointments. No history is recorded. Every
// operation holds one store's lock at a time.
class DemoKontakte final : public KontakteDaten {
public:
    explicit DemoKontakte(DemoBestand& bestand) : m_bestand(bestand) {}

    QCoro::Task<QList<Kontakt>> kontakte(Abbruch abbruch) override;
    QCoro::Task<Kontakt> kontaktAnlegen(KontaktEingabe eingabe, Abbruch abbruch) override;
    QCoro::Task<Kontakt> kontaktAendern(QUuid id, KontaktEingabe eingabe, Abbruch abbruch) override;
    QCoro::Task<QList<QUuid>> verknuepfteObjekte(QUuid kontakt, Abbruch abbruch) override;
    QCoro::Task<void> verknuepfen(QUuid kontakt, QUuid objekt, Abbruch abbruch) override;
    QCoro::Task<void> verknuepfungLoesen(QUuid kontakt, QUuid objekt, Abbruch abbruch) override;
    // Earliest start first; equal starts in the order of the appointment store.
    QCoro::Task<QList<Termin>> termineZumKontakt(QUuid kontakt, Abbruch abbruch) override;
    // Takes the contact's name out of its appointments, then removes the contact and its links.
    QCoro::Task<void> kontaktLoeschen(QUuid id, Abbruch abbruch) override;

    // The contact's linked listings: its stored entry, else the default links computed from the
    // listings (never stored): n is the id's last two characters read as a decimal number (0
    // when they are none); the first two listings at positions i with (n + i) divisible by 4.
    static QList<QUuid> verknuepfteObjektIDs(DemoBestand& bestand, const QUuid& kontakt);
    // The start of the calendar day `tage` days after the local day of `zeit`, in the
    // system's time zone.
    static QDateTime tagesbeginn(const QDateTime& zeit, int tage = 0);
    // The id of sample contact n.
    static QUuid kennung(int n) { return DemoBestand::kennung(DemoBestand::Kennungsart::kontakt, n); }
    // The refusal of changing a contact that is gone.
    static RivurFehler geloescht() {
        return RivurFehler::server(QStringLiteral("404"), QStringLiteral("Der Kontakt wurde inzwischen gelöscht."));
    }

private:
    Kontakt ausEingabe(const KontaktEingabe& eingabe, const QUuid& id, const QDateTime& erstellt) const;

    DemoBestand& m_bestand;
};

// Changes of several contacts at once in demo mode; the deletion runs the shared flow over the
// single deletion of DemoKontakte.
class DemoKontakteMehrfach final : public KontakteMehrfachDaten {
public:
    DemoKontakteMehrfach(DemoBestand& bestand, KontakteDaten& kontakte) : m_bestand(bestand), m_kontakte(kontakte) {}

    QCoro::Task<MehrfachErgebnis> artSetzen(QList<QUuid> ids, QString art, Abbruch abbruch) override;
    QCoro::Task<MehrfachErgebnis> schlagworteAendern(QList<Kontakt> kontakte, QStringList hinzufuegen,
                                                     QStringList entfernen, Abbruch abbruch) override;
    QCoro::Task<MehrfachErgebnis> loeschen(QList<QUuid> ids, Abbruch abbruch) override;

private:
    DemoBestand& m_bestand;
    KontakteDaten& m_kontakte;
};

// The contact import in demo mode: reading answers canned contents chosen by the file name,
// creating reports every contact as created and leaves the contact store as it is.
class DemoKontakteImport final : public KontakteImportDaten {
public:
    explicit DemoKontakteImport(DemoBestand& bestand) : m_bestand(bestand) {}

    QCoro::Task<GeleseneKontaktListe> dateiLesen(QString name, QByteArray daten, std::optional<KontaktSpalten> spalten,
                                                 Abbruch abbruch) override;
    QCoro::Task<KontakteImportErgebnis> kontakteAnlegen(QList<GelesenerKontakt> kontakte, Fortschritt fortschritt,
                                                        Abbruch abbruch) override;

    // The mapping reported for the canned table when the caller gives none.
    static KontaktSpalten standardSpalten();
    // The canned answers: a name ending in ".vcf" (any case) gives the vCard list, every other
    // name the table list read with `spalten` (its "middle" cleared).
    static GeleseneKontaktListe antwort(const QString& name, const std::optional<KontaktSpalten>& spalten);

private:
    DemoBestand& m_bestand;
};
