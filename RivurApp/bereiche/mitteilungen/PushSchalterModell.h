#pragma once

#include "kern/Aufgaben.h"

#include <QObject>
#include <QStringList>

#include <functional>
#include <optional>

class PushDienst;

// The view model of the push card and the device switch over the one push service: the card's
// working state, which form the switch row takes and what it shows, and their actions. The
// switch-on, switch-off and the check on becoming active run in the application's scope; the
// check when shown belongs to the view.
class PushSchalterModell : public QObject {
    Q_OBJECT
public:
    // Finding and starting the desktop's notification settings (replaced in tests).
    struct Einstellungsstarter {
        std::function<QString(const QString&)> finden;
        std::function<bool(const QString&, const QStringList&)> starten;
        static Einstellungsstarter system();
    };
    static inline const QString titel = QStringLiteral("Mitteilungen auf diesem Gerät");
    static inline const QString beschreibungAn =
        QStringLiteral("Neue Anfragen, Termine, Wiedervorlagen und fertige Importe. Ohne Namen und Nachrichten.");
    // Refused, in the desktop's words: with a settings program the row opens it; without one it
    // says where to allow them and keeps its switch, which asks again once they are allowed.
    static inline const QString beschreibungAbgelehnt =
        QStringLiteral("In den Systemeinstellungen ausgeschaltet. Klicke, um sie dort zu erlauben.");
    static inline const QString beschreibungAbgelehntOhneProgramm = QStringLiteral(
        "In den Systemeinstellungen ausgeschaltet. Erlaube sie in den Benachrichtigungseinstellungen deines Desktops "
        "und schalte sie dann hier ein.");

    PushSchalterModell(PushDienst& push, AufgabenBereich& aktionen,
                       Einstellungsstarter starter = Einstellungsstarter::system(), QObject* eltern = nullptr);

    // Form A: the desktop refused; a row that leads to its settings instead of a switch.
    bool zuDenEinstellungen() const;
    bool an() const;
    QString beschreibung() const;
    bool arbeitet() const { return m_arbeitet; }

    // The card's "Mitteilungen einschalten": disabled until the request returns.
    void karteEinschalten();
    void karteAusblenden();
    void schalten(bool an);
    // Starts the desktop's notification settings; false when none is known.
    bool einstellungenOeffnen();
    // A program for the desktop's notification settings is there (looked up once).
    bool einstellungenDa() const;
    void pruefen();

signals:
    void geaendert();

private:
    void setzeArbeitet(bool wert);

    PushDienst& m_push;
    AufgabenBereich& m_aktionen;
    Einstellungsstarter m_starter;
    bool m_arbeitet = false;
    mutable std::optional<bool> m_einstellungenDa;
    AufgabenBereich m_aufgaben{this};
};
