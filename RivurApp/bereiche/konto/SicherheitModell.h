#pragma once

#include "kern/Aufgaben.h"
#include "kern/Versuch.h"
#include "konto/KontoRegeln.h"

#include <QObject>

#include <functional>
#include <optional>

class AnmeldeDaten;
class Katalog;
class KontoEinstellungenDaten;
class Uhr;

// The security page's view model: the password change with its check, the reset link, and the
// authenticator factors with their removal. Only the load belongs to the page; every action runs
// in the application's scope and reaches the model while it lives.
class SicherheitModell : public QObject {
    Q_OBJECT
public:
    struct Teile {
        KontoEinstellungenDaten& konto;
        AnmeldeDaten& anmeldung;
        // The signed-in account's e-mail, read at each use.
        std::function<std::optional<QString>()> kontoEmail;
        const Katalog& katalog;
        Uhr& uhr;
        AufgabenBereich& aktionen;
    };
    // A button's state as the page shows it (the widget's `Knopfzustand`).
    struct Knopf {
        enum class Fall { bereit, arbeitet, fertig };
        Fall fall = Fall::bereit;
        QString text;
        bool operator==(const Knopf&) const = default;
    };
    explicit SicherheitModell(Teile teile, QObject* eltern = nullptr);

    // A catalog text of the page (the key itself without one).
    QString text(const QString& schluessel) const;
    QString titel() const;

    bool ohnePasswort() const { return m_ohnePasswort; }
    const QString& alt() const { return m_alt; }
    const QString& neu() const { return m_neu; }
    const QString& wiederholt() const { return m_wiederholt; }
    void setzeAlt(const QString& t) { m_alt = t; }
    void setzeNeu(const QString& t);
    void setzeWiederholt(const QString& t);
    // The repetition differs from the new password (and is no beginning of it still being typed):
    // flagged under its field before anything is sent.
    bool wiederholungWeicht() const;
    QString wiederholungText() const;
    const Knopf& passwortZustand() const { return m_passwortZustand; }
    const std::optional<KontoRegeln::Einwand>& passwortMeldung() const { return m_passwortMeldung; }
    const Knopf& linkZustand() const { return m_linkZustand; }
    bool linkZeigen() const;
    QString linkText() const;
    // The label split at "? ": two lines only when the text holds it exactly once.
    static std::optional<std::pair<QString, QString>> linkZeilen(const QString& text);

    const std::optional<QList<ZweiFaktor>>& faktoren() const { return m_faktoren; }
    const std::optional<QString>& faktorMeldung() const { return m_faktorMeldung; }
    // "Seit 5. März 2026"; none without a creation date.
    static std::optional<QString> seitText(const ZweiFaktor& f);
    static QString faktorName(const ZweiFaktor& f);
    int fehlerZaehler() const { return m_fehlerZaehler; }
    int erfolgZaehler() const { return m_erfolgZaehler; }
    bool startet() const { return m_startet; }

    void laden();
    void passwortSpeichern();
    void linkSenden();
    void entfernen();
    // Starts a factor; its setup sheet opens on `einrichtungBereit`.
    void einrichtungStarten();
    // The setup sheet confirmed the factor: the list is read again.
    void eingerichtet();

signals:
    void geaendert();
    // The three password fields were emptied.
    void felderGeleert();
    void einrichtungBereit(const ZweiFaktorEinrichtung& einrichtung);

private:
    void faktorenSetzen(Versuch<QList<ZweiFaktor>> liste);
    void fehler() {
        ++m_fehlerZaehler;
        emit geaendert();
    }

    Teile m_teile;
    bool m_ohnePasswort = false;
    QString m_alt, m_neu, m_wiederholt;
    Knopf m_passwortZustand;
    std::optional<KontoRegeln::Einwand> m_passwortMeldung;
    Knopf m_linkZustand;
    std::optional<QList<ZweiFaktor>> m_faktoren;
    std::optional<QString> m_faktorMeldung;
    int m_fehlerZaehler = 0;
    int m_erfolgZaehler = 0;
    bool m_startet = false;
    AufgabenBereich m_aufgaben{this};
};
