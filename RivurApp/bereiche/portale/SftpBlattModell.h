#pragma once

#include "design/Zustandsknopf.h"
#include "katalog/KatalogPortale.h"
#include "kern/Aufgaben.h"
#include "portale/Portale.h"

#include <QObject>
#include <QStringList>

#include <optional>

class Katalog;
class PortalDaten;
class Uhr;

// The SFTP account sheet's view model for one file portal: the access form, the pasted access
// mail, the input check, test, connect and saving without a passing test. The calls run in the
// application's scope (closing the sheet does not cancel them) and reach the model only while
// it lives. The stored password is never read back: the form opens with an empty one.
class SftpBlattModell : public QObject {
    Q_OBJECT
public:
    struct Fehler {
        QString text;
        bool speicherbar = false;
        bool operator==(const Fehler&) const = default;
    };
    struct Hinweis {
        QString text;
        bool gut = false;
        bool operator==(const Hinweis&) const = default;
    };
    struct MailErgebnis {
        QStringList gefunden;
        bool port21 = false;
    };

    struct Teile {
        PortalDaten& daten;
        const Katalog& katalog;
        Uhr& uhr;
        AufgabenBereich& aktionen;
        KatalogPortale::Portal portal;
        std::optional<PortalKonfiguration> konfig;
        bool verbunden = false;
    };
    explicit SftpBlattModell(Teile teile, QObject* eltern = nullptr);

    QString text(const QString& schluessel, const QString& ersatz = {}) const;
    // The label of a field key in the lines that list fields; empty for a key without one.
    QString feldName(const QString& feld) const;
    QString platzhalter() const;

    const KatalogPortale::Portal& portal() const { return m_portal; }
    bool verbunden() const { return m_verbunden; }
    const SftpFormular& form() const { return m_form; }
    const std::optional<MailErgebnis>& mailErgebnis() const { return m_mailErgebnis; }
    // The result lines of the last mail: taken, still missing (worked out afresh), nothing found,
    // port 21; each empty when it does not show.
    QString uebernommenZeile() const;
    QString fehltZeile() const;
    QString nichtsGefundenZeile() const;
    QString port21Zeile() const;
    const std::optional<Fehler>& fehler() const { return m_fehler; }
    const std::optional<Hinweis>& hinweis() const { return m_hinweis; }
    const Knopfzustand& knopf() const { return m_knopf; }
    bool testet() const { return m_testet; }
    bool speichert() const { return m_speichert; }
    // Connect, test and save are usable.
    bool knoepfeFrei() const { return !m_testet && !m_speichert && !m_knopf.laeuft(); }

    // Sets a field by its key ("host", "port", …); the port keeps its ASCII digits only and the
    // cleaned text is returned.
    QString setzeFeld(const QString& feld, const QString& wert);
    static QString nurZiffern(const QString& text);
    // A changed paste box: true when the mail named something (the box is to be emptied).
    bool mailUebernehmen(const QString& mail);

    void testen();
    void verbinden();
    void speichern();

signals:
    void geaendert();
    void schliessen();

private:
    bool pruefen(bool mitAnbieter);
    QString fehlerText(const std::optional<QString>& meldung) const;
    QString felderListe(const QStringList& felder) const;

    PortalDaten& m_daten;
    const Katalog& m_katalog;
    Uhr& m_uhr;
    AufgabenBereich& m_aktionen;
    KatalogPortale::Portal m_portal;
    bool m_verbunden;
    SftpFormular m_form;
    std::optional<MailErgebnis> m_mailErgebnis;
    std::optional<Fehler> m_fehler;
    std::optional<Hinweis> m_hinweis;
    Knopfzustand m_knopf = Knopfzustand::bereit();
    bool m_testet = false;
    bool m_speichert = false;
    AufgabenBereich m_aufgaben{this};
};
