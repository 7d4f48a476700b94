#pragma once

#include "kern/Aufgaben.h"
#include "model/Kontakt.h"

#include <QObject>

#include <functional>
#include <optional>

class KontakteDaten;
class KontakteModell;
class Uhr;

// What the contact form is for: a new contact, or editing a stored one. Its identity ("neu",
// or the contact's id as upper-case text) keys the sheet, so another contact gets a fresh form.
struct KontaktFormularZweck {
    std::optional<Kontakt> kontakt;

    static KontaktFormularZweck neu() { return {}; }
    static KontaktFormularZweck bearbeiten(Kontakt k) { return {std::move(k)}; }
    bool istNeu() const { return !kontakt.has_value(); }
    QString id() const;
};

// The contact form's state: the input, the tag text, the busy flag and the message line with
// its counter. The save runs in the scope it is given (the application's), so it still ends,
// updates the store and tells `gespeichert` (once, with the stored contact) after the sheet
// has closed.
class KontaktFormularModell : public QObject {
    Q_OBJECT
public:
    struct Schnellwahl {
        QString titel;
        int tage;
    };
    // "Morgen", "In 3 Tagen", "In einer Woche".
    static const QList<Schnellwahl>& schnellwahl();

    KontaktFormularModell(KontaktFormularZweck zweck, KontakteModell& kontakte, KontakteDaten& daten, Uhr& uhr,
                          AufgabenBereich& aktionen, std::function<void(const Kontakt&)> gespeichert,
                          QObject* eltern = nullptr);

    const KontaktFormularZweck& zweck() const { return m_zweck; }
    QString titel() const;
    const KontaktEingabe& eingabe() const { return m_eingabe; }
    const QString& schlagwortText() const { return m_schlagworte; }
    bool arbeitet() const { return m_arbeitet; }
    const std::optional<QString>& meldung() const { return m_meldung; }
    int fehlerZaehler() const { return m_fehlerZaehler; }
    QDateTime jetzt() const;

    // The input a save sends: the tags read from the tag text.
    KontaktEingabe fertigeEingabe() const;
    bool hatAenderungen() const;
    // The name holds more than white space.
    bool speichernMoeglich() const;
    // Closing other than through "Abbrechen": not while saving or holding changes.
    bool schliessenErlaubt() const { return !m_arbeitet && !hatAenderungen(); }

    void setzeName(const QString& t);
    void setzeArt(const QString& t);
    void setzeEmail(const QString& t);
    void setzeTelefon(const QString& t);
    void setzeNotizen(const QString& t);
    void setzeSchlagwortText(const QString& t);
    void setzeWiedervorlageNotiz(const QString& t);
    // On: tomorrow at the start of the day; off: no date and an empty note.
    void setzeWiedervorlageAn(bool an);
    // A picked day, stored as its start; days before today become today.
    void setzeWiedervorlageTag(const QDate& tag);
    void schnellwahlWaehlen(int tage);
    void speichern();

signals:
    void geaendert();
    void fehlgeschlagen();
    // A save succeeded (`gespeichert` was told the stored contact): the sheet closes.
    void fertig();

private:
    void setzeEingabe(KontaktEingabe e);
    void fehler(const QString& satz);

    KontaktFormularZweck m_zweck;
    KontakteModell& m_kontakte;
    KontakteDaten& m_daten;
    Uhr& m_uhr;
    AufgabenBereich& m_aktionen;
    std::function<void(const Kontakt&)> m_gespeichert;
    KontaktEingabe m_eingabe;
    QString m_schlagworte;
    bool m_arbeitet = false;
    std::optional<QString> m_meldung;
    int m_fehlerZaehler = 0;
};
