#pragma once

#include "kern/Abbruch.h"
#include "kern/Aufgaben.h"
#include "model/KalenderAnsicht.h"
#include "model/Termin.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QUuid>

#include <functional>
#include <optional>
#include <variant>

class Navigation;
class TermineModell;
class TippDienst;
class Uhr;

// The sheet the calendar asks for: an appointment's detail or the form for a new one.
struct TerminBlatt {
    struct Termin {
        QUuid id;
        friend bool operator==(const Termin&, const Termin&) = default;
    };
    struct Neu {
        QDateTime beginn;
        friend bool operator==(const Neu&, const Neu&) = default;
    };
    std::variant<Termin, Neu> fall;
    // The id in upper case, or "neu-" and the start's seconds since 1970 ("1772442000.0").
    QString id() const;
    friend bool operator==(const TerminBlatt&, const TerminBlatt&) = default;
};

// What the calendar reloads on: the view and the start of the model's load window (so days of
// one week in the day view share one load).
struct Ladeschluessel {
    KalenderAnsicht ansicht = KalenderAnsicht::woche;
    QDateTime anker;
    friend bool operator==(const Ladeschluessel& a, const Ladeschluessel& b) {
        return a.ansicht == b.ansicht && a.anker == b.anker;
    }
};

// The calendar area's view model over the appointments model: the view switch, paging, the
// loads (on coming on screen, on each change of the reload key, 0.3 s after each change signal
// of the data source), the open requests from elsewhere, who may change an appointment, moving
// and resizing with the banner of the last failure, and the current time every 60 s.
class TermineBereichModell : public QObject {
    Q_OBJECT
public:
    struct Teile {
        TermineModell& termine;
        Navigation& navigation;
        TippDienst& tipps;
        Uhr& uhr;
        std::function<std::optional<QUuid>()> nutzerID;
    };

    TermineBereichModell(Teile teile, bool kompakt, QObject* eltern = nullptr);

    bool kompakt() const { return m_kompakt; }
    TermineModell& termine() const { return m_t.termine; }
    const std::optional<QString>& meldung() const { return m_meldung; }
    int fehlerZaehler() const { return m_fehlerZaehler; }
    const QDateTime& jetzt() const { return m_jetzt; }
    Uhr& uhr() const { return m_t.uhr; }
    Ladeschluessel ladeschluessel() const;
    // The navigation title: "Termine" narrow, else the period's heading.
    QString titel() const;

    // The area came on screen or went away.
    void erscheinen();
    void verschwinden();
    bool sichtbar() const { return m_sichtbar; }

    void setzeAnsicht(KalenderAnsicht ansicht);
    void blaettern(int richtung);
    void heute();
    QDateTime neuerTerminBeginn() const;
    void neuerTermin();
    bool darfAendern(const ::Termin& termin) const;
    void oeffnen(const ::Termin& termin);
    void neu(const QDateTime& beginn);
    void terminVerschieben(const ::Termin& termin, const QDateTime& beginn);
    void dauerAendern(const ::Termin& termin, const QDateTime& beginn, const QDateTime& ende);
    void tagOeffnen(const QDateTime& tag);
    // The week strip's choice: the anchor moves, the view stays.
    void waehlen(const QDateTime& tag);
    void erneutLaden();

    // The sheet the area asks the navigation for.
    void blattOeffnen(const TerminBlatt& blatt);

signals:
    void meldungGeaendert();
    void jetztGeaendert();

private:
    void laden();
    void schluesselPruefen();
    void offenenTerminZeigen();
    void fehler(const QString& satz);
    void verschiebenStarten(::Termin termin, QDateTime beginn, std::optional<QDateTime> ende);

    Teile m_t;
    bool m_kompakt;
    bool m_sichtbar = false;
    std::optional<QString> m_meldung;
    int m_fehlerZaehler = 0;
    QDateTime m_jetzt;
    std::optional<Ladeschluessel> m_schluessel;
    AbbruchQuelle m_ladung;
    // The work bound to the area being on screen.
    AufgabenBereich m_aufgaben{this};
};
